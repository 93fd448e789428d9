#pragma once
// Companies for the benchmarks of magazyn: made by the real creation and structure upgrade,
// filled once, copied fresh for every run and opened as the program's database.

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace bench {

// A company of warehouse mode `tryb` in its own folder, filled by `fill` in one transaction
// when it is first asked for.
class TemplateCompany {
public:
    TemplateCompany(qint32 tryb, std::function<void(platform::db::Database &)> fill);

    QString path();
    // A fresh copy of the company named `fileName`.
    QString copy(const char *fileName);

private:
    QTemporaryDir m_dir;
    qint32 m_tryb;
    std::function<void(platform::db::Database &)> m_fill;
    QString m_path;
};

// A company file opened in a workspace as the program's workspace and database, on fresh
// program-wide state; that state is reset again when it goes.
struct OpenCompany {
    explicit OpenCompany(const QString &path);
    ~OpenCompany();
    OpenCompany(const OpenCompany &) = delete;
    OpenCompany &operator=(const OpenCompany &) = delete;

    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
};

// `count` goods lots spread over warehouses 1..`warehouses`: index "IDX<i>", quantity i % 7,
// first net selling price 12,3456 + i ten-thousandths; `more` adds the name and other columns of
// lot i. Returns the id of the first lot (lot i has that id + i).
qint64 insertLots(platform::db::Database &db, int count, int warehouses,
                  const std::function<void(int, platform::db::FieldValues &)> &more);

} // namespace bench
