/*
 * Works out the amounts of a document from its lines: VAT per rate, header totals, margins,
 * receipt and export amounts, and quantities per item of goods. Sales and purchases go different
 * ways: sales rates have fixed header slots, purchase rates take slots in order of appearance.
 * Lines are first grouped by rate through SumujWgStawek, then each group is rounded and its VAT
 * computed once. pozycjeWgSum goes back from the purchase slots to the lines, so that both add up
 * to the same VAT. Blank lines are skipped throughout.
 */
#include "magazyn/dbservice/Dokumenty.h"

#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/basMain.h"

#include "platform/db/PolishCollator.h"
#include "platform/ui/Dialogs.h"

#include <QVariant>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn {

// The comparison is exact and sensitive to case; an empty or unknown text means no action.
AkcjaKontrahenta akcjaKontrahenta(const QString &text)
{
    if (text == u"ADD"_s)
        return AkcjaKontrahenta::Dodaj;
    if (text == u"UPDATE"_s)
        return AkcjaKontrahenta::Zmien;
    return AkcjaKontrahenta::Brak;
}

// Shows the message itself when the list is empty or holds only blank lines, so the caller just
// stops on false.
bool MaPozycje(const QList<PozycjaDokumentu> &pozycje)
{
    if (std::any_of(pozycje.begin(), pozycje.end(), [](const PozycjaDokumentu &p) { return !p.pusta(); }))
        return true;
    platform::ui::MsgBox(u"Nie podałeś towarów."_s, platform::ui::vbInformation, u"Brak danych"_s);
    return false;
}

namespace {

const platform::db::PolishCollator &kolacja()
{
    static const platform::db::PolishCollator pl;
    return pl;
}

// A line moves goods when it has a name or a code and is not a service.
bool bierzeTowar(const PozycjaDokumentu &p) { return !(p.NAZWA.isEmpty() && p.INDEKS.isEmpty()) && !p.USLUGA_JEST; }

} // namespace

bool IlosciTowarow::tenSamKod(const QString &a, const QString &b) { return kolacja().compare(a, b) == 0; }

// Adds up the quantities of lines with the same code. m_linii maps each line to its entry in
// m_towary, or to -1 when it moves no goods, and m_nazwy runs parallel to m_towary. For A 2, a
// service, A 3 there is one entry with quantity 5, and the map reads 0, -1, 0. Lines without a
// code are never merged here, even under the same name; ilosc() brings them together.
IlosciTowarow::IlosciTowarow(const QList<PozycjaDokumentu> &linie)
{
    m_linii.fill(-1, linie.size());
    for (qsizetype i = 0; i < linie.size(); ++i) {
        const PozycjaDokumentu &p = linie[i];
        if (!bierzeTowar(p))
            continue;
        qsizetype gdzie = -1;
        if (!p.INDEKS.isEmpty())
            for (qsizetype t = 0; t < m_towary.size() && gdzie < 0; ++t)
                if (!m_towary[t].INDEKS.isEmpty() && tenSamKod(m_towary[t].INDEKS, p.INDEKS))
                    gdzie = t;
        if (gdzie >= 0) {
            m_towary[gdzie].ILOSC += p.ILOSC;
        } else {
            gdzie = m_towary.size();
            // The entry keeps the code as written in its first line and that line's number; later
            // lines add only their quantity.
            m_towary.append({p.INDEKS, i, p.ILOSC});
            m_nazwy.append(p.NAZWA);
        }
        m_linii[i] = gdzie;
    }
}

// Gives null for a line that moves no goods and for a number outside the list. The pointer leads
// into m_towary, so it is valid only as long as this object.
const IlosciTowarow::Towar *IlosciTowarow::towarLinii(qsizetype linia) const
{
    const qsizetype gdzie = linia >= 0 && linia < m_linii.size() ? m_linii[linia] : -1;
    return gdzie < 0 ? nullptr : &m_towary[gdzie];
}

