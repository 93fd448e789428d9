/*
 * Drives the company list through its real dialogs, with scripted clicks and answers, and checks
 * what ends up in the settings and in the "bazy" folder. The fixture gives each test a temporary
 * suite folder, a magazyn list and a fake builder that records its calls and writes a small file.
 * create() goes through the new-company dialog, seed() writes straight to the store, and choose()
 * runs the choice dialog. The expected names hold only if a test starts with an empty company
 * list. Further tests cover creation locks, parallel adding and file names.
 */
#include "components/companies/CompanyDialogs.h"
#include "components/companies/CompanyList.h"
#include "platform/db/Database.h"
#include "tests/support/ModalScript.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/db/DbError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/AltLetters.h"
#include "tests/support/QtPrint.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

using namespace Qt::StringLiterals;
using namespace components::companies;
using namespace testing_support;
using platform::settings::GetSetting;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// Records the calls and, like the real builder, makes the database file exclusively,
// refusing a file already there; told to, it leaves a half-made file and throws.
class FakeStruktura : public IStrukturaBazy {
public:
    // Copies of the arguments: CreateDatabase takes them by reference, and the tests look at them
    // after the call has ended.
    struct Call {
        QString path;
        QString name;
        qint32 mode;
    };
    void CreateDatabase(QString &path, QString &companyName, qint32 &warehouseMode) override
    {
        // Recorded before anything can throw, so a failed creation is counted too.
        calls.append({path, companyName, warehouseMode});
        // The hook runs before the file exists, which lets a test act in the middle of a creation.
        if (beforeBuild)
            beforeBuild(path);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw std::runtime_error("Plik bazy danych już istnieje");
        f.write(content);
        if (fail)
            throw platform::db::DbError(20003, u"tabela nie powstała"_s);
    }
    QList<Call> calls;
    bool fail = false;
    QByteArray content = "baza";
    std::function<void(const QString &)> beforeBuild;
};

class CompanyListTest : public ::testing::Test {
protected:
    // The folder is set in the constructor's body because suite must exist by then; all members
    // are built before the body runs.
    CompanyListTest() : list(Program::Magazyn) { list.UstawKatalog(programFolder()); }

    QString programFolder() const { return suite.filePath(u"magazyn"_s); }
    // A sibling of the program folder, not a child: programs in "magazyn" and "kasa" under one
    // suite share these databases.
    QString bazy() const { return QDir(suite.path()).filePath(u"bazy"_s); }
    QStringList filesInBazy() const { return QDir(bazy()).entryList(QDir::Files); }

    // Runs NowaFirma, typing `name` into the dialog; cancels when `expectedMessage` is given
    // (after answering that message).
    QString create(ICompanyList &target, const QString &name, const QString &expectedMessage = QString(),
                   int modeIndex = 0)
    {
        // The steps are set up before NowaFirma is called, as they have to run while its dialog is
        // open.
        ModalScript script;
        script.on(u"frmNowaFirma"_s, [&](QWidget *d) {
            type(d, "txtNazwa", name);
            // findChild gives null in a dialog without this box; modeIndex then has no effect.
            if (auto *mode = d->findChild<QComboBox *>(u"cboTryb"_s))
                mode->setCurrentIndex(modeIndex);
            // The message comes up during the click on cmdOK, so its answer must be waiting before
            // that click.
            if (!expectedMessage.isEmpty())
                ScriptedUi::expectText(expectedMessage, vbOK);
            click(d, "cmdOK");
        });
        // After a refusal the same dialog is met a second time, still open; cancelling it there
        // makes NowaFirma return an empty path.
        if (!expectedMessage.isEmpty())
            script.on(u"frmNowaFirma"_s, [](QWidget *d) {
                EXPECT_TRUE(d->isVisible()) << "the dialog keeps the input";
                click(d, "cmdAnuluj");
            });
        // Every create() in a test shares this builder, so struktura.calls adds up over them.
        return target.NowaFirma({u"Rurirididevi"_s}, struktura);
    }
    // A company registered with a file of its own.
    QString seed(const QString &name)
    {
        QDir().mkpath(bazy());
        const QString path = QDir(bazy()).filePath(safeFileName(name) + u".mdb"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Going straight to the store skips the dialog and the builder: struktura.calls stays as
        // it was and no start-up company is marked.
        EXPECT_TRUE(CompanyStore(Program::Magazyn).add(name, path));
        return path;
    }
    // Runs the choice dialog with the row of `name` chosen and the given steps.
    QString choose(const QString &name, const std::function<void(QWidget *)> &steps)
    {
        ModalScript script;
        script.on(u"frmWyborFirmy"_s, [&](QWidget *d) {
            auto *tree = child<QTreeWidget>(d, "lstFirmy");
            const auto items = tree->findItems(name, Qt::MatchExactly, 0);
            // Without a matching row the dialog's own selection is left alone and the steps still
            // run.
            if (!items.isEmpty())
                tree->setCurrentItem(items.first());
            steps(d);
        });
        return list.WybierzFirme();
    }
    QStringList names() const
    {
        QStringList out;
        // A new store reads the saved settings, so the tests see what was kept and not what a
        // dialog shows.
        for (const Company &c : CompanyStore(Program::Magazyn).companies())
            out << c.name;
        return out;
    }

    QTemporaryDir suite;
    CompanyList list;
    FakeStruktura struktura;
};

// One program with the key prefix, section prefix and builder mode that creating a company must
// lead to.
struct ProgramCase {
    Program program;
    const char *key;     // key of the company in "ListaFirm"
    const char *section; // the company's own section
    // The index chosen in the dialog is not the mode itself: for magazyn, index 1 must reach the
    // builder as 2.
    int modeIndex;
    qint32 mode;         // handed to CreateDatabase
};

// The inherited list belongs to magazyn, so the test makes a CompanyList of its own for the
// program in the parameter.
class NewCompany : public CompanyListTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(NewCompany, BuildsTheDatabaseInBazyAndRegistersIt)
{
    const ProgramCase c = GetParam();
    CompanyList target(c.program);
    // The closing slash must make no difference: the databases still belong in the "bazy" folder
    // beside the program folder.
    target.UstawKatalog(programFolder() + u"/"_s);

