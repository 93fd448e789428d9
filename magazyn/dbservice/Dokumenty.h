#pragma once
// Typed documents of magazyn: the header, customer and line records that the editors fill
// and the saves of cDatabaseServer take. Members carry the tables' column names; every
// amount and quantity is a Currency. Totals are computed from these records, never from
// a grid's text.

#include "magazyn/core/Liczniki.h"
#include "magazyn/core/PrzyjeciaZamowien.h"
#include "magazyn/dbservice/PrzekazanePlatnosci.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace magazyn {

// Item-list types: which document a list belongs to and how it moves stock.
namespace TypListyTowarowej {
inline constexpr int Sprzedaz = 1;             // sales: issued from stock
inline constexpr int Zakup = 2;                // purchase: received into stock
inline constexpr int PrzyjecieWewnetrzne = 3;  // PW: received
inline constexpr int RozchodWewnetrzny = 4;    // RW: issued
inline constexpr int Protokol = 5;             // destruction protocol: issued
inline constexpr int ZamowienieDoDostawcy = 6; // ZDD: goods rows found or made, no quantity change
inline constexpr int ZamowienieOdOdbiorcy = 7; // ZDO: goods rows found, nothing taken
} // namespace TypListyTowarowej

// One goods or service line of a document. The unit prices and values are stored in the
// price columns of the lines table of the list type (sales CENA_SPRZEDAZY_*, purchase,
// PW, RW and protocol CENA_ZAKUPU_*, orders CENA_*).
struct PozycjaDokumentu {
    QString NAZWA;  // empty: an empty line, skipped everywhere
    QString INDEKS; // item or service code
    Currency ILOSC;
    QString JM;               // unit of a service line; of a new goods lot at receipt
    Currency CENA_N;          // net unit price
    QString VAT_STAWKA;       // rate text: "23", "8", "5", "0", "zw", ...
    Currency CENA_B;          // gross unit price
    Currency W_CENA_N;        // net value of the line
    Currency W_VAT_WARTOSC;   // VAT value of the line
    Currency W_CENA_B;        // gross value of the line
    Currency RABAT;           // sales: discount
    QString SWW;              // classification code (PKWiU)
    bool USLUGA_JEST = false; // sales: a service line (looked up in USLUGI)
    QString KOD_KRESKOWY;     // receipt: barcode of a new lot
    // Receipt: selling price of levels 1..5 in the price direction; none = the line
    // carries no selling prices (an order line) and the lot keeps its own.
    std::array<std::optional<Currency>, 5> CENA_S;
    // Receipt in the standard mode: the lot's purchase price the user agreed, before the save,
    // to replace by the line's (cDatabaseServer::PytajOCenyZakupu); none: not asked.
    std::optional<Currency> ZgodaNaCene;
    // Receipt in the standard mode: a line of a change or correction at the price its stored line
    // had (the clerk left it) goes in at what its lot holds, unasked, and moves no purchase price.
    bool CenaPartii = false;
    // Sales saved without taking stock: the purchase value of the goods of the line, carried
    // from the documents that issued them (WARTOSC_CENA_ZAKUPU_N, _B, and ZAKUP_BRUTTO, the gross
    // value at the lots' rates: LotRecords::grossCost).
    Currency WARTOSC_CENA_ZAKUPU_N;
    Currency WARTOSC_CENA_ZAKUPU_B;
    Currency ZAKUP_BRUTTO;
    // Of such a line of a collective, the quantity whose goods its sources issued, which the values
    // above are worth: the line takes the rest of its quantity from the lots itself, as any sale
    // does, and adds what that cost. None: other documents issued the whole line.
    std::optional<Currency> IloscZeZrodel;
    // A purchase line: the price it was typed by, 1 its net price, 2 its gross one (the other made
    // from it); 0 not known (a line stored before this was kept, an order's line).
    qint32 KIERUNEK_CENY = 0;
    // Destruction protocol.
    QDate DATA_OTRZYMANIA;
    QString NR_DOWODU;
    Currency PROCENT_UBYTKU;

