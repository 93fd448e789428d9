/*
 * Tests the login component through its public calls. The fixture gives a fresh temporary folder
 * and a Login on it, ModalScript plays the user in the dialogs that open, ScriptedUi answers the
 * message boxes, and the outcome is read from return values or from a UserStore on the same file.
 * Scripts and expected boxes have to be queued before the call or click that brings them up. The
 * tests with several desks start separate processes on the users file and release them through
 * files in an exchange folder.
 */
#include "components/login/Login.h"
#include "components/login/UserStore.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/Desks.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using components::login::HashCost;
using components::login::Login;
using components::login::UserStore;
using platform::ui::ScriptedUi;
using namespace platform::ui;
using namespace testing_support;

namespace {

const QString kApp = u"Duve"_s;
const QString kRights =
    u"Admin,Dane firmy,Dokumenty,Operacje (zmiana i kasowanie dokumentów),Raporty,Slowniki"_s;

// The least work libsodium allows: the tests check the logic, not the hash's strength.
const HashCost kCost = HashCost::minimum();

class LoginTest : public ::testing::Test {
protected:
    // The application name is set before a test body runs. openStore() uses the same kApp, so rows
    // written straight to the file are the ones login sees.
    LoginTest() { login.UstawAplikacje(kApp); }

    // Opens the file anew on each call, so a check reads what was stored, not what an earlier
    // store object held.
    UserStore openStore() const { return UserStore(login.filePath(), kApp, kCost); }

    // Users made straight in the file: Admin (password "admin-pass") and Jan ("tajne1").
    void seedUsers()
    {
        // Admin is added without rights and then granted one; Jan gets none. That leaves a single
        // administrator, which the tests on the last administrator rely on.
        UserStore store = openStore();
        store.addUser(u"Admin"_s, u"admin-pass"_s);
        store.setRights(u"Admin"_s, {u"Admin"_s});
        store.addUser(u"Jan"_s, u"tajne1"_s);
    }
    QString verify(const QString &name, const QString &password)
    {
        return openStore().verify(name, password);
    }
    // Returns what PobierzPrawa fills in: one flag per right in list order, a single true for an
    // administrator, an empty list for a user without rights or an unknown one.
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
        // The closing click lets the call below return, so the steps must leave the dialog open. A
        // failed ASSERT inside the steps returns from the steps alone, and the dialog is still
        // closed.
        script.on(u"frmUzytkownicy"_s, [&](QWidget *d) {
            steps(d);
            click(d, "cmdZamknij");
        });
        login.AdministrujUzytkownikami(u"Admin"_s, kRights);
    }
    static void selectUser(QWidget *d, const QString &name)
    {
        // The match is exact, so `name` must be given in its stored spelling. A failed ASSERT
        // leaves just this helper; the calling steps go on with the old selection.
        auto *list = child<QListWidget>(d, "lstUzytkownicy");
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.first());
    }

    // Must stay declared before `login`, whose initialiser takes the path. Members are destroyed
    // in reverse order, so login is gone before the folder is deleted.
    QTemporaryDir dir;
    Login login{dir.path(), kCost};
};

TEST_F(LoginTest, FirstStartAsksForTheAdministratorPasswordTwice)
{
    ModalScript script;
    // Three entries for one dialog: a refused OK keeps it open, and the next entry plays the next
    // try.
    script
        .on(u"frmPierwszeUruchomienie"_s,
            [](QWidget *d) {
                type(d, "txtHaslo", u"pierwsze"_s);
                type(d, "txtHaslo2", u"inne"_s);
                // Queued before the click, because the click itself raises the box that needs the
                // answer.
                ScriptedUi::expectText(u"różni się"_s, vbOK);
                click(d, "cmdOK");
            })
        .on(u"frmPierwszeUruchomienie"_s,
            [](QWidget *d) {
                // Nothing is typed in this try. The complaint about an empty password shows that
                // the refused one before it cleared the first field.
                ScriptedUi::expectText(u"nie może być puste"_s, vbOK);
                click(d, "cmdOK");
            })
        .on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) {
            type(d, "txtHaslo", u"Zażółć1"_s);
            type(d, "txtHaslo2", u"Zażółć1"_s);
            click(d, "cmdOK");
        });

    EXPECT_EQ(login.Zaloguj(), u"Admin"_s);
    // The name is given in lower case and comes back in its stored spelling. The password has
    // letters outside ASCII, so hashing and checking must encode it alike.
    EXPECT_EQ(verify(u"admin"_s, u"Zażółć1"_s), u"Admin"_s);
    EXPECT_EQ(rightsOf(u"Admin"_s), QList<bool>{true});
}

