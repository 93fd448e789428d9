#pragma once
// The goods lines of the purchase and order editors without their windows: the columns of
// both grids, the recomputation of a line after an edited cell, the selling prices by margin,
// the totals per rate and the rule that enables the issue button, and the typed document
// lines a grid's array stands for. A line is the grid's cells of one line by column: amounts
// as Currency (or amount text), everything else as text.

#include "magazyn/controls/UnbGridStore.h"
#include "magazyn/dbservice/Dokumenty.h"

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace magazyn {

// Columns of the purchase grid; the order grid has the first eleven.
namespace KolumnaZakupu {
inline constexpr int Nazwa = 0, Indeks = 1, Ilosc = 2, Jm = 3, Netto = 4, Vat = 5, Brutto = 6, WartNetto = 7,
                     WartVat = 8, WartBrutto = 9, PKWiU = 10, KodKreskowy = 21;
inline constexpr int LiczbaZakupu = 22;
// The price a purchase line was typed by (PozycjaDokumentu::KIERUNEK_CENY: 1 net, 2 gross, empty
// not known), a cell the line keeps beyond the grid's columns, never shown.
inline constexpr int KierunekCeny = 22;
inline constexpr int KomorekZakupu = 23; // the cells of a purchase line
inline constexpr int LiczbaZamowienia = 11;
// "Marża k" and "Cena S.k" of price level k = 1..5.
constexpr int marza(int k) { return 9 + 2 * k; }
constexpr int cenaS(int k) { return 10 + 2 * k; }
} // namespace KolumnaZakupu

using GridLine = QVariantList;

// The price the line was typed by (KolumnaZakupu::KierunekCeny): 1 net, 2 gross, 0 not known.
qint32 kierunekLinii(const GridLine &line);

// Decimals a purchase's unit price keeps as typed; its values are to the grosz.
inline constexpr int MiejscaCenyZakupu = 4;

// The amount of a cell; 0 for an empty cell or a text that is no number.
Currency lineAmount(const GridLine &line, int column);
QString lineText(const GridLine &line, int column);
void setLineAmount(GridLine &line, int column, Currency value);

// The standard VAT rate text (the rate slot that slot 0 names).
QString standardowaStawka();
// The flat-rate refund of a VAT RR invoice bought from a farmer: its lines' rate.
inline const QString StawkaRR = QStringLiteral("7");
// The rates a purchase line may take: the rates in use (the settings' slots), each once, and on a
// VAT RR invoice the flat-rate refund first.
QStringList stawkiZakupu(bool rr);

// What an edited cell asks of the window besides the line's cells.
struct LineEdit {
    std::optional<QStringList> indeksy; // the new list of column "Indeks"
    std::optional<qint32> towar;        // the goods row the typed index names
};

// Goods look-ups of the line steps, every value bound.
namespace GoodsLookup {
// Index codes of the goods of exactly this name in every warehouse, one per code, in order.
QStringList indeksyNazwy(const QString &nazwa);
// ID of a goods row of that index in any warehouse.
std::optional<qint32> towarIndeksu(const QString &indeks);
// The refusal of an index typed on a line of goods `nazwa`: empty when goods of that index exist,
// when no goods bear that name (a new card takes the index) or nothing was typed, else the message
// naming the indexes the goods of that name have.
QString indeksNieznany(const QString &nazwa, const QString &indeks);
} // namespace GoodsLookup

// The purchase editor's line computation. KierunekLiczenia and OstatniaCenaNetto live as
// long as the window.
class PurchaseLines {
public:
    qint32 KierunekLiczenia = 0; // 0 not known yet, 1 from the net price, 2 from the gross
    bool OstatniaCenaNetto = false;
    // A VAT RR invoice: a line takes the flat-rate refund (StawkaRR), not the goods' own rate.
    bool RR = false;

    // The line's answer to its edited column.
    LineEdit afterColUpdate(GridLine &line, int column, bool niePatrz);
    // The goods row into the line (WybranoTowar); false when there is no such row.
    bool fillFromGoods(GridLine &line, qint32 id, LineEdit &edit);

    static void lineValues(GridLine &line, qint32 kierunek);
    static void sellingPrices(GridLine &line);
    static void marginFromPrice(GridLine &line, int column);
    // Margins of a line from a lot's selling price S and the net purchase price P:
    // 100 x S / P - 100; none when P is 0.
    static std::optional<Currency> marginOf(Currency sprzedaz, Currency zakup);

private:
    LineEdit nameStep(GridLine &line, bool niePatrz) const;
};

// The order editor's line computation.
class OrderLines {
public:
    qint32 KierunekLinii = 0; // lives as long as the window
    bool OdNetto = false;     // the order's price direction, set by every reset
    qint32 TypDokumentu = 1;  // 1 to a supplier, 2 from a customer

    LineEdit afterColUpdate(GridLine &line, int column);
    // The goods row into the line; for an order from a customer `cenyN` and `cenyB` receive
    // the five selling prices for the lists of columns "Netto" and "Brutto".
    bool fillFromGoods(GridLine &line, qint32 id, QStringList *cenyN = nullptr, QStringList *cenyB = nullptr) const;
    // The line's prices and values from the net price (kierunek 1) or the gross (2): an order to a
    // supplier keeps purchase prices to the ten-thousandth, the other made as a purchase's is; an
    // order from a customer keeps its prices to the grosz.
    void lineValues(GridLine &line, qint32 kierunek) const;
};

// Totals of a grid: per rate in order of first occurrence (at most six rates), each rate as the
// save stores it (slotZakupu: its lines summed to the grosz in the direction each was priced, the
// VAT on those sums; a line either way alike in the program's price direction `cenyOdNetto`); the
// totals the sums of the rates.
struct GroupTotal {
    QString stawka;
    Currency netto, vat, brutto;
};
struct GridTotals {
    QList<GroupTotal> grupy;
    Currency netto, vat, brutto;
    Currency ilosc; // sum of the quantity column over every line
};
GridTotals gridTotals(const UnbGridStore::Table &dane, int wierszy, bool cenyOdNetto);

// The issue button after the totals: enabled, disabled, or left as it is (nullopt).
std::optional<bool> wystawPurchase(Currency brutto, qint32 trybEdycji);
std::optional<bool> wystawOrder(Currency brutto, qint32 trybZamowienia);

// What the line's "Cena S." columns set: their prices, then those that differ from the selling
// prices the goods of its index hold in the warehouse now (in the price direction). Empty for a
// line without a name or without selling prices. Outside the standard mode (`trybMagazynu` 1) a
// receipt into a lot the goods have (the average mode's one lot, a lot at the line's purchase
// price) keeps that lot's selling prices: those are named as what sells after the save.
QString opisCenSprzedazy(const GridLine &line, qint32 magazyn, bool cenyOdNetto, int trybMagazynu = 1);

// The cells of one line of a grid array ([column][line]).
GridLine gridLine(const UnbGridStore::Table &dane, int linia);
// The document's lines of a grid array: lines with a name, unit prices to four decimals and
// values to the grosz as the grid shows them; selling prices from the "Cena S." columns of a purchase grid.
QList<PozycjaDokumentu> gridPositions(const UnbGridStore::Table &dane, int wierszy);

} // namespace magazyn