// Goods with a code are matched by code, those without one by name, and never one kind against the
// other. Every match is added, because uncoded lines have separate entries: two lines of the same
// name with 2 and 3 give 5. No match gives zero.
Currency IlosciTowarow::ilosc(const PozycjaDokumentu &p) const
{
    Currency suma;
    for (qsizetype t = 0; t < m_towary.size(); ++t) {
        const Towar &towar = m_towary[t];
        if (towar.INDEKS.isEmpty() != p.INDEKS.isEmpty())
            continue;
        if (p.INDEKS.isEmpty() ? kolacja().compare(m_nazwy[t], p.NAZWA) == 0 : tenSamKod(towar.INDEKS, p.INDEKS))
            suma += towar.ILOSC;
    }
    return suma;
}

namespace {

// The lines as rows of (net value, rate, gross value) for the per-rate sums.
basMain::SumyWgStawek sumByRate(const QList<PozycjaDokumentu> &pozycje)
{
    QList<QVariantList> rows;
    rows.reserve(pozycje.size());
    for (const PozycjaDokumentu &p : pozycje) {
        if (p.pusta())
            continue;
        rows.append({QVariant::fromValue(p.W_CENA_N), p.VAT_STAWKA, QVariant::fromValue(p.W_CENA_B)});
    }
    return basMain::SumujWgStawek(rows, 0, 1, 2);
}

// A rate without VAT: exempt, not subject, not applicable, reverse charge; letters in any case.
bool withoutVat(const QString &rate)
{
    static const QStringList rates = {u"--"_s, u"zw"_s, u"np"_s, u"nd"_s};
    return rates.contains(rate.trimmed().toLower());
}

// The fixed header slot of a sales rate text: "23" 1, "8" 2, "5" 3, "0" 5, a rate without VAT 6;
// 0 for any other.
int salesSlot(const QString &rate)
{
    // The numeric rates are compared as exact text, so "23" with a blank beside it has no fixed
    // slot; only the rates without VAT are trimmed and put in lower case.
    if (rate == u"23"_s)
        return 1;
    if (rate == u"8"_s)
        return 2;
    if (rate == u"5"_s)
        return 3;
    if (rate == u"0"_s)
        return 5;
    return withoutVat(rate) ? 6 : 0;
}

// The currency text of the old program keeps two decimals.
Currency twoDecimals(Currency v) { return v.roundHalfAwayFromZero(2); }

} // namespace

