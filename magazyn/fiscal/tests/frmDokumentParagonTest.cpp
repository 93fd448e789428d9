// A receipt issued in the sales editor reaches the journal driver after the printout, and a
// port that does not open is offered again.
#include "magazyn/fiscal/ParagonFiskalny.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/sales/tests/SalesWindowFixture.h"

#include "components/fiscal/JournalDriver.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/masterdata/frmListaKontrahentow.h"
#include "magazyn/print/BasWydruki.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "tests/support/ModalScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

// The save's printout through the print entry.
class WydrukPoZapisie final : public IDrukowanie {
public:
    // Passes the request to the shared print entry unchanged, so the save goes through the real
    // copies dialog, which the test has to answer.
    void Drukuj(const QString &wydruk, qint32 parametr, qint32 tryb) override
    {
        common::basPrint::Drukuj(wydruk, parametr, tryb);
    }
};

// A driver that refuses the first connect.
components::fiscal::DriverSettings pierwszePolaczenieOdrzucone()
{
    // The number picks which call of that name is refused, so the first DfConnect fails and the
    // second one succeeds.
    components::fiscal::DriverSettings s;
    s.refusals = {{u"DfConnect"_s, 1}};
    return s;
}

// Joins the real sales window to a recorder in place of the system printer and to a journal driver
// in place of the fiscal one. Both are attached as steps after the save, so one key press in the
// window runs the printout and the receipt.
class ReceiptWindowTest : public SalesWindowTest {
protected:
    void SetUp() override
    {
        SalesWindowTest::SetUp();
        common::resetPrintState();
        // The recorder is set after the reset, so that the test starts from a clean print state
        // with this printer in it.
        common::SetProgramPrinter(&drukarkaSystemowa);
        BasWydruki::ZarejestrujWydruki();
        basDrukSprzedaz::Zarejestruj();
        PoZapisie kroki = serwer.poZapisie();
        kroki.druk = &wydruk;
        kroki.paragon = &paragon;
        serwer.setPoZapisie(kroki);
    }
    void TearDown() override
    {
        // The print state is reset while the recorder still exists, because the fixture's members
        // are destroyed only after TearDown.
        common::resetPrintState();
        SalesWindowTest::TearDown();
    }

    QTemporaryDir folder;
    platform::print::RecorderDevice drukarkaSystemowa;
    WydrukPoZapisie wydruk;
    // The driver needs the folder's path and paragon needs the driver's address, so this order of
    // members matters.
    components::fiscal::JournalDriver sterownik{pierwszePolaczenieOdrzucone(),
                                                components::fiscal::journalFile(folder.path())};
    ParagonFiskalny paragon{[this] { return &sterownik; }};
};

TEST_F(ReceiptWindowTest, AReceiptWhosePortOpensOnTheRetryIsPrintedOnce)
{
    g().Liczniki.NumerPAS = 7;
    db->execute(u"UPDATE tParametry SET pf_do1 = ?"_s, {true});
    // The prices are net: 4,00 at 8 % sells for 4,32 and the 20,00 below, at 23 %, for 24,60.
    towar(u"C1"_s, u"Chleb żytni"_s, "10", "4.00", u"8"_s);
    towar(u"K1"_s, u"Kawa"_s, "10", "20.00");
    kontrahent(u"Alfa"_s);

    frmDokument w;
    w.Dokument().PelnyNumer = e.PelnyNumer;
    w.show();
    QApplication::setActiveWindow(&w);
    w.NowyDokument(3, false, false, QString(), u"PLN"_s);
    w.cmdKontrahent->click();
    wybierz<frmListaKontrahentow>(u"Alfa"_s);
    linia(w, 0, u"Chleb żytni"_s, u"2"_s);
    linia(w, 1, u"Kawa"_s, u"1"_s);
    QTableView *view = w.UnbGridtowary->DBGrid1;
    view->setCurrentIndex(view->model()->index(0, SalesColumn::Nazwa)); // the line is accepted
    ASSERT_TRUE(w.cmdWystaw->isEnabled());

    // The copies dialog is modal and would hold up the save, so its answer is prepared before the
    // key is pressed. One copy without preview sends exactly one document to the recorder.
    testing_support::ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        testing_support::type(dialog, "txtkopie", u"1"_s);
        testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
        testing_support::click(dialog, "cmdok");
    });
    // The boxes are listed in the order they appear: the question, the failed port, then the offer
    // to try again, which is accepted.
    ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, platform::ui::vbYes);
    ScriptedUi::expectText(u"Błąd podczas otwarcia portu"_s, platform::ui::vbOK);
    ScriptedUi::expectText(u"Próbować wystawić paragon powtórnie"_s, platform::ui::vbYes);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F10); // the boxes after the save leave no focused widget

    // The retry repeats only the fiscal part: there is still one stored document and one printout.
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    EXPECT_EQ(db->scalar(u"SELECT RODZAJ FROM dokumenty_sprzedazy"_s).toString(), u"PAS"_s);
    EXPECT_EQ(drukarkaSystemowa.documents().size(), 1);

    QStringList wywolania;
    QList<QByteArray> nazwy;
    for (const components::fiscal::JournalEntry &e : sterownik.journal()) {
        wywolania << e.call + u' ' + QString::number(e.result);
        if (e.call == u"DfTrsLnSmp"_s)
            nazwy << e.arg(u"name"_s).toByteArray();
    }
    // The refused connect is recorded with result 0 and followed by a disconnect. The retry then
    // opens the port anew and sends the header, the two lines and the close once.
    EXPECT_EQ(wywolania,
              (QStringList{u"DfConnect 0"_s, u"DfDisconnect 1"_s, u"DfConnect 1"_s, u"DfTrsHdr 1"_s,
                           u"DfTrsLnSmp 1"_s, u"DfTrsLnSmp 1"_s, u"DfTrsExitOkExt 1"_s, u"DfDisconnect 1"_s}));
    // Names are compared as the bytes sent to the printer, where ż is the single byte A7 and not
    // its two-byte UTF-8 form.
    EXPECT_EQ(nazwy, (QList<QByteArray>{QByteArray("Chleb \xA7ytni"), QByteArray("Kawa")}));
    // Entry 6 is the closing call in the sequence above, and its total is in grosze.
    const auto zamkniecie = sterownik.journal()[6];
    EXPECT_EQ(zamkniecie.arg(u"total"_s).toLongLong(), 3324); // 2 x 4,32 + 24,60
}

} // namespace
} // namespace magazyn::test