TEST_F(LoginTest, FirstStartCancelledLogsNobodyInAndStoresNothing)
{
    ModalScript script;
    script.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) { click(d, "cmdAnuluj"); });

    EXPECT_EQ(login.Zaloguj(), QString());
    // Opening creates the file and its tables when missing, so this check works whether or not the
    // cancelled start had made them.
    EXPECT_TRUE(openStore().users().isEmpty());
}

// The first start's dialog leaves room for its whole title ("Pierwsze uruchomienie") beside the
// title bar's icon and three buttons.
TEST_F(LoginTest, TheFirstStartDialogShowsItsTitleWhole)
{
    ModalScript script;
    script.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) {
        EXPECT_EQ(d->windowTitle(), u"Pierwsze uruchomienie"_s);
        QFont tytul = d->font();
        tytul.setBold(true);
        // The bound is computed from the dialog's own font, in bold, so it follows the font in use
        // instead of fixing a width.
        EXPECT_GE(d->width(), QFontMetrics(tytul).horizontalAdvance(d->windowTitle()) + 120);
        click(d, "cmdAnuluj");
    });
    EXPECT_EQ(login.Zaloguj(), QString());
}

TEST_F(LoginTest, FirstStartStoresTheAdministratorAndTheRightTogetherOrNotAtAll)
{
    // The file refuses every right, as a full disk would at that moment.
    openStore();
    // The trigger can be made only once the table prawa exists, hence the openStore() before it.
    // It lets the user's row in and aborts on the right that follows, so an empty users table at
    // the end proves that addUser() rolled the first insert back.
    platform::db::Database::open(login.filePath())
        ->executeScript(u"CREATE TRIGGER brak_miejsca BEFORE INSERT ON prawa "
                        "BEGIN SELECT RAISE(ABORT, 'dysk pełny'); END;"_s);
    ModalScript script;
    script.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) {
        type(d, "txtHaslo", u"pierwsze"_s);
        type(d, "txtHaslo2", u"pierwsze"_s);
        ScriptedUi::expectText(u"dysk pełny"_s, vbOK);
        click(d, "cmdOK");
        EXPECT_TRUE(d->isVisible()) << "the dialog stays for another try";
        click(d, "cmdAnuluj");
    });

    EXPECT_EQ(login.Zaloguj(), QString());
    EXPECT_TRUE(openStore().users().isEmpty()) << "no administrator without the Admin right";
}

TEST_F(LoginTest, UsersAreKeptPerApplication)
{
    seedUsers();
    Login other(dir.path(), kCost);
    // The same folder but another application name: the users seeded for kApp do not count here,
    // and the first start is offered again.
    other.UstawAplikacje(u"Dezevov"_s);
    ModalScript script;
    script.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) { click(d, "cmdAnuluj"); });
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
    script.on(u"frmLogowanie"_s, [&](QWidget *d) {
        type(d, "txtUzytkownik", QString::fromUtf8(c.user));
        type(d, "txtHaslo", QString::fromUtf8(c.password));
        // A refused case brings up a box first, and then needs the second script entry below to
        // look at the dialog and cancel it.
        if (expected.isEmpty())
            ScriptedUi::expectText(u"Nieprawidłowa nazwa użytkownika lub hasło."_s, vbOK);
        click(d, "cmdOK");
    });
    if (expected.isEmpty()) // refused: the dialog stays, the password is cleared
        script.on(u"frmLogowanie"_s, [](QWidget *d) {
            EXPECT_TRUE(child<QLineEdit>(d, "txtHaslo")->text().isEmpty());
            click(d, "cmdAnuluj");
        });

    EXPECT_EQ(login.Zaloguj(), expected);
}

// " jAN " shows that the name is trimmed, compared without case and returned as stored, while
// "TAJNE1" shows that passwords keep their case. The last row gives Jan another user's password,
// which must not do.
INSTANTIATE_TEST_SUITE_P(Cases, LoginCases,
                         ::testing::Values(LoginCase{"Jan", "tajne1", "Jan"},
                                           LoginCase{" jAN ", "tajne1", "Jan"},
                                           LoginCase{"Jan", "TAJNE1", ""},
                                           LoginCase{"Jan", "", ""},
                                           LoginCase{"Janek", "tajne1", ""},
                                           LoginCase{"Jan", "admin-pass", ""}));