// cenyOdNetto decides how each slot is computed, kierCenNetto how the header totals are, and the
// two may differ by a rounding. A gross group of 0.03 at 23 has VAT 0.0056, rounded to 0.01, and
// net 0.02. If the totals go from net, VAT on 0.02 is 0.0046, rounded to 0, and the total gross is
// 0.02. With marza set both flags are ignored.
SumyDokumentu sumySprzedazy(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto, bool kierCenNetto, bool marza)
{
    SumyDokumentu s;
    for (int k = 1; k <= 6; ++k)
        s.Sloty[k].VAT = u"0"_s; // the column default
    const basMain::SumyWgStawek sums = sumByRate(pozycje);
    Currency net, gross;
    // A slot can take a rate while it is unused or when it already holds the same rate text.
    const auto takes = [&](int k, const QString &rate) { return !s.Sloty[k].zapisany || s.Sloty[k].VAT == rate; };
    for (int j = 1; j <= 6; ++j) {
        const QString &rate = sums.Stawki[j];
        if (rate.isEmpty())
            continue;
        SlotVat group;
        group.VAT = rate;
        if (marza) { // the VAT of each line's margin, summed
            // The margin's VAT cannot be derived from the group's gross, as it depends on the cost
            // of each line, so the VAT already stored in the lines is summed.
            group.BRUTTO = twoDecimals(sums.Sumy[j][2]);
            for (const PozycjaDokumentu &p : pozycje)
                if (!p.pusta() && p.VAT_STAWKA == rate)
                    group.VAT_W += p.W_VAT_WARTOSC;
            group.NETTO = group.BRUTTO - group.VAT_W;
        } else if (cenyOdNetto) {
            group.NETTO = twoDecimals(sums.Sumy[j][1]);
            group.VAT_W = basMain::ObliczVat(rate, group.NETTO, 0);
            group.BRUTTO = group.NETTO + group.VAT_W;
        } else {
            group.BRUTTO = twoDecimals(sums.Sumy[j][2]);
            group.VAT_W = basMain::ObliczVat(rate, group.BRUTTO, 1);
            group.NETTO = group.BRUTTO - group.VAT_W;
        }
        // The totals are added before a slot is chosen and do not depend on that choice.
        if (marza) {
            net += group.NETTO;
            gross += group.BRUTTO;
        } else if (kierCenNetto) {
            net += group.NETTO;
            gross += group.NETTO + basMain::ObliczVat(rate, group.NETTO, 0);
        } else {
            net += group.BRUTTO - basMain::ObliczVat(rate, group.BRUTTO, 1);
            gross += group.BRUTTO;
        }
        // A second rate without VAT, or a rate with no slot of its own, takes slot 4, which the
        // fixed rates leave free; a third rate without VAT is added to slot 6 or 4, so that no
        // line is left out of the slots.
        int k = salesSlot(rate);
        // With zw, np and nd in this order, zw takes slot 6, np slot 4, and nd is added to np in
        // slot 4. With zw, 3 and np, slot 4 belongs to the numeric rate, so np is added to zw in
        // slot 6.
        if (k == 6 && !takes(6, rate))
            k = takes(4, rate) || withoutVat(s.Sloty[4].VAT) ? 4 : 6;
        else if (k == 0)
            k = takes(4, rate) ? 4 : 0;
        if (k == 0)
            continue;
        SlotVat &slot = s.Sloty[k];
        if (!slot.zapisany) {
            slot = group;
            slot.VAT_W = withoutVat(rate) ? Currency() : group.VAT_W;
            slot.zapisany = true;
        } else { // a rate without VAT joined to another: no VAT in either
            // The slot keeps the rate text of the group that came first.
            slot.NETTO += group.NETTO;
            slot.BRUTTO += group.BRUTTO;
        }
    }
    s.WARTOSC_NETTO = twoDecimals(net);
    s.WARTOSC_BRUTTO = twoDecimals(gross);
    // Taken as a difference, not summed from the slots, so that net and VAT always add up to the
    // gross of the header.
    s.WARTOSC_VAT = s.WARTOSC_BRUTTO - s.WARTOSC_NETTO;
    return s;
}

// The costs are matched to the lines that are not blank, so k moves only for those: for A, blank,
// B the second cost belongs to B. A missing cost counts as zero. The lines are changed in place,
// and the net becomes gross less the margin's VAT, so it still contains the cost.
void naliczMarze(QList<PozycjaDokumentu> &pozycje, const QList<Currency> &koszty)
{
    qsizetype k = 0;
    for (PozycjaDokumentu &p : pozycje) {
        if (p.pusta())
            continue;
        const basMain::KwotyMarzy m = basMain::ObliczMarze(p.VAT_STAWKA, p.W_CENA_B, koszty.value(k++));
        p.W_VAT_WARTOSC = m.vat;
        p.W_CENA_N = p.W_CENA_B - m.vat;
    }
}

// Takes the lines by value, so the caller's list keeps its amounts. The two middle arguments have
// no effect here, since the margin case is decided first.
SumyDokumentu sumyMarzy(QList<PozycjaDokumentu> pozycje, const QList<Currency> &koszty)
{
    naliczMarze(pozycje, koszty);
    return sumySprzedazy(pozycje, true, true, true);
}

