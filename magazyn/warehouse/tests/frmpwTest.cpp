// The kind dictionaries of internal receipts and issues as real windows.

#include "Klawiatura.h"
#include "WarehouseFixture.h"

#include "magazyn/warehouse/frmpw.h"
#include "magazyn/warehouse/frmpwrw.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

// What differs between the two dictionaries: the table, the window title, the one name it starts
// with, and the message that refuses to delete the last name. The pointers refer to string
// literals, which live as long as the program.
struct Twin {
    const char *tabela;
    const char16_t *tytul, *pierwsza, *ostatnia;
    int pozycja; // of the kind in the editor's PW/RW list
};

// Runs every test once for each Twin. The helpers work through the KindsWindow base, so the test
// bodies need not know which of the two windows they drive.
class frmpwTest : public WarehouseTest, public ::testing::WithParamInterface<Twin> {
protected:
    std::unique_ptr<KindsWindow> okno()
    {
        std::unique_ptr<KindsWindow> w;
        if (QString::fromLatin1(GetParam().tabela) == u"pw")
            w = std::make_unique<frmpw>();
        else
            w = std::make_unique<frmrw>();
        // The unique_ptr owns the window; if closing also deleted it, it would be destroyed twice.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    QStringList nazwy(const KindsWindow &w)
    {
        QStringList out;
        for (int i = 0; i < w.lista->count(); ++i)
            out << w.lista->item(i)->text();
        return out;
    }
    void wybierz(KindsWindow &w, const QString &nazwa)
    {
        const auto items = w.lista->findItems(nazwa, Qt::MatchExactly);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(items.size(), 1) << nazwa.toStdString();
        w.lista->setCurrentItem(items.first());
    }
    // Adds or changes through the edit frame; `pole` is typed into the box.
    void zapisz(KindsWindow &w, int przycisk, const QString &pole)
    {
        // Button 0 adds, 1 changes and 2 deletes; the last two act on the name selected in the
        // list.
        w.cmdco[przycisk]->click();
        // A change opens with the old name in the box, and typing would otherwise mix with it.
        w.txtzmiany->clear();
        wpisz(w.txtzmiany, pole);
        w.cmdok->click();
    }
};

TEST_P(frmpwTest, AddChangeAndDeleteNamesWithQuotesAndPolishLetters)
{
    const Twin &t = GetParam();
    auto w = okno();
    EXPECT_EQ(w->windowTitle(), QString::fromUtf16(t.tytul));
    EXPECT_EQ(nazwy(*w), QStringList{QString::fromUtf16(t.pierwsza)});

    // The apostrophes here and the double quotes below would break an SQL statement that had the
    // name pasted into its text.
    zapisz(*w, 0, u"Zwrot 'Ł'"_s);
    EXPECT_EQ(w->sszmiany->title(), u"Modyfikacje:"_s) << "back in the list state";
    EXPECT_EQ(nazwy(*w), (QStringList{QString::fromUtf16(t.pierwsza), u"Zwrot 'Ł'"_s}));

    wybierz(*w, u"Zwrot 'Ł'"_s);
    w->cmdco[1]->click();
    EXPECT_EQ(w->txtzmiany->text(), u"Zwrot 'Ł'"_s);
    EXPECT_EQ(w->sszmiany->title(), u"Podaj zmienioną nazwę:"_s);
    w->txtzmiany->setText(u"Żwir \"B\""_s);
    w->cmdok->click();
    EXPECT_EQ(nazwy(*w).value(1), u"Żwir \"B\""_s);

    wybierz(*w, u"Żwir \"B\""_s);
    // Answering No keeps both names; the same question answered Yes then removes the one.
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, vbNo);
    w->cmdco[2]->click();
    EXPECT_EQ(w->lista->count(), 2);
    wybierz(*w, u"Żwir \"B\""_s);
    ScriptedUi::expectText(u"Czy na pewno chcesz skasować ten element"_s, vbYes);
    w->cmdco[2]->click();
    EXPECT_EQ(nazwy(*w), QStringList{QString::fromUtf16(t.pierwsza)});

    wybierz(*w, QString::fromUtf16(t.pierwsza));
    // The last name is refused with a plain OK box and no question first, and its row stays in the
    // table.
    ScriptedUi::expectText(QString::fromUtf16(t.ostatnia), vbOK);
    w->cmdco[2]->click();
    EXPECT_EQ(ScriptedUi::log().last().title, u"Zabronione"_s);
    EXPECT_EQ(ile(QString::fromLatin1(t.tabela)), 1);
}

