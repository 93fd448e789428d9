#pragma once
// The dialogs of the login component: login, first start (the administrator's password)
// and the administration of users and rights.

#include <QDialog>
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace components::login {

class UserStore;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(UserStore &store, QWidget *parent = nullptr);
    // The stored spelling of the user who logged in.
    QString user() const { return m_user; }

private:
    void cmdOK_Click();

    UserStore &m_store;
    QLineEdit *txtUzytkownik;
    QLineEdit *txtHaslo;
    QString m_user;
};

class FirstStartDialog : public QDialog {
    Q_OBJECT
public:
    explicit FirstStartDialog(UserStore &store, QWidget *parent = nullptr);

private:
    void cmdOK_Click();

    UserStore &m_store;
    QLineEdit *txtHaslo;
    QLineEdit *txtHaslo2;
};

class AdminDialog : public QDialog {
    Q_OBJECT
public:
    AdminDialog(UserStore &store, const QStringList &rightNames, QWidget *parent = nullptr);

private:
    void fillUsers(const QString &select = QString());
    void showRights();
    void chkAdmin_Toggled(bool on);
    // The user chosen in the list; says so and gives "" when there is none.
    QString chosenUser();
    void cmdDodaj_Click();
    void cmdHaslo_Click();
    void cmdUsun_Click();
    void cmdZapiszPrawa_Click();

    UserStore &m_store;
    QStringList m_rightNames;
    QListWidget *lstUzytkownicy;
    QList<QCheckBox *> m_checks;
    QCheckBox *m_adminCheck = nullptr;
    QStringList m_shownRights; // the chosen user's rights as read when they were shown
    QLineEdit *txtNazwa;
    QLineEdit *txtHaslo;
    QLineEdit *txtHaslo2;
};

// Runs `work`; a failure of the user file or of hashing is reported in a message box.
// True when `work` ended normally.
bool guarded(const std::function<void()> &work);

} // namespace components::login