// Returns the lines unchanged unless the document is a receipt or an export. For both at once the
// receipt step comes first, and the export step then works on its rounded amounts.
QList<PozycjaDokumentu> pozycjeSprzedazy(const QList<PozycjaDokumentu> &pozycje, const QString &rodzaj,
                                         bool eksport, bool odNetto)
{
    const bool paragon = KwotyParagonu::jestParagonem(rodzaj);
    if (!paragon && !eksport)
        return pozycje;
    QList<PozycjaDokumentu> linie = pozycje;
    for (PozycjaDokumentu &p : linie) {
        if (p.pusta())
            continue;
        if (paragon) {
            // The unit price is settled first, then the value is taken from that price and the
            // quantity, and VAT and net are split out of the gross.
            p.CENA_B = KwotyParagonu::cena(p.CENA_B);
            const KwotyParagonu::Kwoty k =
                KwotyParagonu::zBrutto(p.VAT_STAWKA, KwotyParagonu::wartosc(p.CENA_B, p.ILOSC));
            p.W_CENA_B = k.brutto;
            p.W_VAT_WARTOSC = k.vat;
            p.W_CENA_N = k.netto;
        }
        // Only numeric rates become "0"; a rate such as zw is kept. A line of net 100 and gross
        // 123 at 23 ends with both at 100 when priced from net, and with both at 123 otherwise or
        // on a receipt.
        if (eksport && Currency::parseDecimal(p.VAT_STAWKA)) {
            p.VAT_STAWKA = u"0"_s;
            p.W_VAT_WARTOSC = Currency();
            if (odNetto && !paragon) {
                p.CENA_B = p.CENA_N;
                p.W_CENA_B = p.W_CENA_N;
            } else {
                p.CENA_N = p.CENA_B;
                p.W_CENA_N = p.W_CENA_B;
            }
        }
    }
    return linie;
}

// The loaded due date is kept only while the number of days is unchanged as text, blanks at the
// ends aside. An empty result tells the caller that there is no date to keep.
std::optional<QDate> terminZachowany(const QDate &termin, const QString &dni, const QString &dniZaladowane)
{
    if (!termin.isValid() || dni.trimmed() != dniZaladowane.trimmed())
        return std::nullopt;
    return termin;
}

bool liniaZakupuOdBrutto(qint32 kierunek, Currency netto, Currency vat, Currency brutto, const QString &stawka,
                         bool cenyOdNetto)
{
    if (kierunek == 1 || kierunek == 2)
        return kierunek == 2;
    const bool odNetto = basMain::ObliczVat(stawka, netto, 0) == vat && netto + vat == brutto;
    const bool odBrutto = basMain::ObliczVat(stawka, brutto, 1) == vat && brutto - vat == netto;
    return odNetto == odBrutto ? !cenyOdNetto : odBrutto;
}

// Only the amount the line was priced by is filled in and the other is zero. Summing the rows by
// rate thus gives net-priced and gross-priced lines as two separate sums, which slotZakupu
// expects.
QVariantList wierszSumZakupu(qint32 kierunek, Currency netto, Currency vat, Currency brutto, const QString &stawka,
                             bool cenyOdNetto)
{
    const bool odBrutto = liniaZakupuOdBrutto(kierunek, netto, vat, brutto, stawka, cenyOdNetto);
    return {QVariant::fromValue(odBrutto ? Currency() : netto), stawka,
            QVariant::fromValue(odBrutto ? brutto : Currency())};
}

// VAT is computed once for each part and then joined. At 23, a net part of 100 and a gross part of
// 123 give VAT 23 + 23 = 46, net 100 + 123 - 23 = 200 and gross 100 + 23 + 123 = 246, so net and
// VAT always add up to gross.
SlotVat slotZakupu(const QString &stawka, Currency nettoOdNetto, Currency bruttoOdBrutto)
{
    SlotVat slot;
    slot.VAT = stawka;
    slot.zapisany = true;
    const Currency netto = twoDecimals(nettoOdNetto);
    const Currency vatNetto = basMain::ObliczVat(stawka, netto, 0);
    const Currency brutto = twoDecimals(bruttoOdBrutto);
    const Currency vatBrutto = basMain::ObliczVat(stawka, brutto, 1);
    slot.NETTO = netto + brutto - vatBrutto;
    slot.VAT_W = vatNetto + vatBrutto;
    slot.BRUTTO = netto + vatNetto + brutto;
    return slot;
}

