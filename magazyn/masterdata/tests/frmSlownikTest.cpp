#include "MasterDataTestSupport.h"

#include "magazyn/core/Globals.h"
#include "magazyn/masterdata/HistoriaTowaru.h"
#include "magazyn/masterdata/Okna.h"
#include "magazyn/masterdata/frmSlownik.h"
#include "magazyn/masterdata/frmtow_hist.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"
#include "common/print/ReportSnapshots.h"
#include "tests/support/ModalScript.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn_masterdata_test;
using platform::ui::ScriptedUi;

namespace {

class DictionaryWindows : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        resetGlobals();
        g().BazaDanych = db.get();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::allWidgets())
            if (qobject_cast<frmSlownik *>(w) || qobject_cast<frmtow_hist *>(w))
                w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        resetGlobals();
    }
    int rowOf(QTableWidget *t, const QString &name)
    {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 1) && t->item(r, 1)->text() == name)
                return r;
        return -1;
    }
};

TEST_F(DictionaryWindows, ExchangeRatesNewRateAndTheProtectedPln)
{
    frmSlownik *w = PokazSlownik(nullptr, RodzajSlownika::KursyWalut);
    EXPECT_EQ(w->objectName(), u"frmKursyWalut"_s);
    EXPECT_EQ(w->windowTitle(), u"Kursy walut"_s);
    QTest::mouseClick(w->cmdco[0], Qt::LeftButton);
    EXPECT_EQ(w->pola[2]->text(), u"0,00"_s);
    w->pola[0]->setText(u"GBP"_s);
    w->pola[2]->setText(u"1 234,56"_s);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);
    EXPECT_EQ(db->scalar(u"SELECT KURS1 FROM Kursy_walut WHERE NAZWA='GBP'"_s).value<Currency>(), cur("1234.56"));

    w->zaznacz(rowOf(w->lista, u"PLN"_s));
    QTest::mouseClick(w->cmdco[1], Qt::LeftButton);
    EXPECT_TRUE(w->pola[0]->isReadOnly());
    QTest::mouseClick(w->cmdanuluj, Qt::LeftButton);
    w->zaznacz(rowOf(w->lista, u"PLN"_s));
    ScriptedUi::expectText(u"Nie możesz usunąć tej waluty"_s, platform::ui::vbOK);
    QTest::mouseClick(w->cmdco[2], Qt::LeftButton);
    w->zaznacz(rowOf(w->lista, u"GBP"_s));
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, platform::ui::vbYes);
    QTest::mouseClick(w->cmdco[2], Qt::LeftButton);
    EXPECT_EQ(rowOf(w->lista, u"GBP"_s), -1);
}

TEST_F(DictionaryWindows, GroupsRefuseADuplicateAndKeepTheDefault)
{
    db->execute(u"DELETE FROM grupy_kontrahentow"_s);
    frmSlownik *w = PokazSlownik(nullptr, RodzajSlownika::GrupyKontrahentow);
    EXPECT_EQ(w->cmdco[0]->text(), u"&Nowa"_s);
    ScriptedUi::expectText(u"Nie wskazałeś czego dotyczyć ma ta operacja"_s, platform::ui::vbOK);
    QTest::mouseClick(w->cmdco[1], Qt::LeftButton);
    for (const QString &n : {u"Hurt"_s, u"Detal"_s}) {
        QTest::mouseClick(w->cmdco[0], Qt::LeftButton);
        w->pola[0]->setText(n);
        QTest::mouseClick(w->cmdok, Qt::LeftButton);
    }
    w->lstdef->setCurrentIndex(1);
    emit w->lstdef->activated(1);
    QTest::mouseClick(w->cmdco[0], Qt::LeftButton);
    w->pola[0]->setText(u"Hurt"_s);
    ScriptedUi::expectText(u"Taki element już istnieje"_s, platform::ui::vbOK);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);
    EXPECT_TRUE(w->sszmiany->isVisibleTo(w));
    w->pola[0]->setText(u"Audyt"_s);
    QTest::mouseClick(w->cmdok, Qt::LeftButton);
    EXPECT_EQ(w->lstdef->currentText(), u"Hurt"_s);
}

TEST_F(DictionaryWindows, HistoryWindowShowsTheOpeningStockRow)
{
    const qint32 id = towar(u"Cement"_s, u"CEM"_s, "8");
    auto *h = new frmtow_hist;
    h->show();
    h->PokazTowar(id);
    EXPECT_EQ(h->windowTitle(), u"Ruch towaru - Cement"_s);
    ASSERT_EQ(h->lista->rowCount(), 1);
    EXPECT_EQ(h->lista->item(0, 2)->text(), u"Stan początkowy"_s);
    EXPECT_EQ(h->lista->item(0, 6)->text(), u"8,00"_s);
}

TEST_F(DictionaryWindows, HistoryDrukujPrintsACopyOfItsGridAsTheHistoryLayout)
{
    common::resetPrintState();
    common::PrintRequest printed;
    common::registerPrintout(u"raport"_s, [&](const common::PrintRequest &r, platform::print::PrintDevice &) { printed = r; });
    auto *h = new frmtow_hist;
    h->setAttribute(Qt::WA_DeleteOnClose, false);
    h->PokazTowar(towar(u"Cement"_s, u"CEM"_s, "8"));
    {
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdok"); });
        QTest::mouseClick(h->cmddrukuj, Qt::LeftButton);
    }
    EXPECT_EQ(printed.ParametrWydruku, u"2"_s);
    const auto *copy = printed.data<common::HistoriaSnapshot>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Caption, u"Ruch towaru - Cement"_s);
    ASSERT_EQ(copy->ColWidth.size(), 7);
    EXPECT_EQ(copy->ColWidth.at(0), 900.0);
    ASSERT_EQ(copy->cells.size(), 2);
    EXPECT_EQ(copy->cells.at(0).at(2), u"Dokument we"_s) << "the titles first";
    EXPECT_EQ(copy->cells.at(1).at(2), u"Stan początkowy"_s);
    delete common::frmDrukPreview::instance();
    delete h;
    common::resetPrintState();
}

} // namespace
