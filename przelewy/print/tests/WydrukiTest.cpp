/*
 * Prints transfers, pay-ins, postal orders, social security and tax forms and the batch list, then
 * compares the recorded pages with the expected texts, positions, page counts and orientations.
 * Most tests insert a row, set the print settings in the globals, script the dialogs and call the
 * print entry; the result is read back from the recording printer or from the preview window's
 * device. Dialog answers have to be scripted before the print that asks for them. A few tests call
 * the layout choice, the drawing functions or the row reader directly.
 */
#include "WydrukiTestSupport.h"

#include "przelewy/print/Formularze.h"
#include "przelewy/print/Uklady.h"

#include "common/print/frmDrukPreview.h"
#include "platform/print/PreviewDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace przelewy::basWydruki;
using namespace przelewy_print_test;
using platform::print::Orientation;
using platform::ui::ScriptedUi;

namespace {

class Wydruki : public FirmaWydrukow {
protected:
    // The preview window is a single shared instance, so it is deleted after each test, before the
    // base closes the database and resets the print state. Tests that never opened it are fine
    // too, since deleting a null pointer does nothing.
    void TearDown() override
    {
        delete common::frmDrukPreview::instance();
        FirmaWydrukow::TearDown();
    }
    // Call this only after a print to the preview: the window instance is dereferenced without a
    // check.
    const platform::print::PreviewDevice &podglad() const
    {
        return *common::frmDrukPreview::instance()->device();
    }
};

TEST_F(Wydruki, TheDispatcherKnowsFourNamesExactly)
{
    for (const QString &nazwa : {u"dprzelew"_s, u"dprzelewZus"_s, u"zbiorowka"_s, u"raport"_s})
        EXPECT_EQ(common::printoutStatus(nazwa), common::PrintoutStatus::Ready) << nazwa.toStdString();
    const qint32 id = przelew(1);
    // The names are matched by case as well: a capital D makes the name unknown, which ends in a
    // message, a false result and no document.
    ScriptedUi::expectText(u"Nieznana procedura wydruku"_s, platform::ui::vbOK);
    EXPECT_FALSE(drukuj(u"Dprzelew"_s, id));
    EXPECT_TRUE(drukarka.documents().isEmpty());
}

// Every row of the transfer's layout table, on the printer and in the preview.
TEST_F(Wydruki, TheTransferLayoutBySwitchesKindAndAnswer)
{
    using R = Rysownik;
    // The three settings and the kind pick the row, and the answer matters only where a question
    // is asked. For example 0, 1, 1 with kind 1 asks about portrait: yes gives Prosty on a
    // portrait page, no gives Maly on a landscape one. Kind 6 with the same settings asks nothing
    // and goes straight to Maly in landscape.
    const struct {
        int wstawiany, cztery, naStronie, rodzaj;
        const char *pytanie; // nullptr: none asked
        bool tak;
        Orientation orientacja;
        QPointF poczatek;
        R pierwszy;
        QPointF trzeci; // where part 3 stands (or part 2 of a two-part set)
        int strony;
    } przypadki[] = {
        {1, 0, 0, 1, "Czy drukować odcinki w pionie ?", true, Orientation::Portrait, {0, 50}, R::ProstyWstawiany,
         {3118, 0}, 1},
        {1, 1, 1, 1, "Czy drukować odcinki w pionie ?", false, Orientation::Landscape, {0, 50}, R::Wstawiany,
         {8448, 0}, 1},
        {1, 0, 1, 6, nullptr, true, Orientation::Landscape, {0, 50}, R::Wstawiany, {8448, 0}, 1},
        {1, 1, 0, 6, nullptr, true, Orientation::Portrait, {0, 50}, R::Wstawiany, {3175, 10773}, 1},
        {0, 1, 1, 1, "Czy drukować odcinki w pionie ?", true, Orientation::Portrait, {0, 50}, R::Prosty, {3118, 0}, 1},
        {0, 1, 1, 1, "Czy drukować odcinki w pionie ?", false, Orientation::Landscape, {0, 50}, R::Maly, {7598, 0},
         1},
        {0, 1, 1, 6, nullptr, true, Orientation::Landscape, {0, 50}, R::Maly, {7598, 0}, 1},
        {0, 1, 0, 1, nullptr, true, Orientation::Portrait, {200, 200}, R::Odcinek, {0, 100}, 2},
        {0, 1, 0, 6, nullptr, true, Orientation::Portrait, {200, 200}, R::Odcinek, {0, 100}, 2},
        {0, 0, 1, 1, "Czy drukować odcinki w poziomie ?", true, Orientation::Landscape, {0, 50}, R::Maly, {7598, 0},
         1},
        {0, 0, 0, 6, "Czy drukować odcinki w poziomie ?", false, Orientation::Portrait, {50, 200}, R::Odcinek,
         {0, 7100}, 1},
    };
    // Each case is checked twice: first the layout row chosen on its own, then whole printouts
    // made with the same settings. A failure in the first half points to the table, one in the
    // second half alone to the way the print entry uses it.
    for (const auto &p : przypadki) {
        const std::string opis = std::to_string(p.wstawiany) + std::to_string(p.cztery) + std::to_string(p.naStronie)
                                 + " kind " + std::to_string(p.rodzaj) + (p.tak ? " yes" : " no");
        przelewy::UstawieniaDruku u;
        u.Wstawiany = qint16(p.wstawiany);
        u.CzteryOdcinki = qint16(p.cztery);
        u.CzteryNaStronie = qint16(p.naStronie);
        QStringList pytania;
        // The callback stands in for the message box. It notes each question before answering, so
        // the list shows both which question came and how many there were.
        const WierszUkladu &w = WybierzUklad(UkladyPrzelewu(), u, p.rodzaj == 6, [&](Pytanie q) {
            pytania << TekstPytania(q);
            return p.tak;
        });
        // Comparing whole lists also catches a question asked twice, or one asked where none
        // belongs.
        EXPECT_EQ(pytania, p.pytanie ? QStringList{QString::fromUtf8(p.pytanie)} : QStringList()) << opis;
        EXPECT_EQ(Orientation(w.orientacja), p.orientacja) << opis;
        EXPECT_EQ(QPointF(w.ox, w.oy), p.poczatek) << opis;
        ASSERT_GE(w.czesci.size(), 2) << opis;
        EXPECT_EQ(w.czesci.first().rysownik, p.pierwszy) << opis;
        // A set of two parts has no index 2, so its second part is checked instead; longer sets
        // are checked at their third part. The size check above must stay fatal, as it keeps these
        // indexes within the list.
        const CzescUkladu &c = w.czesci.at(w.czesci.size() == 2 ? 1 : 2);
        EXPECT_EQ(QPointF(c.x, c.y), p.trzeci) << opis;

        // the same through the print entry, on the printer and in the preview
        przelewy::g().UstawieniaDruku = u;
        const qint32 id = przelew(p.rodzaj);
        // The row is printed once to each output, and the question is scripted anew for each run
        // because the print asks it again.
        for (const int tryb : {common::forms::basPrint::NaDrukarke, common::forms::basPrint::NaPodglad}) {
            if (p.pytanie)
                ScriptedUi::expectText(QString::fromUtf8(p.pytanie), p.tak ? platform::ui::vbYes : platform::ui::vbNo);
            ASSERT_TRUE(drukuj(u"dprzelew"_s, id, false, tryb)) << opis;
            if (tryb == common::forms::basPrint::NaDrukarke) {
                const auto &dokument = drukarka.documents().last();
                EXPECT_EQ(dokument.size(), p.strony) << opis;
                EXPECT_EQ(dokument.first().geometry.orientation, p.orientacja) << opis;
            } else {
                EXPECT_EQ(podglad().pageCount(), p.strony) << opis;
                // The sheet count kept in the print state has to agree with the number of pages
                // the preview holds.
                EXPECT_EQ(common::printState().IloscKartek, p.strony) << opis;
            }
        }
    }
}

TEST_F(Wydruki, ThePayInLayoutAndTheOldSlipsAccountDash)
{
    // The settings rank in this order: Nowe wins over everything, then Wstawiany, and only then do
    // the two four-part settings count. The first row has all four set and still gets DowodWplaty,
    // the second has Wstawiany and CzteryOdcinki set and gets Wstawiany.
    const struct {
        int nowe, wstawiany, cztery, naStronie;
        Rysownik pierwszy;
        Orientation orientacja;
        int strony;
    } przypadki[] = {{1, 1, 1, 1, Rysownik::DowodWplaty, Orientation::Portrait, 2},
                     {0, 1, 1, 0, Rysownik::Wstawiany, Orientation::Landscape, 1},
                     {0, 0, 1, 1, Rysownik::Maly, Orientation::Landscape, 1},
                     {0, 0, 1, 0, Rysownik::Odcinek, Orientation::Portrait, 2},
                     {0, 0, 0, 1, Rysownik::Odcinek, Orientation::Portrait, 1}};
    for (const auto &p : przypadki) {
        przelewy::UstawieniaDruku u;
        u.Nowe = qint16(p.nowe);
        u.Wstawiany = qint16(p.wstawiany);
        u.CzteryOdcinki = qint16(p.cztery);
        u.CzteryNaStronie = qint16(p.naStronie);
        // Unlike the transfer, the pay-in must choose its layout from the settings alone, so any
        // call of this callback fails the test.
        const WierszUkladu &w = WybierzUklad(UkladyWplaty(), u, false, [](Pytanie) {
            ADD_FAILURE() << "the pay-in asks nothing";
            return true;
        });
        EXPECT_EQ(w.czesci.first().rysownik, p.pierwszy) << p.nowe << p.wstawiany << p.cztery << p.naStronie;
        przelewy::g().UstawieniaDruku = u;
        // Kind 2 is printed with an account that has its dash right after the eighth digit, the
        // place the old slips' texts below depend on.
        ASSERT_TRUE(drukuj(u"dprzelew"_s, przelew(2, {{u"KLIENT_KONTO"_s, u"12345678-1234"_s}})));
        EXPECT_EQ(drukarka.documents().last().size(), p.strony);
        EXPECT_EQ(drukarka.documents().last().first().geometry.orientation, p.orientacja);
        if (p.nowe) {
            // The document just printed is the last one, and documents count from 0 while pages
            // count from 1. Without its dash 12345678-1234 becomes 123456781234, which is looked
            // for as 123456781 and, set as a separate text, -234.
            const Strona s = strona(int(drukarka.documents().size()) - 1, 1);
            EXPECT_NE(s.tekst(u"123456781"_s), nullptr) << "the dash after the 8th digit is left out";
            EXPECT_NE(s.tekst(u"-234"_s), nullptr);
            EXPECT_NE(s.tekst(u" I"_s), nullptr);
            EXPECT_NE(s.tekst(u"II"_s), nullptr);
            EXPECT_NE(s.tekst(u"BANKOWY DOWÓD WPŁATY"_s), nullptr);
        }
    }
}

// An account typed with blanks and dashes fills the cells of its row a digit each, at the
// form's own pitch, on every form that sets accounts in cells.
TEST_F(Wydruki, AnAccountGroupedAnyWayPrintsADigitACell)
{
    // Both accounts have 26 digits once blanks and dashes are gone, but they are grouped
    // differently: one has its dash inside, between two groups of four, the other right after the
    // first two digits.
    const QString klienta = u"27 1140-2004 0000 3002 0135 5387"_s;
    const QString firmy = u"11-1111 2222 3333 4444 5555 6666"_s;
    const struct {
        const char *forma;
        int wstawiany, cztery, naStronie, rodzaj;
        const char *nazwa;
        bool zKontemKlienta;
    } przypadki[] = {
        {"whole form", 0, 1, 0, 1, "dprzelew", true},
        {"four to a page", 0, 1, 1, 6, "dprzelew", true},
        {"inserted", 1, 0, 1, 6, "dprzelew", true},
        {"social security", 0, 1, 0, 5, "dprzelewZus", false},
    };
    // The texts of the digits in cells on one line of the page, when some line holds them.
    const auto wKratkach = [](const Strona &s, const QString &cyfry) -> QList<Primitive> {
        // Every text's line is tried in turn. The cells of that line are joined from left to right
        // and searched for the digits; as each cell holds exactly one character, a position in the
        // joined text is also the position in the list. An empty list means that no line holds the
        // digits.
        for (const Primitive &t : s.teksty()) {
            const QList<Primitive> k = s.komorki(t.from.y());
            QString wiersz;
            for (const Primitive &c : k)
                wiersz += c.text;
            if (const qsizetype od = wiersz.indexOf(cyfry); od >= 0)
                return k.mid(od, cyfry.size());
        }
        return {};
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.forma);
        przelewy::UstawieniaDruku u;
        u.Wstawiany = qint16(p.wstawiany);
        u.CzteryOdcinki = qint16(p.cztery);
        u.CzteryNaStronie = qint16(p.naStronie);
        przelewy::g().UstawieniaDruku = u;
        const qint32 id = przelew(p.rodzaj, {{u"KLIENT_KONTO"_s, klienta}, {u"KONTO_FIRMY"_s, firmy}});
        // Only the social security row, kind 5, is printed with BezKwoty set.
        ASSERT_TRUE(drukuj(QString::fromLatin1(p.nazwa), id, p.rodzaj == 5));
        const Strona s = strona(int(drukarka.documents().size()) - 1, 1);
        // The company's account is expected on every form, the customer's only where the case says
        // so.
        QStringList konta{u"11111122223333444455556666"_s};
        if (p.zKontemKlienta)
            konta << u"27114020040000300201355387"_s;
        for (const QString &cyfry : konta) {
            const QList<Primitive> k = wKratkach(s, cyfry);
            // This check has to be fatal, since the next line takes the first and last cell and
            // would fail on an empty list.
            ASSERT_EQ(k.size(), 26) << cyfry.toStdString() << " is not a digit a cell";
            // There are 25 steps between 26 cells, so the average pitch is the distance from first
            // to last divided by 25. The first and last digit must therefore stand more than 6250
            // units apart.
            EXPECT_GT((k.last().from.x() - k.first().from.x()) / 25, 250) << "the form's cells, not the narrow ones";
        }
    }
}

