/*
 * Turns the document browser's criteria into one parameterised SELECT and turns each row it
 * returns into a list item. The group and kind choose the table, the stored kind code, the columns
 * read and the layout of the list. The column headings, the selected columns and the texts of an
 * item are built by separate functions that share the same group rules, so a change to one has to
 * be matched in the others. User values are bound as parameters, while table and column names come
 * from fixed texts. The query is built here but run by the caller.
 */
#include "magazyn/register/BrowserQuery.h"

#include "magazyn/core/Module1.h"
#include "magazyn/core/Module4.h"

#include "common/print/basPrint.h"
#include "common/reports/ReportPeriod.h"
#include "platform/text/Currency.h"
#include "platform/text/PolishFormat.h"

#include <QDate>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

bool isSalesGroup(int grupa) { return grupa == GroupSales || grupa == GroupSalesCorrections; }
bool isPurchaseGroup(int grupa) { return grupa == GroupPurchase || grupa == GroupPurchaseCorrections; }

// The half-open range [from, to) of the date option.
struct DateRange {
    QDate from, to;
};

// The upper bound is left out of the range: from 2026-02-01 to 2026-03-01 takes a document of 28
// February and leaves one of 1 March.
DateRange dateRange(const BrowserCriteria &k)
{
    const common::ReportPeriod period{k.daty, k.rok, k.miesiac, k.dzienOd, k.dzienDo};
    // Criteria that give no valid period lead to a range whose start lies after its end. The query
    // stays well formed and returns no rows, so the caller needs no special case.
    if (const auto range = period.range())
        return {range->first, range->second};
    return {QDate(2000, 1, 2), QDate(2000, 1, 1)}; // nothing matches
}

QString text(const BrowserRow &row, const QString &column) { return Module1::BezNull(row.value(column)); }

QString dateText(const BrowserRow &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (v.isNull())
        return QString();
    return platform::text::formatDate(v.toDate());
}

// A null amount is formatted as a default Currency value, so the column still shows an amount.
QString amountText(const BrowserRow &row, const QString &column)
{
    const QVariant v = row.value(column);
    return common::basPrint::FormatKwoty(v.isNull() ? Currency() : v.value<Currency>());
}

// A sales document's gross value; an export document's in its own currency, named after it.
QString grossText(const BrowserRow &row)
{
    const QString amount = amountText(row, u"WARTOSC_BRUTTO"_s);
    const QVariant eksport = row.value(u"EKSPORT"_s);
    const QString symbol = row.value(u"SYMBOL"_s).toString().trimmed();
    // The plain amount stays for a document that is not an export and for one without a symbol or
    // in złoty. An export with the symbol EUR gets " EUR" after the amount. Purchase queries do
    // not select EKSPORT, so their amounts carry no symbol.
    if (eksport.isNull() || eksport.toInt() != 1 || symbol.isEmpty() || symbol == u"PLN"_s || symbol == u"zł"_s)
        return amount;
    return amount + u' ' + symbol;
}

bool isTrue(const BrowserRow &row, const QString &column)
{
    const QVariant v = row.value(column);
    return !v.isNull() && v.toLongLong() != 0;
}

// Whether a sales document's fiscal receipt was printed: "Tak", "Nie" while it is due, "w druku"
// while a desk prints it, nothing when none is due.
QString fiscalText(const BrowserRow &row)
{
    const QVariant v = row.value(u"FISKALNY"_s);
    // Null means that no receipt is due, which differs from a stored 0, a receipt still to be
    // printed.
    if (v.isNull())
        return u" "_s;
    switch (v.toInt()) {
    case 0: return u"Nie"_s;
    case 1: return u"Tak"_s;
    default: return u"w druku"_s;
    }
}

// "Tak" for a document paid, "Nie" for one that is owed, "nadpłata" for one paid above its total
// (a correction that lowered it: the rest is owed back); nothing for a delivery note (WZ), which
// is no payment: its goods are paid with the invoice made of it.
QString paidText(const BrowserRow &row)
{
    if (row.value(u"RODZAJ"_s).toString().startsWith(u"WZS"_s))
        return u" "_s;
    const QVariant zaplacono = row.value(u"ILE_ZAPLACONO"_s);
    const QVariant wartosc = row.value(u"WARTOSC_BRUTTO"_s);
    // Compared before the paid mark is looked at, so that a surplus is not hidden behind "Tak":
    // with 100 paid and a total of 80 the text is "nadpłata". If either amount is null, the mark
    // alone decides.
    if (!zaplacono.isNull() && !wartosc.isNull() && zaplacono.value<Currency>() > wartosc.value<Currency>())
        return u"nadpłata"_s;
    return isTrue(row, u"ZAPLACONY"_s) ? u"Tak"_s : u"Nie"_s;
}

