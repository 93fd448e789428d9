#pragma once
// Printing of sales documents ("FVS", "FVSK"): the document is read whole into the types
// below, its pages are laid out by height, then header, item lines, page endings and the
// closing block are drawn. Nothing is read from the database while drawing.

#include "magazyn/print/PrintData.h"

#include "common/print/PrintState.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace platform::print {
class PrintDevice;
}

namespace magazyn::basDrukSprzedaz {

using platform::print::PrintDevice;

// The state the sales printouts hand from one piece to the next during one run. The
// correction, RR and order printouts use it for their own pages; each run starts from
// a fresh one (reset()).
struct StanWydrukuSprzedazy {
    QString RodzajDokumentuWydruku;
    QString IdDokumentuWydruku;
    qint64 NrListyWydruku = 0;
    int NrStrony = 0;
    int IloscStron = 0;
    int WierszyNaStronie = 15;
    int PolozenieStrony = 0; // 0 first of several, 1 middle, 2 last (or only)
    qint64 DlugoscNazwyUslugi = 0;
    int CenyNaWZ = 6; // 7: a WZ printed without prices

    Currency SumaIlosci, SumaNetto, SumaBrutto, SumaVat;
    double BiezacaPozycjaY = 0; // where the block below the item lines starts
    double PozycjaWiersza = 0;  // offset of the current line in the item area
    double RamkaX = 0, RamkaY = 0;

    // Values of the document header.
    int EksportDokumentu = 0;
    int RodzajEksportu = 0;
    int VatMarza = 0;
    QString WalutaDokumentu;
    QDate DataKursu;
    Currency KursDokumentu;
    QString MiejsceWystawienia;
    QString RodzajDokumentuNaglowka;
    Currency WartoscBruttoDokumentu, ZaplaconoDokumentu;
    QString PrzedstawicielDokumentu;
    QString Wystawiajacy;
    int OdwrotneObciazenie = 0, MechanizmPodzielony = 0;
    Currency WartoscParagonu;
    QString MiejsceIDataParagonu;

    bool CenyOdNetto = true;      // the printed document's own price direction
    bool print_druk_linii = true; // vertical rules of tables and boxes

    void reset() { *this = StanWydrukuSprzedazy(); }
};

// The carried-forward box above the item area of a continuation page: the running net sum
// (prices entered net) or gross sum.
void DrukujZPrzeniesienia(PrintDevice &dev, StanWydrukuSprzedazy &stan);
// The box of a running sum anchored at (RamkaX, RamkaY): its top and bottom rules, the
// crossed-out rate cell and, with print_druk_linii, the cell rules.
void DrukujRamkeSumy(PrintDevice &dev, const StanWydrukuSprzedazy &stan);
// The same box with `label` at RamkaX + labelX in 8 points bold and the running net sum
// (prices entered net) or gross sum; a WZ printed without prices shows the rules only.
void DrukujRamkeSumy(PrintDevice &dev, const StanWydrukuSprzedazy &stan, const QString &label,
                     double labelX = -2268);

// ---- the stored document ---------------------------------------------------------------

struct PozycjaSprzedazy {
    QString nazwa, indeks, jm, sww, sww2, vat_stawka;
    bool USLUGA_JEST = false;
    QString USLUGA_NAZWA;
    Currency ilosc, cena_sprzedazy_n, cena_sprzedazy_b;
    Currency W_CENA_SPRZEDAZY_N, W_CENA_SPRZEDAZY_B, W_VAT_WARTOSC, Rabat;
    int gtu = 0; // of the goods or service, 0 none
    // Extra descriptions and names of the service (uslugi), empty when not found.
    QString NAZWA_2_OPIS, NAZWA_2, NAZWA_3_OPIS, NAZWA_3, NAZWA_4_OPIS, NAZWA_4;
};

// One VAT-rate slot of the document.
struct SlotVat {
    QString stawka;
    Currency netto, vat, brutto;
};

// The print settings of the company a sales printout reads.
struct UstawieniaSprzedazy {
    bool print_druk_org_kop = true, print_druk_indeks = true, print_druk_linii = true;
    bool print_druk_platnika = true, print_paragon_prosty = true, formatdatasprz = false;
    bool druksrodektransportu = true, druk_iloscrazem = false;
    bool druk_nettobrutto = false, druk_wartoscbrutto = false;
    std::array<QString, 7> print_tekst;
};

// Values of the program the printout depends on, taken when the document is read.
struct WartosciProgramu {
    int PlatnikVat = 1, MalyPodatnik = 0, NumerTekstowy = 0;
    int MarginesGornyDokumentu = 0, DrukLogo = 0, MiejscaIlosci = 2;
    QString plikLogo;
};

struct DokumentSprzedazyDoWydruku {
    qint64 id = 0;
    QString rodzaj, nr_rozszerzenie;
    QDate data_dokumentu, data_transakcji, data_transakcji_do;
    QString Forma_platnosci;
    int w_ciagu_dni = 0;
    QDate data_platnosci; // the stored due date; none in an older file
    QString Miasto, PRZEDSTAWICIEL, WYSTAWIAJACY, do_dok;
    qint64 lista_towarowa = 0;
    // Buyer and payer as stored with the document, their REGON too (a document stored without
    // it: the customer row's by id).
    QString nabywca1, nabywca2, klient_ulica, klient_kod, klient_miasto, klient_nip2, klient_regon;
    QString platnik1, platnik2, platnik_ulica, platnik_kod, platnik_miasto, platnik_nip2, platnik_regon;
    QString nr_rej, srodek_transportu;
    bool nr_rej_null = false;
    Currency wartosc_netto, wartosc_vat, wartosc_brutto, ile_zaplacono;
    std::array<SlotVat, 6> sloty;
    int eksport = 0, RODZAJ_EKSPORTU = 0, VAT_MARZA = 0, TYPMARZY = 0;
    int odwrotne = 0, mechanizm = 0, TP = 0, PROCEDURY = 0;
    QString SYMBOL;
    bool SYMBOL_null = false;
    Currency KURS;
    QDate DATA_KURSU;
    bool KierCenNetto = true;
    std::array<QString, 5> DodOpis;
    QList<PozycjaSprzedazy> pozycje;

