// The commands after the month dialog: what they ask, the file they leave in the program folder
// and what they say; and that a cancel or a refusal leaves no file and claims none.

#include "JpkFixture.h"

#include "magazyn/core/Globals.h"
#include "magazyn/jpk/JpkCommands.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <functional>

using namespace Qt::StringLiterals;
using namespace magazyn::jpk;
using platform::ui::ScriptedUi;

namespace magazyn_jpk_test {

namespace {

// Each test scripts the dialogs' answers in ScriptedUi, runs ZapiszPlikJPK for a kind of file and
// a month, and judges the run by its return value, the log of the dialogs and what lies in the
// program folder. The answers must be scripted in the order of the questions, and ScriptedUi
// cleared between two runs of one test, as the log is read by position from its start.
class JpkCommandsTest : public JpkTest {
protected:
    // Hidden files are listed too, so a leftover with a hidden name would be noticed. Folders are
    // not listed.
    QStringList pliki() const { return QDir(folderProgramu()).entryList(QDir::Files | QDir::Hidden); }
    // A file that cannot be opened reads as empty bytes, so a wrong name fails the checks of the
    // content instead of stopping the test.
    QByteArray zawartosc(const QString &nazwa) const
    {
        QFile f(QDir(folderProgramu()).filePath(nazwa));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Nothing was written and nothing claimed so.
    void bezPliku(const char *opis)
    {
        // The folder must hold no file whatever, so a test calls this only while no earlier run of
        // it has written one.
        EXPECT_EQ(pliki(), QStringList()) << opis;
        for (const QString &t : ScriptedUi::shownTexts())
            EXPECT_FALSE(t.contains(u"został zapisany"_s)) << opis;
    }
};

TEST_F(JpkCommandsTest, TheFileGoesToTheProgramFolderUnderItsNameAndTheMessageSaysWhere)
{
    // All three kinds are run for December, the month whose year the command asks for. After it
    // JPK_VAT asks for the number of the file, JPK_V7M for the e-mail address and JPK_FA for
    // nothing more.
    const struct {
        RodzajPliku rodzaj;
        QStringList odpowiedzi; // after the year
        const char *nazwa;
    } cases[] = {{RodzajPliku::Vat, {u"01"_s}, "JPK_1234563218_12_2023-04-05.xml"},
                 {RodzajPliku::V7M, {u"biuro@zolw.pl"_s}, "JPK_V7M_v2_1234563218_12_2023-04-05.xml"},
                 {RodzajPliku::Fa, {}, "JPK_FA_1234563218_12_2023-04-05.xml"}};
    // The two sales lie a year apart in the same month, so it is the year answered that picks the
    // period. JPK_FA needs an invoice in that month, as it refuses an empty one.
    linia(sprzedaz({{u"data_dokumentu"_s, QDate(2023, 12, 5)}, {u"data_transakcji"_s, QDate(2023, 12, 5)}}));
    linia(sprzedaz({{u"data_dokumentu"_s, QDate(2022, 12, 5)}}));
    for (const auto &c : cases) {
        ScriptedUi::clear();
        // The blanks around the year are part of the check: the answer is trimmed before it is
        // read as a number.
        ScriptedUi::expectInputText(u"Wprowadź rok na potrzeby JPK"_s, u" 2023 "_s);
        for (const QString &o : c.odpowiedzi)
            ScriptedUi::expectInput(o);
        ScriptedUi::expectText(u"został zapisany"_s, platform::ui::vbOK);
        EXPECT_TRUE(ZapiszPlikJPK(c.rodzaj, 12));

        const QString nazwa = QString::fromLatin1(c.nazwa);
        EXPECT_TRUE(pliki().contains(nazwa)) << c.nazwa;
        const QByteArray dane = zawartosc(nazwa);
        EXPECT_TRUE(ValidByItsSchema(dane, c.rodzaj)) << c.nazwa;
        // JPK_V7M states its period as a year and a month, the other two as dates, so either form
        // proves that the year 2023 reached the file.
        EXPECT_TRUE(dane.contains("<DataOd>2023-12-01</DataOd>") || dane.contains("<Rok>2023</Rok>")) << c.nazwa;
        const auto &log = ScriptedUi::log();
        EXPECT_EQ(log.at(0).title, u"Wybór roku"_s);
        // The proposed year comes from the system clock, not from the day 2023-04-05 that stands
        // in the file names.
        EXPECT_EQ(log.at(0).defaultText, QString::number(QDate::currentDate().year()));
        EXPECT_EQ(log.last().text,
                  u"Plik "_s + nazwa + u" został zapisany na dysku w katalogu z programem - "_s
                      + QDir::toNativeSeparators(folderProgramu()) + QDir::separator());
        if (c.rodzaj == RodzajPliku::Vat) {
            EXPECT_EQ(log.at(1).text, u"Numer kolejnego pliku"_s);
            EXPECT_EQ(log.at(1).title, u"Numer kolejnego pliku XML"_s);
            EXPECT_EQ(log.at(1).defaultText, u"0"_s);
            // The answer "01" is written as 1: it is read as a number, not copied as text.
            EXPECT_TRUE(dane.contains("<CelZlozenia>1</CelZlozenia>\r\n"));
        }
    }
    EXPECT_EQ(pliki().size(), 3); // no temporary file is left beside them
}

TEST_F(JpkCommandsTest, MonthsBeforeDecemberAreOfTheCurrentYearAndTheAddressIsProposedNextTime)
{
    // For month 3 no year is asked, so the sale has to lie in the clock's current year to be
    // counted.
    const int rok = QDate::currentDate().year();
    sprzedaz({{u"data_dokumentu"_s, QDate(rok, 3, 5)}});
    // The first scripted question is the address; with a question about the year before it the
    // script would not fit.
    ScriptedUi::expectInputText(u"Adres e-mail firmy"_s, u"biuro@zolw.pl"_s);
    ScriptedUi::expectText(u"został zapisany"_s, platform::ui::vbOK);
    ASSERT_TRUE(ZapiszPlikJPK(RodzajPliku::V7M, 3));
    const QString nazwa = u"JPK_V7M_v2_1234563218_3_2023-04-05.xml"_s;
    const QStringList l = linie(zawartosc(nazwa));
    EXPECT_EQ(wartosci(l, u"Rok"_s), QStringList{QString::number(rok)});
    EXPECT_EQ(wartosci(l, u"LiczbaWierszySprzedazy"_s), QStringList{u"1"_s});
    // No address has been given yet, so the field starts empty.
    EXPECT_EQ(ScriptedUi::log().at(0).defaultText, QString());

    // the next run proposes the last answer, and a second run of the day replaces the file
    db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
    ScriptedUi::clear();
    ScriptedUi::expectInput(u"ksiegowa@zolw.pl"_s);
    ScriptedUi::expectText(u"został zapisany"_s, platform::ui::vbOK);
    ASSERT_TRUE(ZapiszPlikJPK(RodzajPliku::V7M, 3));
    EXPECT_EQ(ScriptedUi::log().at(0).defaultText, u"biuro@zolw.pl"_s);
    // The month now has no documents, and JPK_V7M is written for it all the same. The count falls
    // from 1 to 0 and the address changes, which shows that the file under the same name is the
    // new one.
    const QStringList drugi = linie(zawartosc(nazwa));
    EXPECT_EQ(wartosci(drugi, u"Email"_s), QStringList{u"ksiegowa@zolw.pl"_s});
    EXPECT_EQ(wartosci(drugi, u"LiczbaWierszySprzedazy"_s), QStringList{u"0"_s});

    // the address belongs to the company
    setFirma({{u"nip2"_s, u"526-104-08-28"_s}});
    ScriptedUi::clear();
    // A null answer is a cancel. This run is made just to see what the question proposes once the
    // company's NIP has changed, and the cancel keeps it from writing a file.
    ScriptedUi::expectInput(QString());
    EXPECT_FALSE(ZapiszPlikJPK(RodzajPliku::V7M, 3));
    EXPECT_EQ(ScriptedUi::log().at(0).defaultText, QString());
}

TEST_F(JpkCommandsTest, ACancelledOrWrongAnswerEndsTheCommandWithoutAFile)
{
    // The cases stop at each question in turn: a null string cancels it, a text answers it
    // wrongly. 1000 is the first number above the allowed 0 to 999. JPK_V7M is run for March, so
    // its first question is already the address.
    const struct {
        RodzajPliku rodzaj;
        int miesiac;
        QStringList odpowiedzi;
        const char *komunikat; // nullptr: ends silently
    } cases[] = {
        {RodzajPliku::Vat, 12, {QString()}, nullptr},
        {RodzajPliku::Vat, 12, {u"dwa tysiące"_s}, "\"dwa tysiące\" nie jest liczbą całkowitą: rok."},
        {RodzajPliku::Vat, 12, {u"2023"_s, QString()}, nullptr},
        {RodzajPliku::Vat, 12, {u"2023"_s, u"1a"_s}, "nie jest liczbą całkowitą: numer kolejnego pliku."},
        {RodzajPliku::Vat, 12, {u"2023"_s, u"1000"_s}, "Numer kolejnego pliku musi być liczbą od 0 do 999."},
        {RodzajPliku::V7M, 3, {QString()}, nullptr},
        {RodzajPliku::V7M, 3, {u"biuro.zolw.pl"_s}, "\"biuro.zolw.pl\" nie jest adresem e-mail"},
        {RodzajPliku::Fa, 12, {QString()}, nullptr},
    };
    sprzedaz({{u"data_dokumentu"_s, QDate(2023, 12, 5)}});
    for (const auto &c : cases) {
        ScriptedUi::clear();
        for (const QString &o : c.odpowiedzi)
            ScriptedUi::expectInput(o);
        // A wrong answer is explained in a message; a cancel ends without one, so none is scripted
        // for it.
        if (c.komunikat)
            ScriptedUi::expectText(QString::fromUtf8(c.komunikat), platform::ui::vbOK);
        EXPECT_FALSE(ZapiszPlikJPK(c.rodzaj, c.miesiac));
        // Nothing left in the script means that the command reached the very question the case is
        // about. Had it stopped earlier, the later answers would still be waiting.
        EXPECT_EQ(ScriptedUi::pending(), 0) << c.odpowiedzi.join(u'|').toStdString();
        bezPliku(c.komunikat ? c.komunikat : "cancel");
    }
}

TEST_F(JpkCommandsTest, EveryRefusalLeavesNoFileAndNamesItsCause)
{
    // The answers also fix when each check is made. Wrong company data and a year out of range are
    // refused right after the year, before the next question; faults of the documents come to
    // light after all the questions, so those cases script the second answer too.
    const struct {
        RodzajPliku rodzaj;
        // Runs after one good invoice has been stored, so each case spoils a single thing and the
        // refusal can be put down to it.
        std::function<void()> przygotuj;
        QStringList odpowiedzi;
        const char *przyczyna;
    } cases[] = {
        {RodzajPliku::Vat,
         [this] {
             setFirma({{u"nip2"_s, u"12-34"_s}});
         },
         {u"2023"_s},
         "NIP firmy \"12-34\" nie jest poprawnym numerem NIP"},
        {RodzajPliku::V7M,
         [this] {
             setFirma({{u"prawna_fizyczna"_s, true}});
         },
         {u"2023"_s},
         "osoby fizycznej"},
        {RodzajPliku::V7M, [] {}, {u"2021"_s}, "od 2022 do 2050; wybrano rok 2021"},
        {RodzajPliku::Fa,
         [this] {
             setFirma({{u"gmina"_s, QVariant()}});
         },
         {u"2023"_s},
         "JPK_FA: gmina."},
        {RodzajPliku::Fa,
         [this] { db().execute(u"DELETE FROM dokumenty_sprzedazy"_s); },
         {u"2023"_s},
         "W miesiącu 12/2023 nie ma faktur."},
        {RodzajPliku::Vat,
         [this] {
             // An empty text counts as no supplier's number.
             zakup({{u"data_dokumentu"_s, QDate(2023, 12, 7)}, {u"nr_dokumentu_dostawcy"_s, u""_s}});
         },
         {u"2023"_s, u"0"_s},
         "Dokument zakupu FVZ PZ/1/2023 z dnia 07-12-2023 nie ma numeru dokumentu dostawcy."},
        {RodzajPliku::V7M,
         [this] {
             // The correction names no document it corrects, so its difference cannot be worked
             // out and the whole file is refused, not just this row.
             sprzedaz({{u"rodzaj"_s, u"RUSK"_s}, {u"data_dokumentu"_s, QDate(2023, 12, 9)}});
         },
         {u"2023"_s, u"biuro@zolw.pl"_s},
         "Nie można odczytać dokumentu korygowanego przez RUSK FV/1/2023 z dnia 09-12-2023"},
    };
    for (const auto &c : cases) {
        // Without a fresh start the bad NIP of the first case would still be there and would be
        // the cause named in the cases after it.
        odNowa();
        linia(sprzedaz({{u"data_dokumentu"_s, QDate(2023, 12, 5)}}));
        c.przygotuj();
        ScriptedUi::clear();
        for (const QString &o : c.odpowiedzi)
            ScriptedUi::expectInput(o);
        ScriptedUi::expectText(QString::fromUtf8(c.przyczyna), platform::ui::vbOK);
        EXPECT_FALSE(ZapiszPlikJPK(c.rodzaj, 12)) << c.przyczyna;
        EXPECT_EQ(ScriptedUi::pending(), 0) << c.przyczyna;
        EXPECT_TRUE(ScriptedUi::log().last().text.startsWith(u"Plik nie został utworzony.\r\n"_s)) << c.przyczyna;
        EXPECT_EQ(ScriptedUi::log().last().title, u"JPK"_s);
        bezPliku(c.przyczyna);
    }
}

TEST_F(JpkCommandsTest, AFileThatCannotBeWrittenLeavesNothingBehind)
{
    linia(sprzedaz({{u"data_dokumentu"_s, QDate(2023, 12, 5)}}));
    const QString nazwa = u"JPK_FA_1234563218_12_2023-04-05.xml"_s;
    // The cases build on each other and must keep their order: the second takes away the folder
    // that the first put in the file's place.
    const struct {
        const char *opis;
        std::function<void()> przygotuj;
        QStringList zostaje;
    } cases[] = {
        {"a folder in the file's place", [&] { QDir(folderProgramu()).mkdir(nazwa); }, {nazwa}},
        {"no program folder",
         [&] {
             // QDir::rmdir removes an empty folder and no other, so this also relies on the first
             // run having put nothing inside it.
             QDir(folderProgramu()).rmdir(nazwa);
             // The command is pointed at a folder that does not exist, and it is expected to fail,
             // not to create it.
             magazyn::g().KatalogAplikacji = folderProgramu() + u"/brak"_s;
         },
         {}},
    };
    for (const auto &c : cases) {
        c.przygotuj();
        ScriptedUi::clear();
        ScriptedUi::expectInput(u"2023"_s);
        // The path is built from the global folder after the case has changed it, so in the second
        // case the message has to name the folder that does not exist.
        ScriptedUi::expectText(u"Plik nie został utworzony.\r\nNie można zapisać pliku "_s
                                   + QDir::toNativeSeparators(QDir(magazyn::g().KatalogAplikacji).filePath(nazwa)),
                               platform::ui::vbOK);
        EXPECT_FALSE(ZapiszPlikJPK(RodzajPliku::Fa, 12)) << c.opis;
        // Folders are listed here, unlike in pliki(), because the one standing in the file's place
        // must survive. The listing is of the fixture's folder even when the command was pointed
        // elsewhere, so a file written to the usual place would show.
        EXPECT_EQ(QDir(folderProgramu()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  c.zostaje)
            << c.opis;
    }
}

} // namespace

} // namespace magazyn_jpk_test
