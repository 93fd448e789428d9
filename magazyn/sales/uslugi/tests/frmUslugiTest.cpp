#include "common/print/basPrint.h"
#include "magazyn/controls/ucListaWyboru.h"
#include "magazyn/core/Globals.h"
#include "magazyn/sales/uslugi/SlownikUslug.h"
#include "magazyn/sales/uslugi/frmUslugi.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/KeyWalk.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

// A document window that asks for a service.
class Opener : public QObject, public OdbiorcaUslugi {
public:
    QList<qint32> chosen;
    void WybranoUsluge(qint32 id) override { chosen.append(id); }
};

class ServicesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        resetGlobals();
        g().BazaDanych = db.get();
        for (const auto &[nazwa, indeks] : {std::pair{u"Montaż"_s, u"M-1"_s}, std::pair{u"Cięcie"_s, u"C-1"_s}}) {
            SlownikUslug::Usluga u;
            u.Nazwa = nazwa;
            u.Indeks = indeks;
            u.vat_s = u"23"_s;
            u.Cena_SN = Currency::fromUnits(100);
            u.cena_Sb = Currency::fromUnits(123);
            ASSERT_FALSE(SlownikUslug::Dodaj(*db, u));
        }
        w = PokazUslugi(nullptr);
    }
    void TearDown() override
    {
        delete w;
        resetGlobals();
    }
    void choose(const QString &text) { w->ucListaWyboru1->txtWybor->setText(text); }
    qint64 count() { return db->scalar(u"SELECT COUNT(*) FROM uslugi"_s).toLongLong(); }

    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> db;
    frmUslugi *w = nullptr;
};

TEST_F(ServicesWindow, ThePickerHandsTheServiceOverOnceAndHides)
{
    EXPECT_EQ(w->windowTitle(), u"Towary/Usługi"_s);
    Opener opener;
    w->WybierzUsluge(&opener);
    choose(u"Mon"_s);
    const qint32 montaz = w->ucListaWyboru1->WybranyElementID();
    EXPECT_EQ(w->txtIndeks->text(), u"M-1"_s);
    w->ucListaWyboru1_DblClick();
    EXPECT_EQ(opener.chosen, QList<qint32>{montaz});
    EXPECT_FALSE(w->isVisible());

    // Opened again from the menu: no one waits, so the service is shown and the window stays.
    EXPECT_EQ(PokazUslugi(nullptr), w);
    choose(u"Cię"_s);
    w->ucListaWyboru1_DblClick();
    EXPECT_EQ(opener.chosen.size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->txtIndeks->text(), u"C-1"_s);
    EXPECT_EQ(w->txtKwota[0]->text(), u"100,00"_s);
    EXPECT_EQ(w->txtKwota[2]->text(), u"123,00"_s);
}

TEST_F(ServicesWindow, ClosingHidesAndTheWindowReopensAsItWasLeft)
{
    w->optSortuj_Click(1);
    w->cmdNowy_Click();
    w->txtnazwa->setPlainText(u"Wpisana"_s);
    w->cmdZamknij->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(PokazUslugi(nullptr), w);
    EXPECT_TRUE(w->TrybEdycji());
    EXPECT_TRUE(w->cmdok->isVisible());
    EXPECT_FALSE(w->ucListaWyboru1->lstWybor->isEnabled());
    EXPECT_EQ(w->txtnazwa->toPlainText(), u"Wpisana"_s);

    // Saved while "wg indeksu" is marked: the list is back in name order, the mark stays.
    w->txtIndeks->setText(u"A-0"_s);
    w->cmdok_Click();
    EXPECT_FALSE(w->TrybEdycji());
    EXPECT_TRUE(w->optSortuj[1]->isChecked());
    choose(QString());
    EXPECT_EQ(w->ucListaWyboru1->lstWybor->item(0)->text(), u"Cięcie"_s);
}

TEST_F(ServicesWindow, ACopyNeedsAnIndexOfItsOwn)
{
    choose(u"Mon"_s);
    w->cmdzmien_Click();
    EXPECT_TRUE(w->TrybEdycji());
    EXPECT_EQ(w->txtnazwa->toPlainText(), u"Montaż"_s);
    ScriptedUi::expectText(u"W słowniku już jest usługa z indeksem: M-1. Zmień indeks"_s, vbOK);
    w->cmdok_Click();
    EXPECT_TRUE(w->TrybEdycji());
    w->txtIndeks->setText(u"M-2"_s);
    w->cmdok_Click();
    EXPECT_EQ(count(), 3);
    // The copy keeps the prices the frame showed.
    EXPECT_EQ(db->scalar(u"SELECT cena_Sb FROM uslugi WHERE indeks='M-2'"_s).value<Currency>(),
              Currency::fromUnits(123));
}

