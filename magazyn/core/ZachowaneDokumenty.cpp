#include "magazyn/core/ZachowaneDokumenty.h"

#include "magazyn/core/KwotyParagonu.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace magazyn::ZachowaneDokumenty {

namespace {

const QString Tabela = u"dokumenty_sprzedazy"_s;
const QString Zrodla = u"ZRODLA_ZBIORCZE"_s;

QString literal(QString s) { return u'\'' + s.replace(u'\'', u"''"_s) + u'\''; }

// The look-up of the kept rows' `kolumny` (see wybierz), made afresh.
QString zapytanie(platform::db::Database &db, const QStringList &kolumny, const QString &warunek, bool zTypami)
{
    if (!db.tableExists(Zrodla))
        return QString();
    QStringList wyciagniete, typowane;
    for (const QString &k : kolumny) {
        // a kept row holds each column under the name the table gave it then; those a series
        // looks up stand beside it as columns of their own
        const auto pole = db.column(Tabela, k);
        const QString nazwa = pole ? pole->first : k;
        QString typ = pole ? platform::db::declaredType(pole->second) : QString();
        typ.remove(u'"').remove(u'[').remove(u']');
        // (the table's columns as the connection keeps them, not asked of the file again per column)
        if (KolumnyWlasne().contains(k, Qt::CaseInsensitive) && db.column(Zrodla, k))
            wyciagniete.append(u"z.%1 AS %1"_s.arg(platform::db::quoteIdentifier(k)));
        else
            wyciagniete.append(u"json_extract(z.WIERSZ, %1) AS %2"_s.arg(literal(u"$.\"%1\""_s.arg(nazwa)),
                                                                          platform::db::quoteIdentifier(k)));
        typowane.append(typ.isEmpty() || !zTypami ? platform::db::quoteIdentifier(k)
                                      : u"%1 AS \"%2 [%3]\""_s.arg(platform::db::quoteIdentifier(k), k, typ));
    }
    // the last row kept of a document not back in the register, each kept row weighed on its own
    // so that a look-up by a column of its own reaches only its rows
    const QString wiersze =
        u"SELECT %1 FROM ZRODLA_ZBIORCZE z WHERE z.WIERSZ IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
        "ZRODLA_ZBIORCZE n WHERE n.ZRODLO = z.ZRODLO AND n.ID > z.ID AND n.WIERSZ IS NOT NULL) AND NOT EXISTS "
        "(SELECT 1 FROM dokumenty_sprzedazy d WHERE d.ID = z.ZRODLO)"_s.arg(wyciagniete.join(u", "_s));
    return u"SELECT %1 FROM (%2)%3"_s.arg(typowane.join(u", "_s), wiersze,
                                          warunek.isEmpty() ? QString() : u" WHERE "_s + warunek);
}

} // namespace

QStringList KolumnyWlasne()
{
    return {u"NUMER"_s, u"RODZAJ"_s, u"NR_ROZSZERZENIE"_s, u"DATA_DOKUMENTU"_s, u"NR_MAGAZYNU"_s};
}

QString wybierz(platform::db::Database &db, const QStringList &kolumny, const QString &warunek, bool zTypami)
{
    // the same look-up asks for the same text again and again (each counter of a save, say)
    const QString klucz = u"ZachowaneDokumenty\n"_s + kolumny.join(u'\n') + u'\n' + warunek + (zTypami ? u"\nT"_s : u"\nN"_s);
    return db.schemaText(klucz, [&] { return zapytanie(db, kolumny, warunek, zTypami); });
}

QString wszystkie(platform::db::Database &db, const QStringList &kolumny)
{
    const QString zachowane = wybierz(db, kolumny);
    const QString wRejestrze = u"SELECT %1 FROM dokumenty_sprzedazy"_s.arg(kolumny.join(u", "_s));
    return zachowane.isEmpty() ? Tabela : u"(%1 UNION ALL %2)"_s.arg(wRejestrze, zachowane);
}

bool dokumentPodatkowy(const QString &rodzaj)
{
    return rodzaj != u"FPS"_s && rodzaj != u"WZS"_s && rodzaj != u"FPSK"_s && rodzaj != u"WZSK"_s;
}

void dodajStawke(QList<KwotyStawki> &stawki, const KwotyStawki &s, int znak)
{
    auto it = std::find_if(stawki.begin(), stawki.end(), [&](const KwotyStawki &x) { return x.stawka == s.stawka; });
    if (it == stawki.end())
        it = stawki.insert(stawki.end(), KwotyStawki{s.stawka, {}, {}, {}});
    it->netto += znak > 0 ? s.netto : -s.netto;
    it->vat += znak > 0 ? s.vat : -s.vat;
    it->brutto += znak > 0 ? s.brutto : -s.brutto;
}