    bool pusta() const { return NAZWA.isEmpty(); }
};

// Whether `pozycje` holds a line; an editor refuses to issue a document without one, saying
// "Nie podałeś towarów." (false then), so that no number is spent on an empty document.
bool MaPozycje(const QList<PozycjaDokumentu> &pozycje);

// The goods a document's lines take from stock, by code. Stock is weighed per code, never per
// line: a code on several lines is checked, weighed again inside the save and issued as the sum
// of their quantities. Codes are one goods item when the database takes them as one (the PL
// collation: "K1" and "k1" alike). A line without a code is weighed on its own. Service lines and
// lines with neither name nor code take no goods (a line given by its code alone counts: what a
// stored or corrected document gives back).
class IlosciTowarow {
public:
    struct Towar {
        QString INDEKS;
        qsizetype linia = 0; // the first line of the code
        Currency ILOSC;      // of all its lines
    };
    explicit IlosciTowarow(const QList<PozycjaDokumentu> &linie);
    // Each code once, in the order of its first line; each line without a code apart.
    const QList<Towar> &towary() const { return m_towary; }
    // The goods that line `linia` takes (its code with all its lines); none when it takes none.
    const Towar *towarLinii(qsizetype linia) const;
    // What these lines hold of the goods of `p`, a line of another document: all the lines of its
    // code, or for a line without a code those without one of its name.
    Currency ilosc(const PozycjaDokumentu &p) const;
    // Whether two codes name one goods item, as the database compares them.
    static bool tenSamKod(const QString &a, const QString &b);

private:
    QList<Towar> m_towary;
    QList<qsizetype> m_linii; // line -> its place in m_towary, -1 when it takes no goods
    QList<QString> m_nazwy;   // the name of each place's first line
};

// What the item-list check saw of one code's stock. The issue weighs the code again inside its
// transaction and stops when the stock fell below what the user accepted.
struct StanPrzySprawdzeniu {
    qsizetype linia = 0; // index into the document's lines: the code's first line
    Currency stan;       // the code's stock the check saw
    Currency zKorekty;   // what the corrected document gives back to it
};

// The goods of one code that stored sales documents issued: their quantity and purchase value.
struct KosztTowaru {
    QString INDEKS;
    Currency ILOSC;
    Currency WARTOSC_CENA_ZAKUPU_N;
    Currency WARTOSC_CENA_ZAKUPU_B;
    Currency ZAKUP_BRUTTO;
};

// What a save does with the document's customer in the dictionary.
enum class AkcjaKontrahenta { Brak, Dodaj, Zmien };
// "ADD" and "UPDATE" exactly as the editors write them; any other text is Brak.
AkcjaKontrahenta akcjaKontrahenta(const QString &tekst);

// A party of a document: buyer, payer, supplier or ordering customer.
struct Kontrahent {
    qint32 ID = 0; // KONTRAHENCI.ID, 0 when not in the dictionary
    QString NAZWA; // the whole name (the tables split it)
    QString NIP2;
    QString ULICA;
    QString KOD;
    QString MIASTO;
    AkcjaKontrahenta Akcja = AkcjaKontrahenta::Brak;
};

