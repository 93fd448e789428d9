#include "components/login/Login.h"

#include "components/login/LoginDialogs.h"
#include "components/login/UserStore.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace components::login {

Login::Login(const QString &suiteFolder, const HashCost &cost) : m_suiteFolder(suiteFolder), m_cost(cost) {}

void Login::UstawAplikacje(const QString &aplikacja) { m_app = aplikacja; }

QString Login::filePath() const { return UserStore::fileIn(m_suiteFolder); }

QString Login::Zaloguj()
{
    QString user;
    guarded([&] {
        QDir().mkpath(m_suiteFolder);
        UserStore store(filePath(), m_app, m_cost);
        if (store.users().isEmpty()) {
            FirstStartDialog first(store);
            if (first.exec() == QDialog::Accepted)
                user = QString::fromLatin1(kAdmin);
            return;
        }
        LoginDialog dialog(store);
        if (dialog.exec() == QDialog::Accepted)
            user = dialog.user();
    });
    return user;
}

void Login::AdministrujUzytkownikami(const QString &uzytkownik, const QString &prawa)
{
    guarded([&] {
        UserStore store(filePath(), m_app, m_cost);
        const QString user = uzytkownik.isEmpty() ? QString() : store.find(uzytkownik);
        if (user.isEmpty() || !store.isAdmin(user)) {
            MsgBox(u"Nie posiadasz uprawnień do administrowania użytkownikami."_s, vbExclamation,
                   u"Brak dostępu"_s);
            return;
        }
        QStringList names;
        for (const QString &name : prawa.split(u','))
            if (!name.trimmed().isEmpty())
                names << name.trimmed();
        store.setRightList(names);
        AdminDialog dialog(store, names);
        dialog.exec();
    });
}

void Login::PobierzPrawa(const QString &uzytkownik, QList<bool> &prawa)
{
    guarded([&] {
        if (uzytkownik.isEmpty() || !QFile::exists(filePath()))
            return;
        UserStore store(filePath(), m_app, m_cost);
        const QString user = store.find(uzytkownik);
        if (user.isEmpty())
            return;
        if (store.isAdmin(user)) {
            prawa.append(true); // one item: every right
            return;
        }
        const QStringList granted = store.rights(user);
        if (granted.isEmpty())
            return;
        for (const QString &name : store.rightList())
            prawa.append(granted.contains(name, Qt::CaseInsensitive));
    });
}

} // namespace components::login