TEST_F(Wydruki, ASocialSecurityRowPrintsOnItsFormUnderEitherName)
{
    // Two rows of kind 5: one with its codes stored, where 0 is a real code and not a missing
    // value, and one with the same columns NULL.
    const qint32 id = przelew(5, {{u"ZUS_NrRachunku"_s, 0}, {u"ZUS_Rok"_s, 26}, {u"ZUS_Miesiac"_s, 0}});
    const qint32 stary = przelew(5, {{u"ZUS_NrRachunku"_s, QVariant()}, {u"ZUS_TypWplaty"_s, QVariant()},
                                     {u"ZUS_Rok"_s, QVariant()}, {u"ZUS_Miesiac"_s, QVariant()}});
    // The row with codes is printed under both names and the one without codes under the general
    // name, so the form has to follow the kind of the row rather than the name asked for.
    for (const auto &[nazwa, numer] : {std::pair{u"dprzelewZus"_s, id}, std::pair{u"dprzelew"_s, id},
                                        std::pair{u"dprzelew"_s, stary}}) {
        // BezKwoty is set here, yet the amount is still expected below.
        ASSERT_TRUE(drukuj(nazwa, numer, true)) << nazwa.toStdString();
        ASSERT_EQ(drukarka.documents().last().size(), 1);
        const Strona s = strona(int(drukarka.documents().size()) - 1, 1);
        EXPECT_NE(s.tekst(u"Zakład Ubezpieczeń Społecznych"_s), nullptr) << nazwa.toStdString();
        EXPECT_EQ(s.tekst(u"Nazwa odbiorcy"_s), nullptr) << "never the bank form";
        // the short name, the NIP without dashes, the amount whatever the answer
        EXPECT_EQ(s.komorkiTekstem(100 + 2632), u"ŻÓŁW"_s);
        // Lines are found by their exact height on the page, here with 100 added to the form's own
        // position. Only the first ten characters are compared, so further cells to the right on
        // the same line do no harm; the checks with endsWith allow for cells to the left in the
        // same way.
        EXPECT_EQ(s.komorkiTekstem(100 + 3596).left(10), u"1234567890"_s);
        EXPECT_TRUE(s.komorkiTekstem(100 + 1668).endsWith(u"1234,50"_s));
        if (numer == id) {
            EXPECT_EQ(s.komorkiTekstem(100 + 1186), u"83101010230000261395100000"_s);
            // Month code 0 and year code 26 are expected to come out as 012025, January 2025.
            EXPECT_TRUE(s.komorkiTekstem(100 + 4078).endsWith(u"012025"_s)) << s.komorkiTekstem(100 + 4078).toStdString();
        } else {
            EXPECT_EQ(s.komorkiTekstem(100 + 1186), QString()) << "codes without a value print nothing";
        }
    }
}

