/*
 * Builds a filled company file on first request, hands out copies of it and opens such a copy
 * behind the program-wide state of magazyn. The fill runs once per template, and the runs then
 * work on copies, so what one writes does not reach the next. While a company is open the global
 * state points into the OpenCompany object, so two of them must not overlap.
 */
#include "bench/support_magazyn/CompanyBench.h"

#include "bench/support/BenchSupport.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"

#include "platform/db/Transaction.h"
#include "platform/text/Currency.h"

using namespace Qt::StringLiterals;

namespace bench {

TemplateCompany::TemplateCompany(qint32 tryb, std::function<void(platform::db::Database &)> fill)
    : m_tryb(tryb), m_fill(std::move(fill))
{ }

QString TemplateCompany::path()
{
    if (m_path.isEmpty()) {
        QString p = m_dir.filePath(u"wzorzec.db"_s), firma = u"Firma"_s;
        qint32 tryb = m_tryb;
        magazyn::clsStrukturaBazy().CreateDatabase(p, firma, tryb);
        auto db = platform::db::Database::open(p);
        magazyn::PoprawBaze(*db);
        platform::db::Transaction t(*db);
        m_fill(*db);
        t.commit();
        // Kept only after the commit: if the fill throws, m_path stays empty and the next call
        // builds again.
        m_path = p;
    }
    return m_path;
}

QString TemplateCompany::copy(const char *fileName) { return freshCopy(m_dir, fileName, path()); }

OpenCompany::OpenCompany(const QString &path) : db(ws.OpenDatabase(path))
{
    magazyn::resetGlobals();
    magazyn::g().ObszarRoboczy = &ws;
    magazyn::g().BazaDanych = db.get();
}

// Runs before db and ws are destroyed, so the globals never point at dead objects.
OpenCompany::~OpenCompany() { magazyn::resetGlobals(); }

qint64 insertLots(platform::db::Database &db, int count, int warehouses,
                  const std::function<void(int, platform::db::FieldValues &)> &more)
{
    qint64 first = 0;
    for (int i = 0; i < count; ++i) {
        // With 3 warehouses lots 0, 1, 2, 3 go to 1, 2, 3, 1; `warehouses` must not be 0.
        platform::db::FieldValues row = {{u"INDEKS"_s, u"IDX%1"_s.arg(i)},
                                         {u"ILOSC"_s, QVariant::fromValue(Currency::fromUnits(i % 7))},
                                         {u"CENA_SN_1"_s, QVariant::fromValue(Currency::fromRaw(123456 + i))},
                                         {u"NR_MAGAZYNU"_s, i % warehouses + 1}};
        more(i, row);
        const qint64 id = db.insert(u"TOWARY"_s, row);
        if (i == 0)
            first = id;
    }
    return first;
}

} // namespace bench
