/*
 * Gathers one month's VAT documents into a RegisterData and spreads a document's amounts over
 * register columns by rate. loadRegister takes the month's selection, keeps the rows that count in
 * the sums and joins two optional table columns to them by document id. placeRates then handles
 * one document at a time against three heading labels, which labelRates takes from the loaded year
 * and rate list, so loading comes first.
 */
#include "magazyn/vat_registers/RegisterData.h"

#include "magazyn/core/Globals.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/text/PolishFormat.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::RecordSet;

namespace magazyn {

namespace {

// A column older company files may hold: its values by document id for the documents dated in
// [from, to); none when the table has no such column.
QHash<qint32, QVariant> optionalColumn(Database &db, const QString &table, const QString &column, QDate from,
                                       QDate to)
{
    QHash<qint32, QVariant> values;
    // The query names the column, so on a table without it the SELECT would fail.
    if (!db.fieldExists(table, column))
        return values;
    RecordSet rs = db.query(u"SELECT ID, %1 FROM %2 WHERE DATA_DOKUMENTU >= ? AND DATA_DOKUMENTU < ?"_s.arg(
                                platform::db::quoteIdentifier(column), table),
                            {from, to});
    // A null is stored too, which lets the caller tell an empty field from a document not found.
    for (; !rs.eof(); rs.next())
        values.insert(rs.getInt(0), rs.value(1));
    return values;
}

// A raport_fisk that counts the document in: 0 and nothing else.
bool zeroMark(const QVariant &mark)
{
    // Null counts as not zero, and so does text that is no number: 0 and "0" give true, null and 1
    // give false.
    if (mark.isNull())
        return false;
    bool number = false;
    const double value = mark.toDouble(&number);
    return number && value == 0;
}

// A rate as the registers compare it.
QString rateKey(const QString &rate) { return rate.trimmed().toLower(); }

} // namespace

QDate registerToday() { return g().DataRobocza.isValid() ? g().DataRobocza : QDate::currentDate(); }

// The current month stays in this year: in March 2026, month 3 gives 2026 and month 4 gives 2025.
int registerYear(int month, QDate today) { return month > today.month() ? today.year() - 1 : today.year(); }

RegisterData loadRegister(Database &db, RegisterTable table, int year, int month)
{
    RegisterData data;
    data.year = year;
    data.month = month;
    data.firma = loadFirma(db);
    data.NumerTekstowy = g().NumerTekstowy;
    // Copied into the result, so a register kept and drawn again shows the rates it was loaded
    // with.
    data.rates = g().StawkiVat;
    const bool sales = table == RegisterTable::Sales;
    const QList<jpk::DokumentMiesiaca> docs =
        sales ? jpk::SprzedazMiesiaca(db, year, month) : jpk::ZakupyMiesiaca(db, year, month);

    const QString name = sales ? u"dokumenty_sprzedazy"_s : u"dokumenty_zakupu"_s;
    const QDate from(year, month, 1);
    const QHash<qint32, QVariant> remarks = optionalColumn(db, name, u"uwagi"_s, from, from.addMonths(1));
    const QHash<qint32, QVariant> marks =
        sales ? optionalColumn(db, name, u"raport_fisk"_s, from, from.addMonths(1)) : QHash<qint32, QVariant>();
    data.documents.reserve(docs.size());
    for (const jpk::DokumentMiesiaca &d : docs) {
        // the part of a collective that repeats receipts: the receipts carry its tax and are listed
        if (!d.wSumach())
            continue;
        RegisterDocument r{d, std::nullopt, true};
        if (const auto it = remarks.constFind(d.id); it != remarks.constEnd())
            r.uwagi = it->isNull() ? QString() : it->toString();
        // A mark that is found and is not zero takes the document out of the sums but leaves it in
        // the list; purchases have no marks, so their rows stay summed.
        if (const auto it = marks.constFind(d.id); it != marks.constEnd())
            r.summed = r.summed && zeroMark(*it);
        data.documents.append(std::move(r));
    }
    return data;
}

RateColumns placeRates(const jpk::DokumentMiesiaca &d, const std::array<QString, 3> &labelRates)
{
    RateColumns c;
    for (const jpk::KwotyStawki &s : d.stawki) {
        const QString rate = rateKey(s.stawka);
        // Labels are tried before the fixed rates, so a rate named in a heading goes to that
        // column even if it is "0"; of equal labels the first wins.
        const auto label = std::find_if(labelRates.begin(), labelRates.end(),
                                        [&](const QString &l) { return rateKey(l) == rate; });
        if (label != labelRates.end()) {
            std::optional<NetVat> &cell = c.labelled[size_t(label - labelRates.begin())];
            if (!cell)
                cell = NetVat();
            cell->net += s.netto;
            cell->vat += s.vat;
        } else if (rate == u"0"_s) {
            if (!d.eksport)
                c.zeroDomestic += s.netto;
            else if (*d.eksport == 0)
                c.zeroExport += s.netto;
            else
                c.zeroIntraCommunity += s.netto;
        } else if (rate == u"zw"_s) {
            c.exempt += s.netto;
        } else if (jpk::pozaKrajem(rate)) {
            c.outsideVat += s.netto;
        } else {
            c.other.net += s.netto;
            c.other.vat += s.vat;
            // The text survives for a single entry only: after 7 the field holds "7", and a
            // following 4 makes the count 2 and clears it.
            c.otherRate = ++c.otherRates == 1 ? s.stawka.trimmed() : QString();
        }
    }
    return c;
}

std::array<QString, 3> labelRates(const RegisterData &data, std::array<int, 3> settingSlots, bool fixedFrom2011)
{
    // The register's own year decides, not today's: a 2010 register still takes its labels from
    // the settings' slots, which must lie within 0 to 6.
    if (fixedFrom2011 && data.year >= 2011)
        return {u"23"_s, u"8"_s, u"5"_s};
    std::array<QString, 3> rates;
    for (size_t i = 0; i < 3; ++i)
        rates[i] = data.rates[size_t(settingSlots[i])];
    return rates;
}

QString rateText(const QString &rate)
{
    const auto value = Currency::parseDecimal(rate);
    return value ? platform::text::formatShortest(*value) + u'%' : QString();
}

} // namespace magazyn