// Enter walks the fields: in the name, or in the first password of two, it moves on, so OK
// never runs on a password half typed; Enter in the last field logs in.
TEST_F(LoginTest, EnterMovesOnUntilTheLastFieldAndOnlyThenPressesOk)
{
    seedUsers();
    ModalScript script;
    script.on(u"frmLogowanie"_s, [](QWidget *d) {
        auto *nazwa = child<QLineEdit>(d, "txtUzytkownik");
        auto *haslo = child<QLineEdit>(d, "txtHaslo");
        nazwa->setFocus();
        QTest::keyClicks(nazwa, u"Jan"_s);
        QTest::keyClick(nazwa, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible()) << "OK was pressed with no password";
        // The dialog's focusWidget() names the child that has the focus within it, even when the
        // window itself is not active.
        EXPECT_EQ(d->focusWidget(), haslo);
        QTest::keyClicks(haslo, u"tajne1"_s);
        QTest::keyClick(haslo, Qt::Key_Return);
    });
    EXPECT_EQ(login.Zaloguj(), u"Jan"_s);

    // The fixture's folder already holds users, so the first start needs an empty one of its own.
    QTemporaryDir pusty;
    Login nowy{pusty.path(), kCost};
    ModalScript pierwsze;
    pierwsze.on(u"frmPierwszeUruchomienie"_s, [](QWidget *d) {
        auto *haslo = child<QLineEdit>(d, "txtHaslo");
        auto *powtorz = child<QLineEdit>(d, "txtHaslo2");
        haslo->setFocus();
        QTest::keyClicks(haslo, u"Mocne1"_s);
        QTest::keyClick(haslo, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), powtorz) << "the password is asked again first";
        QTest::keyClicks(powtorz, u"Mocne1"_s);
        QTest::keyClick(powtorz, Qt::Key_Return);
    });
    EXPECT_EQ(nowy.Zaloguj(), u"Admin"_s);
    // No box was shown in either dialog. OK run from the first password field would have
    // complained that the repeated one differs.
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(LoginTest, StoredFileHoldsNoPasswordInClear)
{
    seedUsers();
    administer([](QWidget *d) {
        type(d, "txtNazwa", u"Ewa"_s);
        type(d, "txtHaslo", u"bardzoTajneHasloEwy"_s);
        type(d, "txtHaslo2", u"bardzoTajneHasloEwy"_s);
        click(d, "cmdDodaj");
    });
    // Without this check a failed addition would let the search below pass for Ewa's password
    // simply because it was never stored.
    ASSERT_EQ(verify(u"Ewa"_s, u"bardzoTajneHasloEwy"_s), u"Ewa"_s);

    QByteArray bytes; // the database with its journal files
    for (const QString &name : QDir(dir.path()).entryList({u"uzytkownicy.db*"_s}, QDir::Files)) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bytes += f.readAll();
    }
    // Shows that the bytes read do contain the hashes, so that finding no password in them means
    // something.
    EXPECT_TRUE(bytes.contains("$argon2id$"));
    for (const char *password : {"bardzoTajneHasloEwy", "tajne1", "admin-pass"}) {
        EXPECT_FALSE(bytes.contains(password)) << password;
        // A password merely encoded in Base64 would slip past the plain search.
        EXPECT_FALSE(bytes.contains(QString::fromLatin1(password).toUtf8().toBase64())) << password;
    }
}

TEST_F(LoginTest, RightsComeInListOrder)
{
    seedUsers();
    UserStore store = openStore();
    // This list, not the order of the grants, decides the positions. Dokumenty is third and
    // Raporty fifth, so Jan's flags are true at indexes 2 and 4. The grant is spelled "dokumenty",
    // so matching must ignore case.
    store.setRightList(kRights.split(u','));
    store.setRights(u"Jan"_s, {u"Raporty"_s, u"dokumenty"_s});

    EXPECT_EQ(rightsOf(u"Jan"_s), (QList<bool>{false, false, true, false, true, false}));
    EXPECT_EQ(rightsOf(u"Admin"_s), QList<bool>{true}) << "the administrator holds every right";
    store.addUser(u"Ola"_s, u"x"_s);
    // Ola exists but holds no right, Nieznany is not stored, and the last name is empty; the three
    // look the same to the caller.
    for (const QString &nobody : {u"Ola"_s, u"Nieznany"_s, QString()})
        EXPECT_TRUE(rightsOf(nobody).isEmpty()) << nobody.toStdString();
}