// Header of a sales document (dokumenty_sprzedazy).
struct DokumentSprzedazy {
    qint32 TypDokumentu = 1; // 1 invoice, 2 fiscal VAT invoice, 3 receipt, 4 WZ, 5 pro forma
    qint32 NUMER = 0;
    QString NR_ROZSZERZENIE;
    QDate DATA_DOKUMENTU;
    QDate DATA_TRANSAKCJI;
    QDate DATA_TRANSAKCJI_DO;
    QString AKWIZYTOR;
    QString FORMA_PLATNOSCI;
    qint32 W_CIAGU_DNI = 0;
    // The due date kept whatever the days (a correction's: that of the document it corrects);
    // none: the transaction date plus W_CIAGU_DNI.
    std::optional<QDate> keptDueDate;
    Currency ILE_ZAPLACONO;
    // ID of the document shown in the editor: for a correction, the corrected one.
    qint32 dokumentWEdytorze = 0;
    // KOREKTA_DO_DOKUMENTU of the document shown in the editor (0: it corrects nothing).
    qint32 korektaDokumentuWEdytorze = 0;
    QString KOREKTA_NAZWA;
    QString SRODEK_TRANSPORTU;
    QString WYSTAWIAJACY;
    QString DO_DOK;
    QString PRZEDSTAWICIEL;
    bool KierCenNetto = false;
    qint16 EKSPORT = 0;
    QString SYMBOL;
    QDate DATA_KURSU;
    Currency KURS;
    qint16 RODZAJ_EKSPORTU = 0;
    qint16 VAT_MARZA = 0;
    qint16 TYPMARZY = 0;
    qint16 ODWROTNE = 0;
    qint16 MECHANIZM = 0;
    QString NR_REJ;
    qint16 TP = 0;
    qint16 PROCEDURY = 0;
    // The order the document was taken from (0: none), and whether the user agreed to take it
    // although another document took it before (a change takes nothing anew and sets it too);
    // how far it was taken when the editor loaded it.
    qint32 ID_ZAMOWIENIA = 0;
    bool ZamowieniePonownie = false;
    PrzyjeciaZamowien::Stan ZamowienieWczytane;
    std::array<QString, 5> DODOPIS; // the five additional description lines
    Liczniki::Numeracja Numeracja;  // how the save numbers it

    // A collective document: the stored sales documents it takes the place of. Its save checks
    // and takes them inside its transaction (DokumentyZbiorcze). What they counted as paid when
    // the editor read them: a payment stored on one meanwhile refuses the save.
    QList<qint32> Zrodla;
    std::optional<Currency> ZaplataZrodel;
    // A changed document: its stored fiscal receipt mark (FISKALNY) and the purchase value its
    // stored lines carried, both read inside the change's transaction before the stored version
    // is removed.
    std::optional<qint32> FiskalnyZmienianego;
    QList<KosztTowaru> KosztyZmienianego;
    // ...and its payment, so that the change hands over only what the payment moved.
    std::optional<StanZaplaty> ZaplataZmienianego;
    // ...and what it was issued with, which the change keeps: each line's GTU group by its code
    // ("T" goods, "U" service, then the code) and the parties' REGON with their customers.
    struct Wydanie {
        QHash<QString, qint32> gtu;
        qint32 klient = 0, platnik = 0;
        QString klientRegon, platnikRegon;
        qint32 magazyn = 0; // the warehouse it is stored in, which the change keeps
    };
    std::optional<Wydanie> WydanieZmienianego;

    Kontrahent Nabywca;
    Kontrahent Platnik;
    QList<PozycjaDokumentu> Pozycje;
    // The stock the user's check saw (TowaryListaSpr); empty: the save weighs nothing again.
    QList<StanPrzySprawdzeniu> StanyPrzySprawdzeniu;
};