// The columns the result list shows of each group and kind; the query reads only these.
QString selectList(const BrowserCriteria &k, const QString &table)
{
    // These two are read for every group, as browserItem takes the id and the date from each row.
    QStringList columns{u"ID"_s, u"DATA_DOKUMENTU"_s};
    if (k.grupa <= GroupPurchaseCorrections) {
        columns << u"RODZAJ"_s << u"NR_ROZSZERZENIE"_s << u"KLIENT_NAZWA"_s << u"WARTOSC_BRUTTO"_s << u"ZAPLACONY"_s
                << u"KORYGOWANY"_s << u"ILE_ZAPLACONO"_s;
        // Used by the item's collective mark and by grossText for the export currency.
        if (isSalesGroup(k.grupa))
            columns << u"DO_DOK_WYK"_s << u"EKSPORT"_s << u"SYMBOL"_s;
        if (k.grupa == GroupSales)
            columns << u"FISKALNY"_s;
        // Purchases need both numberings: the supplier's number for ordinary documents and the RR
        // number for VAT RR invoices.
        if (!isSalesGroup(k.grupa))
            columns << u"CZY_RR"_s << u"NR_RR"_s << u"NR_DOKUMENTU_DOSTAWCY"_s;
    } else if (k.grupa == GroupWarehouse) {
        if (k.rodzaj == KindProtocol)
            columns << u"NAZWA"_s << u"WARTOSC_RAZEM"_s;
        else if (k.rodzaj == KindMM)
            columns << u"NR_ROZSZERZENIE"_s << u"WARTOSC_NETTO"_s;
        else
            columns << u"RODZAJ"_s << u"NR_ROZSZERZENIE"_s << u"WARTOSC_NETTO"_s;
    } else if (k.grupa == GroupNotes) {
        columns << u"NUMER"_s << u"KLIENT_NAZWA"_s;
    } else {
        columns << u"RODZAJ"_s << u"NR_ROZSZERZENIE"_s << u"KLIENT_NAZWA"_s;
    }
    // The customer filter joins kontrahenci, which has an ID column too, so a bare ID would be
    // ambiguous there. The table name keeps the same list valid with and without the join.
    for (QString &c : columns)
        c.prepend(table + u'.');
    return columns.join(u", "_s);
}

} // namespace

QStringList browserGroupCaptions()
{
    return {u"Sprzedaż"_s, u"Sprzedaż korekta"_s, u"Zakup"_s, u"Zakup korekta"_s, u"Dokumenty magazynowe"_s,
            u"Noty korygujące"_s, u"Zamówienia"_s};
}

// The position of a name in the returned list is the kind number used by the other functions here.
// For orders that is 0 for a customer's and 1 for a supplier's, matching ZDO and ZDD in
// browserKindCode. Other groups ask Module4 with the group number times 50, and an unknown group
// gives an empty list.
QStringList browserKinds(int grupa)
{
    if (grupa == GroupOrders)
        return {u"Zamówienie dla odbiorcy"_s, u"Zamówienie do dostawcy"_s};
    if (grupa < GroupSales || grupa > GroupNotes)
        return {};
    return Module4::RodzajeDokumentow(qint16(grupa * 50));
}

QString browserTable(int grupa, int rodzaj)
{
    switch (grupa) {
    case GroupSales:
    case GroupSalesCorrections:
        return u"dokumenty_sprzedazy"_s;
    case GroupPurchase:
    case GroupPurchaseCorrections:
        return u"dokumenty_zakupu"_s;
    case GroupWarehouse:
        // PW and RW share DOK_MAG_WEW and are told apart by their kind code, while protocols and
        // MM transfers have a table each.
        return rodzaj == KindProtocol ? u"protokol_zniszczenia"_s : rodzaj == KindMM ? u"MM"_s : u"DOK_MAG_WEW"_s;
    case GroupNotes:
        return u"noty_korygujace"_s;
    default:
        return u"dokumenty_zamowienia"_s;
    }
}

