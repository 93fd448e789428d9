#pragma once
// The work of the goods card without widgets: price pairs through the VAT rate, the
// names derived from the goods name, the barcode number, the index check and the save
// of one goods row.

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

// The other half of a sale price pair: the typed price is first rounded to 0,01 (as the box
// shows it), then gross = net + VAT, or net = gross - VAT from gross. The purchase pair is made
// as every purchase price is (otherPurchasePrice).
struct PricePair {
    Currency typed;   // the typed price as shown
    Currency partner; // the other half
};
PricePair PartnerCeny(const QString &stawka, Currency cena, bool odBrutto);

// Short name and index that the name gives when their boxes are empty.
QString NazwaSkrocona(const QString &nazwa); // its first 12 characters
QString IndeksZNazwy(const QString &nazwa);  // without any space

// PLU of a barcode: its number without leading zeros; 0 for an empty code; nullopt when
// the code is not a whole number.
std::optional<Currency> PluZKodu(const QString &kod);

// A maximum stock below the minimum (both given).
bool StanyNiezgodne(Currency minimalny, Currency maksymalny);
// An expiry date before today.
bool Przeterminowany(QDate waznosc, QDate dzis);

// The index check: true when `indeks` may not be saved in `magazyn`. In FIFO mode
// (mode 2) lots share indexes and nothing is refused. A new row is refused when any row
// of the warehouse has the index; a changed row keeps its own index whatever its other
// lots hold, and may not take one that another row has.
bool SprawdzIndeks(platform::db::Database &db, qint32 magazyn, qint32 trybMagazynu, const QString &indeks,
                   std::optional<qint32> zmienianyId);

// Texts of the card's fields, as typed.
struct GoodsCardInput {
    QString NAZWA, INDEKS, SWW, SWW2, NAZWA_S, KOD_KRESKOWY, OPIS, JM;
    qint32 GTU = 0;
    qint32 DZIAL_TOWAROWY = 0;
    QString VAT_Z, CENA_ZAKUPU_N, CENA_ZAKUPU_B, DATA_DOSTAWY, DATA_WAZNOSCI, ILOSC, ILOSC_CALKOWITA;
    QString VAT_S;
    // The purchase price box the clerk typed last (the gross one when true): the save keeps it as
    // typed and makes the other from it at VAT_Z by otherPurchasePrice. None typed: both are
    // stored as shown.
    std::optional<bool> zakupWpisanyBrutto;
    QString CENA_SN[5], CENA_SB[5];
    QString ILOSC_OPAKOWANIE, STAN_MINIMALNY, STAN_MAKSYMALNY, UMIEJSCOWIENIE_MAGAZYN;
    QString WALUTA, CENAZAKUPU_WALUTA, KURS_WALUTA, CENANETTO_SAD, WARTOSC_TOWARU;
    QDate dataZakupuWiersza; // DATA_ZAKUPU of the row shown (null for a new row)
    // ILOSC and ILOSC_CALKOWITA of the row as the card read them when it showed the row (a
    // changed row): the save writes no quantity and tells when these changed meanwhile.
    Currency pokazanaIlosc, pokazanaIloscCalkowita;
    // The row as the card read it when it showed it (RowValues; a changed row): the save writes
    // nothing when a column it writes holds another value now (another desk changed it meanwhile).
    platform::db::FieldValues wczytany;
};

struct GoodsSaveResult {
    qint32 id = 0;        // the row written, 0 when nothing was written
    QString message;      // why nothing was written
    QString messageTitle; // title of that message
    int failedField = -1; // index in GoodsCardColumns()
    QString uwaga;        // told after a save: the quantities that changed since the card read them
};

// Columns of the card in the order the save writes them (failedField indexes them).
QList<QString> GoodsCardColumns();

// Writes one goods row of the warehouse: a new one (zmienianyId empty) or the row
// zmienianyId. The purchase price typed last is kept as typed and the other made from it
// (GoodsCardInput::zakupWpisanyBrutto). Nothing is written when a field is refused or the index is taken. A changed
// row keeps its stored quantities (they move only through documents); when they differ from
// those the card showed, `uwaga` says so. Given `in.wczytany`, a changed row whose stored
// name, prices or any other column the card writes is no longer what the card read is not
// written: `message` says so with the stored goods (compared inside the save's transaction). The totals of the row's code, and of its former
// code when the index changed, are counted again from the lots in the same transaction.
GoodsSaveResult ZapiszTowar(platform::db::Database &db, qint32 magazyn, qint32 trybMagazynu,
                            const GoodsCardInput &in, std::optional<qint32> zmienianyId, QDate dzis);

// Every lot of `indeks` in `magazyn` takes the sum of the code's lots' quantities as its total.
void PrzeliczIloscCalkowita(platform::db::Database &db, const QVariant &indeks, const QVariant &magazyn);

// The index message of the card.
QString KomunikatIndeksu();

} // namespace magazyn
