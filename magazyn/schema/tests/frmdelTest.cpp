// The window "Kasowanie danych": deletion of documents, goods and customers and the reset
// of the document counters, all in one transaction.
#include "magazyn/schema/frmdel.h"
#include "support/SchemaTestSupport.h"

#include "components/help/HelpViewer.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <memory>

using namespace magazyn;

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::Workspace;
using platform::ui::ScriptedUi;

namespace {

const QStringList Dokumenty = {
    u"listy_towarowe_sprzedazy"_s, u"dokumenty_sprzedazy"_s, u"listy_towarowe_zakupu"_s, u"dokumenty_zakupu"_s,
    u"lista_mm"_s,                 u"mm"_s,                  u"lista_protokol"_s,        u"protokol_zniszczenia"_s,
    u"lista_towarowa_mag_wew"_s,   u"dok_mag_wew"_s,         u"noty_korygujace"_s,
};
const QStringList Zamowienia = {u"dokumenty_ZAMOWIENIA"_s, u"LISTY_TOWAROWE_ZAMOWIENIA"_s};
const QStringList Zerowane = {u"Paragon"_s, u"Rachunek"_s,  u"Faktura"_s, u"Paragon_kor"_s, u"Rachunek_kor"_s,
                              u"Faktura_kor"_s, u"Zakup"_s, u"Zakup_kor"_s, u"WZ"_s,        u"WZ_kor"_s,
                              u"FakturaProforma"_s, u"PW"_s, u"RW"_s,       u"MM"_s};
const QStringList Zostawiane = {u"Nota_kor"_s, u"ZamowienieDlaOdbiorcy"_s, u"ZamowienieDoDostawcy"_s, u"Nota"_s};

// A click on the box itself (a check box takes clicks on its box and caption only).
void Kliknij(QCheckBox *pole)
{
    QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(6, pole->height() / 2));
}

const QStringList Pytania = {
    u"Jesteś pewien że chcesz kasować dane ?"_s,
    u"Uważaj operacja ta jest nieodwracalna !\rKontynuować ?"_s,
    u"Uważaj kasujesz dane z wszystkich magazynów!"_s,
    u"To już ostatnia możliwość wycofania się z kasowania.\rKontynuować ?"_s,
};

class FrmDelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString sciezka = magazyn_schema_test::CopyOfNewCompanyDb(katalog.path());
        baza = obszar.OpenDatabase(sciezka);

        obszar.BeginTrans();
        for (const QString &t : Dokumenty + Zamowienia)
            for (int i = 1; i <= 3; ++i) {
                platform::db::FieldValues wiersz; // a value of its own in every unique field
                for (const auto &indeks : baza->indexes(t))
                    if (indeks.unique && !indeks.primary)
                        for (const QString &pole : indeks.fields)
                            wiersz.append({pole, i});
                baza->insert(t, wiersz);
            }
        for (int i = 0; i < 4; ++i)
            baza->insert(u"TOWARY"_s, {{u"NAZWA"_s, u"Towar %1"_s.arg(i)}, {u"NR_MAGAZYNU"_s, 1}});
        if (!baza->scalar(u"SELECT ID FROM KONTRAHENCI WHERE ID = 1"_s).isValid())
            baza->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 1}, {u"NAZWA"_s, u"Sprzedaż detaliczna"_s}});
        for (int i = 0; i < 3; ++i)
            baza->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Klient %1"_s.arg(i)}});
        baza->insert(u"MAGAZYNY"_s, {{u"NAZWA"_s, u"Drugi"_s}});
        QStringList wszystkie;
        for (const QString &k : Zerowane + Zostawiane)
            wszystkie << k + u" = 7"_s;
        baza->execute(u"UPDATE MAGAZYNY SET "_s + wszystkie.join(u", "_s));
        obszar.CommitTrans();

        przed = Stan();
        frmdel::Kontekst k;
        k.obszarRoboczy = &obszar;
        k.bazaDanych = baza.get();
        k.ustawMagazyn = [this] { ++ustawienia; };
        k.odswiezWszystko = [this] { ++odswiezenia; };
        k.folderProgramu = katalog.path();
        okno.reset(frmdel::Utworz(true, k));
        ASSERT_TRUE(okno);
        okno->show();
    }

    void TearDown() override
    {
        okno.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<components::help::HelpWindow *>(w))
                delete w;
    }

    qint64 Ile(const QString &tabela) const
    {
        return baza->scalar(u"SELECT COUNT(*) FROM "_s + tabela).toLongLong();
    }

    // Rows of every table concerned and every counter of every warehouse.
    QMap<QString, qint64> Stan() const
    {
        QMap<QString, qint64> s;
        for (const QString &t : Dokumenty + Zamowienia + QStringList{u"TOWARY"_s, u"KONTRAHENCI"_s})
            if (baza->tableExists(t))
                s[t] = Ile(t);
        for (const QString &k : Zerowane + Zostawiane)
            for (qint64 m : {1, 2})
                s[u"%1@%2"_s.arg(k).arg(m)] =
                    baza->scalar(u"SELECT %1 FROM MAGAZYNY WHERE ID = ?"_s.arg(k), {m}).toLongLong();
        return s;
    }

    void Potwierdz(int ile = 4)
    {
        for (int i = 0; i < ile; ++i)
            ScriptedUi::expectText(Pytania[i], platform::ui::vbYes);
    }

    QTemporaryDir katalog;
    Workspace obszar;
    std::unique_ptr<Database> baza;
    std::unique_ptr<frmdel> okno;
    QMap<QString, qint64> przed;
    int ustawienia = 0;
    int odswiezenia = 0;
};