    // The outer spaces must go from the name, while the inner one stays in the name and becomes an
    // underscore in the file name.
    const QString path = create(target, u"  Hurtownia Łódź "_s, QString(), c.modeIndex);

    const QString expected = QDir(bazy()).filePath(u"Hurtownia_Łódź.mdb"_s);
    EXPECT_EQ(path, expected);
    ASSERT_EQ(struktura.calls.size(), 1);
    EXPECT_EQ(struktura.calls[0].path, expected);
    EXPECT_EQ(struktura.calls[0].name, u"Hurtownia Łódź"_s);
    EXPECT_EQ(struktura.calls[0].mode, c.mode);
    const QString suffix = GetSetting(u"WelkarM"_s, u"ListaFirm"_s,
                                      QString::fromLatin1(c.key) + u"Hurtownia Łódź"_s);
    // With no company listed and no section left behind, add() starts at 1 and keeps it.
    EXPECT_EQ(suffix, u"1"_s);
    EXPECT_EQ(GetSetting(u"WelkarM"_s, QString::fromLatin1(c.section) + suffix, u"Baza"_s),
              expected);
    EXPECT_EQ(target.FirmaStartowa(), expected) << "the first company opens at start-up";
    const CompanyStore store(c.program);
    EXPECT_EQ(store.sectionOf(expected), QString::fromLatin1(c.section) + suffix);
    EXPECT_EQ(store.sectionOf(QDir(bazy()).filePath(u"inna.mdb"_s)), QString::fromLatin1(c.section))
        << "a database the list does not hold";
}

INSTANTIATE_TEST_SUITE_P(Programs, NewCompany,
                         ::testing::Values(ProgramCase{Program::Magazyn, "Mg", "Smg", 1, 2},
                                           ProgramCase{Program::Przelewy, "Pl", "Spl", 0, 0},
                                           ProgramCase{Program::Kasa, "Ks", "Sks", 0, 0}));

TEST_F(CompanyListTest, NamesCannotLeadOutOfTheDatabasesFolder)
{
    // Separators and leading dots must not survive into the file name, and a name with nothing
    // usable left becomes "firma". CON is a reserved device name on Windows, hence the added
    // underscore. The order of rows matters: ".." takes firma.mdb, so "..." has to move on to
    // firma_2.mdb.
    const struct {
        const char *name;
        const char *file;
    } cases[] = {
        {"../../etc/passwd", "etc_passwd.mdb"},
        {"..", "firma.mdb"},
        {"a/b\\c", "a_b_c.mdb"},
        {"C:\\Windows\\system", "C_Windows_system.mdb"},
        {".ukryta", "ukryta.mdb"},
        {"CON", "CON_.mdb"},
        {"...", "firma_2.mdb"},
    };
    for (const auto &c : cases) {
        const QString path = create(list, QString::fromUtf8(c.name));
        EXPECT_EQ(QFileInfo(path).absolutePath(), bazy()) << c.name;
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.file)) << c.name;
        EXPECT_TRUE(QFileInfo::exists(path)) << c.name;
    }
    // One file for each row: a lower count would mean that two names had ended in the same file.
    EXPECT_EQ(filesInBazy().size(), std::size(cases));
    EXPECT_EQ(QDir(suite.path()).entryList(QDir::Files), QStringList()) << "nothing beside bazy";
}

