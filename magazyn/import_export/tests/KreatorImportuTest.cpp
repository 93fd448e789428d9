// The wizard's steps without its window: the path, the DOS data and the page changes.

#include "ImportFixture.h"

#include "magazyn/import_export/ImportTowarow.h"
#include "magazyn/import_export/KreatorImportu.h"
#include "platform/dbase/tests/support/DbfFile.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

// Records what the page change hands over.
class Strony : public StronyImportu {
public:
    // The call is recorded before the scripted result is returned, so a refused import leaves
    // "towary" in the list too; the row with towaryUdane false relies on that.
    bool ImportujTowary() override
    {
        wywolania.append(u"towary"_s);
        return towaryUdane;
    }
    void OtworzPlikKontrahentow() override { wywolania.append(u"kontrahenci"_s); }
    QStringList wywolania;
    bool towaryUdane = true;
};

const QString Lokale = folderDos("dos") + u"/LOKALE.DBF"_s;

// A new test starts on step 1 with nothing loaded. It either calls naKroku or sets Sciezka and
// calls Zaladuj itself before it moves on.
class KreatorImportuTest : public ImportTest {
protected:
    // The wizard on step `krok`, reached with every check passed.
    void naKroku(qint16 krok)
    {
        // Assigning a fresh Strony also puts towaryUdane back to true, which an earlier row of the
        // table may have cleared; the walk past step 4 needs the goods import to succeed.
        strony = Strony();
        // emplace builds the new wizard in the optional's own storage, so the reference k names
        // the new one without being set again.
        kreator.emplace(strony);
        k.Sciezka = Lokale;
        k.Zaladuj();
        // Each page change is made singly, with BiezacaKartka set to the page being left. For krok
        // 4 the changes are 1 to 2, 2 to 3 and 3 to 4; for krok 1 the loop does not run.
        for (qint16 i = 2; i <= krok; ++i) {
            k.BiezacaKartka = qint16(i - 1);
            k.ZmienKartke(qint16(i - 1), i);
        }
        k.BiezacaKartka = krok;
        // The walk to step 5 or 6 passes the imports and records them. They are dropped here so
        // that a test sees just the calls of its own button press.
        strony.wywolania.clear();
    }
    Strony strony;
    std::optional<KreatorImportu> kreator{std::in_place, strony};
    // The order of these three members matters: kreator is built from strony and k is bound to the
    // wizard inside kreator, so each must be declared after the one it uses.
    KreatorImportu &k = *kreator;
};

// The rows cover the branches: without goods, step 3 leads to 5 and 5 leads back to 3. Without
// suppliers and buyers, step 4 brings up the end page while BiezacaKartka stays 4, and a failed
// goods import stays on 4 with no end page.
TEST_F(KreatorImportuTest, TheStepsGoWhereTheirConditionsSay)
{
    const struct {
        qint16 z;
        bool dalej;
        bool towary, dostawcy, odbiorcy;
        bool towaryUdane;
        qint16 kartka;   // step on show after the press
        bool koniec;     // the end page in front
        const char *wywolania;
    } cases[] = {
        {1, true, true, true, true, true, 2, false, ""},
        {2, true, true, true, true, true, 3, false, ""},
        {2, false, true, true, true, true, 1, false, ""},
        {3, true, true, true, true, true, 4, false, ""},
        {3, true, false, true, false, true, 5, false, ""},
        {3, false, true, true, true, true, 2, false, ""},
        {4, true, true, true, true, true, 5, false, "towary"},
        {4, true, true, false, false, true, 4, true, "towary"},
        {4, true, true, true, true, false, 4, false, "towary"},
        {4, false, true, true, true, true, 3, false, ""},
        {5, true, true, true, true, true, 6, false, "kontrahenci"},
        {5, false, true, true, true, true, 4, false, ""},
        {5, false, false, true, true, true, 3, false, ""},
        {6, false, true, true, true, true, 5, false, ""},
    };
    for (const auto &c : cases) {
        naKroku(c.z);
        // The ticks are changed after naKroku, because the walk there uses the default ones. The
        // row that goes back from 5 without goods thus reaches step 5 through step 4 and must
        // still return to 3.
        k.Towary = c.towary;
        k.Dostawcy = c.dostawcy;
        k.Odbiorcy = c.odbiorcy;
        strony.towaryUdane = c.towaryUdane;
        c.dalej ? k.Dalej_Click() : k.Wstecz_Click();
        const QString opis = u"from %1 %2"_s.arg(c.z).arg(c.dalej ? u"Dalej"_s : u"Wstecz"_s);
        EXPECT_EQ(k.BiezacaKartka, c.kartka) << opis.toStdString();
        EXPECT_EQ(k.Koniec, c.koniec) << opis.toStdString();
        // Joining an empty list gives a null string, which QString compares as equal to the empty
        // text of the rows that expect no call.
        EXPECT_EQ(strony.wywolania.join(u','), QString::fromLatin1(c.wywolania)) << opis.toStdString();
        // the DOS data are open from step 4 on, whichever way it was passed
        if (c.z >= 3 && c.kartka >= 4 && !c.koniec) {
            EXPECT_TRUE(k.BazaDos.has_value()) << opis.toStdString();
        }
    }
}

