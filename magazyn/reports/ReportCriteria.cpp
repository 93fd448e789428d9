/*
 * Turns the stored choices of a report into SQL fragments with bound values and into the Polish
 * words of the heading. Condition and wording are built separately from the same fields, so a new
 * choice mode or document kind has to be added to both. The tab flags affect only the wording and
 * the price level: the conditions look at the choices alone. idsTowarow builds on the goods
 * condition and is the one function here that may query the database.
 */
#include "magazyn/reports/ReportCriteria.h"

#include "platform/db/Database.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using common::SqlFragment;

namespace magazyn {

namespace {

// The document kinds of each box with their correction kinds, and the box's text.
struct DocumentBox {
    const char16_t *kind;
    const char16_t *correction;
    const char16_t *text;
};
// A box's position here is its index in ReportCriteria::dokumenty, so the two orders must change
// together. FPS is unticked by default, so the default choice still yields a condition, over the
// eight kinds of the first four boxes.
constexpr DocumentBox documentBoxes[5] = {
    {u"FVS", u"FVSK", u"Faktury,"},         {u"RUS", u"RUSK", u"Faktury VAT fiskalne,"},
    {u"PAS", u"PASK", u"Paragony,"},        {u"WZS", u"WZSK", u"Dokumenty WZ,"},
    {u"FPS", u"FPSK", u"Faktury Proforma"},
};

// A choice in words: all, the group's name after its label, or "wybrany: <name>" for exactly
// one ticked row and the plural otherwise.
QString opisWyboru(const WyborPozycji &w, const QString &all, const QString &group, const QString &plural)
{
    switch (w.tryb) {
    case WyborPozycji::Grupa: return group + w.nazwaGrupy;
    case WyborPozycji::Wybrane: return w.wybrane.size() == 1 ? u"wybrany: "_s + w.wybrane.first().nazwa : plural;
    default: return all;
    }
}

// The ids travel as one bound value that json_each unpacks, so the statement has a single
// placeholder however many ids there are.
SqlFragment idCondition(const QString &column, const QList<qint32> &ids)
{
    return {column + u" IN (SELECT value FROM json_each(?))"_s, {platform::db::idList(ids)}};
}

} // namespace

QList<qint32> WyborPozycji::ids() const
{
    QList<qint32> all;
    for (const PozycjaListy &p : wybrane)
        all += p.ids;
    return all;
}

SqlFragment ReportCriteria::SqlDokumentySprzedazy(const QString &column) const
{
    if (std::all_of(dokumenty.begin(), dokumenty.end(), [](bool b) { return b; }))
        return {};
    // With FVS and PAS ticked, the values are FVS, FVSK, PAS, PASK and the text is "AND (<column>
    // IN (?, ?, ?, ?))": a pair of marks is added with each pair of values, so their counts agree.
    // The text starts at AND, with no blank before it.
    SqlFragment f;
    QStringList marks;
    for (int i = 0; i < 5; ++i) {
        if (!dokumenty.at(i))
            continue;
        f.params << QString::fromUtf16(documentBoxes[i].kind) << QString::fromUtf16(documentBoxes[i].correction);
        marks << u"?, ?"_s;
    }
    f.sql = marks.isEmpty() ? u"AND (0 = 1)"_s : u"AND (%1 IN (%2))"_s.arg(column, marks.join(u", "_s));
    return f;
}

bool ReportCriteria::dokumentWybrany(const QString &rodzaj) const
{
    // With the five boxes ticked, a kind outside the table passes too, matching the empty SQL
    // condition.
    if (std::all_of(dokumenty.begin(), dokumenty.end(), [](bool b) { return b; }))
        return true;
    for (int i = 0; i < 5; ++i)
        if (dokumenty.at(i) && (rodzaj == QStringView(documentBoxes[i].kind) || rodzaj == QStringView(documentBoxes[i].correction)))
            return true;
    return false;
}

QString ReportCriteria::SqlDokumentySprzedazyOpis() const
{
    if (!zakladki.at(ZakladkaDokumenty))
        return {};
    if (std::all_of(dokumenty.begin(), dokumenty.end(), [](bool b) { return b; }))
        return u"wszystkie"_s;
    // No ticked box also ends in an empty text, which the heading treats like a disabled tab.
    QString text;
    for (int i = 0; i < 5; ++i)
        if (dokumenty.at(i))
            text += QString::fromUtf16(documentBoxes[i].text);
    return text;
}

QString ReportCriteria::SQLTowary() const
{
    return zakladki.at(ZakladkaTowary) ? opisWyboru(towary, u"wszystkie"_s, u"dział: "_s, u"wybrane"_s)
                                       : QString();
}

QString ReportCriteria::SQLKontrahenci() const
{
    return zakladki.at(ZakladkaKontrahenci) ? opisWyboru(kontrahenci, u"wszyscy"_s, u"Grupa: "_s, u"wybrani"_s)
                                            : QString();
}

int ReportCriteria::NRCennika() const { return zakladki.at(ZakladkaCennik) ? cennik : 0; }

QString ReportCriteria::TowSortPole() const { return wgIndeksu ? u"indeks,nazwa"_s : u"nazwa,indeks"_s; }

QString ReportCriteria::SqlDatyOpis() const
{
    return zakladki.at(ZakladkaOkres) || rodzaj == 50 ? okres.description() : QString();
}

SqlFragment ReportCriteria::warunekTowarow(const QString &alias) const
{
    switch (towary.tryb) {
    case WyborPozycji::Grupa: return {alias + u".DZIAL_TOWAROWY = ?"_s, {towary.grupa}};
    case WyborPozycji::Wybrane: return idCondition(alias + u".ID"_s, towary.ids());
    default: return {};
    }
}

SqlFragment ReportCriteria::warunekUslug(const QString &alias) const
{
    // services have no departments: that choice lists them all
    return towary.tryb == WyborPozycji::Wybrane ? idCondition(alias + u".ID"_s, towary.ids()) : SqlFragment{};
}

SqlFragment ReportCriteria::warunekKontrahentow(const QString &kolumna) const
{
    switch (kontrahenci.tryb) {
    case WyborPozycji::Grupa:
        return {kolumna + u" IN (SELECT k.ID FROM kontrahenci k WHERE k.GRUPA = ?)"_s, {kontrahenci.grupa}};
    case WyborPozycji::Wybrane: return idCondition(kolumna, kontrahenci.ids());
    default: return {};
    }
}

QList<qint32> idsTowarow(platform::db::Database &db, const ReportCriteria &k, qint32 magazyn)
{
    if (k.towary.tryb == WyborPozycji::Wybrane) {
        // the ticked items' lots, as listed for this warehouse
        return k.towary.ids();
    }
    // warunekTowarow gives a bare condition, so the connective is added here, and only when there
    // is a condition. Appending it also keeps the warehouse value ahead of the department's, in
    // placeholder order.
    SqlFragment f{u"SELECT ID FROM towary t WHERE t.NR_MAGAZYNU = ?"_s, {magazyn}};
    if (const SqlFragment w = k.warunekTowarow(u"t"_s); !w.isEmpty())
        f += SqlFragment{u" AND "_s} + w;
    f += u" ORDER BY t.ID"_s;
    QList<qint32> ids;
    for (auto rs = db.query(f.sql, f.params); !rs.eof(); rs.next())
        ids << rs.getInt(0);
    return ids;
}

} // namespace magazyn