TEST_F(CompanyListTest, FailedCreationIsReportedAndLeavesNothingBehind)
{
    struktura.fail = true;
    EXPECT_EQ(create(list, u"Nowa"_s, u"Nie udało się utworzyć firmy „Nowa”"_s), QString());
    // The builder's own error text must reach the user together with the general message.
    EXPECT_TRUE(ScriptedUi::log().last().text.contains(u"tabela nie powstała"_s));
    EXPECT_EQ(struktura.calls.size(), 1);
    // The fake had already written its file when it threw, so an empty folder shows that the
    // creation cleared it away.
    EXPECT_TRUE(filesInBazy().isEmpty());
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(list.FirmaStartowa(), QString());
}

TEST_F(CompanyListTest, EmptyOrTakenNamesAreRefusedBeforeAnythingIsBuilt)
{
    seed(u"Sklep"_s);
    EXPECT_EQ(create(list, u"   "_s, u"Podaj nazwę firmy."_s), QString());
    // "Sklep" is already listed and names are compared without regard to case, so "SKLEP" counts
    // as taken.
    EXPECT_EQ(create(list, u"SKLEP"_s, u"już jest na liście firm"_s), QString());
    // seed() does not use the builder, so any call here would come from one of the two refused
    // names.
    EXPECT_TRUE(struktura.calls.isEmpty());
    EXPECT_EQ(names(), QStringList{u"Sklep"_s});
}

TEST_F(CompanyListTest, ChoosingReturnsThePathOrNothing)
{
    seed(u"Alfa"_s);
    const QString beta = seed(u"Beta"_s);

    EXPECT_EQ(choose(u"Beta"_s, [](QWidget *d) { click(d, "cmdOtworz"); }), beta);
    EXPECT_EQ(choose(u"Beta"_s, [](QWidget *d) { click(d, "cmdAnuluj"); }), QString());
}

// The buttons of "Wybór firmy" and "Nowa firma" each have a letter of their own.
TEST_F(CompanyListTest, TheDialogsButtonsHaveLettersOfTheirOwn)
{
    seed(u"Alfa"_s);
    QStringList faults;
    EXPECT_EQ(choose(u"Alfa"_s,
                     [&](QWidget *d) {
                         // Gathered while the dialog is open and compared after it has closed,
                         // since the widgets belong to the dialog.
                         faults = ownLetterFaults(d, nullptr,
                                                  {u"Otwórz"_s, u"Zmień nazwę..."_s, u"Firma startowa"_s, u"Anuluj"_s});
                         click(d, "cmdAnuluj");
                     }),
              QString());
    EXPECT_EQ(faults, QStringList());
    NewCompanyDialog nowa({u"Pusta"_s}, true);
    EXPECT_EQ(ownLetterFaults(&nowa, nullptr, {u"Utwórz"_s, u"Anuluj"_s}), QStringList());
}

TEST_F(CompanyListTest, ChoosingACompanyWhoseFileIsGoneSaysSo)
{
    // Only the file goes; the company stays registered and is still offered as a row.
    QFile::remove(seed(u"Alfa"_s));
    EXPECT_EQ(choose(u"Alfa"_s,
                     [](QWidget *d) {
                         ScriptedUi::expectText(u"Nie znaleziono pliku bazy danych firmy „Alfa”"_s, vbOK);
                         click(d, "cmdOtworz");
                         // The message does not close the dialog, so the script has to cancel it
                         // before WybierzFirme can return.
                         click(d, "cmdAnuluj");
                     }),
              QString());
}

TEST_F(CompanyListTest, EmptyListIsReported)
{
    // No steps are set up for the choice dialog, because an empty list should lead to the message
    // alone.
    ScriptedUi::expectText(u"Lista firm jest pusta"_s, vbOK);
    EXPECT_EQ(list.WybierzFirme(), QString());
}

