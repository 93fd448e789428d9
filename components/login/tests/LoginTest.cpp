#include "components/login/Login.h"
#include "components/login/UserStore.h"
#include "tests/support/ModalScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using components::login::Login;
using components::login::UserStore;
using platform::ui::ScriptedUi;
using namespace platform::ui;
using namespace testing_support;

namespace {

const QString kApp = QStringLiteral("Duve");
const QString kRights =
    QStringLiteral("Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie dokumentów),Raporty,Slowniki");

class LoginTest : public ::testing::Test {
protected:
    LoginTest() { login.UstawAplikacje(kApp); }

    // Users made straight in the file: Admin (password "admin-pass") and Jan ("tajne1").
    void seedUsers()
    {
        UserStore store(login.filePath(), kApp);
        store.addUser(QStringLiteral("Admin"), QStringLiteral("admin-pass"));
        store.setRights(QStringLiteral("Admin"), {QStringLiteral("Admin")});
        store.addUser(QStringLiteral("Jan"), QStringLiteral("tajne1"));
    }
    QString verify(const QString &name, const QString &password)
    {
        return UserStore(login.filePath(), kApp).verify(name, password);
    }
    QList<bool> rightsOf(const QString &name)
    {
        QList<bool> out;
        login.PobierzPrawa(name, out);
        return out;
    }
    // Opens the administration as Admin and runs the steps on its dialog.
    void administer(const std::function<void(QWidget *)> &steps)
    {
        ModalScript script;
        script.on(QStringLiteral("frmUzytkownicy"), [&](QWidget *d) {
            steps(d);
            click(d, "cmdZamknij");
        });
        login.AdministrujUzytkownikami(QStringLiteral("Admin"), kRights);
    }
    static void selectUser(QWidget *d, const QString &name)
    {
        auto *list = child<QListWidget>(d, "lstUzytkownicy");
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
    }

    QTemporaryDir dir;
    Login login{dir.path()};
};

TEST_F(LoginTest, FirstStartAsksForTheAdministratorPasswordTwice)
{
    ModalScript script;
    script
        .on(QStringLiteral("frmPierwszeUruchomienie"),
            [](QWidget *d) {
                type(d, "txtHaslo", QStringLiteral("pierwsze"));
                type(d, "txtHaslo2", QStringLiteral("inne"));
                ScriptedUi::expectText(QStringLiteral("różni się"), vbOK);
                click(d, "cmdOK");
            })
        .on(QStringLiteral("frmPierwszeUruchomienie"),
            [](QWidget *d) {
                ScriptedUi::expectText(QStringLiteral("nie może być puste"), vbOK);
                click(d, "cmdOK");
            })
        .on(QStringLiteral("frmPierwszeUruchomienie"), [](QWidget *d) {
            type(d, "txtHaslo", QStringLiteral("Zażółć1"));
            type(d, "txtHaslo2", QStringLiteral("Zażółć1"));
            click(d, "cmdOK");
        });

    EXPECT_EQ(login.Zaloguj(), QStringLiteral("Admin"));
    EXPECT_EQ(verify(QStringLiteral("admin"), QStringLiteral("Zażółć1")), QStringLiteral("Admin"));
    EXPECT_EQ(rightsOf(QStringLiteral("Admin")), QList<bool>{true});
}

TEST_F(LoginTest, FirstStartCancelledLogsNobodyInAndStoresNothing)
{
    ModalScript script;
    script.on(QStringLiteral("frmPierwszeUruchomienie"), [](QWidget *d) { click(d, "cmdAnuluj"); });

    EXPECT_EQ(login.Zaloguj(), QString());
    EXPECT_TRUE(UserStore(login.filePath(), kApp).users().isEmpty());
}

TEST_F(LoginTest, UsersAreKeptPerApplication)
{
    seedUsers();
    Login other(dir.path());
    other.UstawAplikacje(QStringLiteral("Dezevov"));
    ModalScript script;
    script.on(QStringLiteral("frmPierwszeUruchomienie"), [](QWidget *d) { click(d, "cmdAnuluj"); });
    EXPECT_EQ(other.Zaloguj(), QString());
}

struct LoginCase {
    const char *user;
    const char *password;
    const char *loggedIn; // "" = refused
};

class LoginCases : public LoginTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginCases, LoginDialogChecksNameAndPassword)
{
    seedUsers();
    const LoginCase c = GetParam();
    const QString expected = QString::fromUtf8(c.loggedIn);
    ModalScript script;
    script.on(QStringLiteral("frmLogowanie"), [&](QWidget *d) {
        type(d, "txtUzytkownik", QString::fromUtf8(c.user));
        type(d, "txtHaslo", QString::fromUtf8(c.password));
        if (expected.isEmpty())
            ScriptedUi::expectText(QStringLiteral("Nieprawidłowa nazwa użytkownika lub hasło."), vbOK);
        click(d, "cmdOK");
    });
    if (expected.isEmpty()) // refused: the dialog stays, the password is cleared
        script.on(QStringLiteral("frmLogowanie"), [](QWidget *d) {
            EXPECT_TRUE(child<QLineEdit>(d, "txtHaslo")->text().isEmpty());
            click(d, "cmdAnuluj");
        });

