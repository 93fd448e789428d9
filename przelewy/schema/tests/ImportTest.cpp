// The import of a whole company database: the window's checks and question, the copy of the
// ticked tables, and what each kind of failure leaves.
#include "common/company/ImportFirmy.h"
#include "platform/db/Database.h"
#include "platform/text/Currency.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/frmImportFirm.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include "tests/support/QtPrint.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::db::Database;
using platform::ui::ScriptedUi;

namespace {

QVariant kwota(const char *text)
{
    return QVariant::fromValue(Currency::fromDecimalText(QString::fromLatin1(text)));
}

class ImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        QDir().mkpath(dir.filePath(u"bazy"_s));
        g().KatalogBaz = dir.filePath(u"bazy"_s) + u'/';
        celSciezka = dir.filePath(u"bazy/cel.mdb"_s);
        przelewy_test::NowaFirma(celSciezka, {u"Nowa firma"_s});
        cel = Database::open(celSciezka);
        cel->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("99")});
        g().BazaDanych = cel.get();
    }
    void TearDown() override { resetGlobals(); }

    // A source company with its company row, two transfers, a recurring payment and a counterparty.
    QString zrodlo(const QString &plik)
    {
        const QString path = dir.filePath(plik);
        QDir().mkpath(QFileInfo(path).path());
        przelewy_test::NowaFirma(path, {u"Stara „Żuraw” O'Neill"_s});
        auto db = Database::open(path);
        db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank Jaworowy', STAN_KONTA1 = ?"_s, {kwota("1234.56")});
        for (int id : {1, 2})
            db->insert(u"PRZELEWY"_s,
                       {{u"ID"_s, id},
                        {u"RODZAJ"_s, 1},
                        {u"KLIENT_NAZWA"_s, u"Płatnik %1"_s.arg(id)},
                        {u"Klient_NIP"_s, u"111-222-33-4%1"_s.arg(id)},
                        {u"WARTOSC"_s, kwota("10.5")}});
        db->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Czynsz"_s}, {u"DZIEN_PLATNOSCI"_s, 10}});
        db->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 7}, {u"NAZWA"_s, u"Kontrahent"_s}, {u"NIP"_s, u"123"_s}});
        return path;
    }
    // Types the path, presses OK and answers the question; `messages` are the texts expected
    // after it, each answered OK.
    void importuj(const QString &path, const QStringList &messages, int answer = platform::ui::vbYes)
    {
        window.txtPlik->setText(path);
        ScriptedUi::expectText(u"Chcesz kontynuować?"_s, answer);
        for (const QString &m : messages)
            ScriptedUi::expectText(m, platform::ui::vbOK);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    }
    QString value(const QString &sql) { return cel->scalar(sql).toString(); }
    int count(const char *table)
    {
        return cel->scalar(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)).toInt();
    }

    QTemporaryDir dir;
    QString celSciezka;
    std::unique_ptr<Database> cel;
    int reloaded = 0;
    przelewy::frmImportFirm window{[this] { ++reloaded; }};
};

TEST_F(ImportTest, TheWindowAsItOpens)
{
    window.show();
    EXPECT_EQ(window.windowTitle(), u"Import danych z poprzedniej wersji"_s);
    EXPECT_EQ(window.cmdOK->text(), u"&OK"_s);
    EXPECT_EQ(window.Command1->text(), u"&Anuluj"_s);
    QStringList boxes;
    for (QCheckBox *c : window.chkImport) {
        EXPECT_EQ(c->isChecked(), c != window.chkImport[0]) << "the company's own data stay unless asked";
        boxes << c->text();
    }
    EXPECT_EQ(boxes,
              (QStringList{u"Dane firmy"_s, u"Dadudude i przekazy"_s, u"Dokumenty cykliczne"_s,
                           u"Słowniki kontrahentów"_s}));
    EXPECT_TRUE(window.txtPlik->text().isEmpty());
}

