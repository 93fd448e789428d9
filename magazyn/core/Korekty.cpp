/*
 * Follows a document's corrections through the purchase or sales table to the last one and words
 * the message naming it. dokumentSkorygowany leaves the search to ostatniaKorekta, and both pass
 * the table name through tabelaKorekt before it enters SQL.
 */
#include "magazyn/core/Korekty.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;
using platform::db::Database;

namespace magazyn {

namespace {

// The table as an SQL name, never the caller's text.
QString tabelaKorekt(const QString &tabela)
{
    // A table name cannot be bound as a ? parameter; whatever is not dokumenty_zakupu, in any
    // letter case, means the sales table.
    return tabela.compare(u"dokumenty_zakupu"_s, Qt::CaseInsensitive) == 0 ? u"dokumenty_zakupu"_s
                                                                           : u"dokumenty_sprzedazy"_s;
}

QString tekstDokumentu(Database &db, const QString &t, qint32 id)
{
    return db.scalar(u"SELECT COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, '') FROM "_s + t +
                         u" WHERE ID=?"_s,
                     {id})
        .toString();
}

} // namespace

std::optional<Korekta> ostatniaKorekta(Database &db, const QString &tabela, qint32 id)
{
    const QString t = tabelaKorekt(tabela);
    std::optional<Korekta> ostatnia;
    qint32 biezacy = id;
    // a chain never returns to a document; the guard only ends a broken file's loop
    for (int krok = 0; krok < 1000; ++krok) {
        const QVariant korygowany = db.scalar(u"SELECT KORYGOWANY FROM "_s + t + u" WHERE ID=?"_s, {biezacy});
        if (korygowany.isNull() || korygowany.toLongLong() == 0)
            break;
        // The highest ID wins among several corrections: if 10 has 12 and 15, and 15 has 20, the
        // walk goes 10, 15, 20 while KORYGOWANY is set on 10 and 15. ID<>? stops a document from
        // counting as its own correction.
        const QVariant nastepny =
            db.scalar(u"SELECT MAX(ID) FROM "_s + t + u" WHERE KOREKTA_DO_DOKUMENTU=? AND ID<>?"_s, {biezacy, biezacy});
        if (nastepny.isNull())
            break;
        biezacy = nastepny.toInt();
        ostatnia = Korekta{biezacy, tekstDokumentu(db, t, biezacy)};
    }
    return ostatnia;
}

std::optional<QString> dokumentSkorygowany(Database &db, const QString &tabela, qint32 id)
{
    const std::optional<Korekta> korekta = ostatniaKorekta(db, tabela, id);
    if (!korekta)
        return std::nullopt;
    return u"Dokument %1 został skorygowany dokumentem %2"_s.arg(tekstDokumentu(db, tabelaKorekt(tabela), id),
                                                                korekta->dokument);
}

} // namespace magazyn
