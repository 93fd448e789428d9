#include "magazyn/controls/ucListaWyboru.h"
#include "magazyn/core/Globals.h"
#include "magazyn/sales/uslugi/SlownikUslug.h"
#include "magazyn/sales/uslugi/frmUslugi.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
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