TEST_F(ImportTest, AnEmptyCompanyReceivesEverythingAndTheCompanyRowIsReplaced)
{
    const QString src = zrodlo(u"źródło O'Brien/stara firma ż.mdb"_s);
    window.show();
    window.chkImport[0]->setChecked(true);
    importuj(u"  "_s + src + u" "_s, {u"Import zakończono pomyślnie"_s});
    EXPECT_EQ(count("FIRMA"), 1);
    EXPECT_EQ(value(u"SELECT NAZWA FROM FIRMA"_s), u"Stara „Żuraw” O'Neill"_s);
    EXPECT_EQ(cel->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(),
              Currency::fromDecimalText(u"1234.56"_s));
    EXPECT_EQ(count("PRZELEWY"), 2);
    EXPECT_EQ(value(u"SELECT Klient_NIP FROM PRZELEWY WHERE ID = 2"_s), u"111-222-33-42"_s);
    EXPECT_EQ(count("CYKLICZNE"), 1);
    EXPECT_EQ(value(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = 7"_s), u"Kontrahent"_s);
    EXPECT_EQ(reloaded, 1);
    EXPECT_FALSE(window.isVisible()) << "the window closes";
    EXPECT_TRUE(QFile::exists(src));
}

// A transfer comes under a number above every number this company gave, and the user is told
// which came under another (this company holds 2 and 3: the source's 1, free here, is no number to
// take either); a recurring payment of a name this company has is left out and named.
TEST_F(ImportTest, TransfersComeAboveEveryNumberThisCompanyGaveAndPaymentsLeftOutAreNamed)
{
    const QString src = zrodlo(u"z.mdb"_s);
    {
        auto db = Database::open(src);
        db->insert(u"PRZELEWY"_s, {{u"ID"_s, 3}, {u"RODZAJ"_s, 1}, {u"KLIENT_NAZWA"_s, u"Płatnik 3"_s},
                                   {u"WARTOSC"_s, kwota("494.51")}});
        db->insert(
            u"PRZELEWY"_s,
            {{u"ID"_s, 9}, {u"RODZAJ"_s, 1}, {u"KLIENT_NAZWA"_s, u"Płatnik 9"_s}, {u"WARTOSC"_s, kwota("9.99")}});
    }
    cel->insert(u"PRZELEWY"_s, {{u"ID"_s, 2}, {u"KLIENT_NAZWA"_s, u"Własny"_s}});
    cel->insert(u"PRZELEWY"_s, {{u"ID"_s, 3}, {u"KLIENT_NAZWA"_s, u"Własny 3"_s}});
    cel->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"CZYNSZ"_s}});
    window.show();
    ScriptedUi::expectText(u"Próbujesz importować do bazy która zawiera jakieś dane."_s, platform::ui::vbOK);
    importuj(src,
             {u"Import zakończono.\r\nPrzelewy, których numery ta firma już nadała (także usuniętym i wysłanym do "
              "banku), zapisano pod nowymi numerami: nr 1 jako nr 4, nr 2 jako nr 5, nr 3 jako nr 6.\r\nNie "
              "zaimportowano:\r\nZapłaty terminowe o nazwach, które ma już ta firma: Czynsz."_s});
    EXPECT_EQ(value(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = 2"_s), u"Własny"_s);
    EXPECT_FALSE(cel->scalar(u"SELECT 1 FROM PRZELEWY WHERE ID = 1"_s).isValid());
    EXPECT_EQ(value(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = 4"_s), u"Płatnik 1"_s);
    EXPECT_EQ(value(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = 5"_s), u"Płatnik 2"_s);
    EXPECT_EQ(value(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = 6"_s), u"Płatnik 3"_s);
    EXPECT_EQ(cel->scalar(u"SELECT WARTOSC FROM PRZELEWY WHERE ID = 6"_s).value<Currency>(),
              Currency::fromDecimalText(u"494.51"_s));
    EXPECT_EQ(value(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = 9"_s), u"Płatnik 9"_s)
        << "above them all: kept";
    EXPECT_EQ(count("PRZELEWY"), 6) << "every transfer of the source is here";
    EXPECT_EQ(count("CYKLICZNE"), 1);
    EXPECT_EQ(count("KONTRAHENCI"), 1) << "the other tables are copied";
}

// The same file imported twice brings nothing twice. This company's ten transfers come to
// 3 377,80 zł; the file's 7,77, 9,99 and 3,33 come in as 11, 12 and 13 (3 398,89 zł in all). The
// second import brings none of them again (3 398,89 zł stays, not 3 419,98) and names them, its
// counterparty recognised; a transfer the file holds twice comes in twice the first time.
TEST_F(ImportTest, TheSameFileImportedTwiceBringsNothingTwice)
{
    const QString src = dir.filePath(u"omega.mdb"_s);
    przelewy_test::NowaFirma(src, {u"Omega"_s});
    {
        auto db = Database::open(src);
        db->insert(u"KONTRAHENCI"_s,
                   {{u"ID"_s, 1}, {u"NAZWA"_s, u"Sklep Omega"_s}, {u"BANK_KONTO"_s, u"22 3333"_s}});
        int id = 0;
        for (const char *k : {"7.77", "9.99", "3.33", "3.33"})
            db->insert(u"PRZELEWY"_s,
                       {{u"ID"_s, ++id},
                        {u"RODZAJ"_s, 1},
                        {u"KLIENT_ID"_s, 1},
                        {u"KLIENT_NAZWA"_s, u"Sklep Omega"_s},
                        {u"KLIENT_KONTO"_s, u"22 3333"_s},
                        {u"DATA_DOKUMENTU"_s, QDate(2026, 12, 1)},
                        {u"WARTOSC"_s, kwota(k)}});
    }
    for (int i = 1; i <= 10; ++i)
        cel->insert(u"PRZELEWY"_s,
                    {{u"RODZAJ"_s, 1},
                     {u"KLIENT_NAZWA"_s, u"Własny"_s},
                     {u"WARTOSC"_s, kwota(i < 10 ? "300" : "677.80")}});
    const auto suma = [&] {
        return platform::text::formatMoney(
            cel->query(u"SELECT SUM(WARTOSC) AS \"s [CURRENCY]\" FROM PRZELEWY WHERE RODZAJ = 1"_s)
                .getCurrency(0));
    };
    ASSERT_EQ(suma(), u"3 377,80"_s);
    window.show();
    ScriptedUi::expectText(u"Próbujesz importować do bazy która zawiera jakieś dane."_s, platform::ui::vbOK);
    importuj(src,
             {u"Import zakończono pomyślnie\r\nPrzelewy, których numery ta firma już nadała "
              "(także usuniętym i wysłanym do banku), zapisano pod nowymi numerami: nr 1 jako nr 11, nr 2 jako "
              "nr 12, nr 3 jako nr 13, nr 4 jako nr 14."_s});
    EXPECT_EQ(suma(), u"3 402,22"_s) << "the file's 3,33 twice";
    cel->execute(u"DELETE FROM PRZELEWY WHERE ID = 14"_s); // the clerk deletes the one too many
    ASSERT_EQ(suma(), u"3 398,89"_s);

    przelewy::frmImportFirm drugi;
    drugi.show();
    drugi.txtPlik->setText(src);
    ScriptedUi::expectText(u"Próbujesz importować do bazy która zawiera jakieś dane."_s, platform::ui::vbOK);
    ScriptedUi::expectText(u"Chcesz kontynuować?"_s, platform::ui::vbYes);
    ScriptedUi::expectText(
        u"Import zakończono.\r\nNie zaimportowano:\r\nKontrahenci, których ta firma już ma: nr 1 "
        "„Sklep Omega”.\r\nPrzelewy, które już są w tej firmie: nr 1 (w tej firmie nr 11), nr 2 (w "
        "tej firmie nr 12), nr 3 (w tej firmie nr 13), nr 4 (w tej firmie nr 13)."_s,
        platform::ui::vbOK);
    QTest::mouseClick(drugi.cmdOK, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_EQ(suma(), u"3 398,89"_s);
    EXPECT_EQ(count("PRZELEWY"), 13);
    EXPECT_EQ(count("KONTRAHENCI"), 1);
}

// A recurring payment marked issued for a month whose issuing transfer the import did not store
// (transfers not ticked) is due again: its mark is cleared; with its transfer stored it stays.
TEST_F(ImportTest, APaymentMarkedIssuedByATransferNotImportedIsDueAgain)
{
    const QString src = zrodlo(u"z.mdb"_s);
    {
        auto db = Database::open(src);
        const qint64 czynsz = db->scalar(u"SELECT ID FROM CYKLICZNE WHERE NAZWA = 'Czynsz'"_s).toLongLong();
        db->execute(u"UPDATE CYKLICZNE SET LASTWYSTAWM = 2 WHERE ID = ?"_s, {czynsz});
        db->execute(u"UPDATE PRZELEWY SET ID_CYKLICZNEJ = ?, MIESIAC_CYKLICZNEJ = 2, ROK_CYKLICZNEJ = 2026 "
                    "WHERE ID = 2"_s,
                    {czynsz});
    }
    for (const bool przelewy : {false, true}) {
        SCOPED_TRACE(przelewy ? "transfers imported" : "transfers not ticked");
        cel->execute(u"DELETE FROM PRZELEWY"_s);
        cel->execute(u"DELETE FROM sqlite_sequence WHERE name = 'PRZELEWY'"_s); // a new company each time
        cel->execute(u"DELETE FROM CYKLICZNE"_s);
        cel->execute(u"DELETE FROM KONTRAHENCI"_s);
        przelewy::frmImportFirm okno;
        okno.show();
        okno.chkImport[1]->setChecked(przelewy);
        okno.txtPlik->setText(src);
        ScriptedUi::expectText(u"Chcesz kontynuować?"_s, platform::ui::vbYes);
        ScriptedUi::expectText(u"Import zakończono pomyślnie"_s, platform::ui::vbOK);
        QTest::mouseClick(okno.cmdOK, Qt::LeftButton);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(value(u"SELECT LASTWYSTAWM FROM CYKLICZNE WHERE NAZWA = 'Czynsz'"_s), przelewy ? u"2"_s : u"0"_s);
    }
}

TEST_F(ImportTest, ASourceWithItsColumnsInAnotherOrderIsCopiedByName)
{
    const QString src = zrodlo(u"starsza.mdb"_s);
    {
        // an older file: the NIP columns came last
        auto db = Database::open(src);
        db->execute(u"ALTER TABLE PRZELEWY DROP COLUMN Klient_NIP"_s);
        db->execute(u"ALTER TABLE PRZELEWY ADD COLUMN Klient_NIP TEXT(13)"_s);
        db->execute(u"UPDATE PRZELEWY SET Klient_NIP = 'NIP ' || ID"_s);
    }
    window.show();
    importuj(src, {u"Import zakończono pomyślnie"_s});
    EXPECT_EQ(value(u"SELECT Klient_NIP FROM PRZELEWY WHERE ID = 1"_s), u"NIP 1"_s);
    EXPECT_EQ(value(u"SELECT ZA_DOKUMENT_NAZWA FROM PRZELEWY WHERE ID = 1"_s), QString());
    EXPECT_EQ(value(u"SELECT KLIENT_NAZWA FROM PRZELEWY WHERE ID = 1"_s), u"Płatnik 1"_s);
}

TEST_F(ImportTest, ASourceWithoutTransfersIsReportedAndTheRestCopied)
{
    const QString src = zrodlo(u"bez.mdb"_s);
    Database::open(src)->dropTable(u"PRZELEWY"_s);
    window.show();
    window.chkImport[0]->setChecked(true);
    importuj(src, {u"Przechwycony błąd:"_s, u"Import zakończono z błędami"_s});
    EXPECT_TRUE(ScriptedUi::log().at(1).text.contains(u"PRZELEWY"_s));
    EXPECT_EQ(count("PRZELEWY"), 0);
    EXPECT_EQ(count("KONTRAHENCI"), 1);
    EXPECT_EQ(value(u"SELECT NAZWA FROM FIRMA"_s), u"Stara „Żuraw” O'Neill"_s);
}

TEST_F(ImportTest, AFailingCompanyCopyKeepsTheCompanyRowAndItsBalances)
{
    const QString src = zrodlo(u"za_dluga.mdb"_s);
    {
        auto db = Database::open(src);
        db->execute(u"ALTER TABLE FIRMA DROP COLUMN NAZWA1"_s);
        db->execute(u"ALTER TABLE FIRMA ADD COLUMN NAZWA1 TEXT(80)"_s);
        db->execute(u"UPDATE FIRMA SET NAZWA1 = ?"_s, {QString(60, u'ż')});
    }
    for (QCheckBox *c : window.chkImport.mid(1))
        c->setChecked(false);
    window.chkImport[0]->setChecked(true);
    window.show();
    importuj(src, {u"Przechwycony błąd:"_s, u"Import zakończono z błędami"_s});
    EXPECT_EQ(count("FIRMA"), 1);
    EXPECT_EQ(value(u"SELECT NAZWA FROM FIRMA"_s), u"Nowa firma"_s);
    EXPECT_EQ(cel->scalar(u"SELECT STAN_KONTA1 FROM FIRMA"_s).value<Currency>(), Currency::fromUnits(99));
}

TEST_F(ImportTest, NothingTickedCopiesNothingAndEndsWell)
{
    const QString src = zrodlo(u"nic.mdb"_s);
    for (QCheckBox *c : window.chkImport)
        c->setChecked(false);
    window.show();
    importuj(src, {u"Import zakończono pomyślnie"_s});
    EXPECT_EQ(value(u"SELECT NAZWA FROM FIRMA"_s), u"Nowa firma"_s);
    EXPECT_EQ(reloaded, 1);
}

TEST_F(ImportTest, TheSourceMustBeAnotherExistingFile)
{
    QDir().mkpath(dir.filePath(u"link"_s));
    ASSERT_TRUE(QFile::link(celSciezka, dir.filePath(u"link/ta sama.mdb"_s)));
    const QString missing = dir.filePath(u"brak O'Brien.mdb"_s);
    const struct {
        QString path, message;
    } cases[] = {{missing, u"Plik: "_s + missing + u" - nie istnieje"_s},
                 {dir.path(), u"Plik: "_s + dir.path() + u" - nie istnieje"_s},
                 {celSciezka, u"Nie można importować z tej samej firmy"_s},
                 {dir.filePath(u"bazy/../bazy/./cel.mdb"_s), u"Nie można importować z tej samej firmy"_s},
                 {dir.filePath(u"link/ta sama.mdb"_s), u"Nie można importować z tej samej firmy"_s}};
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        window.txtPlik->setText(c.path);
        ScriptedUi::expectText(c.message, platform::ui::vbOK);
        QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_FALSE(QFile::exists(missing)) << "a missing file is never made";
    EXPECT_EQ(reloaded, 0);
}

TEST_F(ImportTest, NoKeepsTheWindowAndAnulujClosesIt)
{
    const QString src = zrodlo(u"nie.mdb"_s);
    window.show();
    window.chkImport[2]->setChecked(false);
    importuj(src, {}, platform::ui::vbNo);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.chkImport[2]->isChecked());
    EXPECT_EQ(count("PRZELEWY"), 0);
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Uwaga"_s);
    QTest::keyClick(window.txtPlik, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(reloaded, 0);
}

TEST_F(ImportTest, TheFileDialogStartsInTheDatabasesFolderAndCancelKeepsTheText)
{
    window.show();
    window.txtPlik->setText(u"wpisane"_s);
    ScriptedUi::expectFile(QString());
    QTest::mouseClick(window.cmdSzukaj, Qt::LeftButton);
    EXPECT_EQ(window.txtPlik->text(), u"wpisane"_s);
    EXPECT_EQ(ScriptedUi::log().at(0).text, u"Bazy przelewów *.MDB|*.MDB"_s);
    ScriptedUi::expectFile(dir.filePath(u"bazy/inna.mdb"_s));
    QTest::mouseClick(window.cmdSzukaj, Qt::LeftButton);
    EXPECT_EQ(window.txtPlik->text(), dir.filePath(u"bazy/inna.mdb"_s));
}

// A transfer issued from a recurring payment links to that payment as the import stored it,
// under its ID here, never to whichever payment of this company had the source's ID: "Czynsz"
// issued for 02/2026 leaves "Prąd", ID 1 here, due. Without the payments imported the link is
// left out and the user is told.
TEST_F(ImportTest, AnImportedTransferLinksToItsImportedRecurringPayment)
{
    const QString src = zrodlo(u"z.mdb"_s);
    {
        auto db = Database::open(src);
        const qint64 czynsz = db->scalar(u"SELECT ID FROM CYKLICZNE WHERE NAZWA = 'Czynsz'"_s).toLongLong();
        db->execute(u"UPDATE PRZELEWY SET ID_CYKLICZNEJ = ?, MIESIAC_CYKLICZNEJ = 2, ROK_CYKLICZNEJ = 2026 "
                    "WHERE ID = 1"_s,
                    {czynsz});
    }
    cel->insert(u"CYKLICZNE"_s, {{u"NAZWA"_s, u"Prąd"_s}, {u"DZIEN_PLATNOSCI"_s, 5}});
    const QString prad = value(u"SELECT ID FROM CYKLICZNE WHERE NAZWA = 'Prąd'"_s);
    ASSERT_EQ(prad, Database::open(src)->scalar(u"SELECT ID FROM CYKLICZNE WHERE NAZWA = 'Czynsz'"_s).toString())
        << "the fault shows when the source's payment has an ID this company's payment has";
    const struct {
        const char *name;
        bool zaplaty;
        QStringList messages;
        bool link;
    } cases[] = {
        {"payments imported", true, {u"Import zakończono pomyślnie"_s}, true},
        {"payments not ticked", false,
         {u"Import zakończono pomyślnie\r\nPrzelewy wystawione z zapłat terminowych, których import nie zapisał: 1. "
          "Zaimportowano je bez powiązania z zapłatą terminową."_s},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        cel->execute(u"DELETE FROM PRZELEWY"_s);
        cel->execute(u"DELETE FROM sqlite_sequence WHERE name = 'PRZELEWY'"_s); // a new company each time
        cel->execute(u"DELETE FROM CYKLICZNE WHERE NAZWA <> 'Prąd'"_s);
        cel->execute(u"DELETE FROM KONTRAHENCI"_s);
        przelewy::frmImportFirm okno;
        okno.show();
        okno.chkImport[2]->setChecked(c.zaplaty);
        okno.txtPlik->setText(src);
        if (c.zaplaty) // "Prąd" is here
            ScriptedUi::expectText(u"Próbujesz importować do bazy która zawiera jakieś dane."_s, platform::ui::vbOK);
        ScriptedUi::expectText(u"Chcesz kontynuować?"_s, platform::ui::vbYes);
        for (const QString &m : c.messages)
            ScriptedUi::expectText(m, platform::ui::vbOK);
        QTest::mouseClick(okno.cmdOK, Qt::LeftButton);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(value(u"SELECT COUNT(*) FROM PRZELEWY WHERE ID_CYKLICZNEJ = "_s + prad), u"0"_s)
            << "Prąd is not issued by Czynsz's transfer";
        const QVariant link = cel->scalar(u"SELECT ID_CYKLICZNEJ FROM PRZELEWY WHERE ID = 1"_s);
        if (c.link) {
            EXPECT_EQ(link.toString(), value(u"SELECT ID FROM CYKLICZNE WHERE NAZWA = 'Czynsz'"_s));
            EXPECT_EQ(value(u"SELECT MIESIAC_CYKLICZNEJ FROM PRZELEWY WHERE ID = 1"_s), u"2"_s);
        } else {
            EXPECT_TRUE(link.isNull());
            EXPECT_TRUE(cel->scalar(u"SELECT MIESIAC_CYKLICZNEJ FROM PRZELEWY WHERE ID = 1"_s).isNull());
        }
    }
}

// The question says what the ticks do: the categories added to this company's data, nothing of
// it deleted; the company data replaced, with this company's and the file's side by side, an
// account with a balance but neither a bank nor a number said to have none; nothing ticked.
TEST_F(ImportTest, TheQuestionSaysWhatIsAddedAndWhatIsReplaced)
{
    const QString src = zrodlo(u"z.mdb"_s);
    cel->execute(u"UPDATE FIRMA SET NAZWA = 'Nowa', BANK_NAZWA1 = NULL, BANK_KONTO1 = NULL"_s);
    const struct {
        const char *name;
        QList<int> ticked;
        const char16_t *question;
    } cases[] = {
        {"as the window opens", {1, 2, 3},
         u"Import doda do tej firmy dane z pliku: „Dadudude i przekazy”, „Dokumenty cykliczne”, „Słowniki "
         u"kontrahentów”. Nic z danych tej firmy nie zostanie usunięte.\r\nChcesz kontynuować?"},
        {"the company data alone", {0},
         u"Zaznaczono „Dane firmy”: dane tej firmy zostaną zastąpione danymi z pliku.\r\nTeraz: Nowa, konto 1 (bez "
         u"nazwy banku i numeru) stan 99,00 zł\r\nZ pliku: Stara „Żuraw” O'Neill, konto 1 (Bank Jaworowy) stan 1 "
         u"234,56 zł\r\nChcesz kontynuować?"},
        {"nothing", {}, u"Nie zaznaczono nic do zaimportowania.\r\nChcesz kontynuować?"},
    };
    window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < window.chkImport.size(); ++i)
            window.chkImport[i]->setChecked(c.ticked.contains(i));
        importuj(src, {}, platform::ui::vbNo);
        EXPECT_EQ(QString(ScriptedUi::log().last().text).replace(QChar(0xa0), u' '), QString::fromUtf16(c.question));
        EXPECT_TRUE(window.isVisible());
    }
    EXPECT_EQ(count("PRZELEWY"), 0);
}

// This company has counterparty nr 1 "Stały dostawca" and nr 5 "Hurt Beta"; the file has nr 1
// "Sklep Omega" and nr 2 "Hurt Beta" as this company has it (but for the mark the report criteria
// left on it here), with a transfer to each. Sklep Omega
// comes under the next number, its transfer pointing at it; Hurt Beta is the one here, its
// transfer pointing at nr 5, and only it is left out.
TEST_F(ImportTest, ACounterpartyWhoseNumberIsTakenComesUnderTheNextAndItsTransfersFollowIt)
{
    const QString src = dir.filePath(u"omega.mdb"_s);
    przelewy_test::NowaFirma(src, {u"Omega"_s});
    {
        auto db = Database::open(src);
        db->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 1}, {u"NAZWA"_s, u"Sklep Omega"_s}, {u"MIASTO"_s, u"Opole"_s}});
        db->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 2}, {u"NAZWA"_s, u"Hurt Beta"_s}, {u"NIP"_s, u"555"_s}});
        db->insert(u"PRZELEWY"_s, {{u"ID"_s, 1}, {u"RODZAJ"_s, 1}, {u"KLIENT_ID"_s, 1},
                                   {u"KLIENT_NAZWA"_s, u"Sklep Omega"_s}, {u"WARTOSC"_s, kwota("10")}});
        db->insert(u"PRZELEWY"_s, {{u"ID"_s, 2}, {u"RODZAJ"_s, 1}, {u"KLIENT_ID"_s, 2},
                                   {u"KLIENT_NAZWA"_s, u"Hurt Beta"_s}, {u"WARTOSC"_s, kwota("20")}});
    }
    cel->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 1}, {u"NAZWA"_s, u"Stały dostawca"_s}});
    cel->insert(u"KONTRAHENCI"_s,
                {{u"ID"_s, 5}, {u"NAZWA"_s, u"Hurt Beta"_s}, {u"NIP"_s, u"555"_s}, {u"WYBRANY"_s, true}});
    window.show();
    ScriptedUi::expectText(u"Próbujesz importować do bazy która zawiera jakieś dane."_s, platform::ui::vbOK);
    importuj(src, {u"Import zakończono.\r\nKontrahentów, których numery były już zajęte w tej firmie, zapisano pod "
                   "nowymi numerami: nr 1 jako nr 6.\r\nNie zaimportowano:\r\nKontrahenci, których ta firma już "
                   "ma: nr 2 „Hurt Beta”."_s});
    EXPECT_EQ(value(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = 1"_s), u"Stały dostawca"_s);
    EXPECT_EQ(value(u"SELECT NAZWA || ' ' || MIASTO FROM KONTRAHENCI WHERE ID = 6"_s), u"Sklep Omega Opole"_s);
    EXPECT_EQ(count("KONTRAHENCI"), 3);
    EXPECT_EQ(value(u"SELECT KLIENT_ID FROM PRZELEWY WHERE KLIENT_NAZWA = 'Sklep Omega'"_s), u"6"_s);
    EXPECT_EQ(value(u"SELECT KLIENT_ID FROM PRZELEWY WHERE KLIENT_NAZWA = 'Hurt Beta'"_s), u"5"_s);
    EXPECT_EQ(count("PRZELEWY"), 2);
}

// Firma Alfa (two accounts, 7 153,14 and 2 500,50, a transfer of 300,00 from its second and a
// counterparty of ID 7) and Firma Beta (one account of 482,24, a transfer of 45,67 from it and
// its own counterparty of ID 7).
class AlfaIBeta : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        cel->execute(u"UPDATE FIRMA SET NAZWA = 'Firma Alfa', firma_NIP = '111-111-11-11', BANK_NAZWA1 = 'Bank A', "
                     "BANK_KONTO1 = '11 1111', STAN_KONTA1 = ?, BANK_NAZWA2 = 'Bank B', BANK_KONTO2 = '22 2222', "
                     "STAN_KONTA2 = ?"_s,
                     {kwota("7153.14"), kwota("2500.50")});
        cel->insert(u"PRZELEWY"_s, {{u"ID"_s, 1}, {u"RODZAJ"_s, 1}, {u"BANKNR"_s, 2}, {u"BANK_FIRMY"_s, u"Bank B"_s},
                                    {u"KONTO_FIRMY"_s, u"22 2222"_s}, {u"KLIENT_NAZWA"_s, u"Dostawca"_s},
                                    {u"WARTOSC"_s, kwota("300")}});
        cel->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 7}, {u"NAZWA"_s, u"Dostawca"_s}});
        beta = dir.filePath(u"beta.mdb"_s);
        przelewy_test::NowaFirma(beta, {u"Firma Beta"_s});
        auto b = Database::open(beta);
        b->execute(u"UPDATE FIRMA SET firma_NIP = '222-222-22-22', BANK_NAZWA1 = 'Bank C', BANK_KONTO1 = '33-3333', "
                   "STAN_KONTA1 = ?"_s,
                   {kwota("482.24")});
        b->insert(u"PRZELEWY"_s, {{u"ID"_s, 5}, {u"RODZAJ"_s, 1}, {u"BANKNR"_s, 1}, {u"BANK_FIRMY"_s, u"Bank C"_s},
                                  {u"KONTO_FIRMY"_s, u"33-3333"_s}, {u"KLIENT_NAZWA"_s, u"Odbiorca"_s},
                                  {u"WARTOSC"_s, kwota("45.67")}});
        b->insert(u"KONTRAHENCI"_s, {{u"ID"_s, 7}, {u"NAZWA"_s, u"Kontrahent"_s}});
    }
    // Name, NIP and each account with its balance, as the company row holds them.
    QString firma()
    {
        auto rs = cel->query(u"SELECT NAZWA, firma_NIP, BANK_KONTO1, STAN_KONTA1, BANK_KONTO2, STAN_KONTA2 FROM FIRMA"_s);
        return QStringList{rs.getString(0), rs.getString(1), rs.getString(2),
                           platform::text::formatMoney(rs.getCurrency(3)), rs.getString(4),
                           platform::text::formatMoney(rs.getCurrency(5))}
            .join(u" | "_s);
    }
    // Each transfer: its payee, the account it charges and the account number it carries.
    QStringList przelewy()
    {
        QStringList l;
        for (auto rs = cel->query(u"SELECT KLIENT_NAZWA, BANKNR, KONTO_FIRMY FROM PRZELEWY ORDER BY ID"_s); !rs.eof();
             rs.next())
            l << u"%1: konto %2 (%3)"_s.arg(rs.getString(0)).arg(rs.getInt(1)).arg(rs.getString(2));
        return l;
    }

    QString beta;
    const QString alfa = u"Firma Alfa | 111-111-11-11 | 11 1111 | 7 153,14 | 22 2222 | 2 500,50"_s;
};

