/*
 * Gives the windows shared helpers for VAT rate slots, for turning database values into text and
 * numbers, and for filling combos and grids from tables. The rates, the open database and the
 * number of quantity decimals come from the state behind g(). BezNull makes the text that the name
 * lookup, the combos and most grid cells show, while CalkowitaZPoczatku reads the stored settings
 * that choose a combo's default entry.
 */
#include "magazyn/core/Module1.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "common/checks/FieldChecks.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QTableWidget>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using platform::db::FieldType;

namespace magazyn::Module1 {

namespace {

// A slot number 0..6 from a number or a numeric text; -1 otherwise.
int slotOf(const QVariant &slot)
{
    bool ok = false;
    const double n = slot.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || std::isnan(n))
        return -1;
    const long r = std::lround(n);
    return r >= 0 && r <= 6 ? int(r) : -1;
}

// The message in FillGrid spells this limit out as 16 000, so the two change together.
constexpr int MaxGridRows = 16000;

} // namespace

QString GetStawkaVat(const QVariant &slot)
{
    const int s = slotOf(slot);
    return s < 0 ? QString() : g().StawkiVat[std::size_t(s)];
}

void SetStawkaVat(const QVariant &slot, const QString &tekst)
{
    const int s = slotOf(slot);
    if (s >= 0)
        g().StawkiVat[std::size_t(s)] = tekst;
}

void FillStawkiVat(QComboBox *combo)
{
    combo->clear();
    for (int s = 1; s <= 6; ++s)
        combo->addItem(g().StawkiVat[std::size_t(s)]);
    // slot 0 holds the number of the standard rate's slot, as the settings store it
    const std::optional<qint32> slot = CalkowitaZPoczatku(g().StawkiVat[0]);
    // Slots count from 1 and combo entries from 0: a stored "3" selects index 2.
    if (slot && *slot >= 1 && *slot <= combo->count())
        combo->setCurrentIndex(*slot - 1);
}

// Also true once the last row has been passed, so ask before reading the set.
bool RcPusty(const platform::db::RecordSet &rs) { return rs.eof(); }

QString BezNull(const QVariant &wartosc)
{
    if (wartosc.isNull() || !wartosc.isValid())
        return QString();
    const QMetaType type = wartosc.metaType();
    // Currency is not a built-in Qt type and its type id is known only at run time, so it cannot
    // be a case of the switch below.
    if (type == QMetaType::fromType<Currency>())
        return platform::text::formatShortest(wartosc.value<Currency>());
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0,3.
        return QString::number(wartosc.toDouble(), 'g', 15).replace(u'.', u',');
    case QMetaType::QDate:
        return platform::text::formatDate(wartosc.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = wartosc.toDateTime();
        // A time of exactly midnight is taken as a date without a time.
        return dt.time() == QTime(0, 0) ? platform::text::formatDate(dt.date())
                                         : platform::text::formatDate(dt.date()) + u' '
                + dt.time().toString(u"HH:mm:ss"_s);
    }
    case QMetaType::Bool:
        return wartosc.toBool() ? u"True"_s : u"False"_s;
    default:
        return wartosc.toString();
    }
}

// SQL number literals need a point, whatever the display uses: 12,5 becomes 12.5.
QString KwotaSql(Currency kwota) { return platform::text::formatShortest(kwota, u'.'); }

double LiczbaZPoczatku(const QVariant &wartosc)
{
    switch (wartosc.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
        return wartosc.toDouble();
    case QMetaType::Bool:
        // True counts as -1, not 1.
        return wartosc.toBool() ? -1 : 0;
    default:
        break;
    }
    if (wartosc.metaType() == QMetaType::fromType<Currency>())
        return wartosc.value<Currency>().toDouble();
    return common::leadingValue(wartosc.toString());
}