TEST_F(LoginTest, AdministrationIsRefusedWithoutTheAdminRight)
{
    seedUsers();
    for (const QString &user : {u"Jan"_s, u"Nieznany"_s, QString()}) {
        ScriptedUi::expectText(u"Nie posiadasz uprawnień do administrowania użytkownikami."_s, vbOK);
        ModalScript noDialog; // any dialog would be reported as unexpected
        login.AdministrujUzytkownikami(user, kRights);
        // Nothing pending means that the refusal was really shown for this user; a silent return
        // would leave the expected box in the queue.
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

TEST_F(LoginTest, AdministratorAddsUserGrantsRightsAndChangesPassword)
{
    seedUsers();
    administer([](QWidget *d) {
        // The check boxes are numbered from 1 in the order of kRights: chkPrawo1 is Admin and
        // chkPrawo5 is Raporty.
        EXPECT_EQ(child<QCheckBox>(d, "chkPrawo5")->text(), u"Raporty"_s);
        type(d, "txtNazwa", u"Łucja"_s);
        type(d, "txtHaslo", u"h1"_s);
        type(d, "txtHaslo2", u"h1"_s);
        click(d, "cmdDodaj");
        // The new user must become the chosen one, since the rights ticked next are saved for
        // whoever is chosen.
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->currentItem()->text(), u"Łucja"_s);
        child<QCheckBox>(d, "chkPrawo2")->setChecked(true);
        child<QCheckBox>(d, "chkPrawo5")->setChecked(true);
        ScriptedUi::expectText(u"zostały zapisane"_s, vbOK);
        click(d, "cmdZapiszPrawa");

        selectUser(d, u"Jan"_s);
        type(d, "txtHaslo", u"nowe"_s);
        type(d, "txtHaslo2", u"nowe"_s);
        ScriptedUi::expectText(u"zostało zmienione"_s, vbOK);
        click(d, "cmdHaslo");
    });

    // Boxes 2 and 5 were ticked, which are indexes 1 and 4 here.
    EXPECT_EQ(rightsOf(u"Łucja"_s), (QList<bool>{false, true, false, false, true, false}));
    EXPECT_EQ(verify(u"Jan"_s, u"nowe"_s), u"Jan"_s);
    EXPECT_EQ(verify(u"Jan"_s, u"tajne1"_s), QString());
}

// A password set for a user another desk removed meanwhile writes nothing and says so; the list
// then shows the users that are stored.
TEST_F(LoginTest, APasswordForAUserRemovedMeanwhileIsNotReportedAsChanged)
{
    seedUsers();
    administer([this](QWidget *d) {
        selectUser(d, u"Jan"_s);
        // Goes through a second UserStore while the dialog still lists Jan. Jan is no
        // administrator, so the removal succeeds.
        ASSERT_TRUE(openStore().removeUser(u"Jan"_s)); // the other desk
        type(d, "txtHaslo", u"nowe"_s);
        type(d, "txtHaslo2", u"nowe"_s);
        ScriptedUi::expectText(u"Użytkownika „Jan” nie ma już w bazie: został usunięty na innym stanowisku. "
                               "Hasło nie zostało zmienione."_s,
                               vbOK);
        click(d, "cmdHaslo");
        // MatchFixedString ignores case by default, so no spelling of Jan may be left in the list.
        EXPECT_TRUE(child<QListWidget>(d, "lstUzytkownicy")->findItems(u"Jan"_s, Qt::MatchFixedString).isEmpty());
    });
    // The update must not have brought the user back: with no row to match, even the new password
    // is refused.
    EXPECT_EQ(verify(u"Jan"_s, u"nowe"_s), QString());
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
        // The list still shows the two seeded users; the stored ones are checked after the dialog
        // has closed.
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->count(), 2);
    });
    EXPECT_EQ(openStore().users(), (QStringList{u"Admin"_s, u"Jan"_s}));
}

