// The slip editor's numbers as the clerk meets them: a new slip numbered from its own date and
// desk, a desk renamed everywhere at once, the day and a number above the next one asked about,
// a number another desk took meanwhile said; each read back from the printout.
#include "kasa/shell/tests/support/ShellTestSupport.h"
#include "tests/support/CompanyFileCheck.h"

#include "common/print/FormsEntry.h"
#include "common/print/PrintState.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/frmraport.h"
#include "common/reports/frmraport_kryteria.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/frmKpKw.h"
#include "kasa/cash/frmSlownik.h"
#include "kasa/print/BasWydruki.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/Desks.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace kasa;
using platform::ui::ScriptedUi;

namespace {

QString dzien(const QDate &d) { return d.toString(u"dd-MM-yyyy"_s); }

class SlipEditorTest : public kasa_shell_test::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        sciezka_ = otworzFirme();
        zaloguj(u"Admin"_s, {true});
        okno().show();
        BasWydruki::ZarejestrujWydruki();
        common::SetProgramPrinter(&drukarka_);
        common::printState().TrybDruku = 0;
    }
    void TearDown() override
    {
        common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
        ShellTest::TearDown();
    }

    frmKpKw &edytor()
    {
        okno().akcja(u"mnudok(0)"_s)->trigger();
        auto *e = qobject_cast<frmKpKw *>(okno().Okno(u"frmKpKw"_s));
        EXPECT_NE(e, nullptr);
        return *e;
    }
    // The payer and one line typed, then F10 with the copies dialog cancelled when the slip is
    // stored (`zapisany`); the slip stored (0 when none was).
    qint32 wystaw(frmKpKw &e, bool zapisany = true)
    {
        const QString kwota = u"10"_s;
        const qint32 przed = e.IdZapisany();
        e.txtnazwa->setText(u"Hurtownia Alfa"_s);
        e.lstTresc->setEditText(u"Wpłata"_s);
        e.txtwartosc->setText(kwota);
        EXPECT_TRUE(e.DodajPozycje());
        std::optional<testing_support::ModalScript> script;
        if (zapisany) {
            script.emplace();
            script->on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdanuluj"); });
        }
        QTest::keyClick(e.txtnazwa, Qt::Key_F10);
        return e.IdZapisany() != przed ? e.IdZapisany() : 0;
    }
    // The number the slip's printout carries ("KP nr: ...").
    QString wydrukowany(qint32 id)
    {
        namespace druk = common::forms::basPrint;
        if (!druk::Drukuj(u"kpkw"_s, id, druk::Pionowo, druk::NaDrukarke, true))
            return u"(not printed)"_s;
        for (const platform::print::Primitive &p : drukarka_.documents().last().first().items)
            if (p.kind == platform::print::Kind::Text && (p.text.startsWith(u"KP nr: "_s) || p.text.startsWith(u"KW nr: "_s)))
                return p.text;
        return {};
    }
    // The result window of the reports' list `rodzaj` for the year.
    common::frmraport *raport(int rodzaj, int rok)
    {
        okno().akcja(u"mnuraporty(%1)"_s.arg(rodzaj))->trigger();
        auto *d = platform::ui::theWindow<common::frmraport_kryteria>();
        EXPECT_NE(d, nullptr);
        d->okres->optdaty[0]->setChecked(true);
        d->okres->lstrok->setCurrentText(QString::number(rok));
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
        return platform::ui::theWindow<common::frmraport>();
    }
    static QStringList numery(const common::frmraport *w)
    {
        QStringList n;
        for (int i = 0; i < w->iloscWierszy(); ++i)
            n << w->komorka(i, 1);
        return n;
    }

    QString sciezka_;
    platform::print::RecorderDevice drukarka_;
};