namespace {

// The sources' amounts by collective: `link` picks the rows (z is ZRODLA_ZBIORCZE, d the document).
QHash<qint32, KwotyZrodel> kwoty(platform::db::Database &db, const QString &zrodla, const QString &warunek,
                                 const QList<qint32> &ids)
{
    QHash<qint32, KwotyZrodel> wynik;
    if (ids.isEmpty())
        return wynik;
    QStringList kolumny{u"ID"_s, u"RODZAJ"_s, u"NR_ROZSZERZENIE"_s, u"EKSPORT"_s, u"VAT_MARZA"_s};
    for (int k = 1; k <= 6; ++k)
        kolumny << u"VAT%1"_s.arg(k) << u"NETTO%1"_s.arg(k) << u"VAT%1_W"_s.arg(k) << u"BRUTTO%1"_s.arg(k);
    // the union's columns typed again: ids and marks, the rate texts and the amounts
    QStringList typowane{u"%1 AS \"z [INTEGER]\""_s.arg(zrodla), u"d.RODZAJ AS \"r [TEXT]\""_s,
                         u"d.NR_ROZSZERZENIE AS \"n [TEXT]\""_s, u"d.EKSPORT AS \"e [INTEGER]\""_s,
                         u"d.VAT_MARZA AS \"m [INTEGER]\""_s};
    for (int k = 1; k <= 6; ++k) {
        typowane << u"d.VAT%1 AS \"v%1 [TEXT]\""_s.arg(k);
        for (const QString &c : {u"NETTO%1"_s, u"VAT%1_W"_s, u"BRUTTO%1"_s})
            typowane << u"d.%1 AS \"%1 [CURRENCY]\""_s.arg(c.arg(k));
    }
    const auto kwota = [](const platform::db::RecordSet &rs, int i) { return rs.isNull(i) ? Currency() : rs.getCurrency(i); };
    for (platform::db::RecordSet rs = db.query(u"SELECT %1 FROM %2 d %3 ORDER BY d.ID"_s.arg(
                                                   typowane.join(u", "_s), wszystkie(db, kolumny), warunek),
                                               {platform::db::idList(ids)});
         !rs.eof(); rs.next()) {
        const QString rodzaj = rs.isNull(1) ? QString() : rs.getString(1);
        if (!dokumentPodatkowy(rodzaj))
            continue;
        KwotyZrodel &z = wynik[rs.getInt(0)];
        if (z.wWalucieLubMarza.isEmpty() && ((!rs.isNull(3) && rs.getInt(3) == 1) || (!rs.isNull(4) && rs.getInt(4) != 0)))
            z.wWalucieLubMarza = (rodzaj + u' ' + (rs.isNull(2) ? QString() : rs.getString(2))).trimmed();
        QList<KwotyStawki> &cel = KwotyParagonu::jestParagonem(rodzaj) ? z.paragony : z.faktury;
        for (int k = 0; k < 6; ++k) {
            const int c = 5 + 4 * k;
            const KwotyStawki st{rs.isNull(c) ? QString() : rs.getString(c).trimmed().toLower(), kwota(rs, c + 1),
                                 kwota(rs, c + 2), kwota(rs, c + 3)};
            if (!st.netto.isZero() || !st.vat.isZero() || !st.brutto.isZero())
                dodajStawke(cel, st);
        }
    }
    return wynik;
}

} // namespace

QHash<qint32, KwotyZrodel> kwotyZrodelZbiorczych(platform::db::Database &db, const QList<qint32> &zbiorcze)
{
    if (!db.tableExists(Zrodla) || zbiorcze.isEmpty())
        return {};
    // the few collectives among the documents first, by the index of their links
    QList<qint32> zeZrodlami;
    for (auto rs = db.query(u"SELECT DISTINCT ZBIORCZY FROM ZRODLA_ZBIORCZE WHERE ZBIORCZY IN (SELECT value FROM "
                            "json_each(?))"_s,
                            {platform::db::idList(zbiorcze)});
         !rs.eof(); rs.next())
        zeZrodlami.append(rs.getInt(0));
    return kwoty(db, u"z.ZBIORCZY"_s,
                 u"INNER JOIN ZRODLA_ZBIORCZE z ON z.ZRODLO = d.ID WHERE z.ZBIORCZY IN (SELECT value FROM json_each(?))"_s,
                 zeZrodlami);
}

KwotyZrodel kwotyZrodel(platform::db::Database &db, const QList<qint32> &zrodla)
{
    // every source counted under the one key 0
    return kwoty(db, u"0"_s, u"WHERE d.ID IN (SELECT value FROM json_each(?))"_s, zrodla).value(0);
}

} // namespace magazyn::ZachowaneDokumenty
