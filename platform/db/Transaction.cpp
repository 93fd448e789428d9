#include "platform/db/Transaction.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

namespace platform::db {

Transaction::Transaction(Database &db)
{
    if (Workspace *ws = db.workspace())
        m_ws = ws;
    else
        m_db = &db;
    if (m_ws)
        m_ws->BeginTrans();
    else
        m_db->beginTrans();
    m_active = true;
}

Transaction::Transaction(Workspace &ws)
    : m_ws(&ws)
{
    m_ws->BeginTrans();
    m_active = true;
}

Transaction::~Transaction()
{
    if (!m_active)
        return;
    try {
        rollback();
    } catch (...) {
        // already in the workspace's error list; a destructor must not throw
    }
}

void Transaction::commit()
{
    m_active = false;
    try {
        if (m_ws)
            m_ws->CommitTrans();
        else
            m_db->commitTrans();
    } catch (...) {
        // The level is still open: undo it, so the guard leaves nothing behind.
        try {
            if (m_ws)
                m_ws->Rollback();
            else
                m_db->rollback();
        } catch (...) {
            // the commit's failure is the one reported
        }
        throw;
    }
}

void Transaction::rollback()
{
    m_active = false;
    if (m_ws)
        m_ws->Rollback();
    else
        m_db->rollback();
}

ReadSnapshot::ReadSnapshot(Database &db)
{
    if (db.connection().beginRead())
        m_db = &db;
}

void ReadSnapshot::end() noexcept
{
    if (m_db)
        m_db->connection().endRead();
    m_db = nullptr;
}

} // namespace platform::db
