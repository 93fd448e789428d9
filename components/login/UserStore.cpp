#include "components/login/UserStore.h"

#include "components/login/PasswordHash.h"

#include <QDir>

using platform::db::Database;
using platform::db::OpenMode;

namespace components::login {

UserStore::UserStore(const QString &path, const QString &application)
    : m_db(Database::open(path, OpenMode::CreateIfMissing)), m_app(application)
{
    m_db->executeScript(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS uzytkownicy ("
        " aplikacja TEXT(100) COLLATE PL NOT NULL, nazwa TEXT(50) COLLATE PL NOT NULL,"
        " haslo TEXT(255) NOT NULL, PRIMARY KEY (aplikacja, nazwa));"
        "CREATE TABLE IF NOT EXISTS prawa ("
        " aplikacja TEXT(100) COLLATE PL NOT NULL, uzytkownik TEXT(50) COLLATE PL NOT NULL,"
        " prawo TEXT(255) COLLATE PL NOT NULL, PRIMARY KEY (aplikacja, uzytkownik, prawo));"
        "CREATE TABLE IF NOT EXISTS listy_praw ("
        " aplikacja TEXT(100) COLLATE PL NOT NULL PRIMARY KEY, lista LONGTEXT COLLATE PL NOT NULL);"));
}

QString UserStore::fileIn(const QString &suiteFolder)
{
    return QDir(suiteFolder).filePath(QStringLiteral("uzytkownicy.db"));
}

QStringList UserStore::users() const
{
    QStringList out;
    auto rs = m_db->query(QStringLiteral("SELECT nazwa FROM uzytkownicy WHERE aplikacja = ? ORDER BY nazwa"),
                          {m_app});
    for (; !rs.eof(); rs.next())
        out << rs.getString(0);
    return out;
}

QString UserStore::find(const QString &name) const
{
    return m_db->scalar(QStringLiteral("SELECT nazwa FROM uzytkownicy WHERE aplikacja = ? AND nazwa = ?"),
                        {m_app, name})
        .toString();
}

QString UserStore::verify(const QString &name, const QString &password) const
{
    auto rs = m_db->query(QStringLiteral("SELECT nazwa, haslo FROM uzytkownicy WHERE aplikacja = ? AND nazwa = ?"),
                          {m_app, name});
    if (rs.eof() || !verifyPassword(rs.getString(1).toUtf8(), password))
        return {};
    return rs.getString(0);
}

void UserStore::addUser(const QString &name, const QString &password)
{
    m_db->execute(QStringLiteral("INSERT INTO uzytkownicy (aplikacja, nazwa, haslo) VALUES (?, ?, ?)"),
                  {m_app, name, QString::fromUtf8(hashPassword(password))});
}

void UserStore::setPassword(const QString &name, const QString &password)
{
    m_db->execute(QStringLiteral("UPDATE uzytkownicy SET haslo = ? WHERE aplikacja = ? AND nazwa = ?"),
                  {QString::fromUtf8(hashPassword(password)), m_app, name});
}

void UserStore::removeUser(const QString &name)
{
    m_db->beginTrans();
    try {
        m_db->execute(QStringLiteral("DELETE FROM prawa WHERE aplikacja = ? AND uzytkownik = ?"), {m_app, name});
        m_db->execute(QStringLiteral("DELETE FROM uzytkownicy WHERE aplikacja = ? AND nazwa = ?"), {m_app, name});
        m_db->commitTrans();
    } catch (...) {
        m_db->rollback();
        throw;
    }
}

QStringList UserStore::rights(const QString &name) const
{
    QStringList out;
    auto rs = m_db->query(QStringLiteral("SELECT prawo FROM prawa WHERE aplikacja = ? AND uzytkownik = ?"),
                          {m_app, name});
    for (; !rs.eof(); rs.next())
        out << rs.getString(0);
    return out;
}

void UserStore::setRights(const QString &name, const QStringList &rights)
{
    m_db->beginTrans();
    try {
        m_db->execute(QStringLiteral("DELETE FROM prawa WHERE aplikacja = ? AND uzytkownik = ?"), {m_app, name});
        for (const QString &right : rights)
            m_db->execute(QStringLiteral("INSERT OR IGNORE INTO prawa (aplikacja, uzytkownik, prawo) VALUES (?, ?, ?)"),
                          {m_app, name, right});
        m_db->commitTrans();
    } catch (...) {
        m_db->rollback();
        throw;
    }
}

bool UserStore::isAdmin(const QString &name) const
{
    return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM prawa WHERE aplikacja = ? AND uzytkownik = ? AND prawo = ?"),
                        {m_app, name, QString::fromLatin1(kAdmin)})
               .toLongLong() > 0;
}

int UserStore::adminCount() const
{
    return m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM prawa WHERE aplikacja = ? AND prawo = ?"),
                        {m_app, QString::fromLatin1(kAdmin)})
        .toInt();
}

QStringList UserStore::rightList() const
{
    const QString text = m_db->scalar(QStringLiteral("SELECT lista FROM listy_praw WHERE aplikacja = ?"), {m_app}).toString();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void UserStore::setRightList(const QStringList &names)
{
    m_db->execute(QStringLiteral("INSERT OR REPLACE INTO listy_praw (aplikacja, lista) VALUES (?, ?)"),
                  {m_app, names.join(QLatin1Char('\n'))});
}

} // namespace components::login