TEST_F(ServicesWindow, DeletingAsksTwiceAndAFailureKeepsTheService)
{
    choose(u"Mon"_s);
    ScriptedUi::expectText(u"Usunąć Montaż"_s, vbYes);
    ScriptedUi::expectText(u"Czy na pewno chcesz ją skasować"_s, vbNo);
    w->CmdUsun_Click();
    EXPECT_EQ(count(), 2);

    db->execute(u"CREATE TRIGGER nie_kasuj BEFORE DELETE ON uslugi BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"_s);
    ScriptedUi::expect(vbYes);
    ScriptedUi::expect(vbYes);
    ScriptedUi::expectText(u"Nie udało się usunąć usługi."_s, vbOK);
    w->CmdUsun_Click();
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(w->txtIndeks->text(), u"M-1"_s);

    db->execute(u"DROP TRIGGER nie_kasuj"_s);
    ScriptedUi::expect(vbYes);
    ScriptedUi::expect(vbYes);
    w->CmdUsun_Click();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(w->ucListaWyboru1->RowCount(), 1);
    EXPECT_NE(w->txtIndeks->text(), u"M-1"_s);
}

TEST_F(ServicesWindow, LeavingAPriceComputesTheOtherOne)
{
    w->cmdNowy_Click();
    const struct {
        const char *vat, *netto, *brutto;
        int pole;
        const char *wynik;
    } cases[] = {
        {"23", "100", "0", 0, "123,00"},
        {"23", "0", "123", 2, "100,00"},
        {"zw", "1 234,5", "0", 0, "1 234,50"},
        {"np", "0", "abc", 2, "0,00"}, // with a code nothing is validated; no amount reads as 0
    };
    for (const auto &c : cases) {
        w->txtKwota[1]->setText(QString::fromUtf8(c.vat));
        w->txtKwota[0]->setText(QString::fromUtf8(c.netto));
        w->txtKwota[2]->setText(QString::fromUtf8(c.brutto));
        w->txtKwota_LostFocus(c.pole);
        EXPECT_EQ(w->txtKwota[2 - c.pole]->text(), QString::fromUtf8(c.wynik)) << c.vat << " " << c.pole;
    }
    // A rate that is a number makes the price a number.
    w->txtKwota[1]->setText(u"23"_s);
    w->txtKwota[0]->setText(u"dużo"_s);
    w->txtKwota[2]->setText(u"5,00"_s);
    ScriptedUi::expectText(u"'dużo' nie jest liczbą."_s, vbOK);
    w->txtKwota_LostFocus(0);
    EXPECT_EQ(w->txtKwota[2]->text(), u"5,00"_s);
}

TEST_F(ServicesWindow, ARateTypedAfterAPriceKeepsThatPriceAsTyped)
{
    // The clerk types one price, then the rate, and tabs on through the other price.
    const struct {
        const char *cena, *stawka;
        int pole;
        const char *netto, *brutto;
    } cases[] = {
        {"100", "23", 0, "100,00", "123,00"},
        {"123", "23", 2, "100,00", "123,00"},
        {"100", "zw", 0, "100,00", "100,00"},
        {"81,31", "8", 0, "81,31", "87,81"},
    };
    w->show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    int n = 0;
    for (const auto &c : cases) {
        const QString indeks = u"K-%1"_s.arg(++n);
        w->cmdNowy_Click();
        w->txtnazwa->setPlainText(u"Usługa "_s + indeks);
        w->txtIndeks->setText(indeks);
        w->txtKwota[1]->clear();
        w->txtKwota[c.pole]->setFocus();
        w->txtKwota[c.pole]->selectAll(); // as the field is reached by Tab
        testing_support::typeKeys(QString::fromUtf8(c.cena));
        // from the typed price to the rate (Tab forward from the net, back from the gross)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.pole == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_EQ(testing_support::focusName(), u"txtKwota_1"_s);
        testing_support::typeKeys(QString::fromUtf8(c.stawka));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, c.pole == 0 ? Qt::NoModifier : Qt::ShiftModifier);
        ASSERT_EQ(testing_support::focusName(), u"txtKwota_%1"_s.arg(2 - c.pole));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // on without typing
        // the typed price stands as typed, the other one is worked out from it
        EXPECT_EQ(w->txtKwota[c.pole]->text(), QString::fromUtf8(c.cena)) << c.cena << " " << c.stawka;
        EXPECT_EQ(w->txtKwota[2 - c.pole]->text(), QString::fromUtf8(c.pole == 0 ? c.brutto : c.netto))
            << c.cena << " " << c.stawka;
        w->cmdok_Click();
        auto rs = db->query(u"SELECT Cena_SN, cena_Sb FROM uslugi WHERE indeks=?"_s, {indeks});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(common::basPrint::FormatKwoty(rs.getCurrency(0)), QString::fromUtf8(c.netto)) << c.cena;
        EXPECT_EQ(common::basPrint::FormatKwoty(rs.getCurrency(1)), QString::fromUtf8(c.brutto)) << c.cena;
    }
}