TEST_F(Wydruki, AMissingRowOrValueEndsTheJobWithAMessageNamingIt)
{
    // The two rows are complete apart from one NULL column each, so the message can only come from
    // that column.
    const qint32 bezKwoty = przelew(1, {{u"WARTOSC"_s, QVariant()}});
    const qint32 bezDaty = przelew(1, {{u"DATA_DOKUMENTU"_s, QVariant()}});
    const struct {
        qint32 id;
        const char *komunikat;
    } przypadki[] = {{9999, "Nie ma przelewu nr 9999"},
                     {bezKwoty, "nie ma kwoty"},
                     {bezDaty, "nie ma daty"}};
    for (const auto &p : przypadki) {
        ScriptedUi::expectText(QString::fromUtf8(p.komunikat), platform::ui::vbOK);
        EXPECT_FALSE(drukuj(u"dprzelew"_s, p.id));
    }
    // in the preview no empty window stays
    ScriptedUi::expectText(u"nie ma kwoty"_s, platform::ui::vbOK);
    EXPECT_FALSE(drukuj(u"dprzelew"_s, bezKwoty, false, common::forms::basPrint::NaPodglad));
    auto *okno = common::frmDrukPreview::instance();
    // Either no window was made or it is hidden; both count as no window left.
    EXPECT_TRUE(!okno || !okno->isVisible());
    // This change spoils every later print of the test, as the company is shared by all its
    // transfers, so it has to come after the other cases.
    db->execute(u"UPDATE FIRMA SET NAZWA = NULL"_s);
    ScriptedUi::expectText(u"Firma nie ma nazwy."_s, platform::ui::vbOK);
    EXPECT_FALSE(drukuj(u"dprzelew"_s, przelew(1)));
    // The recorder keeps its documents for the whole test, so one check at the end covers all the
    // refused prints.
    EXPECT_TRUE(drukarka.documents().isEmpty()) << "nothing reaches the printer";
}

