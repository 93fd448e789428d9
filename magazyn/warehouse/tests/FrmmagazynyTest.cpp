// The warehouses dictionary as a real window, with the main window's calls recorded.

#include "Klawiatura.h"
#include "WarehouseFixture.h"

#include "magazyn/warehouse/Frmmagazyny.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

class FrmmagazynyTest : public WarehouseTest {
protected:
    QStringList wywolania; // what the window asked of the main window
    QStringList menu;      // the warehouse items as the main window would build them

    std::unique_ptr<Frmmagazyny> okno()
    {
        OknoGlowne glowne;
        glowne.InitMagazyny = [this] {
            wywolania << u"InitMagazyny"_s;
            menu.clear();
            for (auto rs = db->query(u"SELECT NAZWA FROM magazyny WHERE ID<>1 ORDER BY ID"_s); !rs.eof(); rs.next())
                menu << rs.getString(0);
        };
        glowne.UstawMagazyn = [this](qint32 n, bool zamknij) {
            Liczniki::UstawMagazyn(n);
            wywolania << u"UstawMagazyn %1 %2"_s.arg(n).arg(zamknij ? u"zamyka"_s : u"zostawia"_s);
        };
        auto w = std::make_unique<Frmmagazyny>(glowne);
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    QStringList nazwy(const Frmmagazyny &w)
    {
        QStringList out;
        for (int r = 0; r < w.lstmagazyny->rowCount(); ++r)
            out << w.lstmagazyny->item(r, 2)->text();
        return out;
    }
    void wybierz(Frmmagazyny &w, const QString &nazwa)
    {
        const int r = int(nazwy(w).indexOf(nazwa));
        ASSERT_GE(r, 0) << nazwa.toStdString();
        w.lstmagazyny->selectRow(r);
    }
};

TEST_F(FrmmagazynyTest, CounterBoxesWithACheckTakeTheWholeNumber)
{
    auto w = okno();
    w->cmdco[0]->click();
    struct Case {
        const char *kolumna, *tekst, *pokazany, *komunikat;
    } cases[] = {
        {"Paragon", "12,5", "12", nullptr},
        {"Nota_kor", "13,5", "14", nullptr},
        {"Zakup", " 7 ", "7", nullptr},
        {"Faktura", "", "", "To pole nie może być puste"},
        {"Rachunek", "12x", "12x", "'12x' nie jest liczbą."},
        {"PW", "12,5", "12,5", nullptr}, // a box without a check is read at the save
    };
    for (const Case &c : cases) {
        QLineEdit *pole = w->licznik(QString::fromLatin1(c.kolumna));
        g().BladWalidacji = 0;
        pole->setText(QString::fromUtf8(c.tekst));
        if (c.komunikat)
            ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK);
        w->pole_LostFocus(pole);
        EXPECT_EQ(pole->text(), QString::fromUtf8(c.pokazany)) << c.kolumna;
        EXPECT_EQ(g().BladWalidacji, c.komunikat ? -1 : 0) << c.kolumna;
    }
    // a failed check keeps OK from saving
    w->licznik(u"Faktura"_s)->setText(u"x"_s);
    ScriptedUi::expectText(u"'x' nie jest liczbą."_s, vbOK);
    w->pole_LostFocus(w->licznik(u"Faktura"_s));
    w->txtnazwa->setText(u"Hurtownia"_s);
    w->cmdok->click();
    EXPECT_EQ(ile(u"magazyny"_s), 1);

    w->licznik(u"Faktura_kor"_s)->setText(u"3"_s);
    w->pole_LostFocus(w->licznik(u"Faktura_kor"_s));
    EXPECT_EQ(w->zakladki->currentIndex(), 3) << "on to the purchase counter";
    w->pole_LostFocus(w->txtfax);
    EXPECT_EQ(w->zakladki->currentIndex(), 1);
}

