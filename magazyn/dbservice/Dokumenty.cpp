#include "magazyn/dbservice/Dokumenty.h"

#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/basMain.h"

#include "platform/db/PolishCollator.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace magazyn {

AkcjaKontrahenta akcjaKontrahenta(const QString &text)
{
    if (text == u"ADD"_s)
        return AkcjaKontrahenta::Dodaj;
    if (text == u"UPDATE"_s)
        return AkcjaKontrahenta::Zmien;
    return AkcjaKontrahenta::Brak;
}

namespace {

const platform::db::PolishCollator &kolacja()
{
    static const platform::db::PolishCollator pl;
    return pl;
}

bool bierzeTowar(const PozycjaDokumentu &p) { return !(p.NAZWA.isEmpty() && p.INDEKS.isEmpty()) && !p.USLUGA_JEST; }

} // namespace

bool IlosciTowarow::tenSamKod(const QString &a, const QString &b) { return kolacja().compare(a, b) == 0; }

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
            m_towary.append({p.INDEKS, i, p.ILOSC});
            m_nazwy.append(p.NAZWA);
        }
        m_linii[i] = gdzie;
    }
}

const IlosciTowarow::Towar *IlosciTowarow::towarLinii(qsizetype linia) const
{
    const qsizetype gdzie = linia >= 0 && linia < m_linii.size() ? m_linii[linia] : -1;
    return gdzie < 0 ? nullptr : &m_towary[gdzie];
}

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

// Header slot of a sales rate text, 0 for none.
int salesSlot(const QString &rate, bool cenyOdNetto)
{
    if (rate == u"23"_s)
        return 1;
    if (rate == u"8"_s)
        return 2;
    if (rate == u"5"_s)
        return 3;
    if (rate == u"0"_s)
        return 5;
    static const QStringList withoutVat = {u"--"_s, u"zw"_s, u"ZW"_s, u"np"_s, u"NP"_s, u"nP"_s,
                                           u"Np"_s, u"nd"_s, u"ND"_s, u"nD"_s, u"Nd"_s};
    if (withoutVat.contains(rate))
        return 6;
    if (cenyOdNetto && (rate == u"Zw"_s || rate == u"zW"_s))
        return 6;
    return 0;
}

// The currency text of the old program keeps two decimals.
Currency twoDecimals(Currency v) { return v.roundHalfAwayFromZero(2); }

} // namespace

SumyDokumentu sumySprzedazy(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto, bool kierCenNetto)
{
    SumyDokumentu s;
    for (int k = 1; k <= 6; ++k)
        s.Sloty[k].VAT = u"0"_s; // the column default
    const basMain::SumyWgStawek sums = sumByRate(pozycje);
    for (int j = 1; j <= 6; ++j) {
        const QString &rate = sums.Stawki[j];
        const int k = salesSlot(rate, cenyOdNetto);
        if (k == 0)
            continue;
        SlotVat &slot = s.Sloty[k];
        const bool withVat = k != 6;
        slot.VAT = rate;
        slot.zapisany = true;
        if (cenyOdNetto) {
            const Currency a = twoDecimals(sums.Sumy[j][1]);
            const Currency vat = basMain::ObliczVat(rate, a, 0);
            slot.NETTO = a;
            slot.VAT_W = withVat ? vat : Currency();
            slot.BRUTTO = a + vat;
        } else {
            const Currency a = twoDecimals(sums.Sumy[j][2]);
            const Currency vat = basMain::ObliczVat(rate, a, 1);
            slot.BRUTTO = a;
            slot.VAT_W = withVat ? vat : Currency();
            slot.NETTO = a - vat;
        }
    }
    Currency net, gross;
    for (int k = 1; k <= 6; ++k) {
        const SlotVat &slot = s.Sloty[k];
        if (kierCenNetto) {
            net += slot.NETTO;
            gross += slot.NETTO + basMain::ObliczVat(slot.VAT, slot.NETTO, 0);
        } else {
            net += slot.BRUTTO - basMain::ObliczVat(slot.VAT, slot.BRUTTO, 1);
            gross += slot.BRUTTO;
        }
    }
    s.WARTOSC_NETTO = twoDecimals(net);
    s.WARTOSC_BRUTTO = twoDecimals(gross);
    s.WARTOSC_VAT = s.WARTOSC_BRUTTO - s.WARTOSC_NETTO;
    return s;
}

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
            p.CENA_B = KwotyParagonu::cena(p.CENA_B);
            const KwotyParagonu::Kwoty k =
                KwotyParagonu::zBrutto(p.VAT_STAWKA, KwotyParagonu::wartosc(p.CENA_B, p.ILOSC));
            p.W_CENA_B = k.brutto;
            p.W_VAT_WARTOSC = k.vat;
            p.W_CENA_N = k.netto;
        }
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

SlotVat slotZakupu(const QString &stawka, Currency sumaNetto, Currency sumaBrutto, bool cenyOdNetto)
{
    SlotVat slot;
    slot.VAT = stawka;
    slot.zapisany = true;
    if (cenyOdNetto) {
        slot.NETTO = twoDecimals(sumaNetto);
        slot.VAT_W = basMain::ObliczVat(stawka, slot.NETTO, 0);
        slot.BRUTTO = slot.NETTO + slot.VAT_W;
    } else {
        slot.BRUTTO = twoDecimals(sumaBrutto);
        slot.VAT_W = basMain::ObliczVat(stawka, slot.BRUTTO, 1);
        slot.NETTO = slot.BRUTTO - slot.VAT_W;
    }
    return slot;
}

SumyDokumentu sumyZakupu(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto)
{
    SumyDokumentu s;
    const basMain::SumyWgStawek sums = sumByRate(pozycje);
    for (int k = 1; k <= 6; ++k) {
        SlotVat &slot = s.Sloty[k];
        slot = slotZakupu(sums.Stawki[k], sums.Sumy[k][1], sums.Sumy[k][2], cenyOdNetto);
        s.WARTOSC_NETTO += slot.NETTO;
        s.WARTOSC_VAT += slot.VAT_W;
        s.WARTOSC_BRUTTO += slot.BRUTTO;
    }
    return s;
}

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
