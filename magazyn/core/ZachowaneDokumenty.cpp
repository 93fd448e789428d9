#include "magazyn/core/ZachowaneDokumenty.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"


using namespace Qt::StringLiterals;

namespace magazyn::ZachowaneDokumenty {

namespace {

const QString Tabela = u"dokumenty_sprzedazy"_s;
const QString Zrodla = u"ZRODLA_ZBIORCZE"_s;

QString literal(QString s) { return u'\'' + s.replace(u'\'', u"''"_s) + u'\''; }

} // namespace

QString wybierz(platform::db::Database &db, const QStringList &kolumny, const QString &warunek, bool zTypami)
{
    if (!db.tableExists(Zrodla))
        return QString();
    QStringList wyciagniete, typowane;
    for (const QString &k : kolumny) {
        // a kept row holds each column under the name the table gave it then
        const auto pole = db.column(Tabela, k);
        const QString nazwa = pole ? pole->first : k;
        QString typ = pole ? platform::db::declaredType(pole->second) : QString();
        typ.remove(u'"').remove(u'[').remove(u']');
        wyciagniete.append(u"json_extract(WIERSZ, %1) AS %2"_s.arg(literal(u"$.\"%1\""_s.arg(nazwa)),
                                                                    platform::db::quoteIdentifier(k)));
        typowane.append(typ.isEmpty() || !zTypami ? platform::db::quoteIdentifier(k)
                                      : u"%1 AS \"%2 [%3]\""_s.arg(platform::db::quoteIdentifier(k), k, typ));
    }
    // the last row kept of a document not back in the register
    const QString wiersze =
        u"SELECT %1 FROM ZRODLA_ZBIORCZE WHERE ID IN (SELECT MAX(z.ID) FROM ZRODLA_ZBIORCZE z "
        "WHERE z.WIERSZ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dokumenty_sprzedazy d WHERE d.ID = z.ZRODLO) "
        "GROUP BY z.ZRODLO)"_s.arg(wyciagniete.join(u", "_s));
    return u"SELECT %1 FROM (%2)%3"_s.arg(typowane.join(u", "_s), wiersze,
                                          warunek.isEmpty() ? QString() : u" WHERE "_s + warunek);
}

QString wszystkie(platform::db::Database &db, const QStringList &kolumny)
{
    const QString zachowane = wybierz(db, kolumny);
    const QString wRejestrze = u"SELECT %1 FROM dokumenty_sprzedazy"_s.arg(kolumny.join(u", "_s));
    return zachowane.isEmpty() ? Tabela : u"(%1 UNION ALL %2)"_s.arg(wRejestrze, zachowane);
}

} // namespace magazyn::ZachowaneDokumenty