// A second desk shares the suite folder with settings of its own: "Otwórz firmę" offers the
// company files of this program that another desk made in bazy/, and only those.
TEST_F(CompanyListTest, ASecondDeskIsOfferedTheCompanyFilesOfTheSuiteFolder)
{
    QDir().mkpath(bazy());
    // The single table in each file shows which program it belongs to; a null table name marks a
    // file that is plain text and no database at all.
    const struct {
        const char *plik, *tabela;
        bool oferowana;
    } pliki[] = {{"Hurtownia_Łąka.mdb", "TOWARY", true},
                 {"Kasa_Sklep.mdb", "KPKW", false},
                 {"Przelewy.mdb", "PRZELEWY", false},
                 {"Zepsuta.mdb", nullptr, false}};
    for (const auto &p : pliki) {
        const QString path = QDir(bazy()).filePath(QString::fromUtf8(p.plik));
        if (!p.tabela) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("to nie jest baza");
            continue;
        }
        auto db = platform::db::Database::open(path, platform::db::OpenMode::CreateIfMissing);
        db->execute(u"CREATE TABLE %1 (ID INTEGER)"_s.arg(QString::fromLatin1(p.tabela)));
    }
    const QString hurtownia = QDir(bazy()).filePath(u"Hurtownia_Łąka.mdb"_s);
    // The file holds just an empty table and no company name, so the name of the row has to come
    // from the file name, with the underscore read as a space.
    EXPECT_EQ(choose(u"Hurtownia Łąka"_s, [](QWidget *d) { click(d, "cmdOtworz"); }), hurtownia);
    // Opening an offered file registers it in this desk's settings; the other three files must
    // leave no entry.
    EXPECT_EQ(names(), QStringList{u"Hurtownia Łąka"_s});
}

// Each program's "Otwórz firmę" offers its own company files of the suite folder, and no other
// program's: a magazyn file, which carries a table named PRZELEWY too, is not offered by przelewy.
TEST_F(CompanyListTest, EachProgramIsOfferedOnlyItsOwnCompanyFilesOfTheFolder)
{
    QDir().mkpath(bazy());
    // The tables overlap on purpose: PRZELEWY is in two files, KONTRAHENCI and FIRMA in all three.
    // None of these alone can tell whose file it is.
    const struct {
        const char *plik;
        QStringList tabele;
    } pliki[] = {{"Hurtownia.mdb", {u"TOWARY"_s, u"PRZELEWY"_s, u"KONTRAHENCI"_s, u"FIRMA"_s}},
                 {"Bank.mdb", {u"PRZELEWY"_s, u"CYKLICZNE"_s, u"KONTRAHENCI"_s, u"FIRMA"_s}},
                 {"Kasa.mdb", {u"KPKW"_s, u"KASY"_s, u"KONTRAHENCI"_s, u"FIRMA"_s}}};
    for (const auto &p : pliki) {
        auto db = platform::db::Database::open(QDir(bazy()).filePath(QString::fromUtf8(p.plik)),
                                               platform::db::OpenMode::CreateIfMissing);
        for (const QString &t : p.tabele)
            db->execute(u"CREATE TABLE %1 (ID INTEGER)"_s.arg(t));
    }
    const struct {
        Program program;
        const char *folder, *oferowana;
    } programy[] = {{Program::Magazyn, "magazyn", "Hurtownia"},
                    {Program::Przelewy, "przelewy", "Bank"},
                    {Program::Kasa, "kasa", "Kasa"}};
    for (const auto &p : programy) {
        SCOPED_TRACE(p.folder);
        CompanyList lista(p.program);
        // The three program folders lie side by side in the suite folder, so each list looks at
        // the same "bazy".
        lista.UstawKatalog(suite.filePath(QString::fromLatin1(p.folder)));
        QStringList pokazane;
        ModalScript script;
        script.on(u"frmWyborFirmy"_s, [&](QWidget *d) {
            auto *tree = child<QTreeWidget>(d, "lstFirmy");
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                pokazane << tree->topLevelItem(i)->text(0);
            click(d, "cmdAnuluj");
        });
        EXPECT_EQ(lista.WybierzFirme(), QString());
        // Comparing the whole list checks both sides at once: the program's own file is there and
        // the other two are not.
        EXPECT_EQ(pokazane, QStringList{QString::fromLatin1(p.oferowana)});
    }
}