TEST_F(FrmDelTest, LayoutAndCaptions)
{
    EXPECT_EQ(okno->windowTitle(), u"Kasowanie danych"_s);
    EXPECT_EQ(okno->size(), QSize(280, 242));
    EXPECT_EQ(okno->findChild<QWidget *>(u"Panel"_s)->width(), 101);
    EXPECT_EQ(okno->chkdokumenty->text(), u"Dokumenty"_s);
    EXPECT_EQ(okno->chktowary->text(), u"Towary"_s);
    EXPECT_EQ(okno->chkkontrahenci->text(), u"Kontrahenci"_s);
    EXPECT_EQ(okno->chknumer->text(), u"Numeracja dokumentów"_s);
    EXPECT_EQ(okno->lblUwaga->text(), u"UWAGA! Program kasuje dokumenty zakupu i sprzedaży wraz z płatnościami, "
                                      "dokumenty magazynowe i noty korygujące. "_s);
    EXPECT_EQ(okno->cmdok->text(), u"&OK"_s);
    EXPECT_EQ(okno->cmdanuluj->text(), u"&Anuluj"_s);
    EXPECT_EQ(okno->cmdpomoc->text(), u"&Pomoc"_s);
    EXPECT_FALSE(okno->chktowary->isEnabled());
    EXPECT_FALSE(okno->chkkontrahenci->isEnabled());
    EXPECT_TRUE(okno->chkdokumenty->isEnabled());
    EXPECT_TRUE(okno->chknumer->isEnabled());
}

TEST_F(FrmDelTest, GoodsAndCustomersOnlyWithDocuments)
{
    Kliknij(okno->chktowary);
    EXPECT_FALSE(okno->chktowary->isChecked()); // disabled: the click does nothing

    Kliknij(okno->chkdokumenty);
    EXPECT_TRUE(okno->chktowary->isEnabled());
    EXPECT_TRUE(okno->chkkontrahenci->isEnabled());
    Kliknij(okno->chktowary);
    Kliknij(okno->chkkontrahenci);
    ASSERT_TRUE(okno->chktowary->isChecked());

    Kliknij(okno->chkdokumenty);
    EXPECT_FALSE(okno->chktowary->isChecked());
    EXPECT_FALSE(okno->chktowary->isEnabled());
    EXPECT_FALSE(okno->chkkontrahenci->isChecked());
    EXPECT_FALSE(okno->chkkontrahenci->isEnabled());
}

struct Kasowanie {
    const char *nazwa;
    bool dokumenty, towary, kontrahenci, numer;
};

class DeletionTest : public FrmDelTest, public ::testing::WithParamInterface<Kasowanie> {};

TEST_P(DeletionTest, DeletesWhatIsTickedAndResetsTheCounters)
{
    const Kasowanie k = GetParam();
    if (k.dokumenty)
        Kliknij(okno->chkdokumenty);
    if (k.towary)
        Kliknij(okno->chktowary);
    if (k.kontrahenci)
        Kliknij(okno->chkkontrahenci);
    if (k.numer)
        Kliknij(okno->chknumer);
    Potwierdz();
    QTest::mouseClick(okno->cmdok, Qt::LeftButton);

    ASSERT_EQ(ScriptedUi::log().size(), 4);
    for (const auto &pytanie : ScriptedUi::log()) {
        EXPECT_EQ(pytanie.title, u"Uwaga"_s);
        EXPECT_EQ(pytanie.flags, platform::ui::vbExclamation | platform::ui::vbYesNo);
    }
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(obszar.transactionLevel(), 0);
    EXPECT_EQ(platform::ui::BusyCount(), 0);

    const auto po = Stan();
    for (const QString &t : Dokumenty)
        EXPECT_EQ(po[t], k.dokumenty ? 0 : przed[t]) << t.toStdString();
    for (const QString &t : Zamowienia)
        EXPECT_EQ(po[t], przed[t]) << t.toStdString();
    EXPECT_EQ(po[u"TOWARY"_s], k.towary ? 0 : przed[u"TOWARY"_s]);
    EXPECT_EQ(po[u"KONTRAHENCI"_s], k.kontrahenci ? 1 : przed[u"KONTRAHENCI"_s]);
    EXPECT_TRUE(baza->scalar(u"SELECT ID FROM KONTRAHENCI WHERE ID = 1"_s).isValid());
    for (const QString &licznik : Zerowane + Zostawiane) {
        const bool zerowany = k.numer && Zerowane.contains(licznik);
        for (int m : {1, 2}) {
            const QString klucz = u"%1@%2"_s.arg(licznik).arg(m);
            EXPECT_EQ(po[klucz], zerowany ? 1 : przed[klucz]) << klucz.toStdString();
        }
    }
    EXPECT_EQ(ustawienia, k.numer ? 1 : 0);
    EXPECT_EQ(odswiezenia, 1);
}