// The desk box takes, key by key, every desk kasa has (1 to 399) and stores it; a number past the
// last desk is refused with the range named.
TEST_F(FrmmagazynyTest, TheDeskBoxTakesEveryDeskOfKasaAsTyped)
{
    auto w = okno();
    const struct {
        const char *wpisany;
        int zapisany; // 0: refused, the stored desk stays
    } cases[] = {{"399", 399}, {"100", 100}, {"1", 1}, {"400", 0}, {"4000", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wpisany);
        const int przed = db->scalar(u"SELECT NR_KASY FROM magazyny WHERE ID=1"_s).toInt();
        wybierz(*w, u"Główny"_s);
        w->cmdco[1]->click();
        w->txtKasa->clear();
        wpisz(w->txtKasa, QString::fromLatin1(c.wpisany));
        if (!c.zapisany) {
            ScriptedUi::expectText(u"nie jest poprawnym numerem kasy programu Duve (liczba całkowita od 1 do 399)"_s,
                                   vbOK);
        }
        w->cmdok->click();
        EXPECT_EQ(ScriptedUi::pending(), 0);
        EXPECT_EQ(db->scalar(u"SELECT NR_KASY FROM magazyny WHERE ID=1"_s).toInt(), c.zapisany ? c.zapisany : przed);
        if (!c.zapisany) { // the typed desk goes when the clerk lets it go
            ScriptedUi::expectText(u"Magazyn nie został zapisany."_s, vbYes);
            w->cmdanuluj->click();
        }
    }
}

TEST_F(FrmmagazynyTest, SaveReloadsTheCurrentWarehouseKeepingTheWindowsAndRebuildsTheMenu)
{
    auto w = okno();
    w->cmdco[0]->click();
    EXPECT_EQ(w->sszmiany->title(), u"Wprowadź nowy magazyn:"_s);
    EXPECT_EQ(w->txtKasa->text(), u"1"_s);
    EXPECT_EQ(w->licznik(u"ZamowienieDoDostawcy"_s)->text(), u"1"_s);
    wpisz(w->txtnazwa, u"Sklep 'Łódź'"_s); // the quotes are refused as keys
    w->txtrozszerzenie->setText(u"SL"_s);
    w->licznik(u"PW"_s)->setText(u"13,5"_s);
    w->cmdok->click();

    ASSERT_EQ(nazwy(*w), (QStringList{u"Główny"_s, u"Sklep Łódź"_s}));
    EXPECT_EQ(db->scalar(u"SELECT PW FROM magazyny WHERE NAZWA=?"_s, {u"Sklep Łódź"_s}).toInt(), 14);
    EXPECT_EQ(wywolania, (QStringList{u"InitMagazyny"_s, u"UstawMagazyn 1 zostawia"_s}));
    EXPECT_EQ(menu, QStringList{u"Sklep Łódź"_s});
    EXPECT_TRUE(w->lstmagazyny->isEnabled()) << "back in the list state";

    // a change of the current warehouse reaches the program at once
    wywolania.clear();
    wybierz(*w, u"Główny"_s);
    w->cmdco[1]->click();
    EXPECT_EQ(w->sszmiany->title(), u"Zmień dane magazynu:"_s);
    EXPECT_EQ(w->txtnazwa->text(), u"Główny"_s);
    w->txtrozszerzenie->setText(u"GL"_s);
    w->licznik(u"RW"_s)->setText(u"40"_s);
    w->cmdok->click();
    EXPECT_EQ(g().RozszerzenieNumeru, u"GL"_s);
    EXPECT_EQ(g().Liczniki.NumerRW, 40);
    EXPECT_EQ(wywolania.value(1), u"UstawMagazyn 1 zostawia"_s);

    // a rename to another warehouse's name, in any letter case
    wywolania.clear();
    wybierz(*w, u"Główny"_s);
    w->cmdco[1]->click();
    w->txtnazwa->setText(u"SKLEP łódź"_s);
    ScriptedUi::expectText(u"Taki element już istnieje"_s, vbOK);
    w->cmdok->click();
    EXPECT_FALSE(w->lstmagazyny->isEnabled());
    EXPECT_TRUE(wywolania.isEmpty());
}