// A document window that asks for a service and puts its cursor where the service goes.
class DocumentWindow : public QWidget, public OdbiorcaUslugi {
public:
    DocumentWindow()
    {
        linia->setObjectName(u"linia"_s);
        inne->setObjectName(u"inne"_s);
    }
    void WybranoUsluge(qint32 id) override
    {
        chosen.append(id);
        linia->setFocus();
    }
    QList<qint32> chosen;
    QLineEdit *inne = new QLineEdit(this);
    QLineEdit *linia = new QLineEdit(this);
};

// The picker by keys: it opens with the cursor in its search box, the letters typed find the
// service and Enter hands it over, the document then has the keyboard again where it put its
// cursor; Escape from any field closes the window.
TEST_F(ServicesWindow, ThePickerTakesTheKeysAndGivesTheDocumentItsFocusBack)
{
    DocumentWindow dokument;
    dokument.show();
    QApplication::setActiveWindow(&dokument);
    dokument.inne->setFocus();
    w->hide();
    ASSERT_EQ(PokazUslugi(nullptr), w);
    w->WybierzUsluge(&dokument);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), w->ucListaWyboru1->txtWybor);
    testing_support::typeKeys(u"cię"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(dokument.chosen.size(), 1);
    EXPECT_EQ(dokument.chosen.first(), db->scalar(u"SELECT ID FROM uslugi WHERE indeks='C-1'"_s).toInt());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dokument));
    EXPECT_EQ(QApplication::focusWidget(), dokument.linia);

    for (const char *pole : {"txtWybor", "cmdNowy"}) {
        SCOPED_TRACE(pole);
        PokazUslugi(nullptr);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QWidget *cel = w->findChild<QWidget *>(QString::fromLatin1(pole));
        ASSERT_NE(cel, nullptr);
        cel->setFocus();
        QTest::keyClick(cel, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}

// The search text typed and then cleared by Backspace leaves no line chosen; Down chooses the
// list's first line (so does Up) and Enter hands that service over; End still chooses the last.
TEST_F(ServicesWindow, AfterTheSearchTextIsClearedTheArrowsChooseAndEnterTakes)
{
    const struct {
        Qt::Key key;
        const char *indeks;
    } cases[] = {{Qt::Key_Down, "C-1"}, {Qt::Key_Up, "C-1"}, {Qt::Key_End, "M-1"}};
    DocumentWindow dokument;
    dokument.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.indeks);
        dokument.chosen.clear();
        QApplication::setActiveWindow(&dokument);
        dokument.inne->setFocus();
        w->hide();
        PokazUslugi(nullptr);
        w->WybierzUsluge(&dokument);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        w->ucListaWyboru1->txtWybor->setFocus();
        testing_support::typeKeys(u"cię"_s);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ASSERT_TRUE(w->ucListaWyboru1->txtWybor->text().isEmpty());
        QTest::keyClick(QApplication::focusWidget(), c.key);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(dokument.chosen.size(), 1);
        EXPECT_EQ(dokument.chosen.first(),
                  db->scalar(u"SELECT ID FROM uslugi WHERE indeks=?"_s, {QString::fromLatin1(c.indeks)}).toInt());
        EXPECT_FALSE(w->isVisible());
    }
}