// Gives the code stored in RODZAJ. Sales, warehouse and order kinds are found by position, so
// their order must agree with the list offered to the user; a position outside a list gives an
// empty code. Purchase kinds are found by the displayed name, so rewording a caption would break
// the match.
QString browserKindCode(const BrowserCriteria &k)
{
    switch (k.grupa) {
    case GroupSales:
        return QStringList{u"FVS"_s, u"RUS"_s, u"PAS"_s, u"WZS"_s, u"FPS"_s}.value(k.rodzaj);
    case GroupSalesCorrections:
        return QStringList{u"FVSK"_s, u"RUSK"_s, u"PASK"_s}.value(k.rodzaj);
    case GroupPurchase:
    case GroupPurchaseCorrections:
        if (k.rodzajNazwa == u"Dokumenty PZ"_s)
            return u"FVZ"_s;
        if (k.rodzajNazwa == u"Faktura VAT RR"_s)
            return u"FVRR"_s;
        return k.rodzajNazwa == u"FVZK"_s ? u"FVZK"_s : QString();
    case GroupWarehouse:
        return QStringList{QString(), u"PW"_s, u"RW"_s, u"MM"_s}.value(k.rodzaj);
    case GroupOrders:
        return k.rodzaj == 0 ? u"ZDO"_s : u"ZDD"_s;
    default:
        return QString();
    }
}

// Layout 0 is for sales and purchases, 1 for warehouse documents, with a value but no
// counterparty, and 2 for notes and orders, with a counterparty but no value.
int browserLayout(int grupa)
{
    if (grupa <= GroupPurchaseCorrections)
        return 0;
    return grupa == GroupWarehouse ? 1 : 2;
}

