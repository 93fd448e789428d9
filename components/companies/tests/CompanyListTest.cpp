#include "components/companies/CompanyList.h"
#include "tests/support/ModalScript.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/db/DbError.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace components::companies;
using namespace testing_support;
using platform::settings::GetSetting;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace {

// Records the calls and writes a small file where the database should be; told to, it
// leaves a half-made file and throws.
class FakeStruktura : public IStrukturaBazy {
public:
    struct Call {
        QString path;
        QString name;
        qint32 mode;
    };
    void CreateDatabase(QString &path, QString &companyName, qint32 &warehouseMode) override
    {
        calls.append({path, companyName, warehouseMode});
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("baza");
        if (fail)
            throw platform::db::DbError(20003, QStringLiteral("tabela nie powstała"));
    }
    QList<Call> calls;
    bool fail = false;
};

class CompanyListTest : public ::testing::Test {
protected:
    CompanyListTest() : list(Program::Magazyn) { list.UstawKatalog(programFolder()); }

    QString programFolder() const { return suite.filePath(QStringLiteral("magazyn")); }
    QString bazy() const { return QDir(suite.path()).filePath(QStringLiteral("bazy")); }
    QStringList filesInBazy() const { return QDir(bazy()).entryList(QDir::Files); }

    // Runs NowaFirma, typing `name` into the dialog; cancels when `expectedMessage` is given
    // (after answering that message).
    QString create(ICompanyList &target, const QString &name, const QString &expectedMessage = QString(),
                   int modeIndex = 0)
    {
        ModalScript script;
        script.on(QStringLiteral("frmNowaFirma"), [&](QWidget *d) {
            type(d, "txtNazwa", name);
            if (auto *mode = d->findChild<QComboBox *>(QStringLiteral("cboTryb")))
                mode->setCurrentIndex(modeIndex);
            if (!expectedMessage.isEmpty())
                ScriptedUi::expectText(expectedMessage, vbOK);
            click(d, "cmdOK");
        });
        if (!expectedMessage.isEmpty())
            script.on(QStringLiteral("frmNowaFirma"), [](QWidget *d) {
                EXPECT_TRUE(d->isVisible()) << "the dialog keeps the input";
                click(d, "cmdAnuluj");
            });
        return target.NowaFirma({QStringLiteral("Rurirididevi")}, struktura);
    }
    // A company registered with a file of its own.
    QString seed(const QString &name)
    {
        QDir().mkpath(bazy());
        const QString path = QDir(bazy()).filePath(safeFileName(name) + QStringLiteral(".mdb"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_TRUE(CompanyStore(Program::Magazyn).add(name, path));
        return path;
    }
    // Runs the choice dialog with the row of `name` chosen and the given steps.
    QString choose(const QString &name, const std::function<void(QWidget *)> &steps)
    {
        ModalScript script;
        script.on(QStringLiteral("frmWyborFirmy"), [&](QWidget *d) {
            auto *tree = child<QTreeWidget>(d, "lstFirmy");
            const auto items = tree->findItems(name, Qt::MatchExactly, 0);
            if (!items.isEmpty())
                tree->setCurrentItem(items.first());
            steps(d);
        });
        return list.WybierzFirme();
    }
    QStringList names() const
    {
        QStringList out;
        for (const Company &c : CompanyStore(Program::Magazyn).companies())
            out << c.name;
        return out;
    }

    QTemporaryDir suite;
    CompanyList list;
    FakeStruktura struktura;
};

struct ProgramCase {
    Program program;
    const char *key;     // key of the company in "ListaFirm"
    const char *section; // the company's own section
    int modeIndex;
    qint32 mode;         // handed to CreateDatabase
};

class NewCompany : public CompanyListTest, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(NewCompany, BuildsTheDatabaseInBazyAndRegistersIt)
{
    const ProgramCase c = GetParam();
    CompanyList target(c.program);
    target.UstawKatalog(programFolder() + QStringLiteral("/"));

    const QString path = create(target, QStringLiteral("  Hurtownia Łódź "), QString(), c.modeIndex);

    const QString expected = QDir(bazy()).filePath(QStringLiteral("Hurtownia_Łódź.mdb"));
    EXPECT_EQ(path, expected);
    ASSERT_EQ(struktura.calls.size(), 1);
    EXPECT_EQ(struktura.calls[0].path, expected);
    EXPECT_EQ(struktura.calls[0].name, QStringLiteral("Hurtownia Łódź"));
    EXPECT_EQ(struktura.calls[0].mode, c.mode);
    const QString suffix = GetSetting(QStringLiteral("WelkarM"), QStringLiteral("ListaFirm"),
                                      QString::fromLatin1(c.key) + QStringLiteral("Hurtownia Łódź"));
    EXPECT_EQ(suffix, QStringLiteral("1"));
    EXPECT_EQ(GetSetting(QStringLiteral("WelkarM"), QString::fromLatin1(c.section) + suffix, QStringLiteral("Baza")),
              expected);
    EXPECT_EQ(target.FirmaStartowa(), expected) << "the first company opens at start-up";
}

INSTANTIATE_TEST_SUITE_P(Programs, NewCompany,
                         ::testing::Values(ProgramCase{Program::Magazyn, "Mg", "Smg", 1, 2},
                                           ProgramCase{Program::Przelewy, "Pl", "Spl", 0, 0},
                                           ProgramCase{Program::Kasa, "Ks", "Sks", 0, 0}));

TEST_F(CompanyListTest, NamesCannotLeadOutOfTheDatabasesFolder)
{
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
    EXPECT_EQ(filesInBazy().size(), std::size(cases));
    EXPECT_EQ(QDir(suite.path()).entryList(QDir::Files), QStringList()) << "nothing beside bazy";
}

TEST_F(CompanyListTest, FailedCreationIsReportedAndLeavesNothingBehind)
{
    struktura.fail = true;
    EXPECT_EQ(create(list, QStringLiteral("Nowa"), QStringLiteral("Nie udało się utworzyć firmy „Nowa”")), QString());
    EXPECT_TRUE(ScriptedUi::log().last().text.contains(QStringLiteral("tabela nie powstała")));
    EXPECT_EQ(struktura.calls.size(), 1);
    EXPECT_TRUE(filesInBazy().isEmpty());
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(list.FirmaStartowa(), QString());
}

TEST_F(CompanyListTest, EmptyOrTakenNamesAreRefusedBeforeAnythingIsBuilt)
{
    seed(QStringLiteral("Sklep"));
    EXPECT_EQ(create(list, QStringLiteral("   "), QStringLiteral("Podaj nazwę firmy.")), QString());
    EXPECT_EQ(create(list, QStringLiteral("SKLEP"), QStringLiteral("już jest na liście firm")), QString());
    EXPECT_TRUE(struktura.calls.isEmpty());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Sklep")});
}

TEST_F(CompanyListTest, ChoosingReturnsThePathOrNothing)
{
    seed(QStringLiteral("Alfa"));
    const QString beta = seed(QStringLiteral("Beta"));

    EXPECT_EQ(choose(QStringLiteral("Beta"), [](QWidget *d) { click(d, "cmdOtworz"); }), beta);
    EXPECT_EQ(choose(QStringLiteral("Beta"), [](QWidget *d) { click(d, "cmdAnuluj"); }), QString());
}

TEST_F(CompanyListTest, ChoosingACompanyWhoseFileIsGoneSaysSo)
{
    QFile::remove(seed(QStringLiteral("Alfa")));
    EXPECT_EQ(choose(QStringLiteral("Alfa"),
                     [](QWidget *d) {
                         ScriptedUi::expectText(QStringLiteral("Nie znaleziono pliku bazy danych firmy „Alfa”"), vbOK);
                         click(d, "cmdOtworz");
                         click(d, "cmdAnuluj");
                     }),
              QString());
}

TEST_F(CompanyListTest, EmptyListIsReported)
{
    ScriptedUi::expectText(QStringLiteral("Lista firm jest pusta"), vbOK);
    EXPECT_EQ(list.WybierzFirme(), QString());
}

TEST_F(CompanyListTest, StartupMarkAndRenameRoundTrip)
{
    const QString alfa = seed(QStringLiteral("Alfa"));
    const QString beta = seed(QStringLiteral("Beta"));
    EXPECT_EQ(list.FirmaStartowa(), QString());

    choose(QStringLiteral("Beta"), [](QWidget *d) {
        click(d, "cmdStartowa");
        EXPECT_EQ(child<QTreeWidget>(d, "lstFirmy")->currentItem()->text(1), QStringLiteral("tak"));
        ScriptedUi::expectInputText(QStringLiteral("Nowa nazwa firmy"), QStringLiteral("Gamma"));
        click(d, "cmdZmienNazwe");
        EXPECT_EQ(child<QTreeWidget>(d, "lstFirmy")->currentItem()->text(0), QStringLiteral("Gamma"));
        ScriptedUi::expectInput(QStringLiteral("alfa"));
        ScriptedUi::expectText(QStringLiteral("już jest na liście firm"), vbOK);
        click(d, "cmdZmienNazwe");
        click(d, "cmdAnuluj");
    });
    EXPECT_EQ(list.FirmaStartowa(), beta);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Gamma")}));

    list.ZmienNazweFirmy(alfa, QStringLiteral("Ącki"));
    list.ZmienNazweFirmy(QFileInfo(beta).fileName(), QStringLiteral("Beta"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ącki"), QStringLiteral("Beta")})) << "Polish order";
    EXPECT_EQ(GetSetting(QStringLiteral("WelkarM"), QStringLiteral("ListaFirm"), QStringLiteral("MgGamma")), QString());
    EXPECT_EQ(list.FirmaStartowa(), beta) << "renaming keeps the mark";

    choose(QStringLiteral("Beta"), [](QWidget *d) {
        click(d, "cmdStartowa"); // a second press takes the mark away
        click(d, "cmdAnuluj");
    });
    EXPECT_EQ(list.FirmaStartowa(), QString());
}

TEST(SafeFileName, KeepsLettersAndDigitsOnly)
{
    EXPECT_EQ(safeFileName(QStringLiteral("Firma \"Zółw\" sp. z o.o.")), QStringLiteral("Firma_Zółw_sp_z_o_o"));
    EXPECT_EQ(safeFileName(QString(80, QLatin1Char('x'))).size(), 50);
    EXPECT_EQ(safeFileName(QStringLiteral("//")), QStringLiteral("firma"));
}

} // namespace