TEST_P(frmpwTest, RefusedNamesKeepTheEditStateWithTheTypedText)
{
    auto w = okno();
    struct Case {
        int przycisk;
        QString tekst, komunikat;
    } cases[] = {
        {0, QString::fromUtf16(GetParam().pierwsza), u"Taki element już istnieje"_s},
        {0, u"   "_s, u"Pole nie może być puste"_s},
        {1, QString::fromUtf16(GetParam().pierwsza), u"Taki element już istnieje"_s}, // its own name
    };
    for (const Case &c : cases) {
        // The change case needs a selected name, so one is chosen in every pass.
        wybierz(*w, QString::fromUtf16(GetParam().pierwsza));
        ScriptedUi::expectText(c.komunikat, vbOK);
        zapisz(*w, c.przycisk, c.tekst);
        EXPECT_EQ(w->txtzmiany->text(), c.tekst);
        // A locked list is the sign of the edit state: a refusal stays in it, and only the cancel
        // button leads back.
        EXPECT_FALSE(w->lista->isEnabled()) << c.tekst.toStdString();
        w->cmdanuluj->click();
        EXPECT_TRUE(w->lista->isEnabled());
    }
    EXPECT_EQ(ile(QString::fromLatin1(GetParam().tabela)), 1);

    // Enter in the list state runs OK with the empty box
    ScriptedUi::expectText(u"Pole nie może być puste"_s, vbOK);
    w->lista->setFocus();
    QTest::keyClick(w.get(), Qt::Key_Return);
    // nothing chosen
    w->lista->clearSelection();
    ScriptedUi::expectText(u"Nie wskazałeś czego dotyczyć ma ta operacja"_s, vbOK);
    w->cmdco[1]->click();
}

TEST_P(frmpwTest, ANameInBracesIsOfferedWithoutThem)
{
    // The row is written straight to the table, so the braces do not pass through the window's own
    // editing.
    db->insert(QString::fromLatin1(GetParam().tabela), {{u"NAZWA"_s, u"{Zwrot}"_s}});
    auto w = okno();
    wybierz(*w, u"{Zwrot}"_s);
    w->cmdco[1]->click();
    EXPECT_EQ(w->txtzmiany->text(), u"Zwrot"_s);
    // Names typed through the box must fit ten characters; "Zwrot 'Ł'" above takes nine.
    EXPECT_EQ(w->txtzmiany->maxLength(), 10);
}

TEST_P(frmpwTest, TheChosenDefaultIsTheEditorsKindAndStaysWithItsName)
{
    const Twin &t = GetParam();
    auto w = okno();
    zapisz(*w, 0, u"Zwrot"_s);
    w->lstdef->setCurrentIndex(w->lstdef->findText(u"Zwrot"_s));
    // Called by hand after the index is set, so that the choice is handled as a click on the list.
    w->lstdef_Click();
    // The new name moves "Zwrot" from position 1 to 2. A default remembered by position would now
    // show the name the table started with.
    zapisz(*w, 0, u"Akord"_s); // sorts before both
    EXPECT_EQ(w->lstdef->currentText(), u"Zwrot"_s);

    // The editor is a separate window, so the default has to reach it from outside the dictionary
    // window's own widgets.
    frmpwrw edytor;
    edytor.lstdokument->setCurrentIndex(t.pozycja);
    edytor.lstdokument_Click();
    EXPECT_EQ(edytor.lstrodzaj->currentText(), u"Zwrot"_s);
}

// Names each run after its table, pw or rw; GoogleTest accepts only letters, digits and
// underscores here.
std::string nazwaTestu(const ::testing::TestParamInfo<Twin> &p) { return p.param.tabela; }

INSTANTIATE_TEST_SUITE_P(Twins, frmpwTest,
                         ::testing::Values(Twin{"pw", u"Przychód Wewnętrzny", u"Przyjęcie",
                                                u"Nie możesz usunąć ostatniego elementu z listy", 0},
                                           Twin{"rw", u"Rozchód Wewnętrzny", u"Wydanie",
                                                u"Nie możesz usunąć ostatniego elementu listy", 1}),
                         nazwaTestu);

} // namespace
} // namespace magazyn::test