// The first two rows have a good pair of passwords and fail on the name: spaces alone count as no
// name, and "JAN" collides with the stored "Jan". The last two have a free name and fail on the
// password. The messages are fragments of the full text.
INSTANTIATE_TEST_SUITE_P(Cases, BadNewUsers,
                         ::testing::Values(BadNewUser{"  ", "a", "a", "Podaj nazwę"},
                                           BadNewUser{"JAN", "a", "a", "już istnieje"},
                                           BadNewUser{"Ewa", "", "", "nie może być puste"},
                                           BadNewUser{"Ewa", "abc", "abd", "różni się"}));

TEST_F(LoginTest, LastAdministratorCannotBeRemovedNorLoseTheAdminRight)
{
    seedUsers();
    administer([](QWidget *d) {
        selectUser(d, u"Admin"_s);
        child<QCheckBox>(d, "chkPrawo1")->setChecked(false);
        ScriptedUi::expectText(u"ostatniemu administratorowi"_s, vbOK);
        click(d, "cmdZapiszPrawa");
        // The refused save must also put the tick back, so the dialog shows the rights as stored.
        EXPECT_TRUE(child<QCheckBox>(d, "chkPrawo1")->isChecked());

        ScriptedUi::expectText(u"Nie można usunąć ostatniego administratora."_s, vbOK);
        click(d, "cmdUsun");
    });
    UserStore store = openStore();
    EXPECT_TRUE(store.isAdmin(u"Admin"_s));
    EXPECT_EQ(store.users().size(), 2);
}

TEST_F(LoginTest, SecondAdministratorMayBeRemovedAfterConfirmation)
{
    seedUsers();
    // With two holders of the Admin right, removing Jan passes the check on the last administrator
    // and gets as far as the question.
    openStore().setRights(u"Jan"_s, {u"Admin"_s});
    administer([](QWidget *d) {
        selectUser(d, u"Jan"_s);
        // Answering No first shows that the question decides: the list keeps its 2 entries, and
        // drops to 1 only after Yes.
        ScriptedUi::expectText(u"Usunąć użytkownika „Jan”?"_s, vbNo);
        click(d, "cmdUsun");
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->count(), 2);
        ScriptedUi::expectText(u"Usunąć użytkownika „Jan”?"_s, vbYes);
        click(d, "cmdUsun");
        EXPECT_EQ(child<QListWidget>(d, "lstUzytkownicy")->count(), 1);
    });
    EXPECT_EQ(openStore().users(), QStringList{u"Admin"_s});
    // The rights must go with the user; a leftover row in prawa would still count as an
    // administrator in adminCount().
    EXPECT_TRUE(rightsOf(u"Jan"_s).isEmpty());
}