    EXPECT_EQ(login.Zaloguj(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoginCases,
                         ::testing::Values(LoginCase{"Jan", "tajne1", "Jan"},
                                           LoginCase{" jAN ", "tajne1", "Jan"},
                                           LoginCase{"Jan", "TAJNE1", ""},
                                           LoginCase{"Jan", "", ""},
                                           LoginCase{"Janek", "tajne1", ""},
                                           LoginCase{"Jan", "admin-pass", ""}));

TEST_F(LoginTest, StoredFileHoldsNoPasswordInClear)
{
    seedUsers();
    administer([](QWidget *d) {
        type(d, "txtNazwa", QStringLiteral("Ewa"));
        type(d, "txtHaslo", QStringLiteral("bardzoTajneHasloEwy"));
        type(d, "txtHaslo2", QStringLiteral("bardzoTajneHasloEwy"));
        click(d, "cmdDodaj");
    });
    ASSERT_EQ(verify(QStringLiteral("Ewa"), QStringLiteral("bardzoTajneHasloEwy")), QStringLiteral("Ewa"));

    QByteArray bytes; // the database with its journal files
    for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("uzytkownicy.db*")}, QDir::Files)) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes += f.readAll();
    }
    EXPECT_TRUE(bytes.contains("$argon2id$"));
    for (const char *password : {"bardzoTajneHasloEwy", "tajne1", "admin-pass"}) {
        EXPECT_FALSE(bytes.contains(password)) << password;
        EXPECT_FALSE(bytes.contains(QString::fromLatin1(password).toUtf8().toBase64())) << password;
    }
}

