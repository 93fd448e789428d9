#include "kasa/schema/ImportKasy.h"

#include "platform/db/Transaction.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kasa::Import {

QStringList Kategorie()
{
    return {u"Dane firmy"_s, u"Dokumenty KP i KW"_s, u"Raporty kasowe"_s, u"Słowniki kas, operacji i treści"_s,
            u"Słowniki kontrahentów"_s};
}

QList<Tabela> Tabele()
{
    using common::Wiersze;
    return {{DaneFirmy, u"FIRMA"_s, Wiersze::ZastapTabele},  {Dokumenty, u"KPKW"_s, Wiersze::Dodaj},
            {Dokumenty, u"KPKW_LISTA"_s, Wiersze::Dodaj},    {Raporty, u"RK"_s, Wiersze::Dodaj},
            {SlownikiKas, u"KASY"_s, Wiersze::ZastapKlucze}, {SlownikiKas, u"OPERACJA"_s, Wiersze::Dodaj},
            {SlownikiKas, u"TRESC"_s, Wiersze::Dodaj},       {Kontrahenci, u"KONTRAHENCI"_s, Wiersze::Dodaj}};
}

QStringList Importuj(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &tabele)
{
    QStringList zPominietymi;
    QSet<qint64> slipsLeftOut;
    const auto lineOfSlipLeftOut = [&](const platform::db::FieldValues &row) {
        for (const auto &[column, value] : row)
            if (column.compare(u"KPKW_ID"_s, Qt::CaseInsensitive) == 0)
                return slipsLeftOut.contains(value.toLongLong());
        return false;
    };
    platform::db::Transaction t(cel);
    for (const Tabela &tabela : tabele) {
        std::function<bool(const platform::db::FieldValues &)> pomin;
        if (tabela.nazwa == u"KPKW_LISTA"_s)
            pomin = lineOfSlipLeftOut;
        const common::KopiaTabeli kopia =
            common::KopiujTabele(cel, zrodlo, tabela.nazwa, tabela.wiersze, common::Kolumny::Wspolne, pomin);
        if (tabela.nazwa == u"KPKW"_s)
            for (const QVariant &id : kopia.kluczePominietych)
                slipsLeftOut.insert(id.toLongLong());
        if (kopia.pominiete > 0)
            zPominietymi << tabela.nazwa;
    }
    t.commit();
    return zPominietymi;
}

} // namespace kasa::Import