TEST_F(Wydruki, PostalOrdersPrintTheirBackAfterThePrompt)
{
    // The title has 32 characters: 30 times a and then bb. The back must carry bb as a text of its
    // own, which shows the split after the 30th character.
    const qint32 imienny = przelew(4, {{u"ZA_DOKUMENT_NAZWA"_s, QString(30, u'a') + u"bb"_s}});
    ScriptedUi::expectText(u"Po wydrukowaniu przełóż kartkę na drugą stronę."_s, platform::ui::vbOK);
    ASSERT_TRUE(drukuj(u"dprzelew"_s, imienny));
    // The two sides are separate documents because the sheet is turned by hand after the message;
    // the second order therefore lands at indexes 2 and 3.
    ASSERT_EQ(drukarka.documents().size(), 2) << "front and back are two documents";
    EXPECT_EQ(drukarka.documents().at(0).size(), 1);
    EXPECT_NE(strona(0, 1).tekst(u"PRZEKAZ"_s), nullptr);
    EXPECT_NE(strona(0, 1).tekst(u"Jan O'Brien"_s), nullptr);
    EXPECT_NE(strona(1, 1).tekst(u"bb"_s), nullptr) << "the title's rest on the back";
    EXPECT_NE(strona(1, 1).tekst(u"Miejsce"_s), nullptr);

    // A title of 45 characters, chosen so that the letters show the splits: 20 times c, then 20
    // times d, then the 5 that are left.
    const qint32 naKonto = przelew(3, {{u"ZA_DOKUMENT_NAZWA"_s, QString(20, u'c') + QString(25, u'd')}});
    ScriptedUi::expectText(u"Przełóż kartkę na drugą stronę i naciśnij dowolny klawisz"_s, platform::ui::vbOK);
    ASSERT_TRUE(drukuj(u"dprzelew"_s, naKonto));
    ASSERT_EQ(drukarka.documents().size(), 4);
    EXPECT_EQ(drukarka.documents().at(2).size(), 1) << "no empty page left in the front";
    // The two sides differ in direction as well: the front is landscape and the back portrait.
    EXPECT_EQ(drukarka.documents().at(2).first().geometry.orientation, Orientation::Landscape);
    const Strona tyl = strona(3, 1);
    EXPECT_EQ(drukarka.documents().at(3).first().geometry.orientation, Orientation::Portrait);
    // Matching texts are counted, since a plain search would be satisfied with the first of the
    // four blocks.
    int bloki = 0;
    for (const Primitive &p : tyl.teksty())
        bloki += p.text == u"Rodzaj zobowiązania:"_s;
    EXPECT_EQ(bloki, 4);
    EXPECT_NE(tyl.tekst(QString(20, u'c')), nullptr);
    EXPECT_NE(tyl.tekst(QString(20, u'd')), nullptr);
    EXPECT_NE(tyl.tekst(QString(5, u'd')), nullptr) << "from the 41st character on";

    // in the preview: two pages, the prompt of the postal order to an account too
    ScriptedUi::expectText(u"Przełóż kartkę na drugą stronę"_s, platform::ui::vbOK);
    ASSERT_TRUE(drukuj(u"dprzelew"_s, naKonto, false, common::forms::basPrint::NaPodglad));
    EXPECT_EQ(podglad().pageCount(), 2);
    // Here no message is scripted for the order to a person, although its print on paper above had
    // one.
    ASSERT_TRUE(drukuj(u"dprzelew"_s, imienny, false, common::forms::basPrint::NaPodglad));
    EXPECT_EQ(podglad().pageCount(), 2);
}