// Parameters are bound by position, so each value must be appended in the order in which its
// question mark appears in the text. Unpaid FVS invoices of customer 7 in warehouse 1 for February
// 2026 bind "FVS", false, 2026-02-01, 2026-03-01, 7, 1. When a condition is moved, its parameter
// has to move with it.
BrowserQuery buildBrowserQuery(const BrowserCriteria &k, platform::db::Database &db)
{
    BrowserQuery q;
    q.layout = browserLayout(k.grupa);
    const QString t = browserTable(k.grupa, k.rodzaj);
    const DateRange range = dateRange(k);
    // Appends both dates as a side effect of building the text, so it must be called once, at the
    // point where the clause joins the statement and after the values of earlier conditions.
    const auto dateClause = [&](const QString &table) {
        q.params << range.from << range.to;
        return u"%1.DATA_DOKUMENTU >= ? AND %1.DATA_DOKUMENTU < ?"_s.arg(table);
    };

    if (k.grupa == GroupWarehouse) {
        QString sql = u"SELECT %1 FROM %2 WHERE "_s.arg(selectList(k, t), t);
        // Only these two kinds share a table, so they need the kind condition here and the
        // warehouse condition below. Protocols and MM transfers are filtered by date alone.
        if (k.rodzaj == KindPW || k.rodzaj == KindRW) {
            sql += u"+%1.RODZAJ = ? AND "_s.arg(t);
            q.params << browserKindCode(k);
        }
        sql += dateClause(t);
        if (k.rodzaj == KindPW || k.rodzaj == KindRW) {
            sql += u" AND +%1.NR_MAGAZYNU = ?"_s.arg(t);
            q.params << k.magazyn;
        }
        // The list of protocol columns has a name and no number, so protocols are ordered by date.
        sql += k.rodzaj == KindProtocol ? u" ORDER BY %1.DATA_DOKUMENTU"_s.arg(t) : u" ORDER BY %1.NUMER"_s.arg(t);
        q.sql = sql;
        return q;
    }
    // Notes are filtered by date alone; the customer, payment and warehouse criteria do not reach
    // them.
    if (k.grupa == GroupNotes) {
        q.sql = u"SELECT %1 FROM %2 WHERE "_s.arg(selectList(k, t), t) + dateClause(t) + u" ORDER BY %1.NUMER"_s.arg(t);
        return q;
    }

    // Groups that filter by customer.
    QString from = u"FROM "_s + t;
    QString customer;
    QVariant customerValue;
    // 1 filters by a customer group and 2 by a single customer; another value adds neither a join
    // nor a condition.
    if (k.kontrahenci == 1) {
        from += u" INNER JOIN kontrahenci ON %1.NR_KLIENTA = kontrahenci.ID"_s.arg(t);
        customer = u"kontrahenci.GRUPA = ?"_s;
        // The value is kept aside and not bound yet, because the customer condition stands after
        // the kind, payment and date conditions.
        customerValue = Module1::GetId(k.grupaKontrahentow, u"grupy_kontrahentow"_s);
    } else if (k.kontrahenci == 2) {
        bool ok = false;
        const qint32 id = k.kontrahentTag.trimmed().toInt(&ok);
        // A tag that is not a number means that no customer was picked. The query text is then
        // still empty, so the caller has to look at customerMissing before running it.
        if (!ok) {
            q.customerMissing = true;
            return q;
        }
        from += u" INNER JOIN kontrahenci ON %1.NR_KLIENTA = kontrahenci.ID"_s.arg(t);
        customer = u"%1.NR_KLIENTA = ?"_s.arg(t);
        customerValue = id;
    }

    // The date range picks the rows through its index: the kind, warehouse and paid terms
    // (a "+" keeps them off their indexes) hold most of a company's documents.
    QString sql = u"SELECT %1 %2 WHERE "_s.arg(selectList(k, t), from);
    const QString code = browserKindCode(k);
    if (k.grupa == GroupPurchase && code == u"FVRR"_s) {
        // every VAT RR invoice, whatever kind code it was stored under
        sql += u"+%1.RODZAJ IN (?, ?) AND %1.CZY_RR <> 0"_s.arg(t);
        q.params << u"FVRR"_s << u"FVZ"_s;
    } else if (k.grupa == GroupPurchase && code == u"FVZ"_s) {
        // A null CZY_RR counts as 0, so a document without the mark is listed with ordinary PZ
        // documents. Together with the branch above, a VAT RR invoice stored as FVZ appears under
        // RR and not here.
        sql += u"+%1.RODZAJ = ? AND COALESCE(%1.CZY_RR, 0) = 0"_s.arg(t);
        q.params << code;
    } else {
        sql += u"+%1.RODZAJ = ?"_s.arg(t);
        q.params << code;
    }
    // Orders have no paid column in their list and are left out of this condition even when the
    // criterion is set.
    if (k.grupa != GroupOrders && k.doZaplaty) {
        sql += u" AND +%1.ZAPLACONY = ?"_s.arg(t);
        q.params << false;
    }
    sql += u" AND "_s + dateClause(t);
    if (!customer.isEmpty()) {
        sql += u" AND "_s + customer;
        q.params << customerValue;
    }
    // The index of an option is the code compared with RODZAJ_EKSPORTU: the third one, index 2,
    // asks for 2. With none set, exports and domestic sales are listed together.
    if (isSalesGroup(k.grupa) && (k.eksport[0] || k.eksport[1] || k.eksport[2])) {
        sql += u" AND %1.EKSPORT = ?"_s.arg(t);
        q.params << 1;
        for (int i = 0; i < 3; ++i)
            if (k.eksport[size_t(i)]) {
                sql += u" AND %1.RODZAJ_EKSPORTU = ?"_s.arg(t);
                q.params << i;
            }
    }
    // Orders are listed for all warehouses.
    if (k.grupa != GroupOrders) {
        sql += u" AND +%1.NR_MAGAZYNU = ?"_s.arg(t);
        q.params << k.magazyn;
    }
    // VAT RR invoices are sorted by the number that browserItem shows for them. Sorting by
    // customer name is offered to the remaining groups here, sales and orders, and not to
    // purchases.
    if (isPurchaseGroup(k.grupa))
        sql += code == u"FVRR"_s ? u" ORDER BY %1.NR_RR"_s.arg(t) : u" ORDER BY %1.NUMER"_s.arg(t);
    else if (k.sortowanie == 1)
        sql += u" ORDER BY %1.KLIENT_NAZWA, %1.NUMER"_s.arg(t);
    else
        sql += u" ORDER BY %1.NUMER"_s.arg(t);
    q.sql = sql;
    return q;
}

