/*
 * Prints the VAT RR invoice, which the buying company issues for goods bought from a flat-rate
 * farmer, shown as the seller. DrukujFaktureRR loads it into a FakturaRRDoWydruku, and
 * drawFakturaRR gives drukujStrony two callbacks, for the page head and for the rows. Both share
 * one StanWydrukuSprzedazy: naglowekRR stores totals and names that the payment block and
 * signatures read, so the head must come before the rows. pozycjeRR moves the current y down and
 * ends with page totals or the closing block. glebokoscRR repeats the closing block's offsets, so
 * the two must change together.
 */
#include "magazyn/print_purchase/FakturaRRZamowienie.h"
#include "magazyn/print_purchase/PurchaseParts.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/basMain.h"
#include "magazyn/print/PrintParts.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/print/basSlownie.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/print/PrintDevice.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace common::basPrint;
using namespace magazyn::basDrukZakup::detail;
using magazyn::basSprawdz::DataTekst;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn::basDrukSprzedaz {

// Collects settings, document, farmer's card, company data and items in one value, so that the
// drawing needs no queries of its own. The block scopes end each record set before the next query
// starts.
FakturaRRDoWydruku loadFakturaRR(Database &db, qint64 id)
{
    FakturaRRDoWydruku d;
    d.id = id;
    const Globals &gl = g();
    d.PlatnikVat = gl.PlatnikVat;
    d.CenyOdNetto = gl.CenyOdNetto;
    d.MiejscaIlosci = int(gl.MiejscaIlosci);
    // Rates are numbered from 1 in GetStawkaVat but from 0 in the array, so stawki[0] holds rate 1
    // and stawki[5] rate 6.
    for (int k = 0; k < 6; ++k)
        d.stawki[size_t(k)] = Module1::GetStawkaVat(k + 1);
    const PrintSettings ust = loadPrintSettings();
    d.print_druk_org_kop = ust.print_druk_org_kop;
    d.print_druk_indeks = ust.print_druk_indeks;
    d.print_druk_linii = ust.print_druk_linii;
    // The footer lines come from the parameters print_tekst0, print_tekst1 and print_tekst2.
    for (int j = 0; j < 3; ++j)
        d.print_tekst[size_t(j)] = basMain::GetParametr(u"print_tekst"_s + QString::number(j)).toString();

    qint64 rolnik = 0;
    {
        RecordSet rs = documentRow(db, u"SELECT * FROM dokumenty_zakupu WHERE id = ?"_s, id, u"dokument zakupu"_s);
        d.lista_towarowa = wymaganaLiczba(rs, u"lista_towarowa");
        d.nr_rr = tekst(rs, u"nr_rr");
        d.data_dokumentu = wymaganaData(rs, u"data_dokumentu");
        d.data_transakcji = wymaganaData(rs, u"data_transakcji");
        d.Forma_platnosci = tekst(rs, u"Forma_platnosci");
        d.w_ciagu_dni = int(wymaganaLiczba(rs, u"w_ciagu_dni"));
        d.PRZEDSTAWICIEL = tekst(rs, u"PRZEDSTAWICIEL");
        d.WYSTAWIAJACY = tekst(rs, u"WYSTAWIAJACY");
        d.klient_nazwa = wymaganyTekst(rs, u"klient_nazwa");
        d.klient_ulica = tekst(rs, u"klient_ulica");
        d.klient_kod = tekst(rs, u"klient_kod");
        d.klient_miasto = tekst(rs, u"klient_miasto");
        d.klient_nip2 = tekst(rs, u"klient_nip2");
        d.RODZ_DOW = tekst(rs, u"RODZ_DOW");
        d.NR_DOW = tekst(rs, u"NR_DOW");
        d.WYST_PRZEZ = tekst(rs, u"WYST_PRZEZ");
        d.WYDANO_DNIA = tekst(rs, u"WYDANO_DNIA");
        d.sumy = wymaganeSumy(rs);
        d.ile_zaplacono = kwota(rs, u"ile_zaplacono");
        for (int k = 0; k < 6; ++k) {
            // Slot k reads columns numbered k + 1: for k = 0 these are vat1 (the rate), netto1,
            // vat1_w (the VAT amount) and brutto1.
            const QString n = QString::number(k + 1);
            SlotVat &s = d.sloty[size_t(k)];
            s.stawka = tekst(rs, u"vat"_s + n);
            s.netto = kwota(rs, u"netto"_s + n);
            // Amounts of a slot that prints must be there.
            const bool printed = d.PlatnikVat == 1 && !s.netto.isZero();
            s.vat = printed ? wymaganaKwota(rs, u"vat"_s + n + u"_w"_s) : kwota(rs, u"vat"_s + n + u"_w"_s);
            s.brutto = printed ? wymaganaKwota(rs, u"brutto"_s + n) : kwota(rs, u"brutto"_s + n);
        }
        // Zero means no customer is linked, and the card lookup below is then skipped.
        rolnik = liczba(rs, u"nr_klienta");
    }
    // The farmer's card by the customer the invoice was saved for.
    if (rolnik != 0) {
        RecordSet k = db.query(u"SELECT * FROM kontrahenci WHERE id = ?"_s, {rolnik});
        // A missing card is no error. kartaRolnika is set only here, and the head uses it to
        // decide whether the REGON fallback and the bank lines print.
        if (!k.eof()) {
            d.kartaRolnika = true;
            d.REGON = tekst(k, u"REGON");
            d.bank_nazwa = tekst(k, u"bank_nazwa");
            d.bank_konto = tekst(k, u"bank_konto");
        }
    }
    {
        RecordSet f = db.query(u"SELECT * FROM firma"_s);
        // Without a company row there is no buyer to print, so loading stops with an exception.
        if (f.eof())
            throw platform::db::DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak danych: firma."_s);
        NabywcaRR &n = d.nabywca;
        n.Nazwa = wymaganyTekst(f, u"nazwa");
        n.nazwa1 = tekst(f, u"nazwa1");
        n.ulica = tekst(f, u"ulica");
        n.nr_domu = tekst(f, u"nr_domu");
        n.nr_lokalu = tekst(f, u"nr_lokalu");
        n.kod = tekst(f, u"kod");
        n.poczta = tekst(f, u"poczta");
        n.miasto = tekst(f, u"miasto");
        n.nip = tekst(f, u"nip");
        // nip2 is only a fallback for an empty nip.
        if (n.nip.isEmpty())
            n.nip = tekst(f, u"nip2");
    }
    // Columns every item must have. The two unit prices are needed even where they are not
    // printed, because pozycjeRR multiplies them by the quantity for the running sums.
    QStringList wymagane = {u"ilosc"_s,      u"cena_zakupu_n"_s, u"cena_zakupu_b"_s,
                            u"vat_stawka"_s, u"vat_wartosc"_s,   u"nazwa"_s};
    // This condition and the next two match those in pozycjeRR that decide whether a column is
    // drawn; a change in one place needs the same change in the other.
    if (d.PlatnikVat == 1)
        wymagane << u"W_CENA_ZAKUPU_N"_s << u"W_VAT_WARTOSC"_s;
    if (!d.CenyOdNetto)
        wymagane << u"W_CENA_ZAKUPU_B"_s;
    if (d.print_druk_indeks)
        wymagane << u"indeks"_s;
    d.pozycje = basDrukZakup::loadPozycjeZakupu(db, d.lista_towarowa, wymagane);
    return d;
}

// The year is that of the document date, not of the sale: number 12 dated in 2024 gives 12/2024.
QString NumerRR(const FakturaRRDoWydruku &d) { return d.nr_rr + u'/' + QString::number(d.data_dokumentu.year()); }

QString TytulRR(const FakturaRRDoWydruku &d) { return u"Faktura VAT RR nr: "_s + NumerRR(d); }

namespace {

void naglowekRR(PrintDevice &dev, const FakturaRRDoWydruku &d, StanWydrukuSprzedazy &st)
{
    UstawOrientacje(dev, 1);
    const QString T = TytulRR(d);
    UstawMarginesy(500, 500);
    st.WartoscBruttoDokumentu = d.sumy.brutto;
    st.ZaplaconoDokumentu = d.ile_zaplacono;
    st.PrzedstawicielDokumentu = d.PRZEDSTAWICIEL;
    st.Wystawiajacy = d.WYSTAWIAJACY; // the issuer saved with the invoice
    st.MiejsceWystawienia = d.nabywca.miasto;

    // the farmer, the seller
    UstawCzcionke(dev, 8, true, false, false);
    DrukTekst(dev, u"Sprzedawca:"_s, 0, 0);
    UstawCzcionke(dev, 8, false, false, false);
    // Height of a size 8 line, read once the font is set. It spaces both the seller's and the
    // buyer's lines.
    const double h = double(WysokoscWiersza(dev));
    DrukTekst(dev, d.klient_nazwa, 150, h);
    DrukTekst(dev, d.klient_ulica, 150, 2 * h);
    DrukTekst(dev, d.klient_kod + u' ' + d.klient_miasto, 150, 3 * h);
    // The tax number goes first, then the REGON from the card. With neither, the line stays blank
    // and the ones below keep their places, since each has its own multiple of h.
    if (!d.klient_nip2.isEmpty())
        DrukTekst(dev, u"NIP: "_s + d.klient_nip2, 150, 4 * h);
    else if (d.kartaRolnika)
        DrukTekst(dev, u"PESEL/REGON: "_s + d.REGON, 150, 4 * h);
    DrukTekst(dev, u"Dowód tożsamości: "_s + d.RODZ_DOW + u"; nr: "_s + d.NR_DOW, 150, 5 * h);
    DrukTekst(dev, u"Wystawiony przez: "_s + d.WYST_PRZEZ + u"; dnia: "_s + d.WYDANO_DNIA, 150, 6 * h);

    DrukTekst(dev, st.MiejsceWystawienia + u",dnia: "_s + DataTekst(d.data_dokumentu), 10500, 0, DoPrawej);
    DrukTekst(dev, u"Data sprzedaży: "_s + DataTekst(d.data_transakcji), 10500, h, DoPrawej);
    parts::originalMark(dev, d.print_druk_org_kop);

    // the company, the buyer
    ramkaKontrahenta(dev, d.print_druk_linii, u"Nabywca:"_s);
    const NabywcaRR &n = d.nabywca;
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, n.Nazwa, 150, 1800 + h);
    UstawCzcionke(dev, 8, false);
    if (!n.nazwa1.isEmpty())
        DrukTekst(dev, n.nazwa1, 150, 1800 + 2 * h);
    // The flat number is added only when there is one: house 5 with flat 2 prints as "5 / 2",
    // without a flat as "5".
    const QString lokal = n.nr_lokalu.isEmpty() ? QString() : u" / "_s + n.nr_lokalu;
    DrukTekst(dev, n.ulica + u' ' + n.nr_domu + lokal + u", "_s + n.kod + u' ' + n.poczta, 150, 1800 + 3 * h);
    DrukTekst(dev, u"NIP: "_s + n.nip, 150, 1800 + 4 * h);

    naglowekTabeli(dev, u"Klasa/jakość"_s);

    const bool first = st.NrStrony == 1;
    UstawCzcionke(dev, 14, true, false, false);
    DrukTekst(dev, first ? T : T + u" -cd."_s, double(SzerokoscStrony(dev)) / 2, 1300, DoSrodka);
    UstawCzcionke(dev, 8, false, false, false);
    // A one-page invoice carries no page number. The first page shows it only if more pages
    // follow, so the page count must be known before drawing starts.
    if (!first || st.IloscStron > 1)
        DrukTekst(dev, u"Nr strony: "_s + QString::number(st.NrStrony), 9000, 1000);
    if (first) {
        DrukTekst(dev, u"Sposób zapłaty:    "_s + d.Forma_platnosci, 150, 3100);
        // Counted in calendar days from the document date: 14 days from 20 January is 3 February,
        // and 0 days is the document date itself.
        DrukTekst(dev, u"Termin zapłaty: "_s + DataTekst(d.data_dokumentu.addDays(d.w_ciagu_dni)), 150, 3100 + h);
        if (d.kartaRolnika) {
            DrukTekst(dev, u"Bank: "_s + d.bank_nazwa, 4000, 3100);
            DrukTekst(dev, u"Konto: "_s + d.bank_konto, 4000, 3100 + h);
        }
    }
}

// Rows of the rate table: the six configured rates and the rows under them.
int liczbaWierszy(const QList<WierszStawki> &rows)
{
    // Starts at 6, so the table keeps its six rows even when fewer rates are used. A slot placed
    // in row 8 raises the count to 8.
    int count = 6;
    for (const WierszStawki &r : rows)
        count = std::max(count, r.wiersz);
    return count;
}

// The totals table: the total row and one row per configured rate, rows 283,5 twips high,
// more rows under them for slots of other rates. Returns the table's bottom.
double tabelaStawek(PrintDevice &dev, const FakturaRRDoWydruku &d, double x0, double y0)
{
    constexpr double Row = 283.5;
    const bool vat = d.PlatnikVat == 1;
    const QList<WierszStawki> rows = WierszeStawekRR(d);
    const int count = liczbaWierszy(rows);
    // The total row lies between y0 - 500 and y0 - 216 and the rate rows hang below it. Six rows
    // end at y0 + 1485, and each further row adds 283.5.
    const double bottom = y0 - 216 + count * Row;

    DrukLinia(dev, -56, y0 - 500, x0 - 670, y0 - 500);
    DrukLinia(dev, x0 - 670, y0 - 500, x0 + 3526, y0 - 500);
    DrukLinia(dev, x0 - 670, y0 - 216, x0 + 3526, y0 - 216);
    // A company that pays no VAT gets only the total row, without the rate grid.
    if (vat) {
        for (int k = 1; k <= count; ++k)
            DrukLinia(dev, x0 - 670, y0 - 216 + k * Row, x0 + 3526, y0 - 216 + k * Row);
        // Two diagonals cross out the rate cell of the total row, as the total belongs to no
        // single rate.
        DrukLinia(dev, x0 + 747, y0 - 500, x0 + 1031, y0 - 216);
        DrukLinia(dev, x0 + 747, y0 - 216, x0 + 1031, y0 - 500);
        if (d.print_druk_linii) {
            for (const double x : {x0 - 670, x0 + 747, x0 + 1031, x0 + 2278, x0 + 3526})
                DrukLinia(dev, x, y0 - 500, x, bottom);
        }
    }
    // Rows count from 1, and the text stands 45.9 below the row's upper line: row 1 is at y0 -
    // 170.1, row 7 at y0 + 1530.9.
    auto rowY = [&](int k) { return y0 - 170.1 + (k - 1) * Row; };
    UstawCzcionke(dev, 8, false, false, false);
    if (vat) {
        // The configured rates are labelled even when no amount falls under them. Rows past the
        // sixth have no configured rate and take their label from the slot.
        for (int k = 1; k <= 6; ++k)
            DrukTekst(dev, d.stawki[size_t(k - 1)], x0 + 794, rowY(k));
        for (const WierszStawki &r : rows) {
            if (r.wiersz > 6)
                DrukTekst(dev, r.stawka, x0 + 794, rowY(r.wiersz));
        }
    }
    UstawCzcionke(dev, 8, true);
    DrukTekst(dev, u"RAZEM:"_s, x0 - 1417.5, y0 - 453.6);
    if (vat)
        DrukTekst(dev, u"w tym:"_s, x0 - 1417.5, y0 - 170.1);
    UstawCzcionke(dev, 8, false, false, false);
    // Right edges for the net, VAT and gross amounts, each a little to the left of its column
    // line.
    const double xn = x0 + 624, xv = x0 + 2154.9, xb = x0 + 3459;
    if (vat) {
        DrukTekst(dev, FormatKwoty(d.sumy.netto), xn, y0 - 453.6, DoPrawej);
        DrukTekst(dev, FormatKwoty(d.sumy.vat), xv, y0 - 453.6, DoPrawej);
    }
    DrukTekst(dev, FormatKwoty(d.sumy.brutto), xb, y0 - 453.6, DoPrawej);
    if (vat) {
        for (const WierszStawki &r : rows) {
            DrukTekst(dev, FormatKwoty(r.slot->netto), xn, rowY(r.wiersz), DoPrawej);
            DrukTekst(dev, FormatKwoty(r.slot->vat), xv, rowY(r.wiersz), DoPrawej);
            DrukTekst(dev, FormatKwoty(r.slot->brutto), xb, rowY(r.wiersz), DoPrawej);
        }
    }
    return vat ? bottom : y0 - 216;
}

// Prints the payment part from the values naglowekRR left in st; oplata is the fee worked out by
// the caller. The blocks are placed by their offsets from y0, not in the order they are drawn.
void platnosc(PrintDevice &dev, const StanWydrukuSprzedazy &st, Currency oplata, double y0)
{
    using basForm::KwotaTekst;
    const Currency brutto = st.WartoscBruttoDokumentu;
    auto money = [](Currency c) { return KwotaTekst(QVariant::fromValue(c)); };
    UstawCzcionke(dev, 12, true);
    // The sign goes into the label and the amount prints without it: -50 reads "Do zwrotu: " and
    // 50, while a zero total is labelled "Korekta: ".
    const QString razem = brutto > Currency() ? u"Razem: "_s
        : brutto < Currency()                 ? u"Do zwrotu: "_s
                                              : u"Korekta: "_s;
    DrukTekst(dev, razem + money(brutto.abs()), 150, y0 + 850.5);
    UstawCzcionke(dev, 10, false);
    const double L10 = double(WysokoscWiersza(dev));
    const QString pomniejszone = u"Razem pomniejszone o FPPRS: "_s;
    DrukTekst(dev, pomniejszone, 150, y0 + 850.5 + 2 * L10);
    // the amount after its label, however wide the label prints
    const double poEtykiecie = 150 + double(SzerokoscTekstu(dev, pomniejszone)) + 60;
    // Bold is switched on only after the label has been measured, because the width has to be that
    // of the regular font it was printed in.
    UstawCzcionke(dev, 10, true);
    DrukTekst(dev, money(brutto - oplata), std::max(2701.5, poEtykiecie), y0 + 850.5 + 2 * L10);
    UstawCzcionke(dev, 10, false);
    DrukTekst(dev, u"Słownie: "_s, 150, y0 + 1701);
    UstawCzcionke(dev, 10, true);
    double y = y0 + 1701;
    common::basSlownie::DrukSlownie(dev, brutto, 1171, y, 9000);

    UstawCzcionke(dev, 8, false);
    const double L8 = double(WysokoscWiersza(dev));
    DrukTekst(dev, u"Kwota płatności: "_s, 150, y0);
    DrukTekst(dev, money(brutto), 3900, y0, DoPrawej);
    DrukTekst(dev, u"Zapłacono: "_s, 150, y0 + L8);
    DrukTekst(dev, money(st.ZaplaconoDokumentu), 3900, y0 + L8, DoPrawej);
    const Currency reszta = brutto - st.ZaplaconoDokumentu;
    // The remainder is bold whenever it is not zero, so an overpayment, which gives a negative
    // amount, stands out too.
    UstawCzcionke(dev, 8, !reszta.isZero());
    DrukTekst(dev, u"Pozostało do zapłaty: "_s, 150, y0 + 2 * L8);
    DrukTekst(dev, money(reszta), 3900, y0 + 2 * L8, DoPrawej);
    UstawCzcionke(dev, 8, false, false, false);
}

// Holds Polish letters, hence fromUtf8 where it is printed. The loop there counts to 3, so a
// fourth line needs a new bound as well.
const char *const Oswiadczenie[] = {
    "Oświadczam, że jestem rolnikiem ryczałtowym zwolnionym",
    "od podatku od towarów i usług na podstawie",
    "art. 43 ust. 1 pkt 3 ustawy o podatku od towarów i usług.",
};

// The closing block under the last line (y0): totals, payment, statements, signatures, footer.
void podsumowanieRR(PrintDevice &dev, const FakturaRRDoWydruku &d, StanWydrukuSprzedazy &st, double x0)
{
    // Kept in a local, because st.BiezacaPozycjaY is moved further down in this function while the
    // blocks above the signatures still count from the old value.
    const double y0 = st.BiezacaPozycjaY;
    tabelaStawek(dev, d, x0, y0);
    // Worked out once, so that the payment part and the statement below show the same fee.
    const Currency oplata = OplataFPPRS(d.sumy.netto);
    platnosc(dev, st, oplata, y0);

    UstawCzcionke(dev, 8, false, false, true);
    const double L = double(WysokoscWiersza(dev));
    const double y1 = y0 + 2268;
    for (int i = 0; i < 3; ++i)
        DrukTekst(dev, QString::fromUtf8(Oswiadczenie[i]), 0, y1 + i * L);
    DrukTekst(dev, u"Oświadczam, że zgodnie z ustawą o funduszach promocji produktów"_s, 5000, y1);
    DrukTekst(dev, u"rolno-spożywczych z dnia 22 maja 2009 (Dz.U.Nr 97 poz.799 z 2009r.)"_s, 5000, y1 + L);
    DrukTekst(dev, u"dokonałem naliczenia i pobrania od sprzedawcy kwoty "_s + FormatKwoty(oplata) + u" zł"_s,
              5000, y1 + 2 * L);
    DrukTekst(dev, u"tytułem wpłaty na Fundusz Promocji Produktów Rolno-Spożywczych"_s, 5000, y1 + 3 * L);
    // From here on the current y is five text lines below y0. Signatures (+2551.5) and footer
    // texts (+3685.5) count from it, and glebokoscRR adds the same 5 * L.
    st.BiezacaPozycjaY = y0 + 5 * L;

    const double W = double(SzerokoscStrony(dev));
    const double yS = st.BiezacaPozycjaY + 2551.5;
    const QString dots(48, u'.');
    // The two signatures are placed by share of the page width: at W = 10000 they get x = 1500 and
    // x = 9000.
    parts::signatureBlock(dev, double(wholeTwips(W * 0.1)) + 500, yS, st.PrzedstawicielDokumentu, dots,
                          u"podpis osoby upoważnionej"_s, u"do otrzymania faktury"_s);
    parts::signatureBlock(dev, double(wholeTwips(W * 0.65)) + 2500, yS, st.Wystawiajacy, dots,
                          u"podpis osoby upoważnionej"_s, u"do wystawienia faktury"_s);

    UstawCzcionke(dev, 8, false, false, false);
    const double L8 = double(WysokoscWiersza(dev));
    for (int j = 0; j < 3; ++j)
        DrukTekst(dev, d.print_tekst[size_t(j)], 150, st.BiezacaPozycjaY + 3685.5 + j * L8);
}

// How far the closing block reaches below the last line.
double glebokoscRR(PrintDevice &dev, const FakturaRRDoWydruku &d)
{
    // The depth is the largest of three reaches: the signatures, the amount in words and the rate
    // table. The table outgrows its usual 1485 when slots of other rates add rows.
    const double L = parts::lineHeightAt(dev, 8); // the statements' italic is as high
    const double L6 = parts::lineHeightAt(dev, 6);
    const double L10 = parts::lineHeightAt(dev, 10);
    double depth =
        std::max({5 * L + 2551.5 + 6 * L6, 1701 + 5 * L10, -216 + 283.5 * liczbaWierszy(WierszeStawekRR(d))});
    // Looks for the last footer text that is not empty, since empty ones at the end need no room.
    // If only the first is set, one line is reserved; if the third is set, all three are, even
    // when the second is empty.
    for (int j = 2; j >= 0; --j) {
        if (!d.print_tekst[size_t(j)].isEmpty()) {
            depth = std::max(depth, 5 * L + 3685.5 + (j + 1) * L);
            break;
        }
    }
    return depth;
}

// Draws ile items starting at index pierwsza, then closes the page. The sums in st are not cleared
// here, so they grow from page to page.
void pozycjeRR(PrintDevice &dev, const FakturaRRDoWydruku &d, StanWydrukuSprzedazy &st, qsizetype pierwsza,
               int ile)
{
    st.PozycjaWiersza = 0;
    st.BiezacaPozycjaY = DolPierwszego; // an empty table closes below its head
    // Runs before the loop, while the sums in st still cover only the earlier pages.
    if (st.PolozenieStrony != 0 && st.NrStrony > 1)
        DrukujZPrzeniesienia(dev, st);
    const double h = parts::lineHeightAt(dev, 8);
    const bool vat = d.PlatnikVat == 1;
    for (int i = 0; i < ile; ++i) {
        const basDrukZakup::PozycjaZakupu &p = d.pozycje.at(pierwsza + i);
        const double y = PierwszyWiersz + st.PozycjaWiersza;
        // Numbered by place in the whole list: with pierwsza = 20 the first row of the page is 21.
        numerPozycji(dev, pierwsza + i + 1, y);
        DrukTekst(dev, p.nazwa, 400, y);
        // The index and the classification code share a second text line under the name, one line
        // height lower.
        if (d.print_druk_indeks)
            DrukTekst(dev, p.indeks, 400, y + h);
        if (!p.sww.isEmpty())
            DrukTekst(dev, u": "_s + p.sww, 2350, y + h);
        DrukTekst(dev, basForm::FormatLiczby(p.ilosc, d.MiejscaIlosci), 4470, y, DoPrawej);
        DrukTekst(dev, p.jm, 5070, y, DoPrawej);
        DrukTekst(dev, FormatKwoty(p.cena_zakupu_n), 6300, y, DoPrawej);
        if (vat) {
            DrukTekst(dev, FormatKwoty(p.W_CENA_ZAKUPU_N), 7620, y, DoPrawej);
            DrukTekst(dev, p.vat_stawka, 8000, y, DoPrawej);
            DrukTekst(dev, FormatKwoty(p.W_VAT_WARTOSC), 9150, y, DoPrawej);
        }
        if (!d.CenyOdNetto)
            DrukTekst(dev, FormatKwoty(p.W_CENA_ZAKUPU_B), 10450, y, DoPrawej);
        st.PozycjaWiersza += KrokWiersza;
        // Sums at four decimals from quantity x unit price, not from the rounded line values.
        st.SumaNetto += p.ilosc * p.cena_zakupu_n;
        // For example, 3 units at 0,3333 add 0,9999 here, where a line value rounded to the grosz
        // would add 1,00.
        st.SumaBrutto += p.ilosc * p.cena_zakupu_b;
        // Follows the last row drawn, so after the loop it is the y from which the page totals or
        // the closing block are placed.
        st.BiezacaPozycjaY = st.PozycjaWiersza + DolPierwszego;
    }
    // The column lines stop 500 above the current y, which is where the total row of tabelaStawek
    // begins.
    if (d.print_druk_linii)
        linieTabeli(dev, st.BiezacaPozycjaY - 500);
    // The value 2 selects the closing block; other values end the page with its totals.
    if (st.PolozenieStrony == 2)
        podsumowanieRR(dev, d, st, 7030);
    else
        stronaRazem(dev, st, DoSrodka);
}

} // namespace