TEST_F(KreatorImportuTest, CaptionAndButtonsFollowTheStep)
{
    k.Sciezka = Lokale;
    k.Zaladuj();
    EXPECT_EQ(k.Tytul, u"Kreator importu - krok 1 z 6"_s);
    EXPECT_FALSE(k.Wstecz);
    EXPECT_TRUE(k.Dalej);
    // With the default ticks no step is skipped, so the four presses here show steps 2 to 5, and
    // the press after the loop reaches step 6, whose caption has "Koniec" in place of a number.
    for (qint16 krok = 2; krok <= 5; ++krok) {
        k.Dalej_Click();
        EXPECT_EQ(k.Tytul, u"Kreator importu - krok %1 z 6"_s.arg(krok));
        EXPECT_TRUE(k.Wstecz && k.Dalej) << krok;
        EXPECT_FALSE(k.AnulujKoniec) << krok;
    }
    k.Dalej_Click();
    EXPECT_EQ(k.Tytul, u"Kreator importu - Koniec"_s);
    EXPECT_TRUE(k.Wstecz);
    EXPECT_FALSE(k.Dalej);
    EXPECT_TRUE(k.AnulujKoniec);
    k.Wstecz_Click();
    EXPECT_EQ(k.Tytul, u"Kreator importu - krok 5 z 6"_s);
    EXPECT_TRUE(k.AnulujKoniec); // stays "Koniec"
}

TEST_F(KreatorImportuTest, OnlyGoodsEndOnTheEndPageWithTheStepFourCaption)
{
    naKroku(4);
    k.Dostawcy = k.Odbiorcy = false;
    k.Dalej_Click();
    EXPECT_TRUE(k.Koniec);
    EXPECT_EQ(k.Tytul, u"Kreator importu - krok 4 z 6"_s);
    // On the end page neither direction is open any more; of the three button states AnulujKoniec
    // alone is true.
    EXPECT_FALSE(k.Wstecz || k.Dalej);
    EXPECT_TRUE(k.AnulujKoniec);
    EXPECT_EQ(k.BiezacaKartka, 4);
}

