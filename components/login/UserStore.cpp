/*
 * Keeps users, their granted rights and the program's list of right names in three tables of one
 * database. Rows are keyed by the application name, so several programs share the file without
 * seeing each other's users. Writes that touch both users and rights, or that depend on a check,
 * run inside a Transaction, and leaving before commit() discards them.
 */
#include "components/login/UserStore.h"

#include "platform/db/Transaction.h"

#include <QDir>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::OpenMode;
using platform::db::Transaction;

namespace components::login {

UserStore::UserStore(const QString &path, const QString &application, const HashCost &cost)
    : m_db(Database::open(path, OpenMode::CreateIfMissing)), m_app(application), m_cost(cost)
{
    // The PL collation makes keys and comparisons ignore case, so "JAN" and "Jan" cannot both
    // exist in one application. No foreign key ties prawa to uzytkownicy, so removing a user must
    // delete from both.
    m_db->executeScript(
        u"CREATE TABLE IF NOT EXISTS uzytkownicy ("
        " aplikacja TEXT(100) COLLATE PL NOT NULL, nazwa TEXT(50) COLLATE PL NOT NULL,"
        " haslo TEXT(255) NOT NULL, PRIMARY KEY (aplikacja, nazwa));"
        "CREATE TABLE IF NOT EXISTS prawa ("
        " aplikacja TEXT(100) COLLATE PL NOT NULL, uzytkownik TEXT(50) COLLATE PL NOT NULL,"
        " prawo TEXT(255) COLLATE PL NOT NULL, PRIMARY KEY (aplikacja, uzytkownik, prawo));"
        "CREATE TABLE IF NOT EXISTS listy_praw ("
        " aplikacja TEXT(100) COLLATE PL NOT NULL PRIMARY KEY, lista LONGTEXT COLLATE PL NOT NULL);"_s);
}

QString UserStore::fileIn(const QString &suiteFolder)
{
    return QDir(suiteFolder).filePath(u"uzytkownicy.db"_s);
}

QStringList UserStore::users() const
{
    QStringList out;
    auto rs = m_db->query(u"SELECT nazwa FROM uzytkownicy WHERE aplikacja = ? ORDER BY nazwa"_s,
                          {m_app});
    for (; !rs.eof(); rs.next())
        out << rs.getString(0);
    return out;
}

QString UserStore::find(const QString &name) const
{
    return m_db->scalar(u"SELECT nazwa FROM uzytkownicy WHERE aplikacja = ? AND nazwa = ?"_s,
                        {m_app, name})
        .toString();
}

QString UserStore::verify(const QString &name, const QString &password) const
{
    auto rs = m_db->query(u"SELECT nazwa, haslo FROM uzytkownicy WHERE aplikacja = ? AND nazwa = ?"_s,
                          {m_app, name});
    if (rs.eof() || !verifyPassword(rs.getString(1).toUtf8(), password))
        return {};
    return rs.getString(0);
}

void UserStore::addUser(const QString &name, const QString &password, const QStringList &rights)
{
    // Hashing is slow by design, so it is done before the transaction opens.
    const QString hash = QString::fromUtf8(hashPassword(password, m_cost));
    Transaction t(*m_db);
    m_db->execute(u"INSERT INTO uzytkownicy (aplikacja, nazwa, haslo) VALUES (?, ?, ?)"_s, {m_app, name, hash});
    writeRights(name, rights);
    t.commit();
}

bool UserStore::setPassword(const QString &name, const QString &password)
{
    return m_db->execute(u"UPDATE uzytkownicy SET haslo = ? WHERE aplikacja = ? AND nazwa = ?"_s,
                         {QString::fromUtf8(hashPassword(password, m_cost)), m_app, name}) > 0;
}

bool UserStore::removeUser(const QString &name)
{
    Transaction t(*m_db);
    // The count matters just for an administrator. With Admin and Jan both holding the right it is
    // 2 and either may go; after that it is 1 and the other stays.
    if (isAdmin(name) && adminCount() <= 1)
        return false;
    writeRights(name, {});
    m_db->execute(u"DELETE FROM uzytkownicy WHERE aplikacja = ? AND nazwa = ?"_s, {m_app, name});
    t.commit();
    return true;
}

QStringList UserStore::rights(const QString &name) const
{
    QStringList out;
    auto rs = m_db->query(u"SELECT prawo FROM prawa WHERE aplikacja = ? AND uzytkownik = ?"_s,
                          {m_app, name});
    for (; !rs.eof(); rs.next())
        out << rs.getString(0);
    return out;
}

void UserStore::setRights(const QString &name, const QStringList &rights)
{
    Transaction t(*m_db);
    writeRights(name, rights);
    t.commit();
}

UserStore::RightsSave UserStore::saveRights(const QString &name, const QStringList &rights,
                                            const QStringList &loaded)
{
    // rights() reads without ORDER BY, so both lists are sorted before they are compared. The sort
    // ignores case but the comparison does not: a right respelled meanwhile counts as changed.
    const auto sorted = [](QStringList l) {
        l.sort(Qt::CaseInsensitive);
        return l;
    };
    RightsSave r;
    Transaction t(*m_db);
    r.stored = this->rights(name);
    // Tested first because a removed user has lost its rights too, which would otherwise be
    // reported as ChangedMeanwhile.
    if (find(name).isEmpty())
        r.outcome = RightsSave::UserGone;
    else if (sorted(r.stored) != sorted(loaded))
        r.outcome = RightsSave::ChangedMeanwhile;
    else if (!rights.contains(QString::fromLatin1(kAdmin), Qt::CaseInsensitive) && isAdmin(name)
             && adminCount() <= 1)
        r.outcome = RightsSave::LastAdmin;
    if (r.outcome != RightsSave::Saved)
        return r;
    writeRights(name, rights);
    // Read back before the commit, so the caller gets what the table really holds, with duplicates
    // dropped.
    r.stored = this->rights(name);
    t.commit();
    return r;
}

void UserStore::writeRights(const QString &name, const QStringList &rights)
{
    m_db->execute(u"DELETE FROM prawa WHERE aplikacja = ? AND uzytkownik = ?"_s, {m_app, name});
    // Names differing only in case share a key: {"Raporty", "raporty"} stores one row, in the
    // first spelling.
    for (const QString &right : rights)
        m_db->execute(u"INSERT OR IGNORE INTO prawa (aplikacja, uzytkownik, prawo) VALUES (?, ?, ?)"_s,
                      {m_app, name, right});
}

bool UserStore::isAdmin(const QString &name) const
{
    return m_db->scalar(u"SELECT COUNT(*) FROM prawa WHERE aplikacja = ? AND uzytkownik = ? AND prawo = ?"_s,
                        {m_app, name, QString::fromLatin1(kAdmin)})
               .toLongLong() > 0;
}

int UserStore::adminCount() const
{
    return m_db->scalar(u"SELECT COUNT(*) FROM prawa WHERE aplikacja = ? AND prawo = ?"_s,
                        {m_app, QString::fromLatin1(kAdmin)})
        .toInt();
}

QStringList UserStore::rightList() const
{
    const QString text = m_db->scalar(u"SELECT lista FROM listy_praw WHERE aplikacja = ?"_s, {m_app}).toString();
    // Splitting an empty text would give a list with one empty name, hence the separate case.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

void UserStore::setRightList(const QStringList &names)
{
    // The key is the application, so a new list replaces the old one. Names are joined by line
    // breaks and must not contain any.
    m_db->execute(u"INSERT OR REPLACE INTO listy_praw (aplikacja, lista) VALUES (?, ?)"_s,
                  {m_app, names.join(u'\n')});
}

} // namespace components::login