// Desks A and B show Jan's rights (Raporty) in the administration, each ticking another right; A
// saves first. B's save finds Jan's rights are no longer those it showed: nothing of B's is
// written, A's stay and B is told what is stored. Alone, B saves.
TEST_F(LoginTest, ARightsChangeOverAnotherDesksChangeIsRefusedWithTheStoredRights)
{
    namespace desks = testing_support::desks;
    for (const bool aZmienia : {true, false}) {
        SCOPED_TRACE(aZmienia ? "A changed them meanwhile" : "alone");
        // A new exchange folder for each round, so that ready and go files left by one cannot
        // release the desks of the next.
        const QTemporaryDir wymiana;
        seedUsers();
        openStore().setRights(u"Jan"_s, {u"Raporty"_s});
        // Starts a desk with its arguments in the order that its main() reads them. EXPECT is used
        // because ASSERT cannot stand in a lambda that returns a value.
        const auto biurko = [&](const QString &nazwa, const QString &prawo) {
            auto p = desks::startDesk(QStringLiteral(LOGIN_DESK),
                                      {login.filePath(), kApp, kRights, wymiana.path(), nazwa, u"Jan"_s, prawo},
                                      wymiana.path());
            EXPECT_TRUE(p->waitForStarted(10000));
            return p;
        };
        std::unique_ptr<QProcess> a = aZmienia ? biurko(u"A"_s, u"Dokumenty"_s) : nullptr;
        auto b = biurko(u"B"_s, u"Slowniki"_s);
        // Each desk writes its ready file after it has shown Jan's rights. Releasing A before B is
        // ready could let B load A's saved rights, and there would be no conflict to test.
        ASSERT_TRUE(desks::allReady(wymiana.path(), aZmienia ? QStringList{u"A"_s, u"B"_s} : QStringList{u"B"_s}));
        // The desks are released one by one, and A must have ended before B gets its go file,
        // which fixes who saves first. In the round without A its pointer is null and is skipped.
        for (const auto &[nazwa, p] : {std::pair{u"A"_s, a.get()}, {u"B"_s, b.get()}}) {
            if (!p)
                continue;
            QFile go(QDir(wymiana.path()).filePath(u"go-"_s + nazwa));
            ASSERT_TRUE(go.open(QIODevice::WriteOnly));
            go.close();
            ASSERT_TRUE(p->waitForFinished(30000));
        }
        // The desk showed one box, holding `tekst`, and ended.
        const auto powiedzial = [](QProcess &p, const QString &tekst) {
            const QStringList w = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
            EXPECT_TRUE(w.size() == 2 && w[0].startsWith(u"BOX "_s) && w[0].contains(tekst) && w[1] == u"DONE"_s)
                << w.join(u'\n').toStdString();
        };
        if (aZmienia)
            powiedzial(*a, u"Prawa użytkownika „Jan” zostały zapisane."_s);
        QStringList prawa = openStore().rights(u"Jan"_s);
        // rights() promises no order, so the list is sorted before it is compared.
        prawa.sort();
        if (aZmienia) {
            powiedzial(*b,
                       u"Prawa użytkownika „Jan” zostały w międzyczasie zmienione na innym stanowisku. Zmiany nie "
                       "zostały zapisane. | Zapisane prawa: Dokumenty, Raporty."_s);
            // Slowniki, ticked by B, is missing: the refused save wrote none of its changes, not
            // even the one that did not clash with A's.
            EXPECT_EQ(prawa, (QStringList{u"Dokumenty"_s, u"Raporty"_s}));
        } else {
            powiedzial(*b, u"Prawa użytkownika „Jan” zostały zapisane."_s);
            EXPECT_EQ(prawa, (QStringList{u"Raporty"_s, u"Slowniki"_s}));
        }
        // The next round seeds the same users again, and the primary key would reject them if the
        // file stayed.
        QFile::remove(login.filePath());
    }
}

// Two administrators, Admin and Jan; desks A and B each remove one of them, both asked while the
// other is still there. A removes Jan first; B's removal of Admin, the last administrator now, is
// refused in its transaction and said so: one administrator stays.
TEST_F(LoginTest, TwoDesksRemovingTheTwoAdministratorsLeaveOne)
{
    namespace desks = testing_support::desks;
    const QTemporaryDir wymiana;
    seedUsers();
    openStore().setRights(u"Jan"_s, {u"Admin"_s});
    std::vector<std::unique_ptr<QProcess>> biurka;
    for (const auto &[nazwa, kogo] : {std::pair{u"A"_s, u"Jan"_s}, {u"B"_s, u"Admin"_s}}) {
        biurka.push_back(desks::startDesk(QStringLiteral(LOGIN_DESK),
                                          {login.filePath(), kApp, kRights, wymiana.path(), nazwa, kogo, u"-"_s},
                                          wymiana.path()));
        ASSERT_TRUE(biurka.back()->waitForStarted(10000));
    }
    // Both desks now wait at the question, which each reached while two administrators were
    // stored. A check made before the question cannot stop the second removal; only the one inside
    // removeUser() can.
    ASSERT_TRUE(desks::allReady(wymiana.path(), {u"A"_s, u"B"_s}));
    // Waiting for each desk to end before releasing the next makes A's removal complete before B
    // answers.
    for (size_t i = 0; i < biurka.size(); ++i) {
        QFile go(QDir(wymiana.path()).filePath(i == 0 ? u"go-A"_s : u"go-B"_s));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        ASSERT_TRUE(biurka[i]->waitForFinished(30000));
    }
    // A's output is the closing line alone, so its removal raised no complaint.
    EXPECT_EQ(QString::fromUtf8(biurka[0]->readAllStandardOutput()).trimmed(), u"DONE"_s);
    const QStringList b = QString::fromUtf8(biurka[1]->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(b.size() == 2 && b[0].contains(u"Nie można usunąć ostatniego administratora."_s)
                && b[1] == u"DONE"_s)
        << b.join(u'\n').toStdString();
    UserStore store = openStore();
    EXPECT_EQ(store.users(), QStringList{u"Admin"_s});
    // Counts rows of rights, not users, so it also shows that Jan's Admin right went with him.
    EXPECT_EQ(store.adminCount(), 1);
}

} // namespace