TEST_F(KreatorImportuTest, ThePathMustNameAnExistingLokaleDbf)
{
    QTemporaryDir inny;
    // The file is empty but exists, so the check for existence passes and the refusal can come
    // from its name alone.
    QFile plik(inny.filePath(u"inny.dbf"_s));
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.close();
    // The file missing is named, a folder's own lokale.dbf too.
    const struct {
        QString sciezka, komunikat;
        const char *tytul;
    } cases[] = {
        {QString(), u"Nie podałeś skąd mam czerpać dane"_s, "Brak danych"},
        {folderDos("dos") + u"/brak/lokale.dbf"_s,
         u"Taki plik nie istnieje: "_s + folderDos("dos") + u"/brak/lokale.dbf"_s, "Brak danych"},
        {inny.path(), u"Taki plik nie istnieje: "_s + inny.path() + u"/lokale.dbf"_s, "Brak danych"},
        {plik.fileName(), u"Wskazany plik to nie lokale.dbf"_s, "Błąd"},
    };
    for (const auto &c : cases) {
        // Clearing per row makes entry 0 of the log the message of this row. value(0) gives a
        // default entry when nothing was shown, so the test fails there instead of reading past
        // the list.
        ScriptedUi::clear();
        ScriptedUi::expectText(c.komunikat, vbOK);
        EXPECT_FALSE(SprawdzSciezke(c.sciezka)) << c.komunikat.toStdString();
        EXPECT_EQ(ScriptedUi::log().value(0).title, QString::fromUtf8(c.tytul));
        EXPECT_EQ(ScriptedUi::log().value(0).flags, platform::ui::vbInformation);
    }
    // any letter case; the folder is the file's, whatever text surrounds it
    EXPECT_EQ(SprawdzSciezke(u"  "_s + Lokale + u" "_s), folderDos("dos"));
    EXPECT_EQ(SprawdzSciezke(folderDos("dos")), folderDos("dos")) << "the DOS data folder itself";
    EXPECT_TRUE(NazwaPlikuLokale(u"C:\\DOS\\Lokale.DBF"_s));
    // The whole file name must match: "xlokale.dbf" ends in the right text and is still refused,
    // so a plain test of the ending would be wrong.
    EXPECT_FALSE(NazwaPlikuLokale(u"C:\\DOS\\xlokale.dbf"_s));
}

TEST_F(KreatorImportuTest, ARefusedPathKeepsTheDosDataOpenOnStepFour)
{
    naKroku(4);
    // Going back from step 4 checks the path again. A refusal must leave both the page and the
    // open data as they were; the second press, with a good path, moves to step 3 and closes the
    // data.
    k.Sciezka = folderDos("dos") + u"/lokale_nie_ma.dbf"_s;
    ScriptedUi::expectText(u"Taki plik nie istnieje"_s, vbOK);
    k.Wstecz_Click();
    EXPECT_EQ(k.BiezacaKartka, 4);
    EXPECT_TRUE(k.BazaDos.has_value());
    k.Sciezka = Lokale;
    k.Wstecz_Click();
    EXPECT_EQ(k.BiezacaKartka, 3);
    EXPECT_FALSE(k.BazaDos.has_value());
}

TEST_F(KreatorImportuTest, TheDosWarehousesComeFromLokaleInFileOrder)
{
    naKroku(3);
    k.Dalej_Click();
    EXPECT_EQ(k.PunktyDos, (QStringList{u"Sklep Łódź"_s, u"Hurtownia"_s, u"Filia"_s, u"Stary"_s}));
    // The numbers follow the names position by position and are deliberately unsorted, so ordering
    // by name or number would fail. WybranyPunkt is an index into both: 0 means "Sklep Łódź" with
    // number 7, not warehouse 0.
    EXPECT_EQ(k.NumeryPunktow, (QList<qint16>{7, 10, 3, 5}));
    EXPECT_EQ(k.WybranyPunkt, 0);
}