// Without a printer the batch list's PDF file is proposed after its heading and day, not after
// the printout's name.
TEST_F(Wydruki, TheBatchListsPdfFileIsProposedAfterItsHeading)
{
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
    auto z = std::make_shared<przelewy::Zbiorowka>();
    z->bank = u"Bank Jaworowy"_s;
    z->konto = u"11 1111"_s;
    z->dzien = QDate(2025, 3, 7);
    z->kwoty << kwota("100.25");
    z->razem = kwota("100.25");
    // The file question is answered without a file name, and the print then returns false.
    ScriptedUi::expectFile(QString());
    EXPECT_FALSE(common::forms::basPrint::Drukuj(u"zbiorowka"_s, 0, common::forms::basPrint::Pionowo,
                                                 common::forms::basPrint::NaDrukarke, true, z));
    ASSERT_EQ(ScriptedUi::log().size(), 1) << "the file question alone";
    // The proposed text may carry a folder, so only the file name is compared.
    EXPECT_EQ(QFileInfo(ScriptedUi::log().at(0).defaultText).fileName(),
              u"ZBIORCZE ZESTAWIENIE PRZELEWÓW 07-03-2025.pdf"_s);
}

TEST_F(Wydruki, TheBatchListWithOneAndTenAmounts)
{
    for (const bool drugaNazwa : {true, false}) {
        // The second company name is optional: NULL must close up the address instead of leaving
        // an empty line.
        db->execute(u"UPDATE FIRMA SET NAZWA1 = ?"_s, {drugaNazwa ? QVariant(u"sp. z o.o."_s) : QVariant()});
        for (const int ile : {1, 10}) {
            auto z = std::make_shared<przelewy::Zbiorowka>();
            z->bank = u"Bank Jaworowy"_s;
            z->konto = u"11 1111"_s;
            z->dzien = QDate(2025, 3, 7);
            for (int i = 0; i < ile; ++i) {
                // The total is added up along with the amounts, giving 100.25 for one and 1002.50
                // for ten.
                z->kwoty << kwota("100.25");
                z->razem += kwota("100.25");
            }
            ASSERT_TRUE(common::forms::basPrint::Drukuj(u"zbiorowka"_s, 0, common::forms::basPrint::Pionowo,
                                                        common::forms::basPrint::NaDrukarke, true, z));
            const Strona s = strona(int(drukarka.documents().size()) - 1, 1);
            int kopie = 0;
            for (const Primitive &p : s.teksty())
                kopie += p.text == u"Ilość przelewów: "_s + QString::number(ile);
            EXPECT_EQ(kopie, 2) << "copies A and D";
            const Primitive *nazwa = s.tekst(u"Hurtownia Żółw"_s);
            const Primitive *ulica = s.tekst(u"ul. Długa 5"_s);
            ASSERT_TRUE(nazwa && ulica);
            // The height of one text serves as the line step, so the expected positions follow the
            // font instead of fixed numbers.
            const double h = nazwa->to.y() - nazwa->from.y();
            // The street stands one line below the name, or two when the second name comes between
            // them.
            EXPECT_EQ(ulica->from.y() - nazwa->from.y(), drugaNazwa ? 2 * h : h);
            EXPECT_NE(s.tekst(u"Data: 07-03-2025"_s), nullptr);
            // The total's text is taken from the last entry of PozycjeZbiorowki, so the test does
            // not format the amount itself.
            const Primitive *razem = s.tekst(u"Razem:  "_s + z->PozycjeZbiorowki().last());
            ASSERT_NE(razem, nullptr);
            // The total moves down by one line for each amount: it stands at 3575 plus one line
            // for one amount, and at 3575 plus ten lines for ten.
            EXPECT_EQ(razem->from.y(), 400 + 3005 + ile * h + 170) << "below the last amount";
            EXPECT_EQ(razem->to.x(), 400 + 3969) << "right-aligned at 70 mm";
        }
    }
}

