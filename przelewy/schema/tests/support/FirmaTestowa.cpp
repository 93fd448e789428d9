#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include "platform/db/Database.h"
#include "tests/support/WatchedCompanyFiles.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/clsStrukturaBazy.h"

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
    if (!opcje.nazwa.isEmpty())
        db->insert(u"FIRMA"_s, {{u"NAZWA"_s, opcje.nazwa}});
    suite_test::WatchCompanyFile(path);
}

} // namespace przelewy_test
