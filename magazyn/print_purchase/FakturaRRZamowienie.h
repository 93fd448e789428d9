#pragma once
// The VAT RR invoice ("FVRR", and "FVZ" of an RR document) and the order ("zamowienie"),
// printed as the sales documents are: 15 lines a page with the page-total and
// carried-forward boxes, the shared StanWydrukuSprzedazy of one run, and the totals on the
// last page. Each document is read whole first; nothing is read while drawing.

#include "magazyn/print/PrintData.h"
#include "magazyn/print_purchase/PurchaseData.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace magazyn::basDrukSprzedaz {

// ---- the VAT RR invoice -------------------------------------------------------------------

// The company, the buyer on an RR invoice.
struct NabywcaRR {
    QString Nazwa, nazwa1, ulica, nr_domu, nr_lokalu, kod, poczta, miasto;
    QString nip; // the older tax-number column, else nip2
};

struct FakturaRRDoWydruku {
    qint64 id = 0;
    qint64 lista_towarowa = 0;
    QString nr_rr;
    QDate data_dokumentu, data_transakcji;
    QString Forma_platnosci;
    int w_ciagu_dni = 0;
    QString PRZEDSTAWICIEL, WYSTAWIAJACY;
    // The farmer, the seller, as stored with the invoice.
    QString klient_nazwa, klient_ulica, klient_kod, klient_miasto, klient_nip2;
    QString RODZ_DOW, NR_DOW, WYST_PRZEZ, WYDANO_DNIA;
    // The farmer's customer card (nr_klienta), when there is one.
    bool kartaRolnika = false;
    QString REGON, bank_nazwa, bank_konto;

    basDrukZakup::Sumy sumy;
    Currency ile_zaplacono;
    std::array<SlotVat, 6> sloty;
    QList<basDrukZakup::PozycjaZakupu> pozycje;

    NabywcaRR nabywca;
    bool print_druk_org_kop = true, print_druk_indeks = true, print_druk_linii = true;
    std::array<QString, 3> print_tekst;
    int PlatnikVat = 1;
    bool CenyOdNetto = true;
    int MiejscaIlosci = 2;
    std::array<QString, 6> stawki; // the configured rates 1..6
};

// Reads the invoice of that id; throws DbError when there is none or a column that the
// printout needs is Null.
FakturaRRDoWydruku loadFakturaRR(platform::db::Database &db, qint64 id);

// "Faktura VAT RR nr: " with the RR number and the year of issue.
QString TytulRR(const FakturaRRDoWydruku &doc);
// The number the title shows.
QString NumerRR(const FakturaRRDoWydruku &doc);
// The promotion-fund levy: 0,1 % of the net total taken in whole zloty, to the grosz.
Currency OplataFPPRS(Currency netto);
// Rows of the rate table, 1 to 6 the configured rates; a slot whose rate matches none of
// them takes a row of its own under them, from 7 on.
struct WierszStawki {
    int wiersz = 0; // 1-based
    QString stawka; // the label of a row from 7 on
    const SlotVat *slot = nullptr;
};
QList<WierszStawki> WierszeStawekRR(const FakturaRRDoWydruku &doc);

void drawFakturaRR(const FakturaRRDoWydruku &doc, PrintDevice &dev);
void DrukujFaktureRR(const common::PrintRequest &request, PrintDevice &dev);

// ---- the order ----------------------------------------------------------------------------

struct PozycjaZamowienia {
    QString nazwa, indeks, sww, jm, vat_stawka;
    Currency ilosc, cena_n, W_CENA_N;
};

struct ZamowienieDoWydruku {
    qint64 id = 0;
    QString rodzaj, nr_rozszerzenie, WYSTAWIAJACY, PRZEDSTAWICIEL;
    qint64 lista_towarowa = 0;
    QDate data_dokumentu;
    QString klient_nazwa, klient_ulica, klient_kod, klient_miasto, klient_nip2;
    QList<PozycjaZamowienia> pozycje;

    DaneFirmy firma;
    bool zaklad_chroniony = false;
    PrintSettings ust;
    bool CenyOdNetto = true;
};

ZamowienieDoWydruku loadZamowienie(platform::db::Database &db, qint64 id);
// "Zamówienie do dostawcy" (ZDD) or "Zamówienie do odbiorcy" (ZDO) with the number.
QString TytulZamowienia(const ZamowienieDoWydruku &doc);
void drawZamowienie(const ZamowienieDoWydruku &doc, PrintDevice &dev);
void DrukujZamowienie(const common::PrintRequest &request, PrintDevice &dev);

} // namespace magazyn::basDrukSprzedaz