// Both roundings before the division matter: 1234,495 becomes 1234,50, then 1235, and gives 1,235,
// printed as 1,24. Rounded straight to whole zloty it would be 1234 and the fee 1,23.
Currency OplataFPPRS(Currency netto)
{
    // The net total as the money text shows it, in whole zloty (halves up), 0,1 % of that
    // to the grosz (halves up) as the statement prints it.
    const Currency zlote = netto.roundHalfAwayFromZero(2).roundToStep(Currency::fromUnits(1));
    return (zlote / 1000).roundHalfAwayFromZero(2);
}

// Assigns each slot with a net amount to a row of the rate table: 1 to 6 for a configured rate, 7
// and up for others. The rows point into d.sloty, so d must outlive the returned list and must not
// be a temporary.
QList<WierszStawki> WierszeStawekRR(const FakturaRRDoWydruku &d)
{
    QList<WierszStawki> rows;
    int next = 7;
    for (const SlotVat &s : d.sloty) {
        if (s.netto.isZero())
            continue;
        const QString T = s.stawka.toUpper();
        int row = 0;
        // Stops at the first match, so a rate configured twice uses the upper row.
        for (int k = 1; k <= 5 && row == 0; ++k) {
            if (d.stawki[size_t(k - 1)] == T)
                row = k;
        }
        // The sixth rate is put in capitals before the compare, so a configured "zw" matches a
        // slot holding "ZW" or "zw".
        if (row == 0 && d.stawki[5].toUpper() == T)
            row = 6;
        // Slots that match nothing get rows of their own in slot order: two of them take rows 7
        // and 8.
        if (row == 0)
            row = next++;
        // s has to stay a reference in this loop, as the address stored is that of the slot inside
        // d.
        rows.append({row, s.stawka, &s});
    }
    return rows;
}

void drawFakturaRR(const FakturaRRDoWydruku &d, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    StanWydrukuSprzedazy st; // each run from zero
    st.IdDokumentuWydruku = QString::number(d.id);
    st.NrListyWydruku = d.lista_towarowa;
    st.CenyOdNetto = d.CenyOdNetto;
    st.print_druk_linii = d.print_druk_linii;
    // The depth of the closing block is measured before paging starts. Both callbacks work on the
    // same st by reference, which is how values set in the head reach the rows and the closing
    // block.
    drukujStrony(
        dev, st, int(d.pozycje.size()), glebokoscRR(dev, d), [&] { naglowekRR(dev, d, st); },
        [&](qsizetype first, int count) { pozycjeRR(dev, d, st, first, count); });
}

void DrukujFaktureRR(const common::PrintRequest &request, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    const FakturaRRDoWydruku doc = loadFakturaRR(companyDb(), idOf(request.ParametrWydruku));
    // Checked before the drawing starts; the message builds the number the same way as NumerRR.
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"faktura VAT RR nr %1/%2 nie ma pozycji"_s.arg(doc.nr_rr).arg(doc.data_dokumentu.year()));
    drawFakturaRR(doc, dev);
}

} // namespace magazyn::basDrukSprzedaz