// The first column takes the item's text and the following ones take item.sub in order, so a
// column added or moved here needs the same step in browserItem.
QList<BrowserColumn> browserColumns(int layout, int grupa)
{
    QList<BrowserColumn> c;
    c.append({isPurchaseGroup(grupa) ? u"Dokument PZ * dostawcy"_s : u"Dokument"_s, 2200});
    c.append({u"Data"_s, 1000});
    if (layout == 0 || layout == 2)
        c.append({u"Kontrahent"_s, 2000});
    if (layout == 0 || layout == 1)
        c.append({u"Wartość"_s, 1200, true});
    if (layout == 0)
        c.append({{u"Zapłacony"_s, 1200}, {u"Korekta"_s, 1000}, {u"Do zbiorcz."_s, 1000}, {u"Typ"_s, 500}});
    if (layout == 0 && grupa == GroupSales)
        c.append({u"Paragon fisk."_s, 1200});
    return c;
}

// Builds the text and the further columns of one row; the columns it reads must be among those
// selectList asks for in that group.
BrowserItem browserItem(const BrowserCriteria &k, const BrowserRow &row)
{
    BrowserItem item;
    item.id = row.value(u"ID"_s).toInt();
    const QString numer = text(row, u"NR_ROZSZERZENIE"_s);
    const QString rodzaj = text(row, u"RODZAJ"_s);
    switch (k.grupa) {
    case GroupSales:
    case GroupSalesCorrections:
    case GroupPurchase:
    case GroupPurchaseCorrections: {
        // Three forms of the label: a sale reads "FVS 5/2026"; a VAT RR invoice joins NR_RR 12
        // with the year of its date into "FVRR 12/2026"; another purchase adds the supplier's
        // number after a star, as its heading says.
        if (isSalesGroup(k.grupa))
            item.text = rodzaj + u' ' + numer;
        else if (isTrue(row, u"CZY_RR"_s))
            item.text = rodzaj + u' ' + text(row, u"NR_RR"_s) + u'/' +
                        QString::number(row.value(u"DATA_DOKUMENTU"_s).toDate().year());
        else
            item.text = rodzaj + u' ' + numer + u" * "_s + text(row, u"NR_DOKUMENTU_DOSTAWCY"_s);
        // The order is that of layout 0: date, counterparty, value, paid, correction. Marks that
        // are not set give a single space, which keeps the later texts in their columns.
        item.sub = {dateText(row, u"DATA_DOKUMENTU"_s), text(row, u"KLIENT_NAZWA"_s),
                    grossText(row), paidText(row),
                    isTrue(row, u"KORYGOWANY"_s) ? u"KORYGOWANY"_s : u" "_s};
        if (isSalesGroup(k.grupa))
            item.sub << (isTrue(row, u"DO_DOK_WYK"_s) ? u"T"_s : u" "_s);
        // The space fills the "Typ" column, so that the receipt text lands under "Paragon fisk.",
        // which this group alone has.
        if (k.grupa == GroupSales)
            item.sub << u" "_s << fiscalText(row);
        break;
    }
    case GroupWarehouse:
        if (k.rodzaj == KindProtocol)
            item.text = u"Protokół "_s + text(row, u"NAZWA"_s);
        else if (k.rodzaj == KindMM)
            item.text = u"MM "_s + numer;
        else
            item.text = rodzaj + u' ' + numer;
        // A protocol keeps its total in WARTOSC_RAZEM and the other warehouse documents in
        // WARTOSC_NETTO, the same split as in selectList.
        item.sub = {dateText(row, u"DATA_DOKUMENTU"_s),
                    amountText(row, k.rodzaj == KindProtocol ? u"WARTOSC_RAZEM"_s : u"WARTOSC_NETTO"_s)};
        break;
    case GroupNotes:
        item.text = u"Nota kor. "_s + u" "_s + text(row, u"NUMER"_s);
        item.sub = {dateText(row, u"DATA_DOKUMENTU"_s), text(row, u"KLIENT_NAZWA"_s)};
        break;
    // Orders have no value column, so date and counterparty are enough for layout 2.
    default:
        item.text = rodzaj + u' ' + numer;
        item.sub = {dateText(row, u"DATA_DOKUMENTU"_s), text(row, u"KLIENT_NAZWA"_s)};
        break;
    }
    return item;
}

} // namespace magazyn