// On an office printer's page (the page a PDF file keeps) the right copy keeps its right border
// and its cut lines end at the printable area's edge, not past it.
TEST_F(Wydruki, TheRightCopyOfTheBatchListKeepsItsBordersOnThePage)
{
    // A recorder of its own replaces the fixture's printer here, because the page's printable area
    // is what is being tested.
    RecorderDevice biuro(platform::print::PageGeometry::officeA4());
    common::SetProgramPrinter(&biuro);
    auto z = std::make_shared<przelewy::Zbiorowka>();
    z->bank = u"Bank Jaworowy"_s;
    z->dzien = QDate(2025, 3, 7);
    z->kwoty << kwota("100.25");
    z->razem = kwota("100.25");
    ASSERT_TRUE(common::forms::basPrint::Drukuj(u"zbiorowka"_s, 0, common::forms::basPrint::Pionowo,
                                                common::forms::basPrint::NaDrukarke, true, z));
    const platform::print::Page &strona = biuro.documents().last().first();
    const double szerokosc = strona.geometry.printable().width();
    QList<QRectF> pionowe;
    for (const Primitive &p : strona.items) {
        // Texts are left out of the edge check; only lines and boxes have to end within the
        // printable width.
        if (p.kind == Kind::Text)
            continue;
        EXPECT_LE(p.rect().right(), szerokosc) << p.rect().left() << "," << p.rect().top();
        // A box without width is a vertical stroke, which is how a copy's right border is told
        // from its other boxes.
        if (p.kind == Kind::Box && p.rect().width() == 0)
            pionowe << p.rect();
    }
    ASSERT_EQ(pionowe.size(), 2) << "the border right of each copy";
    EXPECT_EQ(pionowe.at(0).top(), pionowe.at(1).top());
    EXPECT_EQ(pionowe.at(0).bottom(), pionowe.at(1).bottom());
    // The order in the list is the order of drawing, so the second stroke belongs to the right
    // copy and must lie beyond 10606.
    EXPECT_GT(pionowe.at(1).left(), 400 + 5670 + 4536) << "beside the right copy's title box";
}

