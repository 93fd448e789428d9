/*
 * Prepares kasa databases for tests: NowaFirma creates a file and upgrades its structure, and
 * DodajDokumenty fills such a file with many slips. Each opens a connection of its own from the
 * path, so the file has to exist before slips are added.
 */
#include "kasa/tests/support/FirmaTestowa.h"

#include "kasa/schema/PoprawBaze.h"
#include "kasa/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "tests/support/WatchedCompanyFiles.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace kasa_test {

void NowaFirma(const QString &sciezka, const QString &nazwa)
{
    QString path = sciezka, name = nazwa;
    qint32 wersja = 1;
    kasa::clsStrukturaBazy().CreateDatabase(path, name, wersja);
    auto db = platform::db::Database::open(path);
    const kasa::UpgradeResult r = kasa::PoprawBaze(*db);
    // The errors are joined into one exception, a line each; a file that failed the upgrade is not
    // put under watch.
    if (!r.ok())
        throw std::runtime_error(r.errors.join(u'\n').toStdString());
    suite_test::WatchCompanyFile(path);
}

void DodajDokumenty(const QString &sciezka, int ile, int kasa)
{
    auto db = platform::db::Database::open(sciezka);
    platform::db::Transaction t(*db);
    const QDate dzien(2026, 3, 2);
    for (int i = 1; i <= ile; ++i) {
        // Names and dates repeat: slip 97 is for "Klient 0" again, and slip 300 is dated 2 March
        // like the start day.
        const qint64 id = db->insert(u"KPKW"_s,
                                     {{u"RODZAJ"_s, u"KP"_s},
                                      {u"NUMER"_s, i},
                                      {u"KLIENT_NAZWA"_s, u"Klient %1"_s.arg(i % 97)},
                                      {u"WARTOSC"_s, QVariant::fromValue(Currency::fromDouble(12.5))},
                                      {u"DATA_DOKUMENTU"_s, dzien.addDays(i % 300)},
                                      {u"NR_KASY"_s, kasa}});
        db->insert(u"KPKW_LISTA"_s,
                   {{u"KPKW_ID"_s, id},
                    {u"TRESC"_s, u"Wpłata"_s},
                    {u"WARTOSC"_s, QVariant::fromValue(Currency::fromDouble(12.5))}});
    }
    // the desk holds what its slips brought, as a save leaves it
    db->execute(u"UPDATE KASY SET STAN = COALESCE(STAN, 0) + ? WHERE ID = ?"_s,
                {QVariant::fromValue(Currency::fromDouble(12.5) * ile), kasa});
    // Slips, lines and balance are stored together. A Null STAN counts as 0, so four slips make it
    // 50,00.
    t.commit();
}

} // namespace kasa_test