TEST_F(CompanyListTest, StartupMarkAndRenameRoundTrip)
{
    const QString alfa = seed(u"Alfa"_s);
    const QString beta = seed(u"Beta"_s);
    // Seeding sets no mark, unlike the first company made through NowaFirma.
    EXPECT_EQ(list.FirmaStartowa(), QString());

    choose(u"Beta"_s, [](QWidget *d) {
        click(d, "cmdStartowa");
        EXPECT_EQ(child<QTreeWidget>(d, "lstFirmy")->currentItem()->text(1), u"tak"_s);
        // The input box must offer a text that fits the first argument and gets "Gamma" as the
        // answer; both are queued before the click that opens it.
        ScriptedUi::expectInputText(u"Nowa nazwa firmy"_s, u"Gamma"_s);
        click(d, "cmdZmienNazwe");
        EXPECT_EQ(child<QTreeWidget>(d, "lstFirmy")->currentItem()->text(0), u"Gamma"_s);
        // "alfa" differs from the listed "Alfa" in case alone, so the rename is refused and the
        // row stays "Gamma".
        ScriptedUi::expectInput(u"alfa"_s);
        ScriptedUi::expectText(u"już jest na liście firm"_s, vbOK);
        click(d, "cmdZmienNazwe");
        // Cancelling gives no path but takes nothing back: the mark and the new name were saved at
        // their clicks, as the checks below show.
        click(d, "cmdAnuluj");
    });
    EXPECT_EQ(list.FirmaStartowa(), beta);
    EXPECT_EQ(names(), (QStringList{u"Alfa"_s, u"Gamma"_s}));

    EXPECT_TRUE(list.ZmienNazweFirmy(alfa, u"Ącki"_s));
    // The company can also be given by its bare file name, here "Beta.mdb", which the earlier
    // rename to "Gamma" did not touch.
    EXPECT_TRUE(list.ZmienNazweFirmy(QFileInfo(beta).fileName(), u"Beta"_s));
    EXPECT_EQ(names(), (QStringList{u"Ącki"_s, u"Beta"_s})) << "Polish order";
    ScriptedUi::expectText(u"już jest na liście firm"_s, vbOK);
    EXPECT_FALSE(list.ZmienNazweFirmy(alfa, u"beta"_s)) << "a name in use is refused and said so";
    EXPECT_EQ(names(), (QStringList{u"Ącki"_s, u"Beta"_s}));
    // The old key must be gone, or one company would be listed under two names.
    EXPECT_EQ(GetSetting(u"WelkarM"_s, u"ListaFirm"_s, u"MgGamma"_s), QString());
    // The mark holds the company's suffix, and a rename changes the list key alone, so the mark
    // still leads to the same section.
    EXPECT_EQ(list.FirmaStartowa(), beta) << "renaming keeps the mark";

    choose(u"Beta"_s, [](QWidget *d) {
        click(d, "cmdStartowa"); // a second press takes the mark away
        click(d, "cmdAnuluj");
    });
    EXPECT_EQ(list.FirmaStartowa(), QString());
}

TEST_F(CompanyListTest, RenameThatChangesOnlyLetterCaseIsKept)
{
    const QString path = seed(u"hurtownia łódź"_s);
    choose(u"hurtownia łódź"_s, [](QWidget *d) {
        // The old and new names are equal without regard to case, so a plain check for a taken
        // name would find the company itself and refuse.
        ScriptedUi::expectInputText(u"Nowa nazwa firmy"_s, u"Hurtownia Łódź"_s);
        click(d, "cmdZmienNazwe");
        EXPECT_EQ(child<QTreeWidget>(d, "lstFirmy")->currentItem()->text(0), u"Hurtownia Łódź"_s);
        click(d, "cmdAnuluj");
    });
    EXPECT_EQ(names(), QStringList{u"Hurtownia Łódź"_s});

    // The same kind of change once more, this time by path and without the dialog.
    list.ZmienNazweFirmy(path, u"HURTOWNIA ŁÓDŹ"_s);
    EXPECT_EQ(names(), QStringList{u"HURTOWNIA ŁÓDŹ"_s});
    // Looked up by the first spelling: byName ignores case, and the path must have come through
    // both renames unchanged.
    EXPECT_EQ(CompanyStore(Program::Magazyn).byName(u"hurtownia łódź"_s)->path, path);
}