std::optional<qint32> CalkowitaZPoczatku(const QVariant &wartosc)
{
    const double v = std::round(LiczbaZPoczatku(wartosc));
    // Written as a negated range test so that NaN, which fails both comparisons, also gives
    // nullopt; converting a value outside the range to qint32 would be undefined.
    if (!(v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(v);
}

// A missing row, an empty name, no open database and a database error all end as "Wszystkie", so
// the caller cannot tell them apart.
QString GetNazwa(qint32 id, const QString &tabela)
{
    QString name;
    try {
        if (g().BazaDanych) {
            auto rs = g().BazaDanych->query(
                u"SELECT nazwa FROM %1 WHERE id = ?"_s.arg(platform::db::quoteIdentifier(tabela)), {id});
            if (!rs.eof())
                name = BezNull(rs.value(0));
        }
    } catch (const platform::db::DbError &) {
        name.clear();
    }
    return name.isEmpty() ? u"Wszystkie"_s : name;
}

qint32 GetId(const QString &nazwa, const QString &zrodlo)
{
    const QString name = nazwa.trimmed();
    if (name.isEmpty() || !g().BazaDanych)
        return 0;
    // A source starting with SELECT is wrapped as a subquery and must supply the columns id and
    // nazwa; any other text is quoted as a table name. Database errors reach the caller, unlike in
    // GetNazwa.
    const bool query = zrodlo.trimmed().startsWith(u"SELECT"_s, Qt::CaseInsensitive);
    const QString from = query ? u"(%1) AS zrodlo"_s.arg(zrodlo) : platform::db::quoteIdentifier(zrodlo);
    auto rs = g().BazaDanych->query(u"SELECT id FROM %1 WHERE nazwa = ? LIMIT 1"_s.arg(from), {name});
    return rs.eof() ? 0 : rs.getInt(0);
}

void FillCombo(const QString &tabela, QComboBox *combo)
{
    combo->clear();
    if (!g().BazaDanych)
        return;
    const QString order = tabela == u"kasy"_s ? u"id"_s : u"nazwa"_s;
    auto rs = g().BazaDanych->query(
        u"SELECT id,nazwa FROM %1 ORDER BY %2"_s.arg(platform::db::quoteIdentifier(tabela), order));
    for (; !rs.eof(); rs.next()) {
        const QString name = BezNull(rs.value(1));
        combo->addItem(name.isEmpty() ? u"Główny"_s : name, rs.getInt(0));
    }
    if (combo->count() == 0)
        return;
    // The parameter holds a position in the list, not an id. With 5 entries, 2 selects the third,
    // while 7 or -1 falls back to the first.
    const std::optional<qint32> pos = CalkowitaZPoczatku(basMain::GetParametr(u"def_"_s + tabela));
    combo->setCurrentIndex(!pos || *pos >= combo->count() || *pos < 0 ? 0 : *pos);
}

int FillGrid(QTableWidget *grid, platform::db::RecordSet &rs, const QStringList &pola)
{
    platform::ui::BusyPointer busy;
    struct Column {
        int field;
        int gridColumn;
        bool isId;
    };
    QList<Column> columns;
    for (const QString &name : pola) {
        if (name.isEmpty())
            continue;
        // Column 0 is kept for the row number, and empty names take no column: "id", "", "nazwa"
        // go to columns 1 and 2. The caller sets up the grid's columns, as only rows are set here.
        columns.append({rs.columnIndex(name), int(columns.size()) + 1, name == u"id"_s});
    }
    grid->setRowCount(0);
    // With 3 decimal places the picture becomes "### ### ##0.000".
    const QString quantityPicture = u"### ### ##0."_s + QString(g().MiejscaIlosci, u'0');
    int written = 0;
    for (; !rs.eof() && written < MaxGridRows; rs.next()) {
        const int row = written++;
        grid->setRowCount(written);
        grid->setItem(row, 0, new QTableWidgetItem(QString::number(written)));
        for (const Column &c : columns) {
            const QVariant v = rs.value(c.field);
            QString text;
            auto *item = new QTableWidgetItem;
            switch (rs.fieldType(c.field)) {
            case FieldType::Currency:
                text = v.isNull() ? QString() : platform::text::formatNumber(rs.getCurrency(c.field), u"### ### ##0.00");
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                break;
            case FieldType::Long:
                // Whole numbers are shown as quantities with those decimals; only the field named
                // exactly "id" stays plain.
                text = c.isId || v.isNull() ? BezNull(v)
                                            : platform::text::formatNumber(Currency::fromUnits(rs.getLong(c.field)),
                                                                           quantityPicture);
                break;
            case FieldType::Boolean:
                text = v.toBool() ? u"Tak"_s : u"Nie"_s;
                break;
            default:
                text = BezNull(v);
                break;
            }
            item->setText(text);
            // The grid takes ownership of the item here.
            grid->setItem(row, c.gridColumn, item);
        }
    }
    if (written == MaxGridRows)
        platform::ui::MsgBox(u"Nie potrafię wyświetlić więcej niż 16 000 elementów na liście"_s,
                             platform::ui::vbExclamation, u"Za dużo elementow"_s);
    return written;
}

} // namespace magazyn::Module1
