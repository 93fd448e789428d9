/*
 * Turns tables described as data into a new database file by driving a table builder.
 * createBaseFile has the builder make the file, passes the tables to buildTables and then closes
 * the builder. Each table goes through begin, fields, indexes and append, in the order of the
 * data. A refusal that is not tolerated leaves as StrukturaBazyError, so Close is not reached. The
 * company name check reads its limit from the same data.
 */
#include "common/schema/BaseStructure.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace common::schema {

StrukturaBazyError::StrukturaBazyError(const QString &message) : std::runtime_error(message.toStdString()) { }

QVariant defaultOf(const BaseDefault &d)
{
    switch (d.kind) {
    case BaseDefault::Text: return QString::fromUtf8(d.text);
    case BaseDefault::Number: return d.number;
    case BaseDefault::True: return true;
    case BaseDefault::False: return false;
    case BaseDefault::None: break;
    }
    // An invalid QVariant means no default, which is not the same as a Text default of "" or a
    // Number default of 0.
    return {};
}

qint32 textSize(std::span<const BaseTable> tables, const char *table, const char *field)
{
    for (const BaseTable &t : tables)
        if (qstricmp(t.name, table) == 0)
            for (const BaseField &f : t.fields)
                if (qstricmp(f.name, field) == 0)
                    return f.size;
    return 0;
}

void sprawdzNazweFirmy(std::span<const BaseTable> tables, const QString &nazwa)
{
    // With a column size of 50, a name of 50 UTF-16 units passes and one of 51 throws. Without
    // such a column the limit is 0, so only an empty name passes.
    const qint32 dlugosc = textSize(tables, "FIRMA", "NAZWA");
    if (nazwa.size() > dlugosc)
        throw StrukturaBazyError(QStringLiteral("Nazwa firmy może mieć najwyżej %1 znaków.").arg(dlugosc));
}

namespace {

// A refused field, index or table would leave the new database short of structure.
void require(bool done, const QString &what, const char *table)
{
    if (!done)
        throw StrukturaBazyError(u"Nie udało się utworzyć %1 w tabeli %2."_s.arg(what, QString::fromUtf8(table)));
}

} // namespace

void buildTables(ITableBuilder &builder, std::span<const BaseTable> tables, RefusedTable refused)
{
    for (const BaseTable &t : tables) {
        if (!builder.BeginTable(QString::fromUtf8(t.name))) {
            if (refused == RefusedTable::LeftOut)
                continue; // left out, as the builder wishes
            require(false, u"tabeli"_s, t.name);
        }
        for (const BaseField &f : t.fields) {
            const QString name = QString::fromUtf8(f.name);
            require(builder.AddField(name, f.type, f.size, f.autoIncrement, defaultOf(f.dflt),
                                     QString::fromUtf8(f.description)),
                    u"pola %1"_s.arg(name), t.name);
        }
        for (const BaseIndex &i : t.indexes)
            require(builder.AddIndex(QString::fromLatin1(i.name), QString::fromLatin1(i.field), i.primary ? -1 : 0,
                                     i.unique ? -1 : 0),
                    u"indeksu %1"_s.arg(QString::fromLatin1(i.name)), t.name);
        require(builder.AppendTable(), u"struktury"_s, t.name);
    }
}

void createBaseFile(ITableBuilder &builder, const QString &path, std::span<const BaseTable> tables,
                    RefusedTable refused)
{
    // Asked before the builder touches the path, and used only to choose the error text; the
    // refusal itself is the builder's decision.
    const bool existed = QFileInfo::exists(path);
    if (!builder.CreateDatabaseFile(path)) // never builds into a file this call did not make
        throw StrukturaBazyError(existed ? u"Plik bazy danych już istnieje: %1"_s.arg(path)
                                         : u"Nie można utworzyć pliku bazy danych: %1"_s.arg(path));
    buildTables(builder, tables, refused);
    builder.Close();
}

} // namespace common::schema