// The number is given at F10 from the slip's own date and desk, whatever the window prepared:
// a date of the next year typed after the number was shown, a desk chosen without its number.
TEST_F(SlipEditorTest, ANewSlipIsNumberedFromItsOwnDateAndDesk)
{
    const QDate dzis = QDate::currentDate();
    const QDate przyszlyRok(dzis.year() + 1, 1, 2);
    const struct {
        const char *name;
        int przygotowana, wybrana; // the desk the number was shown for, the desk of the slip
        QDate data;
        QString wydruk;
    } cases[] = {
        {"the next year's date typed", 0, 0, przyszlyRok, u"KP nr: 1/01/%1"_s.arg(przyszlyRok.year())},
        {"another desk chosen", 1, 2, dzis, u"KP nr: 1/03/%1"_s.arg(dzis.year())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        frmKpKw &e = edytor();
        e.lstKasy->setCurrentIndex(c.przygotowana);
        e.lstKasy->activated(c.przygotowana); // the number of that desk and today's year shown
        e.lstKasy->setCurrentIndex(c.wybrana); // chosen, its number not shown yet
        e.txtdata->setText(dzien(c.data));
        if (c.data > dzis)
            ScriptedUi::expectText(u"jest późniejsza niż dzisiejsza"_s, platform::ui::vbYes);
        ScriptedUi::expectText(u"zamiast pokazanego w oknie"_s, platform::ui::vbOK);
        const qint32 id = wystaw(e);
        ASSERT_NE(id, 0);
        EXPECT_EQ(wydrukowany(id), c.wydruk);
    }
}

// A new slip takes the next number of its own date's year: a date of the next year typed shows
// that year's first number and suffix, this year's date again this year's next.
TEST_F(SlipEditorTest, ADateOfAnotherYearShowsThatYearsNextNumber)
{
    const QDate dzis = QDate::currentDate();
    frmKpKw &e = edytor();
    ASSERT_NE(wystaw(e), 0);
    ASSERT_EQ(e.txtnumer->text(), u"2"_s);
    okno().show();
    QApplication::setActiveWindow(&okno());
    const auto wpisz = [&](const QDate &d) {
        e.txtdata->setFocus();
        QApplication::processEvents();
        e.txtdata->setText(dzien(d));
        e.txtnazwa->setFocus();
        QApplication::processEvents();
    };
    wpisz(QDate(dzis.year() + 1, 1, 10));
    EXPECT_EQ(e.txtnumer->text(), u"1"_s);
    EXPECT_EQ(e.lblnumer->text(), u"01/%1"_s.arg(dzis.year() + 1));
    wpisz(dzis);
    EXPECT_EQ(e.txtnumer->text(), u"2"_s);
    EXPECT_EQ(e.lblnumer->text(), u"01/%1"_s.arg(dzis.year()));
}

// Desk 01 renamed KAS1 while the slip editor is open: its list and number show the new name at
// once, the next slip prints it, the slips and report stored before print it too, and both
// cash reports list one name for the desk.
TEST_F(SlipEditorTest, ARenamedDeskIsRenamedEverywhereAtOnce)
{
    const QDate dzis = QDate::currentDate();
    const QDate wczoraj = dzis.addDays(-1);
    frmKpKw &e = edytor();
    e.txtdata->setText(dzien(wczoraj));
    if (wczoraj.year() != dzis.year())
        ScriptedUi::expectText(u"zamiast pokazanego w oknie"_s, platform::ui::vbOK); // the year's series
    const qint32 pierwszy = wystaw(e);
    ASSERT_NE(pierwszy, 0);
    ZapiszRaport(db(), {1, QString(), wczoraj, wczoraj, 1, {}});

    okno().akcja(u"mnusl(0)"_s)->trigger();
    auto *s = qobject_cast<frmSlownik *>(okno().Okno(u"frmSlownik"_s));
    ASSERT_NE(s, nullptr);
    s->lista->setCurrentRow(0);
    s->cmdzmien->click();
    s->txtnazwa->setText(u"KAS1"_s);
    ScriptedUi::expectText(u"Po zmianie nazwy kasy „01” na „KAS1” 1 wystawionych dokumentów KP i KW oraz 1 raportów "
                           u"kasowych tej kasy będzie mieć w numerze nową nazwę"_s,
                           platform::ui::vbYes);
    s->cmdok->click();
    ASSERT_EQ(db().scalar(u"SELECT NAZWA FROM KASY WHERE ID = 1"_s).toString(), u"KAS1"_s);

    EXPECT_EQ(e.lstKasy->itemText(0), u"KAS1"_s);
    EXPECT_EQ(e.lblnumer->text(), u"KAS1/%1"_s.arg(dzis.year()));
    const qint32 drugi = wystaw(e);
    ASSERT_NE(drugi, 0);
    EXPECT_EQ(wydrukowany(drugi), u"KP nr: 2/KAS1/%1"_s.arg(dzis.year()));
    EXPECT_EQ(wydrukowany(pierwszy), u"KP nr: 1/KAS1/%1"_s.arg(wczoraj.year()));
    for (const int rodzaj : {0, 10}) {
        SCOPED_TRACE(rodzaj);
        const QStringList lista = numery(raport(rodzaj, dzis.year()));
        ASSERT_FALSE(lista.isEmpty());
        for (const QString &n : lista)
            EXPECT_TRUE(n.contains(u"/KAS1/"_s)) << n.toStdString();
    }
}

// A new slip opens at today's date, also after a back-dated one; a number above the next one
// and a day still to come are asked about: No stores nothing and keeps the typing, Yes stores.
TEST_F(SlipEditorTest, TheDayAndANumberAboveTheNextAreTheClerks)
{
    const QDate dzis = QDate::currentDate();
    frmKpKw &e = edytor();
    EXPECT_EQ(e.txtdata->text(), dzien(dzis));
    e.txtdata->setText(dzien(dzis.addDays(-6)));
    ASSERT_NE(wystaw(e), 0);
    EXPECT_EQ(e.txtdata->text(), dzien(dzis)) << "the next slip is today's";

    const struct {
        const char *name;
        QString numer; // typed ("" the one shown)
        int dni;       // the slip's day after today
        QString pytanie;
        int odpowiedz;
    } cases[] = {
        {"a number above the next, no", u"2012027"_s, 0,
         u"Numer 2012027 jest większy niż następny numer 2 tej kasy: numery od 2 do 2012026 nie zostaną "
         u"wykorzystane.\r\nWystawić dokument z numerem 2012027?"_s,
         platform::ui::vbNo},
        {"the same, yes", u"2012027"_s, 0, u"Wystawić dokument z numerem 2012027?"_s, platform::ui::vbYes},
        {"a day to come, no", {}, 3,
         u"Data dokumentu %1 jest późniejsza niż dzisiejsza (%2).\r\nWystawić dokument z tą datą?"_s.arg(
             dzien(dzis.addDays(3)), dzien(dzis)),
         platform::ui::vbNo},
        {"the same, yes", {}, 3, u"Wystawić dokument z tą datą?"_s, platform::ui::vbYes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int przed = db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt();
        if (!c.numer.isEmpty())
            e.txtnumer->setText(c.numer);
        const QString numer = e.txtnumer->text();
        e.txtdata->setText(dzien(dzis.addDays(c.dni)));
        ScriptedUi::expectText(c.pytanie, c.odpowiedz);
        if (c.odpowiedz == platform::ui::vbYes && dzis.addDays(c.dni).year() != dzis.year())
            ScriptedUi::expectText(u"zamiast pokazanego w oknie"_s, platform::ui::vbOK); // the year's series
        const qint32 id = wystaw(e, c.odpowiedz == platform::ui::vbYes);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(), przed + (c.odpowiedz == platform::ui::vbYes));
        if (c.odpowiedz == platform::ui::vbYes) {
            ASSERT_NE(id, 0);
            EXPECT_EQ(wydrukowany(id), u"KP nr: %1/01/%2"_s.arg(numer).arg(dzis.addDays(c.dni).year()));
        } else {
            EXPECT_EQ(e.txtnumer->text(), numer) << "the typing stays";
            EXPECT_EQ(e.txtdata->text(), dzien(dzis.addDays(c.dni)));
            EXPECT_EQ(e.lstLista->count(), 1);
            e.cmdanuluj_Click();
        }
    }
    EXPECT_EQ(db().scalar(u"SELECT NR_KP FROM KASY WHERE ID = 1"_s).toInt(), 2012029);
}

// Two desks issue a KP on desk 1 with the number 1 shown: desk B (a process of its own) stores
// after desk A's window, and says the number it was given; A's window, showing 2 then, is given
// 3 after B and says so, and the printout carries it.
TEST_F(SlipEditorTest, TheOtherDeskIsToldTheNumberItWasGiven)
{
    const QDate dzis = QDate::currentDate();
    const int rok = dzis.year();
    frmKpKw &e = edytor();
    ASSERT_EQ(e.txtnumer->text(), u"1"_s);
    qint32 pierwszy = 0;
    const QStringList b = testing_support::desks::deskAround(QStringLiteral(KASA_DESK), {sciezka_},
                                                             {u"kp"_s, u"1"_s, dzien(dzis)},
                                                             [&] { pierwszy = wystaw(e); });
    ASSERT_NE(pierwszy, 0);
    EXPECT_EQ(wydrukowany(pierwszy), u"KP nr: 1/01/%1"_s.arg(rok));
    EXPECT_EQ(b, (QStringList{u"BOX Dokument otrzymał numer KP 2/01/%1 zamiast pokazanego w oknie KP 1/01/%1."_s.arg(rok),
                              u"NUMBER 2/01/%1"_s.arg(rok), u"SAVED"_s}));

    ASSERT_EQ(e.txtnumer->text(), u"2"_s) << "shown before B's slip was stored";
    ScriptedUi::expectText(u"Dokument otrzymał numer KP 3/01/%1 zamiast pokazanego w oknie KP 2/01/%1."_s.arg(rok),
                           platform::ui::vbOK);
    const qint32 trzeci = wystaw(e);
    ASSERT_NE(trzeci, 0);
    EXPECT_EQ(wydrukowany(trzeci), u"KP nr: 3/01/%1"_s.arg(rok));
}

} // namespace