// Header of a purchase document (dokumenty_zakupu).
struct DokumentZakupu {
    qint32 NUMER = 0;
    QString NR_ROZSZERZENIE;
    QDate DATA_DOKUMENTU;
    QDate DATA_TRANSAKCJI;
    QString NR_DOKUMENTU_DOSTAWCY;
    QString FORMA_PLATNOSCI;
    qint32 W_CIAGU_DNI = 0;
    // The due date kept whatever the days (a correction's: that of the document it corrects);
    // none: the transaction date plus W_CIAGU_DNI.
    std::optional<QDate> keptDueDate;
    Currency ILE_ZAPLACONO;
    qint32 dokumentKorygowany = 0;        // ID of the document a new correction corrects
    qint32 korektaDokumentuWEdytorze = 0; // a changed document's KOREKTA_DO_DOKUMENTU
    QString RODZAJ;                       // a changed document keeps its stored kind code
    qint32 dokumentZmieniany = 0;         // ID of the stored version a change replaces
    // The stored version's payment, read inside the change's transaction before its removal.
    std::optional<StanZaplaty> ZaplataZmienianego;
    QString KOREKTA_NAZWA;
    // The order the document was taken from (0: none), and whether the user agreed to take it
    // although another document took it before (a change takes nothing anew and sets it too);
    // how far it was taken when the editor loaded it.
    qint32 ID_ZAMOWIENIA = 0;
    bool ZamowieniePonownie = false;
    PrzyjeciaZamowien::Stan ZamowienieWczytane;
    bool CZY_RR = false;                               // a VAT RR invoice
    QString RODZ_DOW, NR_DOW, WYST_PRZEZ, WYDANO_DNIA; // RR: the seller's identity document
    qint32 NUMER_RR = 0;                               // RR: its number and full number text
    QString NR_ROZSZERZENIE_RR;
    QString PRZEDSTAWICIEL;
    // How the save numbers it; a VAT RR number is confirmed by the user, so it is taken as typed.
    Liczniki::Numeracja Numeracja;

    Kontrahent Dostawca;
    QList<PozycjaDokumentu> Pozycje;
};

// Header of an order (DOKUMENTY_ZAMOWIENIA).
struct DokumentZamowienia {
    qint32 TypDokumentu = 1; // 2 order from a customer (ZDO), anything else to a supplier (ZDD)
    qint32 NUMER = 0;
    QString NR_ROZSZERZENIE;
    QDate DATA_DOKUMENTU;
    QString PRZEDSTAWICIEL;
    Liczniki::Numeracja Numeracja; // how the save numbers it
    qint32 NR_MAGAZYNU = 0;        // the warehouse that issued it (a changed order keeps its own); 0: the current
    qint32 zmieniane = 0;          // the stored order a change replaces (0: a new order)

    Kontrahent Klient;
    QList<PozycjaDokumentu> Pozycje;
};

// One VAT slot of a document header: NETTOk, VATk, VATk_W, BRUTTOk.
struct SlotVat {
    Currency NETTO;
    QString VAT;
    Currency VAT_W;
    Currency BRUTTO;
    bool zapisany = false; // false: the slot keeps the table's defaults
};

// Slots 1..6 (index 0 unused) and the document totals.
struct SumyDokumentu {
    std::array<SlotVat, 7> Sloty;
    Currency WARTOSC_NETTO;
    Currency WARTOSC_VAT;
    Currency WARTOSC_BRUTTO;
};

// Sales header slots: rate "23" slot 1, "8" 2, "5" 3, "0" 5, a rate without VAT ("zw", "np", "nd",
// "--", letters in any case) slot 6. A second rate without VAT, or a rate of none of these, takes
// slot 4; a third rate without VAT joins slot 4 or 6 (no VAT either way). Every line is in the
// totals. Amounts from the net values when prices are entered net, else from the gross values;
// totals follow the document's own price direction `kierCenNetto`. A receipt is summed from gross
// whatever its prices were entered in (KwotyParagonu::odBrutto gives both flags). A margin invoice
// (`marza`) takes each rate's gross sum and the VAT of its lines' margins (naliczMarze).
SumyDokumentu sumySprzedazy(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto, bool kierCenNetto,
                            bool marza = false);