// A new service's fields by Tab in the order they stand: the unit right after CN, then the
// prices, the GTU list and the description lines.
TEST_F(ServicesWindow, TabWalksANewServicesFieldsInTheOrderTheyStand)
{
    PokazUslugi(nullptr);
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->cmdNowy, Qt::Key_Space);
    ASSERT_EQ(testing_support::focusName(), u"txtnazwa"_s);
    testing_support::walkKeys({{"txtnazwa", "Mycie"},
                               {"txtIndeks", "MY-1"},
                               {"txtSww", ""},
                               {"txtJM", "usł"},
                               {"txtKwota_0", "100"},
                               {"txtKwota_1", "23"},
                               {"txtKwota_2", ""},
                               {"lstGTU", ""},
                               {"txtNazwa_2_Opis", ""},
                               {"txtNazwa_2", ""},
                               {"txtNazwa_3_Opis", ""}},
                              Qt::Key_Tab);
    EXPECT_EQ(w->txtJM->text(), u"usł"_s);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

// A new service refused at OK (pressed by its letter) leaves the keys in the field at fault with
// its typing, after one box, and stores nothing: an empty name or index, an index the dictionary
// has, a price that is no number (stored as 0 before). Escape then gives the new service up without
// a word of its price.
TEST_F(ServicesWindow, ARefusedServiceLeavesTheKeysInTheFieldAtFault)
{
    const struct {
        const char *nazwa, *indeks, *cena, *komunikat, *pole;
    } cases[] = {{"", "MY-1", "100", "Pola nazwa i indeks nie mogą być puste", "txtnazwa"},
                 {"Mycie", "", "100", "Pola nazwa i indeks nie mogą być puste", "txtIndeks"},
                 {"Mycie", "m-1", "100", "W słowniku już jest usługa z indeksem: m-1", "txtIndeks"},
                 {"Mycie", "MY-1", "szt", "'szt' nie jest liczbą.", "txtKwota_0"}};
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pole);
        ScriptedUi::clear();
        QTest::keyClick(w->cmdNowy, Qt::Key_Space);
        ASSERT_EQ(testing_support::focusName(), u"txtnazwa"_s);
        testing_support::walkKeys({{"txtnazwa", c.nazwa}, {"txtIndeks", c.indeks}, {"txtSww", ""}, {"txtJM", ""}},
                                  Qt::Key_Tab);
        testing_support::typeKeys(QString::fromUtf8(c.cena));
        // the box is a window of its own: it takes the activation and the focus while it is up
        QWidget pudelko;
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK, [&] {
            pudelko.show();
            QApplication::setActiveWindow(&pudelko);
            pudelko.setFocus(Qt::ActiveWindowFocusReason);
            pudelko.hide();
        });
        QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
        QTest::qWait(200); // the letter's button lets go after its short press
        QApplication::setActiveWindow(w); // the box closed
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(ScriptedUi::log().size(), 1);
        ASSERT_NE(w->focusWidget(), nullptr);
        EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.pole)) << "the keys go back into it";
        EXPECT_TRUE(w->TrybEdycji());
        EXPECT_EQ(w->txtIndeks->text(), QString::fromUtf8(c.indeks)) << "the typing stays";
        EXPECT_EQ(w->txtKwota[0]->text(), QString::fromUtf8(c.cena));
        EXPECT_EQ(count(), 2) << "nothing stored";
        QTest::keyClick(w->focusWidget(), Qt::Key_Escape); // given up: no word of the price left behind
        EXPECT_FALSE(w->TrybEdycji());
        EXPECT_EQ(ScriptedUi::log().size(), 1);
    }
}

TEST_F(ServicesWindow, AnotherCompanyGetsItsOwnList)
{
    QTemporaryDir other;
    auto db2 = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(other.path()));
    w->cmdzmien_Click();
    g().BazaDanych = db2.get();
    EXPECT_EQ(PokazUslugi(nullptr), w);
    EXPECT_EQ(w->ucListaWyboru1->RowCount(), 0);
    EXPECT_FALSE(w->TrybEdycji());
    EXPECT_EQ(w->PokazanaUsluga(), 0);
    g().BazaDanych = db.get();
}

} // namespace