INSTANTIATE_TEST_SUITE_P(Ticks, DeletionTest,
                         ::testing::Values(Kasowanie{"Everything", true, true, true, true},
                                           Kasowanie{"DocumentsOnly", true, false, false, false},
                                           Kasowanie{"DocumentsAndCustomers", true, false, true, false},
                                           Kasowanie{"DocumentsAndGoods", true, true, false, false},
                                           Kasowanie{"CountersOnly", false, false, false, true}),
                         [](const auto &p) { return std::string(p.param.nazwa); });

// Nothing ticked, or a "No" at any of the four questions: nothing changes and the window stays.
class RefusalTest : public FrmDelTest, public ::testing::WithParamInterface<int> {};

TEST_P(RefusalTest, ChangesNothingAndKeepsTheWindow)
{
    const int nie = GetParam(); // question answered No; 0: nothing ticked
    if (nie == 0) {
        ScriptedUi::expectText(u"Nie zaznaczyłeś żadnej opcji"_s, platform::ui::vbOK);
    } else {
        Kliknij(okno->chkdokumenty);
        Kliknij(okno->chknumer);
        Potwierdz(nie - 1);
        ScriptedUi::expectText(Pytania[nie - 1], platform::ui::vbNo);
    }
    QTest::mouseClick(okno->cmdok, Qt::LeftButton);

    if (nie == 0) {
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_EQ(ScriptedUi::log().first().title, u"Brak danych"_s);
        EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbInformation);
    } else {
        EXPECT_EQ(ScriptedUi::log().size(), nie);
    }
    EXPECT_TRUE(okno->isVisible());
    EXPECT_EQ(Stan(), przed);
    EXPECT_EQ(ustawienia, 0);
    EXPECT_EQ(odswiezenia, 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, RefusalTest, ::testing::Values(0, 1, 2, 3, 4));

TEST_F(FrmDelTest, FailureMidwayDeletesNothingAndKeepsTheWindow)
{
    // the last document table is gone: its statement fails after ten others succeeded
    baza->dropTable(u"noty_korygujace"_s);
    przed = Stan();
    Kliknij(okno->chkdokumenty);
    Kliknij(okno->chktowary);
    Kliknij(okno->chknumer);
    Potwierdz();
    ScriptedUi::expectText(u"Żadne dane nie zostały skasowane"_s, platform::ui::vbOK);
    QTest::mouseClick(okno->cmdok, Qt::LeftButton);

    ASSERT_EQ(ScriptedUi::log().size(), 5);
    const auto &blad = ScriptedUi::log().last();
    EXPECT_EQ(blad.flags, platform::ui::vbCritical);
    EXPECT_TRUE(blad.text.contains(u"noty_korygujace"_s, Qt::CaseInsensitive)) << blad.text.toStdString();
    EXPECT_EQ(Stan(), przed);
    EXPECT_TRUE(okno->isVisible());
    EXPECT_TRUE(okno->chkdokumenty->isChecked());
    EXPECT_EQ(obszar.transactionLevel(), 0);
    EXPECT_TRUE(obszar.errors().isEmpty());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
    EXPECT_EQ(ustawienia, 0);
    EXPECT_EQ(odswiezenia, 0);
}

TEST_F(FrmDelTest, EscapeCancels)
{
    Kliknij(okno->chkdokumenty);
    QTest::keyClick(okno.get(), Qt::Key_Escape);
    EXPECT_FALSE(okno->isVisible());
    EXPECT_EQ(Stan(), przed);
}

TEST_F(FrmDelTest, AsAChildOfTheMainWindowAnulujClosesItsSubWindow)
{
    QMdiArea glowne;
    QPointer<QMdiSubWindow> podokno = glowne.addSubWindow(okno.release());
    podokno->setAttribute(Qt::WA_DeleteOnClose);
    glowne.show();
    podokno->show();
    auto *cmdanuluj = podokno->findChild<QPushButton *>(u"cmdanuluj"_s);
    ASSERT_NE(cmdanuluj, nullptr);

    QTest::mouseClick(cmdanuluj, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(podokno.isNull());
    EXPECT_TRUE(glowne.subWindowList().isEmpty());
}

TEST_F(FrmDelTest, HelpShowsTheProgramsHelpFileOwnedByTheWindow)
{
    QFile plik(QDir(katalog.path()).filePath(u"magazyn.htm"_s));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("<html><head><title>Pomoc programu</title></head><body>Kasowanie</body></html>");
    plik.close();

    QTest::mouseClick(okno->cmdpomoc, Qt::LeftButton);

    components::help::HelpWindow *pomoc = okno->findChild<components::help::HelpWindow *>();
    ASSERT_NE(pomoc, nullptr);
    EXPECT_TRUE(pomoc->isVisible());
    EXPECT_EQ(pomoc->browser()->source().toLocalFile(), QFileInfo(plik).absoluteFilePath());
}

} // namespace