// A suffix another warehouse has is asked about before the save: No saves nothing and keeps the
// edit at the suffix, Yes saves it.
TEST_F(FrmmagazynyTest, ASuffixAnotherWarehouseHasIsAskedAboutFirst)
{
    auto w = okno();
    for (const char *nazwa : {"Sklep", "Hurtownia"}) {
        w->cmdco[0]->click();
        w->txtnazwa->setText(QString::fromLatin1(nazwa));
        w->txtrozszerzenie->setText(u"SL"_s);
        const QString pytanie = u"Rozszerzenie numeru \"SL\" ma już magazyn Sklep."_s;
        if (nazwa == std::string_view("Hurtownia")) {
            ScriptedUi::expectText(pytanie, platform::ui::vbNo);
            w->cmdok->click();
            EXPECT_EQ(nazwy(*w), (QStringList{u"Główny"_s, u"Sklep"_s}));
            EXPECT_FALSE(w->lstmagazyny->isEnabled()) << "the edit stays";
            EXPECT_EQ(w->zakladki->currentIndex(), 1);
            ScriptedUi::expectText(pytanie, vbYes);
        }
        w->cmdok->click();
    }
    EXPECT_EQ(nazwy(*w), (QStringList{u"Główny"_s, u"Hurtownia"_s, u"Sklep"_s}));
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM magazyny WHERE DOKUMENT_ROZSZERZENIE = 'SL'"_s).toInt(), 2);
}

// Whatever the window shows, in the list or while a warehouse is entered, stands whole in it: no
// frame's caption is cut by the window's edge.
TEST_F(FrmmagazynyTest, EveryFrameShownStandsWholeInTheWindow)
{
    auto w = okno();
    w->show();
    for (bool edycja : {false, true}) {
        SCOPED_TRACE(edycja ? "entering" : "the list");
        if (edycja)
            w->cmdco[0]->click();
        for (QGroupBox *ramka : w->findChildren<QGroupBox *>()) {
            if (ramka->isVisibleTo(w.get()) && ramka->parentWidget() == w.get()) {
                EXPECT_TRUE(w->rect().contains(ramka->geometry())) << ramka->title().toStdString();
            }
        }
    }
    w->cmdanuluj->click();
    EXPECT_FALSE(w->sszmiany->isVisibleTo(w.get()));
}

// "Domyślny" names the same warehouse after one is added, renamed or deleted that moves it in the
// name order; a new warehouse does not become the default.
TEST_F(FrmmagazynyTest, TheDefaultWarehouseStaysWhereverTheNamesPutIt)
{
    auto w = okno();
    ASSERT_EQ(w->lstdef->currentText(), u"Główny"_s);
    const auto domyslny = [this] {
        const int pos = db->scalar(u"SELECT def_magazyny FROM tparametry"_s).toInt();
        return magazyny::Lista(*db).value(pos).nazwa;
    };
    for (const QString &nowy : {u"Filia"_s, u"Alfa"_s}) {
        w->cmdco[0]->click();
        wpisz(w->txtnazwa, nowy);
        w->cmdok->click();
        ASSERT_TRUE(nazwy(*w).contains(nowy));
        EXPECT_EQ(w->lstdef->currentText(), u"Główny"_s) << nowy.toStdString();
        EXPECT_EQ(domyslny(), u"Główny"_s) << nowy.toStdString();
    }
    // the default chosen is Filia; renaming Alfa to Zeta moves Filia to the front
    w->lstdef->setCurrentIndex(w->lstdef->findText(u"Filia"_s));
    emit w->lstdef->activated(w->lstdef->currentIndex());
    ASSERT_EQ(domyslny(), u"Filia"_s);
    wybierz(*w, u"Alfa"_s);
    w->cmdco[1]->click();
    w->txtnazwa->setText(u"Zeta"_s);
    w->cmdok->click();
    EXPECT_EQ(domyslny(), u"Filia"_s);
    EXPECT_EQ(w->lstdef->currentText(), u"Filia"_s);
    // a deletion before it
    wybierz(*w, u"Zeta"_s);
    ScriptedUi::expectText(QString(), vbYes);
    w->cmdco[2]->click();
    w->cmdco[0]->click();
    wpisz(w->txtnazwa, u"Beta"_s);
    w->cmdok->click();
    wybierz(*w, u"Beta"_s);
    ScriptedUi::expectText(QString(), vbYes);
    w->cmdco[2]->click();
    ASSERT_FALSE(nazwy(*w).contains(u"Beta"_s));
    EXPECT_EQ(domyslny(), u"Filia"_s);
    EXPECT_EQ(w->lstdef->currentText(), u"Filia"_s);
}