SumyDokumentu sumyZakupu(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto)
{
    SumyDokumentu s;
    QList<QVariantList> rows;
    rows.reserve(pozycje.size());
    for (const PozycjaDokumentu &p : pozycje)
        if (!p.pusta())
            rows.append(wierszSumZakupu(p.KIERUNEK_CENY, p.W_CENA_N, p.W_VAT_WARTOSC, p.W_CENA_B, p.VAT_STAWKA,
                                        cenyOdNetto));
    const basMain::SumyWgStawek sums = basMain::SumujWgStawek(rows, 0, 1, 2);
    // All six slots are written, the unused ones with an empty rate and zero amounts, and the
    // header totals are the plain sums of the slots.
    for (int k = 1; k <= 6; ++k) {
        SlotVat &slot = s.Sloty[k];
        slot = slotZakupu(sums.Stawki[k], sums.Sumy[k][1], sums.Sumy[k][2]);
        s.WARTOSC_NETTO += slot.NETTO;
        s.WARTOSC_VAT += slot.VAT_W;
        s.WARTOSC_BRUTTO += slot.BRUTTO;
    }
    return s;
}

// Adjusts the lines so that their VAT adds up to the slot's. Three lines of net 0.10 at 23 have
// VAT 0.02 each, 0.06 together, while the slot has 0.30 * 0.23 = 0.069, rounded to 0.07. The last
// line takes the missing 0.01: its VAT becomes 0.03 and its gross 0.13.
QList<PozycjaDokumentu> pozycjeWgSum(const QList<PozycjaDokumentu> &pozycje, const SumyDokumentu &sumy,
                                      bool cenyOdNetto)
{
    QList<PozycjaDokumentu> linie = pozycje;
    for (int k = 1; k <= 6; ++k) {
        const SlotVat &slot = sumy.Sloty[k];
        if (slot.VAT.isEmpty())
            continue;
        Currency razem;
        // Points into linie, which must not grow or shrink while the pointer is in use.
        PozycjaDokumentu *ostatnia = nullptr;
        bool ostatniaOdBrutto = false;
        for (PozycjaDokumentu &p : linie) {
            if (p.pusta() || p.VAT_STAWKA != slot.VAT)
                continue;
            // the value the line was priced by stays, the other follows its VAT
            const bool odBrutto =
                liniaZakupuOdBrutto(p.KIERUNEK_CENY, p.W_CENA_N, p.W_VAT_WARTOSC, p.W_CENA_B, p.VAT_STAWKA,
                                    cenyOdNetto);
            // Rounding the line's VAT shifts the opposite amount by the same difference, so net
            // plus VAT still equals gross, if it did before.
            const Currency vat = twoDecimals(p.W_VAT_WARTOSC);
            if (odBrutto)
                p.W_CENA_N -= vat - p.W_VAT_WARTOSC;
            else
                p.W_CENA_B += vat - p.W_VAT_WARTOSC;
            p.W_VAT_WARTOSC = vat;
            razem += vat;
            ostatnia = &p;
            ostatniaOdBrutto = odBrutto;
        }
        // No line has this rate, so there is nothing to carry the remainder.
        if (!ostatnia)
            continue;
        // May be negative, when the rounded lines add up to more than the slot.
        const Currency reszta = slot.VAT_W - razem;
        ostatnia->W_VAT_WARTOSC += reszta;
        if (ostatniaOdBrutto)
            ostatnia->W_CENA_N -= reszta;
        else
            ostatnia->W_CENA_B += reszta;
    }
    return linie;
}

// Types 1 to 5 pick the code by position; any other type gives an empty code and no correction.
// Mode 3 is a correction, and so is mode 2 when the document in the editor is marked as one: type
// 1 in mode 3 gives FVSK, in mode 2 without the mark FVS.
RodzajSprzedazy rodzajSprzedazy(const DokumentSprzedazy &dok, qint32 trybDokumentu)
{
    static const QStringList plain = {u"FVS"_s, u"RUS"_s, u"PAS"_s, u"WZS"_s, u"FPS"_s};
    static const QStringList corrections = {u"FVSK"_s, u"RUSK"_s, u"PASK"_s, u"WZSK"_s, u"FPSK"_s};
    const int t = dok.TypDokumentu;
    if (t < 1 || t > 5)
        return {};
    const bool correction = trybDokumentu == 3 || (trybDokumentu == 2 && dok.korektaDokumentuWEdytorze != 0);
    return {correction ? corrections[t - 1] : plain[t - 1], correction};
}

} // namespace magazyn
