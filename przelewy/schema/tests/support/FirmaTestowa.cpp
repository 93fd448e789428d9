/*
 * Makes company files for tests and copies one into another, with no window shown. Failures become
 * exceptions, so a test cannot go on with a half-made file.
 */
#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include "platform/db/Database.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/schema/frmImportFirm.h"
#include "tests/support/WatchedCompanyFiles.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace przelewy_test {

void NowaFirma(const QString &sciezka, const OpcjeFirmy &opcje)
{
    QString path = sciezka, nazwa = opcje.nazwa;
    qint32 numer = 0;
    przelewy::clsStrukturaBazy().CreateDatabase(path, nazwa, numer);
    auto db = platform::db::Database::open(path);
    const przelewy::UpgradeResult r = przelewy::PoprawBaze(*db);
    if (!r.ok())
        throw std::runtime_error(r.errors.join(u'\n').toStdString());
    // Inserted after the upgrade, so the row takes the defaults of the columns the upgrade added.
    if (!opcje.nazwa.isEmpty())
        db->insert(u"FIRMA"_s, {{u"NAZWA"_s, opcje.nazwa}});
    suite_test::WatchCompanyFile(path);
}

namespace {

// The window's copy, reached without the window.
struct ImportBezOkna : przelewy::frmImportFirm {
    using frmImportFirm::Kopiuj;
    using frmImportFirm::Tabele;
};

} // namespace

QStringList Importuj(platform::db::Database &cel, platform::db::Database &zrodlo)
{
    // The derived struct only makes the two members reachable here, so the test runs the window's
    // own copy. FIRMA is taken off the list before copying, which leaves the target's company row
    // as it is.
    ImportBezOkna okno;
    auto tabele = okno.Tabele();
    tabele.removeIf([](const auto &t) { return t.nazwa == u"FIRMA"_s; });
    const auto w = okno.Kopiuj(cel, zrodlo, tabele);
    if (w.bledy)
        throw std::runtime_error("the import failed");
    return w.pominiete + w.uwagi;
}

} // namespace przelewy_test
