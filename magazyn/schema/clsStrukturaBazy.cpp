/*
 * Makes the file of a new company database in two steps: the table builder lays down the base
 * structure at the given path, then that file is opened and the first rows are inserted. The
 * second step relies on the first, because the inserts name tables that must already be there. The
 * length of the company name is checked before the builder is called, so an overlong name ends the
 * work before any building.
 */
#include "magazyn/schema/clsStrukturaBazy.h"

#include "components/tablebuilder/TableBuilder.h"
#include "magazyn/schema/BaseSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"

using namespace Qt::StringLiterals;

namespace magazyn {
using platform::db::Database;
using platform::db::FieldValues;

clsStrukturaBazy::clsStrukturaBazy(platform::db::Workspace *workspace, TableBuilderFactory factory)
    : m_workspace(workspace), m_factory(std::move(factory))
{
    // Calling an empty std::function throws std::bad_function_call, so the default goes in here
    // and CreateDatabase can call m_factory without testing it.
    if (!m_factory)
        m_factory = [] { return std::make_unique<components::tablebuilder::TableBuilder>(); };
}

void clsStrukturaBazy::CreateDatabase(QString &path, QString &companyName, qint32 &warehouseMode)
{
    platform::ui::BusyPointer busy;
    // A name the company row cannot hold would leave a database without it.
    const qint32 nameSize = common::schema::textSize(baseTables(), "FIRMA", "NAZWA");
    // The limit itself is allowed: were the column 40 wide, a name of 40 would pass and one of 41
    // would throw.
    if (companyName.size() > nameSize)
        throw StrukturaBazyError(
            u"Nazwa firmy jest za długa (najwyżej %1 znaków)."_s.arg(nameSize));
    common::schema::createBaseFile(*m_factory(), path, baseTables(), common::schema::RefusedTable::LeftOut);
    DodajDanePoczatkowe(path, companyName, warehouseMode);
}

void clsStrukturaBazy::DodajDanePoczatkowe(const QString &path, const QString &companyName,
                                           qint32 warehouseMode)
{
    std::unique_ptr<Database> db = m_workspace ? m_workspace->OpenDatabase(path)
                                               : Database::open(path);
    const QString empty = u""_s;
    // Each row on its own, in this order; values are bound, never pasted.
    db->insert(u"DZIALY_TOWAROWE"_s,
               {{"ID", 1}, {"NAZWA", u"Podstawowa"_s}, {"OPIS", empty}, {"WYBRANY", 0}});
    db->insert(u"GRUPY_KONTRAHENTOW"_s,
               {{"ID", 1}, {"NAZWA", u"Podstawowa"_s}, {"WYBRANY", 0}});
    // The row is put together in parts: 8 fields here, 12 counters that all start at 1, then 3
    // more, which makes 23 fields for one insert.
    FieldValues magazyn{{"ID", 1},          {"NAZWA", u"Główny"_s},
                        {"ULICA", empty},   {"KOD", empty},
                        {"MIASTO", empty},  {"TELEFON", empty},
                        {"FAX", empty},     {"DOKUMENT_ROZSZERZENIE", empty}};
    for (const char *counter : {"Paragon", "Rachunek", "Faktura", "Paragon_kor", "Rachunek_kor",
                                "Faktura_kor", "Zakup", "Zakup_kor", "RW", "PW", "MM", "Nota_kor"})
        magazyn.append({QString::fromLatin1(counter), 1});
    magazyn.append({"WYBRANY", 0});
    magazyn.append({"ZamowienieDlaOdbiorcy", 1});
    magazyn.append({"ZamowienieDoDostawcy", 1});
    db->insert(u"MAGAZYNY"_s, magazyn);
    db->insert(u"PW"_s, {{"ID", 1}, {"NAZWA", u"Przyjęcie"_s}});
    db->insert(u"RW"_s, {{"ID", 1}, {"NAZWA", u"Wydanie"_s}});
    db->insert(u"WERSJA"_s, {{"WERSJA", u"3.00"_s}});
    db->insert(u"NOTKI"_s, {{"TEKST", u"Treść notatki ..."_s}});
    db->insert(u"firma"_s, {{"nazwa", companyName}});
    db->insert(u"tParametry"_s, {{"Tryb_magazynu", warehouseMode}});
}

} // namespace magazyn