TEST_F(LoginTest, RightsComeInListOrder)
{
    seedUsers();
    UserStore store(login.filePath(), kApp);
    store.setRightList(kRights.split(QLatin1Char(',')));
    store.setRights(QStringLiteral("Jan"), {QStringLiteral("Raporty"), QStringLiteral("dokumenty")});

    EXPECT_EQ(rightsOf(QStringLiteral("Jan")), (QList<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(rightsOf(QStringLiteral("Admin")), QList<bool>{true}) << "the administrator holds every right";
    store.addUser(QStringLiteral("Ola"), QStringLiteral("x"));
    for (const QString &nobody : {QStringLiteral("Ola"), QStringLiteral("Nieznany"), QString()})
        EXPECT_TRUE(rightsOf(nobody).isEmpty()) << nobody.toStdString();
}

TEST_F(LoginTest, AdministrationIsRefusedWithoutTheAdminRight)
{
    seedUsers();
    for (const QString &user : {QStringLiteral("Jan"), QStringLiteral("Nieznany"), QString()}) {
        ScriptedUi::expectText(QStringLiteral("Nie posiadasz uprawnień do administrowania użytkownikami."), vbOK);
        ModalScript noDialog; // any dialog would be reported as unexpected
        login.AdministrujUzytkownikami(user, kRights);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

TEST_F(LoginTest, AdministratorAddsUserGrantsRightsAndChangesPassword)
{
    seedUsers();
    administer([](QWidget *d) {
        EXPECT_EQ(child<QCheckBox>(d, "chkPrawo5")->text(), QStringLiteral("Raporty"));
        type(d, "txtNazwa", QStringLiteral("Łucja"));
        type(d, "txtHaslo", QStringLiteral("h1"));
        type(d, "txtHaslo2", QStringLiteral("h1"));
        click(d, "cmdDodaj");
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->currentItem()->text(), QStringLiteral("Łucja"));
        child<QCheckBox>(d, "chkPrawo2")->setChecked(true);
        child<QCheckBox>(d, "chkPrawo5")->setChecked(true);
        ScriptedUi::expectText(QStringLiteral("zostały zapisane"), vbOK);
        click(d, "cmdZapiszPrawa");

        selectUser(d, QStringLiteral("Jan"));
        type(d, "txtHaslo", QStringLiteral("nowe"));
        type(d, "txtHaslo2", QStringLiteral("nowe"));
        ScriptedUi::expectText(QStringLiteral("zostało zmienione"), vbOK);
        click(d, "cmdHaslo");
    });

    EXPECT_EQ(rightsOf(QStringLiteral("Łucja")), (QList<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(verify(QStringLiteral("Jan"), QStringLiteral("nowe")), QStringLiteral("Jan"));
    EXPECT_EQ(verify(QStringLiteral("Jan"), QStringLiteral("tajne1")), QString());
}

struct BadNewUser {
    const char *name;
    const char *password;
    const char *repeated;
    const char *message;
};

class BadNewUsers : public LoginTest, public ::testing::WithParamInterface<BadNewUser> {};

TEST_P(BadNewUsers, AreRefusedAndNothingIsAdded)
{
    seedUsers();
    const BadNewUser c = GetParam();
    administer([&](QWidget *d) {
        type(d, "txtNazwa", QString::fromUtf8(c.name));
        type(d, "txtHaslo", QString::fromUtf8(c.password));
        type(d, "txtHaslo2", QString::fromUtf8(c.repeated));
        ScriptedUi::expectText(QString::fromUtf8(c.message), vbOK);
        click(d, "cmdDodaj");
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->count(), 2);
    });
    EXPECT_EQ(UserStore(login.filePath(), kApp).users(), (QStringList{QStringLiteral("Admin"), QStringLiteral("Jan")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, BadNewUsers,
                         ::testing::Values(BadNewUser{"  ", "a", "a", "Podaj nazwę"},
                                           BadNewUser{"JAN", "a", "a", "już istnieje"},
                                           BadNewUser{"Ewa", "", "", "nie może być puste"},
                                           BadNewUser{"Ewa", "abc", "abd", "różni się"}));

TEST_F(LoginTest, LastAdministratorCannotBeRemovedNorLoseTheAdminRight)
{
    seedUsers();
    administer([](QWidget *d) {
        selectUser(d, QStringLiteral("Admin"));
        child<QCheckBox>(d, "chkPrawo1")->setChecked(false);
        ScriptedUi::expectText(QStringLiteral("ostatniemu administratorowi"), vbOK);
        click(d, "cmdZapiszPrawa");
        EXPECT_TRUE(child<QCheckBox>(d, "chkPrawo1")->isChecked());

        ScriptedUi::expectText(QStringLiteral("Nie można usunąć ostatniego administratora."), vbOK);
        click(d, "cmdUsun");
    });
    UserStore store(login.filePath(), kApp);
    EXPECT_TRUE(store.isAdmin(QStringLiteral("Admin")));
    EXPECT_EQ(store.users().size(), 2);
}

TEST_F(LoginTest, SecondAdministratorMayBeRemovedAfterConfirmation)
{
    seedUsers();
    UserStore(login.filePath(), kApp).setRights(QStringLiteral("Jan"), {QStringLiteral("Admin")});
    administer([](QWidget *d) {
        selectUser(d, QStringLiteral("Jan"));
        ScriptedUi::expectText(QStringLiteral("Usunąć użytkownika „Jan”?"), vbNo);
        click(d, "cmdUsun");
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->count(), 2);
        ScriptedUi::expectText(QStringLiteral("Usunąć użytkownika „Jan”?"), vbYes);
        click(d, "cmdUsun");
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->count(), 1);
    });
    EXPECT_EQ(UserStore(login.filePath(), kApp).users(), QStringList{QStringLiteral("Admin")});
    EXPECT_TRUE(rightsOf(QStringLiteral("Jan")).isEmpty());
}

} // namespace
