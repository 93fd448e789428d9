// The counterparty dictionary both programs build on, with a program of a few rows in memory: the
// short list of kasa (a QListWidget) and the long one of przelewy (a view over ListaNazwModel)
// behave alike.
#include "common/lists/OknoKontrahentow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace {

bool odswiez = false;

// A dictionary whose storage is `wiersze`: reading, listing and deleting all work on it, so a test
// changes the "database" by editing it and calling FillLista. It is its own caller too, recording
// each handed-over ID in `wybrane`.
class Slownik : public common::OknoKontrahentow {
public:
    explicit Slownik(bool dlugaLista)
        : OknoKontrahentow({.odswiez = &odswiez,
                            .ramka = "fraDane",
                            .dlugoscMiasta = 20,
                            .dalsze = {{"txtNIP", 13, u"NIP:"_s}},
                            .dlugaLista = dlugaLista})
    {
        // Filled here and not in the base constructor, where the overrides of this class cannot be
        // reached yet; `wiersze` already has its rows, as member initializers run before this
        // body.
        FillLista();
    }
    using OknoKontrahentow::lista;
    using OknoKontrahentow::TylkoWybor;

    // the rows in name order: id, name, town
    QList<std::pair<qint32, QStringList>> wiersze = {
        {7, {u"Alfa"_s, u"Łódź"_s}}, {3, {u"Beta"_s, u"Kraków"_s}}, {5, {u"Gamma"_s, u"Gdańsk"_s}}};
    QList<qint32> wybrane; // what the caller was handed

    void wybierzWiersz(int wiersz) { lista()->setCurrentIndex(lista()->model()->index(wiersz, 0)); }

protected:
    void wczytajListe(common::ListaNazw &l) override
    {
        for (const auto &[id, pola] : std::as_const(wiersze))
            l.dodaj(id, pola[0].toUtf8());
    }
    std::optional<QStringList> wczytaj(qint32 id) override
    {
        // Six texts, one for each field: name, name continued, street, postal code, town, and the
        // NIP added through `dalsze`.
        for (const auto &[i, pola] : std::as_const(wiersze))
            if (i == id)
                return QStringList{pola[0], {}, {}, {}, pola[1], {}};
        return std::nullopt;
    }
    bool zapisz(std::optional<qint32>) override { return true; }
    Usuniecie usun(qint32 id) override
    {
        wiersze.removeIf([id](const auto &w) { return w.first == id; });
        return Usuniecie::Usuniety;
    }
    common::KontrahentCaller *celWyboru() override { return &m_cel; }
    bool Zamykanie() const override { return true; }

private:
    // A QObject, because PickCaller watches its window through a QPointer.
    struct Cel : QObject, common::WybieraKontrahenta {
        explicit Cel(Slownik &s) : slownik(s) {}
        bool WybranoKontrahenta(qint32 id) override
        {
            slownik.wybrane << id;
            return true;
        }
        Slownik &slownik;
    } m_okno{*this};
    // Must stay declared after m_okno: members are initialized in declaration order, and set()
    // needs an object already constructed.
    common::KontrahentCaller m_cel = [this] {
        common::KontrahentCaller c;
        c.set(&m_okno);
        return c;
    }();
};

class OknoKontrahentowTest : public ::testing::TestWithParam<bool> {};

TEST_P(OknoKontrahentowTest, TheChosenRowHoldsThroughARefillAndADeletionChoosesTheNext)
{
    Slownik s(GetParam());
    EXPECT_EQ(s.WybranyId(), 7) << "the first row is chosen at once";
    EXPECT_EQ(s.txtnazwa->text(), u"Alfa"_s);
    s.wybierzWiersz(1);
    EXPECT_EQ(s.txtmiasto->text(), u"Kraków"_s);
    // "Aaa" goes in front to keep the name order the list expects. Beta moves from row 1 to row 2,
    // so a refill that kept the row number instead of the ID would choose Alfa.
    s.wiersze.prepend({9, {u"Aaa"_s, u"Opole"_s}});
    s.FillLista();
    EXPECT_EQ(s.WybranyId(), 3) << "the same counterparty, now a row lower";
    EXPECT_EQ(s.txtnazwa->text(), u"Beta"_s);

    // The answer is queued before the click, since the question is asked and answered within it.
    // Deleting row 2 of 9, 7, 3, 5 leaves 9, 7, 5, and row 2 is now Gamma with ID 5.
    ScriptedUi::expectText(u"Jesteś pewien że chcesz usunąć - Beta"_s, platform::ui::vbYes);
    s.cmdusun->click();
    EXPECT_EQ(s.IdKontrahentow(), (QList<qint32>{9, 7, 5}));
    EXPECT_EQ(s.WybranyId(), 5) << "the one that took its place";
    EXPECT_EQ(s.txtnazwa->text(), u"Gamma"_s);
    s.cmdwybierz->click();
    EXPECT_EQ(s.wybrane, QList<qint32>{5});
}

TEST_P(OknoKontrahentowTest, AWindowThatOnlyChoosesKeepsNewChangeAndDeleteOff)
{
    Slownik s(GetParam());
    s.TylkoWybor(true);
    for (QPushButton *b : {s.cmdnowy, s.cmdzmien, s.cmdusun})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Called directly, because click() on a disabled button does nothing; the method itself has to
    // refuse to enter the edit state.
    s.cmdnowy_Click();
    EXPECT_FALSE(s.cmdok->isEnabled()) << "still browsing";
    EXPECT_TRUE(s.cmdwybierz->isEnabled());
    s.TylkoWybor(false);
    s.cmdzmien->click();
    EXPECT_TRUE(s.cmdok->isEnabled());
    EXPECT_FALSE(s.cmdnowy->isEnabled()) << "no new one while editing";
    s.cmdanuluj->click();
    EXPECT_TRUE(s.cmdnowy->isEnabled());
}

// Runs each test twice: false builds the QListWidget, true the view over the model.
INSTANTIATE_TEST_SUITE_P(ListKinds, OknoKontrahentowTest, ::testing::Bool(),
                         [](const auto &kind) { return kind.param ? "LongList" : "ShortList"; });

} // namespace
