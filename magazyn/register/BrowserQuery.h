#pragma once
// The document browser's criteria, the query they make (SQL with placeholders and its values)
// and the items of the result list made from the rows. No widgets.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace platform::db {
class Database;
}

namespace magazyn {

// Document groups of the browser, in the order of its group list.
enum BrowserGroup : int {
    GroupSales = 0,
    GroupSalesCorrections = 1,
    GroupPurchase = 2,
    GroupPurchaseCorrections = 3,
    GroupWarehouse = 4,
    GroupNotes = 5,
    GroupOrders = 6,
};
inline constexpr int BrowserGroupCount = 7;

// Kinds of the sales group that the collective invoice is made of.
enum SalesKind : int { KindParagon = 2, KindWZ = 3 };

// Kinds of the warehouse group.
enum WarehouseKind : int { KindProtocol = 0, KindPW = 1, KindRW = 2, KindMM = 3 };

// What steps 2 to 5 of the browser hold.
struct BrowserCriteria {
    int grupa = GroupSales;
    int rodzaj = 0;          // kind index in the group's kind list
    QString rodzajNazwa;     // its caption (the purchase groups choose by caption)
    bool doZaplaty = false;  // "Tylko - do zapłaty"
    std::array<bool, 3> eksport{}; // "Eksport", "Dostawy wewnątrzwspólnotowe", "Transakcje trójstronne"
    int daty = 0;            // 0 year, 1 month, 2 day range
    int rok = 0;
    int miesiac = 1;         // 1..12
    QString dzienOd, dzienDo; // dd-mm-yyyy as typed
    int kontrahenci = 0;     // 0 all, 1 customer group, 2 one customer
    QString grupaKontrahentow; // name of the customer group
    QString kontrahentTag;   // id of the customer picked from the list, "" for none
    int sortowanie = 0;      // 0 by number, 1 by customer
    qint32 magazyn = 1;      // current warehouse
};

struct BrowserQuery {
    QString sql;
    QVariantList params;
    bool customerMissing = false; // "Kontrahent" chosen without a customer: no query
    int layout = 0;               // column layout of the result list
};

// Captions of the group list and the kinds of each group.
QStringList browserGroupCaptions();
QStringList browserKinds(int grupa);
// Table the group's query reads (warehouse group: by kind).
QString browserTable(int grupa, int rodzaj = 0);
// Document code of a kind of groups 0-3 and 6 ("FVS", "FVZ", "FVRR", "ZDO", ...).
QString browserKindCode(const BrowserCriteria &k);

// The query of the criteria. A day field that is not a date leaves an empty range.
// `db` resolves the customer group's name to its id.
BrowserQuery buildBrowserQuery(const BrowserCriteria &k, platform::db::Database &db);

// Column layout of a group (0 sales and purchase, 1 warehouse, 2 notes and orders).
int browserLayout(int grupa);
struct BrowserColumn {
    QString caption;
    int width = 0; // twips
    bool right = false;
};
QList<BrowserColumn> browserColumns(int layout, int grupa);

// One item of the result list.
struct BrowserItem {
    qint32 id = 0;
    QString text;
    QStringList sub; // texts of the columns after the first
};

// The item of one row of the query, given by column name (upper case) to value.
class BrowserRow {
public:
    virtual ~BrowserRow() = default;
    virtual QVariant value(const QString &column) const = 0;
};
BrowserItem browserItem(const BrowserCriteria &k, const BrowserRow &row);

} // namespace magazyn