TEST_F(CompanyListTest, CompanyBeingCreatedByAnotherProgramIsNeitherTakenNorDeleted)
{
    // While this program builds "Sklep", a second one tries to create the same company.
    CompanyList other(Program::Magazyn);
    other.UstawKatalog(programFolder());
    // The second attempt runs inside the first one, on the same thread. Waiting would be
    // pointless, as the lock cannot be freed until the hook returns.
    other.setLockWait(0);
    FakeStruktura otherStruktura;
    // Different content shows at the end which of the two programs wrote the file.
    otherStruktura.content = "baza drugiego programu";
    // Called from within the first program's CreateDatabase, when the creation has begun but
    // neither the file nor the list entry exists.
    struktura.beforeBuild = [&](const QString &) {
        ModalScript script;
        script.on(u"frmNowaFirma"_s, [&](QWidget *d) {
            type(d, "txtNazwa", u"Sklep"_s);
            ScriptedUi::expectText(u"Inny program tworzy teraz nową firmę."_s, vbOK);
            click(d, "cmdOK");
            click(d, "cmdAnuluj");
        });
        EXPECT_EQ(other.NowaFirma({}, otherStruktura), QString());
    };

    const QString path = create(list, u"Sklep"_s);

    EXPECT_TRUE(otherStruktura.calls.isEmpty()) << "the second program waits its turn";
    EXPECT_EQ(QFileInfo(path).fileName(), u"Sklep.mdb"_s);
    // A single file shows that the refused program neither added one under another name nor
    // removed the first program's.
    EXPECT_EQ(filesInBazy(), QStringList{u"Sklep.mdb"_s});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("baza"));
    EXPECT_EQ(names(), QStringList{u"Sklep"_s});
}

TEST_F(CompanyListTest, NewCompanyWaitsUntilAnotherProgramHasFinished)
{
    QDir().mkpath(bazy());
    QLockFile held(list.creationLockPath());
    // Taken before create() starts, so the creation is bound to find the lock held.
    ASSERT_TRUE(held.tryLock(0));
    std::atomic<bool> released = false;
    std::thread otherProgram([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Set before the unlock: the other way round, the builder could start on the freed lock
        // and still read false.
        released = true;
        held.unlock();
    });
    struktura.beforeBuild = [&](const QString &) { EXPECT_TRUE(released) << "built while the lock was held"; };

    const QString path = create(list, u"Sklep"_s);
    // The thread uses held and released by reference and must end before they go; destroying a
    // thread that was not joined would also end the test program.
    otherProgram.join();
    EXPECT_EQ(struktura.calls.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST(CompanyStoreTest, ProgramsAddingCompaniesAtOnceGetNumbersOfTheirOwn)
{
    constexpr int perProgram = 12;
    auto addMany = [](const QString &program) {
        // Each thread has a store of its own, so the settings lock taken in add() is all that
        // keeps the numbers apart.
        CompanyStore store(Program::Magazyn);
        for (int i = 0; i < perProgram; ++i) {
            const QString name = u"%1 %2"_s.arg(program).arg(i);
            // The result is not looked at here; a failed add shows up below as a count under 24.
            store.add(name, u"/bazy/%1.mdb"_s.arg(name));
        }
    };
    std::thread first(addMany, u"Alfa"_s);
    std::thread second(addMany, u"Beta"_s);
    first.join();
    second.join();

    const QList<Company> all = CompanyStore(Program::Magazyn).companies();
    EXPECT_EQ(all.size(), 2 * perProgram);
    QSet<QString> suffixes;
    for (const Company &c : all) {
        suffixes.insert(c.suffix);
        // The path is made from the name, so two companies writing to one section would leave one
        // of them with the other's path.
        EXPECT_EQ(c.path, u"/bazy/%1.mdb"_s.arg(c.name)) << "section of another company";
    }
    // The set drops duplicates, so equal sizes mean that no suffix was given twice.
    EXPECT_EQ(suffixes.size(), all.size());
}

TEST(SafeFileName, KeepsLettersAndDigitsOnly)
{
    // A run of other characters, such as the space and quote before "Zółw", becomes one
    // underscore, and the final dot leaves none.
    EXPECT_EQ(safeFileName(u"Firma \"Zółw\" sp. z o.o."_s), u"Firma_Zółw_sp_z_o_o"_s);
    // Long names are cut to 50 characters.
    EXPECT_EQ(safeFileName(QString(80, u'x')).size(), 50);
    EXPECT_EQ(safeFileName(u"//"_s), u"firma"_s);
}

} // namespace