    DaneFirmy firma;
    bool zaklad_chroniony = false;
    int METODAKASOWA = 0;
    UstawieniaSprzedazy ust;
    WartosciProgramu prog;
};

// Reads the document of that id with its lines, their GTU codes (as stored with each line; a
// line stored without one: its card's) and service extras, the
// company record and the settings. Throws DbError when there is no such document.
DokumentSprzedazyDoWydruku loadDokumentSprzedazy(platform::db::Database &db, qint64 id);

// What one run decides besides the stored document.
struct OpcjeWydruku {
    int CenyNaWZ = 6;           // 7: the WZ prints without prices
    bool przelicznik = false;   // the conversion to zloty of an export document
    QString NumerZamowienia;    // order reference passed by the sales editor
    int NrKopii = 1;
    bool duplikat = false;
    QDate dataDuplikatu;
};

// What the sales editor hands with the print of the document it has just issued.
class DaneZEdytora : public common::PrintSnapshot {
public:
    QString NumerZamowienia;
};

// ---- pieces with their own rules --------------------------------------------------------
// Title by kind, VAT status, year, export, small taxpayer, margin and payment form.
QString TytulDokumentu(const DokumentSprzedazyDoWydruku &doc);
// " nr: ..." or " ZPChr nr: ..." as the company prints numbers.
QString TekstNumeru(const DokumentSprzedazyDoWydruku &doc);
// A number text printed from its parts when numbers are texts: "p2/p1/p3", then "/p4" when
// there is a fourth part; parts are cut at "/" of the trimmed text, a fifth one is dropped.
QString rebuiltNumber(const QString &nr_rozszerzenie);
// A heading's title with the number as it is printed, without " nr:" ("Faktura VAT 7/2026"):
// the name a PDF file of the document is proposed under.
QString TytulZNumerem(const QString &tytul, const DokumentSprzedazyDoWydruku &doc);
// "Termin płatności:  ..." of page 1.
QString TerminPlatnosci(const DokumentSprzedazyDoWydruku &doc);
// The procedure marks after "PROCEDURY: ", empty without any.
QString ZnacznikiProcedur(const DokumentSprzedazyDoWydruku &doc);
// The marks the law asks a document to carry, on its first page. On the title's line, ending at
// the right edge, one a line in 10 italic: "odwrotne obciążenie" for reverse charge and
// "mechanizm podzielonej płatności" for split payment (the font is 8 regular after).
void DrukujZnakiTytulu(PrintDevice &dev, const DokumentSprzedazyDoWydruku &doc);
// Ending at W - 100: "PROCEDURY: " and the procedure marks on the third line from 3100 (`lh` the
// line height), the margin procedure's words in 8 bold on the second (the font stays bold).
void DrukujZnakiProcedur(PrintDevice &dev, const DokumentSprzedazyDoWydruku &doc, double lh);
// The currency label: "zł" or "[SYMBOL]".
QString Waluta(const DokumentSprzedazyDoWydruku &doc);
// True for a label of zloty ("zł", "[PLN]", "[zł]" in any case): amounts in words take the
// Polish forms of "złoty".
bool isZloty(const QString &waluta);
// The currency as the amount in words names it, as it names złoty: "EUR" for the label "[EUR]".
QString walutaSlownie(const QString &waluta);
// A VAT amount in the document's currency shown in zloty.
Currency VatWZlotych(const DokumentSprzedazyDoWydruku &doc, Currency vat);

// Rows of a service name wrapped under 3000 twips in the device's current font. A word wider
// than that is cut into pieces of 28 characters, or with `cutToWidth` after its last
// character that fits.
QStringList ZawijajNazwe(PrintDevice &dev, const QString &nazwa, bool cutToWidth = false);

// Pages: the lines of each page (first index and count), laid out by height.
struct StronaWydruku {
    qsizetype pierwsza = 0;
    qsizetype ilosc = 0;
};
QList<StronaWydruku> UlozStrony(const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje, PrintDevice &dev);

// Draws the document in the standard layout (or the simple receipt).
void drawDokumentSprzedazy(const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje, PrintDevice &dev);
void drawParagonProsty(const DokumentSprzedazyDoWydruku &doc, const OpcjeWydruku &opcje, PrintDevice &dev);

// The printout "FVS" (and "FVSK"): reads the document, asks the WZ price question and the
// conversion question, routes corrections and simple receipts, draws.
void DrukujDokumentSprzedazy(const common::PrintRequest &request, PrintDevice &dev);
// The title of the document of "FVS" (and "FVSK") as its printout heads it; a correction's
// comes from the correction printout's title.
QString TytulDokumentuSprzedazy(const common::PrintRequest &request);

// The printout of sales corrections (kinds "FVSK", "RUSK", "PASK") registers under this
// name; until it does, such documents are announced as not built yet.
inline const QString NazwaKorekty = QStringLiteral("korekta sprzedaży");

// Enters "FVS" and "FVSK" in the print entry's table; the shell calls it at start-up
// after BasWydruki::ZarejestrujWydruki().
void Zarejestruj();

} // namespace magazyn::basDrukSprzedaz