// With the ticks as they come Alfa keeps its name, NIP, accounts and balances; it is warned before
// anything is written that it holds data, and the result names each row left out or stored
// otherwise, none of them as an error: Beta's transfer from an account Alfa does not hold (Alfa's
// transfers charge Alfa's accounts only), Beta's counterparty whose ID Alfa has, stored under the
// next one.
TEST_F(AlfaIBeta, TheCompanysOwnDataStayUnlessTheClerkTicksThem)
{
    window.show();
    ScriptedUi::expectText(u"Próbujesz importować do bazy która zawiera jakieś dane."_s, platform::ui::vbOK, [&] {
        EXPECT_EQ(firma(), alfa);
        EXPECT_EQ(count("PRZELEWY"), 1) << "nothing written yet";
    });
    importuj(beta, {u"Import zakończono.\r\nKontrahentów, których numery były już zajęte w tej firmie, zapisano pod "
                    "nowymi numerami: nr 7 jako nr 8.\r\nNie zaimportowano:\r\nPrzelewy z kont, których ta firma "
                    "nie ma: nr 5 z konta Bank C 33-3333."_s});
    ASSERT_EQ(ScriptedUi::log().size(), 3);
    EXPECT_FALSE(ScriptedUi::log().at(1).text.contains(u"zastąpione"_s)) << "nothing is replaced";
    EXPECT_EQ(firma(), alfa);
    EXPECT_EQ(przelewy(), QStringList{u"Dostawca: konto 2 (22 2222)"_s});
    EXPECT_EQ(value(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = 7"_s), u"Dostawca"_s);
    EXPECT_EQ(value(u"SELECT NAZWA FROM KONTRAHENCI WHERE ID = 8"_s), u"Kontrahent"_s);
}

// "Dane firmy" ticked: while Alfa's transfer charges its account 2, which Beta has not, the company
// data are refused before anything is written or asked, naming the account; without such a
// transfer the question names what is replaced by what, and Beta's row comes with its transfer on
// its account.
TEST_F(AlfaIBeta, TickedCompanyDataAreNamedInTheQuestionAndNeverLeaveATransferWithoutItsAccount)
{
    window.show();
    window.chkImport[0]->setChecked(true);
    window.txtPlik->setText(beta);
    ScriptedUi::expectText(u"Danych firmy nie zaimportowano: przelewy tej firmy obciążają konta, których firma z pliku "
                           "nie ma na tych samych miejscach:\r\nkonto 2 (Bank B 22 2222): przelewów 1\r\n"_s,
                           platform::ui::vbOK);
    QTest::mouseClick(window.cmdOK, Qt::LeftButton);
    EXPECT_EQ(ScriptedUi::pending(), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(firma(), alfa);
    EXPECT_EQ(count("PRZELEWY"), 1);

    cel->execute(u"DELETE FROM PRZELEWY"_s);
    cel->execute(u"DELETE FROM KONTRAHENCI"_s);
    importuj(beta, {u"Import zakończono pomyślnie"_s});
    ASSERT_EQ(ScriptedUi::log().size(), 3);
    EXPECT_EQ(ScriptedUi::log().at(1).text,
              u"Import doda do tej firmy dane z pliku: „Dadudude i przekazy”, „Dokumenty cykliczne”, „Słowniki "
              "kontrahentów”. Nic z danych tej firmy nie zostanie usunięte.\r\nZaznaczono „Dane firmy”: dane tej "
              "firmy zostaną zastąpione danymi z pliku.\r\nTeraz: Firma Alfa, NIP 111-111-11-11, konto 1 (Bank A 11 "
              "1111) stan %1 zł, konto 2 (Bank B 22 2222) stan %2 zł\r\nZ pliku: Firma Beta, NIP 222-222-22-22, konto "
              "1 (Bank C 33-3333) stan %3 zł\r\nChcesz kontynuować?"_s.arg(
                  platform::text::formatMoney(Currency::fromDecimalText(u"7153.14"_s)),
                  platform::text::formatMoney(Currency::fromDecimalText(u"2500.50"_s)),
                  platform::text::formatMoney(Currency::fromDecimalText(u"482.24"_s))));
    EXPECT_EQ(firma(), u"Firma Beta | 222-222-22-22 | 33-3333 | 482,24 |  | 0,00"_s);
    EXPECT_EQ(przelewy(), QStringList{u"Odbiorca: konto 1 (33-3333)"_s});
}

} // namespace
