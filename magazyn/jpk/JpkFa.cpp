/*
 * Builds the JPK_FA file of one month in memory in two stages. PlikJpkFa first gathers the
 * invoices with their lines into a list, and the checks that throw BladJPK stand in that stage,
 * before a LiniePliku exists. It then walks the same list twice, once for the invoices and once
 * for their lines, so a line's P_2B repeats its invoice's P_2A exactly. Each of the two control
 * blocks closes its walk with a count and a total added from amounts rounded as they are written.
 */
#include "magazyn/jpk/JpkFiles.h"

#include "magazyn/core/basMagazyn.h"
#include "magazyn/core/basMain.h"
#include "magazyn/jpk/JpkRows.h"
#include "magazyn/jpk/JpkText.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;

namespace magazyn::jpk {

namespace {

using namespace detail;

// A line of an invoice; the state before a correction is listed with its signs turned.
struct PozycjaFaktury {
    // The rate is kept trimmed and in lower case, the form in which doSumStawek and stawkaFaktury
    // compare it.
    QString nazwa, jm, stawka;
    // In a reversed line the quantity and the two values change sign but the prices do not, so
    // quantity times price keeps the sign of the value.
    Currency ilosc, cenaNetto, cenaBrutto, wartoscNetto, wartoscBrutto;
};

// An export invoice's lines are turned into zloty at its rate, and its totals by rate were
// turned once: the lines of each rate add up to their total (`stawki`), the last line of the rate
// taking what the rounding of each line left over.
void doSumStawek(QList<PozycjaFaktury> &pozycje, const QList<KwotyStawki> &stawki)
{
    // Three lines of 33.33 against a rate total of 100.00 add up to 99.99, so the third takes 0.01
    // and becomes 33.34. When the lines add up to more than the total, the difference is negative
    // and the last line shrinks. Net and gross are settled separately.
    for (const KwotyStawki &s : stawki) {
        Currency netto, brutto;
        PozycjaFaktury *ostatnia = nullptr;
        for (PozycjaFaktury &p : pozycje) {
            if (p.stawka != s.stawka)
                continue;
            netto += p.wartoscNetto;
            brutto += p.wartoscBrutto;
            // The pointer stays good until it is used below because nothing is added to or removed
            // from the list meanwhile.
            ostatnia = &p;
        }
        // A rate with a total but no line has nowhere to put the difference.
        if (!ostatnia)
            continue;
        ostatnia->wartoscNetto += s.netto - netto;
        ostatnia->wartoscBrutto += s.brutto - brutto;
    }
}

// An export invoice's lines are turned into zloty at its rate, as its totals were (`stawki`, the
// totals by rate of the state the lines are of).
QList<PozycjaFaktury> pozycjeListy(platform::db::Database &db, qint32 lista, bool odwrotnie,
                                   std::optional<Currency> kurs, const QList<KwotyStawki> &stawki)
{
    // The columns are read below by position, so their order here must match the indexes. ORDER BY
    // ID also decides which line is the last of its rate and takes the rounding difference.
    platform::db::RecordSet rs = db.query(
        u"SELECT NAZWA, USLUGA_JEST, USLUGA_nazwa, JM, ILOSC, CENA_SPRZEDAZY_N, CENA_SPRZEDAZY_B, "
        "W_CENA_SPRZEDAZY_N, W_CENA_SPRZEDAZY_B, VAT_STAWKA FROM listy_towarowe_sprzedazy WHERE NR_LISTY = ? "
        "ORDER BY ID"_s,
        {lista});
    QList<PozycjaFaktury> pozycje;
    for (; !rs.eof(); rs.next()) {
        PozycjaFaktury p;
        // A line marked as a service shows the service's own name, unless that is blank; then the
        // general name stands.
        p.nazwa = rs.getBool(1) && !token(rs.getString(2)).isEmpty() ? rs.getString(2) : rs.getString(0);
        p.jm = rs.getString(3);
        p.ilosc = rs.getCurrency(4);
        p.cenaNetto = rs.getCurrency(5);
        p.cenaBrutto = rs.getCurrency(6);
        p.wartoscNetto = rs.getCurrency(7);
        p.wartoscBrutto = rs.getCurrency(8);
        p.stawka = rs.getString(9).trimmed().toLower();
        if (kurs) {
            for (Currency *c : {&p.cenaNetto, &p.cenaBrutto, &p.wartoscNetto, &p.wartoscBrutto})
                *c = basMain::WZlotych(*c, *kurs);
        }
        pozycje.append(p);
    }
    // With a rate of zero the totals are not forced onto the lines.
    if (kurs && !kurs->isZero())
        doSumStawek(pozycje, stawki);
    // The signs turn only after doSumStawek, because the totals describe the state with its own
    // signs. Turned earlier, lines adding up to -99.99 would be set against a total of 100.00 and
    // the last one would gain 199.99.
    if (odwrotnie)
        for (PozycjaFaktury &p : pozycje) {
            p.ilosc = -p.ilosc;
            p.wartoscNetto = -p.wartoscNetto;
            p.wartoscBrutto = -p.wartoscBrutto;
        }
    return pozycje;
}

// The rates the schema lists for a line.
bool stawkaFaktury(const QString &stawka)
{
    static const QStringList stawki = {u"23"_s, u"22"_s, u"8"_s, u"7"_s, u"5"_s, u"3"_s, u"0"_s, u"zw"_s};
    return stawki.contains(stawka);
}

// Returns a pointer into the document's own list, good as long as that list is unchanged, or
// nullptr when the document has no such rate; the caller then leaves the rate's fields out.
const KwotyStawki *stawkaDokumentu(const DokumentMiesiaca &d, const QString &stawka)
{
    for (const KwotyStawki &s : d.stawki)
        if (s.stawka == stawka)
            return &s;
    return nullptr;
}

// House 5 with flat 2 gives "5/2", and without a flat just "5". When the street is blank, the
// outer token removes the space left before the house number.
QString adresFirmy(const FirmaJPK &f)
{
    QString dom = token(f.nrDomu);
    if (!token(f.nrLokalu).isEmpty())
        dom += u'/' + token(f.nrLokalu);
    return token(token(f.ulica) + u' ' + dom) + u", "_s + token(f.kod) + u' ' + token(f.miasto);
}

// The comma appears only between two parts that both exist. With neither, the result is empty and
// P_3B is not written.
QString adresNabywcy(const DokumentMiesiaca &d)
{
    const QString miejscowosc = token(token(d.klientKod) + u' ' + token(d.klientMiasto));
    const QString ulica = token(d.klientUlica);
    return ulica.isEmpty() || miejscowosc.isEmpty() ? ulica + miejscowosc : ulica + u", "_s + miejscowosc;
}

QByteArray prawda(bool b) { return b ? "true" : "false"; }

// Quantities do not go through kwota, which would round them to two places. Spaces are taken out
// because a decimal in XML cannot hold them.
QByteArray ilosc(Currency c) { return platform::text::formatShortest(c, u'.').remove(u' ').toLatin1(); }

struct Faktura {
    // Points into the `sprzedaz` list of PlikJpkFa, which must outlive the invoices and stay
    // unchanged.
    const DokumentMiesiaca *dokument = nullptr;
    QString numer, numerKorygowanej;
    // For a correction, the reversed lines of the earlier state come first, then the lines of the
    // new state.
    QList<PozycjaFaktury> pozycje;
};

} // namespace

// Throws BladJPK when an invoice, or the one it corrects, has no number, when the month has no
// invoices, and when the invoices have no lines between them.
QByteArray PlikJpkFa(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p)
{
    // the invoices issued in the month, fiscal VAT invoices and corrections too
    const QList<DokumentMiesiaca> sprzedaz = SprzedazMiesiaca(db, p.rok, p.miesiac, DataMiesiaca::Wystawienia);
    QList<Faktura> faktury;
    // Serves both the check for an empty file and LiczbaWierszyFaktur.
    qsizetype wierszy = 0;
    for (const DokumentMiesiaca &d : sprzedaz) {
        static const QStringList rodzajeFaktur = {u"FVS"_s, u"FVSK"_s, u"RUS"_s, u"RUSK"_s};
        if (!rodzajeFaktur.contains(d.rodzaj))
            continue;
        Faktura fa{&d, numerSprzedazy(d, firma, p), {}, {}};
        if (d.korygowany) {
            const DokumentKorygowany &k = *d.korygowany;
            if (k.nrRozszerzenie.trimmed().isEmpty())
                throw BladJPK(u"Faktura korygowana przez %1 nie ma numeru."_s.arg(
                    opisDokumentu(d.rodzaj, d.nrRozszerzenie, d.dataDokumentu)));
            // Formed with the same settings as numerSprzedazy uses, so the corrected invoice is
            // named here just as its own P_2A would name it.
            fa.numerKorygowanej =
                basMagazyn::printedNumber(k.nrRozszerzenie, p.numerTekstowy, firma.zakladChroniony);
            // A correction from 10 pieces to 8 lists -10 and then 8, so its lines add up to the
            // change of -2.
            fa.pozycje = pozycjeListy(db, k.listaTowarowa, true, k.kursEksportu, k.stawki);
        }
        // The lines are matched to stawkiStanu, the totals of the state they list, while the P_13
        // and P_14 fields below come from `stawki`.
        fa.pozycje += pozycjeListy(db, d.listaTowarowa, false, d.kursEksportu, d.stawkiStanu);
        wierszy += fa.pozycje.size();
        faktury.append(fa);
    }
    if (faktury.isEmpty())
        throw BladJPK(
            u"W miesiącu %1/%2 nie ma faktur. Plik JPK_FA nie ma czego zawierać."_s.arg(p.miesiac).arg(p.rok));
    if (wierszy == 0)
        throw BladJPK(
            u"Faktury miesiąca %1/%2 nie mają pozycji. Plik JPK_FA nie ma czego zawierać."_s.arg(p.miesiac).arg(
                p.rok));

    LiniePliku f;
    // This opens the JPK element, which is closed by hand at the very end.
    f.poczatek("http://jpk.mf.gov.pl/wzor/2016/03/09/03095/", PrzestrzenTypow2016);
    f.linia("<Naglowek>");
    f.linia(R"x(<KodFormularza kodSystemowy="JPK_FA (1)" wersjaSchemy="1-0">JPK_FA</KodFormularza>)x");
    f.element("WariantFormularza", 1);
    f.element("CelZlozenia", 1);
    f.dataWytworzenia(p.chwilaWytworzenia());
    f.okres(p.rok, p.miesiac);
    f.element("DomyslnyKodWaluty", "PLN");
    f.element("KodUrzedu", firma.kodUs.toLatin1());
    f.linia("</Naglowek>");
    f.linia("<Podmiot1>");
    f.linia("<IdentyfikatorPodmiotu>");
    f.element("etd:NIP", firma.nip.toLatin1());
    f.tekst("etd:PelnaNazwa", firma.nazwa);
    f.linia("</IdentyfikatorPodmiotu>");
    f.linia("<AdresPodmiotu>");
    f.element("etd:KodKraju", "PL");
    f.tekst("etd:Wojewodztwo", firma.wojewodztwo);
    f.tekst("etd:Powiat", firma.powiat);
    f.tekst("etd:Gmina", firma.gmina);
    if (!token(firma.ulica).isEmpty())
        f.tekst("etd:Ulica", firma.ulica);
    f.tekst("etd:NrDomu", firma.nrDomu);
    if (!token(firma.nrLokalu).isEmpty())
        f.tekst("etd:NrLokalu", firma.nrLokalu);
    f.tekst("etd:Miejscowosc", firma.miasto);
    f.tekst("etd:KodPocztowy", firma.kod);
    f.tekst("etd:Poczta", firma.poczta);
    f.linia("</AdresPodmiotu>");
    f.linia("</Podmiot1>");

    // Adds P_15 as rounded for the file: two invoices of 10.005 are each written as 10.01 and give
    // 20.02, where rounding their sum would give 20.01.
    Currency wartoscFaktur;
    for (const Faktura &fa : faktury) {
        const DokumentMiesiaca &d = *fa.dokument;
        f.linia(R"(<Faktura typ="G">)");
        f.data("P_1", d.dataDokumentu);
        f.tekst("P_2A", fa.numer);
        if (!token(d.klientNazwa).isEmpty())
            f.tekst("P_3A", d.klientNazwa);
        if (const QString adres = adresNabywcy(d); !adres.isEmpty())
            f.tekst("P_3B", adres);
        f.tekst("P_3C", firma.nazwa);
        f.tekst("P_3D", adresFirmy(firma));
        f.element("P_4B", firma.nip.toLatin1());
        // A blank number comes back as "brak", which fails jestNip like a number with letters
        // does, so P_5B is left out for both.
        if (const QString nabywca = numerKontrahenta(d.klientNip2); jestNip(nabywca))
            f.element("P_5B", nabywca.toLatin1());
        // The transaction date is given only when it says something P_1 does not.
        if (d.dataTransakcji.isValid() && d.dataTransakcji != d.dataDokumentu)
            f.data("P_6", d.dataTransakcji);
        // Each row holds a rate, its net field and its VAT field. A rate the document lacks writes
        // neither field, not a zero.
        const char *pary[][3] = {{"23", "P_13_1", "P_14_1"}, {"8", "P_13_2", "P_14_2"}, {"5", "P_13_3", "P_14_3"}};
        for (const auto &para : pary) {
            if (const KwotyStawki *s = stawkaDokumentu(d, QString::fromLatin1(para[0]))) {
                f.kwota(para[1], s->netto);
                f.kwota(para[2], s->vat);
            }
        }
        if (const KwotyStawki *s = stawkaDokumentu(d, u"0"_s))
            f.kwota("P_13_6", s->netto);
        // The pointer is kept because its presence also decides P_19 below.
        const KwotyStawki *zwolniona = stawkaDokumentu(d, u"zw"_s);
        if (zwolniona)
            f.kwota("P_13_7", zwolniona->netto);
        f.kwota("P_15", d.wartoscBrutto);
        wartoscFaktur += zaokraglona(d.wartoscBrutto);
        f.element("P_16", prawda(firma.metodaKasowa));
        f.element("P_17", "false");
        f.element("P_18", prawda(d.odwrotne));
        f.element("P_19", prawda(zwolniona != nullptr));
        f.element("P_20", "false");
        f.element("P_21", "false");
        f.element("P_23", "false");
        // No value counts as 0, which gives false in P_106E_2 and no P_106E_3. The value 1 sets
        // the first field, and 2 to 4 write the second with its text.
        const qint32 marza = d.marza.value_or(0);
        f.element("P_106E_2", prawda(marza == 1));
        if (marza >= 2 && marza <= 4) {
            f.element("P_106E_3", "true");
            f.tekst("P_106E_3A", basMain::TekstMarzy(marza));
        }
        if (d.korygowany) {
            f.element("RodzajFaktury", "KOREKTA");
            f.tekst("PrzyczynaKorekty", albo(d.korektaNazwa));
            f.tekst("NrFaKorygowanej", fa.numerKorygowanej);
            f.data("OkresFaKorygowanej", d.korygowany->dataDokumentu);
        } else {
            f.element("RodzajFaktury", "VAT");
        }
        f.linia("</Faktura>");
    }
    f.linia("<FakturaCtrl>");
    f.element("LiczbaFaktur", faktury.size());
    f.kwota("WartoscFaktur", wartoscFaktur);
    f.linia("</FakturaCtrl>");
    f.linia("<StawkiPodatku>");
    f.linia("<Stawka1>0.23</Stawka1>");
    f.linia("<Stawka2>0.08</Stawka2>");
    f.linia("<Stawka3>0.05</Stawka3>");
    f.linia("<Stawka4>0.00</Stawka4>");
    f.linia("<Stawka5>0.00</Stawka5>");
    f.linia("</StawkiPodatku>");

    Currency wartoscWierszy;
    for (const Faktura &fa : faktury) {
        // An invoice not priced from net also shows the gross price and gross value of each line.
        const bool brutto = !fa.dokument->kierCenNetto;
        for (const PozycjaFaktury &w : fa.pozycje) {
            f.linia(R"(<FakturaWiersz typ="G">)");
            f.tekst("P_2B", fa.numer);
            if (!token(w.nazwa).isEmpty())
                f.tekst("P_7", w.nazwa);
            if (!token(w.jm).isEmpty())
                f.tekst("P_8A", w.jm);
            f.element("P_8B", ilosc(w.ilosc));
            f.kwota("P_9A", w.cenaNetto);
            if (brutto)
                f.kwota("P_9B", w.cenaBrutto);
            f.kwota("P_11", w.wartoscNetto);
            if (brutto)
                f.kwota("P_11A", w.wartoscBrutto);
            // A line with a rate such as "np" is still written, but without P_12.
            if (stawkaFaktury(w.stawka))
                f.element("P_12", w.stawka.toLatin1());
            f.linia("</FakturaWiersz>");
            // Reversed lines enter with their minus, so a correction adds only its change to the
            // total.
            wartoscWierszy += zaokraglona(w.wartoscNetto);
        }
    }
    f.linia("<FakturaWierszCtrl>");
    f.element("LiczbaWierszyFaktur", wierszy);
    f.kwota("WartoscWierszyFaktur", wartoscWierszy);
    f.linia("</FakturaWierszCtrl>");
    f.linia("</JPK>");
    return f.dane();
}

} // namespace magazyn::jpk
