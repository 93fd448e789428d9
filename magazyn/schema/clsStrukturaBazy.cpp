#include "magazyn/schema/clsStrukturaBazy.h"

#include "components/tablebuilder/TableBuilder.h"
#include "magazyn/schema/BaseSchema.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"

#include <QFileInfo>



namespace magazyn {
using platform::db::Database;
using platform::db::FieldValues;

StrukturaBazyError::StrukturaBazyError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

QVariant defaultOf(const BaseDefault &d)
{
    switch (d.kind) {
    case BaseDefault::Text:
        return QString::fromUtf8(d.text);
    case BaseDefault::Number:
        return d.number;
    case BaseDefault::True:
        return true;
    case BaseDefault::False:
        return false;
    case BaseDefault::None:
        break;
    }
    return {};
}

// A refused field, index or table would leave the new database short of structure.
void require(bool done, const QString &what, const char *table)
{
    if (!done)
        throw StrukturaBazyError(QStringLiteral("Nie udało się utworzyć %1 w tabeli %2.")
                                     .arg(what, QString::fromUtf8(table)));
}

// Length of a Text column of the base structure.
qint32 textSize(const char *table, const char *field)
{
    for (const BaseTable &t : baseTables())
        if (qstricmp(t.name, table) == 0)
            for (const BaseField &f : t.fields)
                if (qstricmp(f.name, field) == 0)
                    return f.size;
    return 0;
}

void buildTables(ITableBuilder &builder)
{
    for (const BaseTable &t : baseTables()) {
        if (!builder.BeginTable(QString::fromUtf8(t.name)))
            continue; // left out, as the builder wishes
        for (const BaseField &f : t.fields) {
            const QString name = QString::fromUtf8(f.name);
            require(builder.AddField(name, f.type, f.size, f.autoIncrement, defaultOf(f.dflt),
                                     QString::fromUtf8(f.description)),
                    QStringLiteral("pola %1").arg(name), t.name);
        }
        for (const BaseIndex &i : t.indexes)
            require(builder.AddIndex(QString::fromLatin1(i.name), QString::fromLatin1(i.field),
                                     i.primary ? -1 : 0, i.unique ? -1 : 0),
                    QStringLiteral("indeksu %1").arg(QString::fromLatin1(i.name)), t.name);
        require(builder.AppendTable(), QStringLiteral("struktury"), t.name);
    }
}

} // namespace

clsStrukturaBazy::clsStrukturaBazy(platform::db::Workspace *workspace, TableBuilderFactory factory)
    : m_workspace(workspace), m_factory(std::move(factory))
{
    if (!m_factory)
        m_factory = [] { return std::make_unique<components::tablebuilder::TableBuilder>(); };
}

void clsStrukturaBazy::CreateDatabase(QString &path, QString &companyName, qint32 &warehouseMode)
{
    platform::ui::BusyPointer busy;
    // A name the company row cannot hold would leave a database without it.
    const qint32 nameSize = textSize("FIRMA", "NAZWA");
    if (companyName.size() > nameSize)
        throw StrukturaBazyError(
            QStringLiteral("Nazwa firmy jest za długa (najwyżej %1 znaków).").arg(nameSize));
    {
        const bool existed = QFileInfo::exists(path);
        std::unique_ptr<ITableBuilder> builder = m_factory();
        if (!builder->CreateDatabaseFile(path)) {
            // Never seed into a file this call did not make.
            throw StrukturaBazyError(
                existed ? QStringLiteral("Plik bazy danych już istnieje: %1").arg(path)
                        : QStringLiteral("Nie można utworzyć pliku bazy danych: %1").arg(path));
        }
        buildTables(*builder);
        builder->Close();
    }
    DodajDanePoczatkowe(path, companyName, warehouseMode);
}

void clsStrukturaBazy::DodajDanePoczatkowe(const QString &path, const QString &companyName,
                                           qint32 warehouseMode)
{
    std::unique_ptr<Database> db = m_workspace ? m_workspace->OpenDatabase(path)
                                               : Database::open(path);
    const QString empty = QStringLiteral("");
    // Each row on its own, in this order; values are bound, never pasted.
    db->insert(QStringLiteral("DZIALY_TOWAROWE"),
               {{"ID", 1}, {"NAZWA", QStringLiteral("Podstawowa")}, {"OPIS", empty}, {"WYBRANY", 0}});
    db->insert(QStringLiteral("GRUPY_KONTRAHENTOW"),
               {{"ID", 1}, {"NAZWA", QStringLiteral("Podstawowa")}, {"WYBRANY", 0}});
    FieldValues magazyn{{"ID", 1},          {"NAZWA", QStringLiteral("Główny")},
                        {"ULICA", empty},   {"KOD", empty},
                        {"MIASTO", empty},  {"TELEFON", empty},
                        {"FAX", empty},     {"DOKUMENT_ROZSZERZENIE", empty}};
    for (const char *counter : {"Paragon", "Rachunek", "Faktura", "Paragon_kor", "Rachunek_kor",
                                "Faktura_kor", "Zakup", "Zakup_kor", "RW", "PW", "MM", "Nota_kor"})
        magazyn.append({QString::fromLatin1(counter), 1});
    magazyn.append({"WYBRANY", 0});
    magazyn.append({"ZamowienieDlaOdbiorcy", 1});
    magazyn.append({"ZamowienieDoDostawcy", 1});
    db->insert(QStringLiteral("MAGAZYNY"), magazyn);
    db->insert(QStringLiteral("PW"), {{"ID", 1}, {"NAZWA", QStringLiteral("Przyjęcie")}});
    db->insert(QStringLiteral("RW"), {{"ID", 1}, {"NAZWA", QStringLiteral("Wydanie")}});
    db->insert(QStringLiteral("WERSJA"), {{"WERSJA", QStringLiteral("3.00")}});
    db->insert(QStringLiteral("NOTKI"), {{"TEKST", QStringLiteral("Treść notatki ...")}});
    db->insert(QStringLiteral("firma"), {{"nazwa", companyName}});
    db->insert(QStringLiteral("tParametry"), {{"Tryb_magazynu", warehouseMode}});
}

} // namespace magazyn