TEST_F(KreatorImportuTest, DosDataThatCannotBeReadKeepTheWizardOnItsPage)
{
    const struct {
        QString katalog;
        bool towary;
        const char *komunikat;
    } cases[] = {
        {folderDos("nie_ma"), true, "Nie można otworzyć folderu"},
        {folderDos("dos_zly"), true, "lokale.dbf jest krótszy, niż podaje jego nagłówek"},
        {folderDos("dos_pusty"), true, "lokale.dbf nie zawiera żadnego magazynu"},
    };
    for (const auto &c : cases) {
        naKroku(3);
        // The folder is replaced after the path was accepted, so the failure arises in
        // OtworzDaneDos itself and not in the earlier check of the path.
        k.KatalogDos = c.katalog;
        ScriptedUi::expectText(QString::fromUtf8(c.komunikat), vbOK);
        EXPECT_FALSE(k.OtworzDaneDos()) << c.komunikat;
        EXPECT_EQ(ScriptedUi::log().last().title, u"Błąd"_s);
    }
    // without goods lokale.dbf is not read
    k.KatalogDos = folderDos("dos_zly");
    k.Towary = false;
    EXPECT_TRUE(k.OtworzDaneDos());
}

// A Mazovia folder whose program left no code-page byte is read as CP852 at first: step 3 shows
// the first names in that page, and the page the user chooses then reads every file.
TEST_F(KreatorImportuTest, TheFirstNamesShowInTheCodePageTheUserChooses)
{
    using platform::dbase::test::writeDbf;
    using platform::text::CodePage;
    QTemporaryDir dir;
    const auto plik = [&](const char *nazwa, const QList<platform::dbase::test::DbfField> &pola,
                          const QList<QStringList> &rekordy) {
        writeDbf(dir.filePath(QString::fromLatin1(nazwa)), pola, rekordy, CodePage::Mazovia, 0x00);
    };
    plik("lokale.dbf", {{u"nr_pktu"_s, 'N', 3}, {u"nzw_punktu"_s, 'C', 30}}, {{u"1"_s, u"Żółć gęślą"_s}});
    plik("tow01.dbf", {{u"indeks"_s, 'C', 10}, {u"nazwa"_s, 'C', 30}, {u"vat"_s, 'C', 3}},
         {{u"Ż1"_s, u"Źdźbło łąki"_s, u"22"_s}});
    plik("kupcy.dbf", {{u"odbiorca"_s, 'C', 30}}, {{u"Łódź Ćma"_s}});
    k.Sciezka = dir.filePath(u"lokale.dbf"_s);
    k.Zaladuj();
    // The page change is called directly, so BiezacaKartka is not taken along by a button; the
    // test sets it to 3 by hand before the change to step 4.
    k.ZmienKartke(2, 3);
    EXPECT_EQ(k.StronaPokazana, CodePage::Cp852);
    // One line is expected for each of the three files. ASSERT stops the test here, because the
    // next lines index into the list.
    ASSERT_EQ(k.Podglad.size(), 3);
    EXPECT_TRUE(k.Podglad[0].startsWith(u"lokale.dbf (CP852): "_s)) << k.Podglad[0].toStdString();
    EXPECT_FALSE(k.Podglad[0].contains(u"Żółć gęślą"_s)) << k.Podglad[0].toStdString();

    k.WybierzStroneKodowa(CodePage::Mazovia);
    EXPECT_EQ(k.StronaPokazana, CodePage::Mazovia);
    EXPECT_EQ(k.Podglad.join(u'\n').toStdString(),
              u"lokale.dbf (Mazovia): Żółć gęślą\ntow01.dbf (Mazovia): Źdźbło łąki\nkupcy.dbf (Mazovia): Łódź Ćma"_s
                  .toStdString());
    k.BiezacaKartka = 3;
    k.ZmienKartke(3, 4);
    EXPECT_EQ(k.PunktyDos, QStringList{u"Żółć gęślą"_s});
    // The import reads tow01.dbf through the data opened at step 4, which shows that the page
    // chosen at step 3 reaches the goods file as well as the preview.
    ASSERT_TRUE(ImportujTowary(*k.BazaDos, 1, 1, *db, QDate(2024, 3, 15)).ok);
    EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM towary WHERE INDEKS = ?"_s, {u"Ż1"_s}).toString(), u"Źdźbło łąki"_s);
}

} // namespace
} // namespace magazyn::test