TEST_F(FrmmagazynyTest, DeletionRebuildsTheMenuAndKeepsWarehousesInUse)
{
    const qint32 wolny = magazyn(u"Wolny"_s);
    const qint32 zLotem = magazyn(u"Z lotem"_s);
    dodajPartie(u"K1"_s, u"Klej"_s, "1", "1.00", QDate(2024, 1, 1), zLotem);
    auto w = okno();
    EXPECT_EQ(w->lstmagazyny->currentRow(), 2) << "the last row by name is current";
    w->cmdco[1]->click();
    EXPECT_EQ(w->txtnazwa->text(), u"Z lotem"_s);
    w->cmdanuluj->click();

    wybierz(*w, u"Z lotem"_s);
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, vbYes);
    ScriptedUi::expectText(u"Magazynu Z lotem nie można usunąć: są w nim towary albo dokumenty."_s, vbOK);
    w->cmdco[2]->click();
    wybierz(*w, u"Główny"_s); // refused before the question
    ScriptedUi::expectText(u"Nie można usunąć głównego magazynu"_s, vbOK);
    w->cmdco[2]->click();
    EXPECT_TRUE(wywolania.isEmpty());

    wybierz(*w, u"Wolny"_s);
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, vbYes);
    w->cmdco[2]->click();
    EXPECT_EQ(nazwy(*w), (QStringList{u"Główny"_s, u"Z lotem"_s}));
    EXPECT_EQ(wywolania, QStringList{u"InitMagazyny"_s});
    EXPECT_EQ(menu, QStringList{u"Z lotem"_s});
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM magazyny WHERE ID=?"_s, {wolny}).isValid());
}

// Escape is the window's Anuluj while a warehouse is entered or changed: untouched, the panel
// closes at once; with a box typed in it asks first (No keeps the typing, Yes lets it go and
// stores nothing). With no panel open there is nothing to cancel and Escape closes the window.
TEST_F(FrmmagazynyTest, EscapeIsAnulujAskingFirstForTypingAndClosesTheWindowWithNothingToCancel)
{
    magazyn(u"Boczny"_s);
    auto w = okno();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const auto escape = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    for (const int polecenie : {0, 1}) { // Nowy, Zmień
        SCOPED_TRACE(polecenie);
        wybierz(*w, u"Boczny"_s);
        w->cmdco[polecenie]->click();
        ASSERT_TRUE(w->sszmiany->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), w->txtnazwa);
        escape();
        EXPECT_FALSE(w->sszmiany->isVisible()) << "nothing typed: the panel closes";

        w->cmdco[polecenie]->click();
        w->txtulica->setFocus();
        wpisz(w->txtulica, u"Polna 1"_s);
        ScriptedUi::expectText(u"Magazyn nie został zapisany."_s, platform::ui::vbNo);
        escape();
        EXPECT_TRUE(w->sszmiany->isVisible()) << "No keeps the typing";
        EXPECT_EQ(w->txtulica->text(), u"Polna 1"_s);
        ScriptedUi::expectText(u"Magazyn nie został zapisany."_s, vbYes);
        escape();
        EXPECT_FALSE(w->sszmiany->isVisible()) << "Yes lets it go";
    }
    EXPECT_EQ(ScriptedUi::log().size(), 4);
    EXPECT_EQ(nazwy(*w), (QStringList{u"Boczny"_s, u"Główny"_s}));
    EXPECT_FALSE(db->scalar(u"SELECT 1 FROM magazyny WHERE ULICA='Polna 1'"_s).isValid()) << "nothing stored";
    EXPECT_TRUE(w->isVisible());
    escape();
    EXPECT_FALSE(w->isVisible()) << "no panel open: Escape closes the window";
}

TEST_F(FrmmagazynyTest, TheTwentiethWarehouseIsTheLast)
{
    for (int i = 2; i <= 20; ++i)
        magazyn(u"M%1"_s.arg(i, 2, 10, QChar(u'0')));
    auto w = okno();
    ScriptedUi::expectText(u"Nie możesz wprowadzić więcej niż 20 magazynów"_s, vbOK);
    w->cmdco[0]->click();
    EXPECT_TRUE(w->lstmagazyny->isEnabled());
}

} // namespace
} // namespace magazyn::test