TEST_F(Wydruki, NothingIsDrawnForAnotherOutput)
{
    // With this output mode the drawing calls must leave the device untouched: no texts, no lines
    // and, even after a page break and the end of the job, no document.
    common::printState().TrybDruku = 2;
    RecorderDevice dev;
    DaneFormularza d;
    d.NazwaKlienta = u"Jan"_s;
    DrukOdcinek(dev, d, {});
    DrukFormularzZus(dev, d, {});
    common::basPrint::NowaStrona(dev);
    common::basPrint::KoniecWydruku(dev);
    EXPECT_TRUE(dev.items(1, Kind::Text).isEmpty());
    EXPECT_TRUE(dev.items(1, Kind::Line).isEmpty());
    EXPECT_TRUE(dev.documents().isEmpty());
    // The alignment helpers still return a position, as if the text had no width: 500 - 0 for the
    // right edge and (500 - 0) / 2 = 250 for the centre.
    EXPECT_EQ(common::basPrint::XDoPrawej(dev, u"abc"_s, 500), 500);
    EXPECT_EQ(common::basPrint::XDoSrodka(dev, u"abc"_s, 500), 250);
}

// The tax form names the payer by the identifier of the company's data; a NIP not typed there is
// the company's own NIP, never the type "N" with an empty number. Another type keeps what is typed.
TEST_F(Wydruki, TheTaxFormTakesTheCompanysNipForAnIdentifierNotTyped)
{
    // A type that is not stored counts like type 0. The NIP is taken over only for that type, and
    // loses its dashes or blanks on the way; a REGON left empty stays empty.
    const struct {
        const char *name;
        QVariant typ, identyfikator;
        const char16_t *nip;
        const char16_t *typDruku, *numerDruku;
    } cases[] = {
        {"a NIP typed", 0, u"9999999999"_s, u"123-456-78-90", u"N", u"9999999999"},
        {"a NIP not typed", 0, QString(), u"123-456-78-90", u"N", u"1234567890"},
        {"a NIP not typed, no type stored", QVariant(), QString(), u"123 456 78 90", u"N", u"1234567890"},
        {"a REGON typed", 1, u"012345678"_s, u"123-456-78-90", u"R", u"012345678"},
        {"a REGON not typed", 1, QString(), u"123-456-78-90", u"R", u""},
    };
    // One transfer is enough for all cases, as only the company's row changes between them and the
    // transfer is read again each time.
    const qint32 id = przelew(6);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        db->execute(u"UPDATE FIRMA SET TYPIDENTPOD = ?, IDENTPOD = ?, firma_NIP = ?"_s,
                    {k.typ, k.identyfikator, QString::fromUtf16(k.nip)});
        const DaneFormularza d = CzytajPrzelew(*db, id);
        EXPECT_EQ(TypIdentyfikatora(d.TYPIDENTPOD), QString::fromUtf16(k.typDruku));
        EXPECT_EQ(d.IDENTPOD, QString::fromUtf16(k.numerDruku));
    }
}

} // namespace