// The lines of a margin invoice taxed on their margins: `koszty` the purchase value of what each
// line (an empty one skipped) sold; its VAT worked back from its margin, its net the gross less that.
void naliczMarze(QList<PozycjaDokumentu> &pozycje, const QList<Currency> &koszty);
// The sums a margin invoice of `pozycje` stores, each line taxed on its margin over its purchase
// value in `koszty` (naliczMarze), then summed as its save sums it: what the editor shows before
// the save.
SumyDokumentu sumyMarzy(QList<PozycjaDokumentu> pozycje, const QList<Currency> &koszty);
// The lines a sales document of kind `rodzaj` stores. A receipt's line takes its unit gross price
// in whole grosze and its values from it: gross the price times the quantity, VAT worked back
// from that, net the rest (KwotyParagonu); the lines of other kinds are kept as given. On an
// export document (`eksport`, every export kind) a line whose rate carries VAT is sold at "0", as
// the editor reckons it: no VAT, its amounts those of the price direction (`odNetto`: the net
// ones, else the gross ones) on both sides. A rate without VAT ("zw", "np") stays as it is.
QList<PozycjaDokumentu> pozycjeSprzedazy(const QList<PozycjaDokumentu> &pozycje, const QString &rodzaj,
                                         bool eksport = false, bool odNetto = true);
// Whether a purchase or order line was priced from its gross price (its gross value typed, its
// VAT worked back from it): as the line keeps it (`kierunek`, PozycjaDokumentu::KIERUNEK_CENY).
// A line that does not (stored before it was kept) is read from its amounts: its VAT is that of
// its gross value `brutto` and not that of its net value `netto`; one both (or neither) give
// alike is taken in the program's price direction `cenyOdNetto`.
bool liniaZakupuOdBrutto(qint32 kierunek, Currency netto, Currency vat, Currency brutto, const QString &stawka,
                         bool cenyOdNetto);
// A line as the rate sums take it (basMain::SumujWgStawek columns 0, 1 and 2): its net value, its
// rate and nothing when it was priced from net; nothing, its rate and its gross value when from
// gross (liniaZakupuOdBrutto).
QVariantList wierszSumZakupu(qint32 kierunek, Currency netto, Currency vat, Currency brutto, const QString &stawka,
                             bool cenyOdNetto);
// Purchase header slots: the first six rates in order of first occurrence, each slotZakupu of its
// lines summed in the direction each was priced (wierszSumZakupu); the totals are the sums of the
// slots, so a document whose lines were priced from gross states the gross its lines add up to.
SumyDokumentu sumyZakupu(const QList<PozycjaDokumentu> &pozycje, bool cenyOdNetto);
// The lines of a purchase whose VAT was reckoned once for each rate (`sumy`, sumyZakupu): each
// rate's lines carry that VAT between them, each its own to the grosz and the last of the rate
// what the rounding of the others left (a VAT RR refund of 7 % on 1,50 is 0,11, never three
// lines of 0,04); a line's gross (priced from net) or net (from gross, liniaZakupuOdBrutto) follows
// its VAT.
QList<PozycjaDokumentu> pozycjeWgSum(const QList<PozycjaDokumentu> &pozycje, const SumyDokumentu &sumy,
                                      bool cenyOdNetto);
// One rate of a purchase or an order as its editor shows it and its save stores it, from the net
// values of its lines priced from net (`nettoOdNetto`) and the gross values of those priced from
// gross (`bruttoOdBrutto`): the net sum to the grosz with the VAT of that and their gross, beside
// the gross sum to the grosz with the VAT worked back from it and the net that is left.
SlotVat slotZakupu(const QString &stawka, Currency nettoOdNetto, Currency bruttoOdBrutto);

// The due date a correction keeps whatever its transaction date: `termin`, that of the document it
// corrects (a changed correction's own), while its days `dni` are still the term it was loaded
// with (`dniZaladowane`, the corrected document's); none when there is no such date or the clerk
// typed other days, which then count from the transaction date.
std::optional<QDate> terminZachowany(const QDate &termin, const QString &dni, const QString &dniZaladowane);

// Kind code of a sales document and whether it is a correction code.
struct RodzajSprzedazy {
    QString kod;
    bool korekta = false;
};
// trybDokumentu 3 new correction, 2 saved document re-saved, anything else new.
RodzajSprzedazy rodzajSprzedazy(const DokumentSprzedazy &dok, qint32 trybDokumentu);

} // namespace magazyn
