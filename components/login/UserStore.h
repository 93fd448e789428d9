#pragma once
// The file of users and rights: one small database in the suite folder, rows kept per
// application. Names compare without regard to case (Polish rules). Errors throw DbError.

#include "components/login/PasswordHash.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace components::login {

// The account made at the first start and the right that allows administration.
inline constexpr const char *kAdmin = "Admin";

class UserStore {
public:
    // Opens the file, creating it and its tables when missing. New passwords are hashed
    // at `cost`.
    UserStore(const QString &path, const QString &application, const HashCost &cost);

    static QString fileIn(const QString &suiteFolder);

    const QString &application() const { return m_app; }

    QStringList users() const;                       // stored spelling, Polish order
    // The stored spelling of `name`, or "" when there is no such user.
    QString find(const QString &name) const;
    // The stored spelling when the password matches, else "".
    QString verify(const QString &name, const QString &password) const;

    // Adds the user with the rights given, all in one transaction.
    void addUser(const QString &name, const QString &password, const QStringList &rights = {});
    // False when there is no such user (another desk removed it): nothing is written.
    bool setPassword(const QString &name, const QString &password);
    // Removes the user with its rights; false, removing nothing, when it is the last holder of
    // the Admin right (decided in the removal's transaction: another desk may have removed the
    // other administrators meanwhile).
    bool removeUser(const QString &name);

    QStringList rights(const QString &name) const;   // names of the rights granted
    void setRights(const QString &name, const QStringList &rights);

    // What saveRights found; nothing was written unless `outcome` is Saved.
    struct RightsSave {
        enum Outcome { Saved, ChangedMeanwhile, UserGone, LastAdmin } outcome = Saved;
        QStringList stored; // the user's rights as stored when the call ended
    };
    // Replaces the user's rights as the administration saves them, deciding in the same
    // transaction that the user is still there, that its rights are still `loaded` (as rights()
    // read them when they were shown; another desk may have changed them meanwhile) and that the
    // last holder of the Admin right keeps it.
    RightsSave saveRights(const QString &name, const QStringList &rights, const QStringList &loaded);
    bool isAdmin(const QString &name) const;
    int adminCount() const;

    // The program's list of right names, in its order, as last handed to the administration.
    QStringList rightList() const;
    void setRightList(const QStringList &names);

private:
    // Replaces the user's rights; the caller holds the transaction.
    void writeRights(const QString &name, const QStringList &rights);

    std::unique_ptr<platform::db::Database> m_db;
    QString m_app;
    HashCost m_cost;
};

} // namespace components::login
