// The customers page of the wizard without its window: both files, the split of each address
// as it is shown, and what is stored.

#include "ImportFixture.h"

#include "magazyn/import_export/ImportKontrahentow.h"
#include "magazyn/import_export/KreatorImportu.h"
#include "platform/dbase/tests/support/DbfFile.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbOK;

namespace magazyn::test {
namespace {

// KreatorImportu is built on a StronyImportu, so this one answers for the window: goods import
// reports success and nothing is opened. The tests call OtworzPlikKontrahentow on the customers
// page themselves, at the moment they choose.
class BezStron : public StronyImportu {
public:
    bool ImportujTowary() override { return true; }
    void OtworzPlikKontrahentow() override {}
};

// Each test sets the wizard's state, picks the order of address parts, opens the first file and
// then presses buttons. A message must be scripted before the press that brings it up, because it
// appears inside that call.
class ImportKontrahentowTest : public ImportTest {
protected:
    // Sets what the earlier pages would have set; call it before OtworzPlikKontrahentow. Each call
    // inserts a new group, even under a name already there.
    void otworz(const char *folder, bool dostawcy = true, bool odbiorcy = true)
    {
        kreator.BazaDos.emplace(folderDos(folder));
        kreator.Dostawcy = dostawcy;
        kreator.Odbiorcy = odbiorcy;
        kreator.GrupaId = grupa(u"Z DOS"_s);
        // The baseline for zapisani(): rows counted here are left out of its result, so rows a
        // test adds beforehand must go in before this line.
        przed = ile(u"kontrahenci"_s);
    }
    // The order of parts chosen with ">".
    void kolejnosc(const QStringList &czesci)
    {
        // The position is looked up anew for each part, so it holds whatever earlier presses did
        // to the list.
        for (const QString &c : czesci)
            import.AddItem_Click(int(import.ListaProp.indexOf(c)));
    }
    QStringList pola() const { return {import.Firma, import.Adres, import.Ulica, import.Kod, import.Miasto}; }
    // The stored customers, newest last: the columns named.
    QList<QVariantList> zapisani(const QString &kolumny)
    {
        QList<QVariantList> w;
        for (auto rs = db->query(u"SELECT %1 FROM kontrahenci ORDER BY ID"_s.arg(kolumny)); !rs.eof(); rs.next())
            w.append(rs.values());
        // Skipping the first `przed` rows leaves the new ones only because of the order by ID and
        // because no earlier row is deleted in between.
        return w.mid(przed);
    }

    // These three are declared in order of dependence: the wizard takes `strony` and the page
    // takes the wizard, and members are initialised in the order of declaration.
    BezStron strony;
    KreatorImportu kreator{strony};
    ImportKontrahentow import{kreator};
    qint64 przed = 0;
};

// Walks both files record by record: four suppliers, of which the last is skipped, then two
// buyers. Pressing next stores the record shown and then shows the following one with its address
// already split.
TEST_F(ImportKontrahentowTest, SuppliersThenBuyersEachSplitAsShown)
{
    otworz("dos");
    kolejnosc({u"Ulica"_s, u"Kod"_s, u"Miasto"_s});
    // With all three parts chosen the check is enabled; the test with "<" below shows it off again
    // at two.
    EXPECT_TRUE(import.SprawdzWlaczony());
    import.OtworzPlikKontrahentow();
    EXPECT_EQ(import.Kto, u"Dostawcy"_s);
    EXPECT_EQ(pola(), (QStringList{u"Hurt-Pol Sp. z o.o."_s, u"ul. Długa 5, 31-000 Kraków"_s, u"ul. Długa 5"_s,
                                   u"31-000"_s, u"Kraków"_s}));
    // The hook has been told once by now, although no customer is stored yet.
    EXPECT_EQ(zmianyKontrahentow, 1);

    import.Ulica = u"ul. Długa 5/7"_s; // the user's correction is stored
    import.cmdnastepny_Click();
    // "Nie nazwana" is only what the page shows for a missing name. The expected rows below hold
    // "Nie znana" for this supplier and an empty name for the second buyer.
    EXPECT_EQ(pola(), (QStringList{u"Nie nazwana"_s, u"ul. Krótka 1, 31-001 Kraków"_s, u"ul. Krótka 1"_s,
                                   u"31-001"_s, u"Kraków"_s}));
    // This press stores the second supplier and shows the third, whose address has the code after
    // the town while the chosen order wants it before. The message therefore belongs to the record
    // being shown, not to the one being stored.
    ScriptedUi::expectText(u"Źle podałeś umiejscowienie kodu"_s, vbOK);
    import.cmdnastepny_Click();
    // refused: the whole line in the street, never the customer's before
    EXPECT_EQ(pola(), (QStringList{u"Przedsiębiorstwo Handlowo-Usługowe Zbyt i Zaopatrzenie"_s,
                                   u"ul. Zła 1 Gdańsk 80-000"_s, u"ul. Zła 1 Gdańsk 80-000"_s, QString(), QString()}));
    EXPECT_EQ(ScriptedUi::log().at(0).title, u"Błąd"_s);
    ScriptedUi::expectText(u"Źle podałeś umiejscowienie kodu"_s, vbOK);
    import.cmdnastepny_Click();
    // The shortenings are summed over the file and told when it is left, here by skipping its last
    // record. All four come from the third supplier: the name is cut to 50 characters, the
    // telephone to 40, and one long NIP counts twice, cut to 14 in NIP and to 20 in NIP2.
    ScriptedUi::expectText(u"Skrócone wartości za długie dla kartoteki: 4 (NAZWA, TELEFON, NIP, NIP2)."_s, vbOK);
    import.cmdpomin_Click(); // "Ostatni" is not stored
    EXPECT_EQ(import.Kto, u"Odbiorcy"_s);
    EXPECT_EQ(pola(), (QStringList{u"Sklep Ąę"_s, u"ul. Polna 2, 00-950 Warszawa"_s, u"ul. Polna 2"_s, u"00-950"_s,
                                   u"Warszawa"_s}));
    import.cmdnastepny_Click();
    // An address that is only a town goes to the town box, and no refusal is scripted for it.
    EXPECT_EQ(pola(), (QStringList{u"Nie nazwana"_s, u"Gdynia"_s, QString(), QString(), u"Gdynia"_s}));
    // The permit number of the first buyer was cut to 15 characters, "ZEZW/1234567890", but is
    // told only now, at the end of the buyers' file.
    ScriptedUi::expectText(u"Skrócone wartości za długie dla kartoteki: 1 (NR_ZEZWOLENIA)."_s, vbOK);
    import.cmdnastepny_Click();
    EXPECT_TRUE(kreator.Koniec);
    EXPECT_FALSE(import.PlikOtwarty());

    // Flags are stored as -1 and 0: PLATNIK_VAT is -1 where the record has a NIP, ODBIORCA is -1
    // for the buyers. NR_ZEZWOLENIA stays Null for suppliers, while a buyer without a permit gets
    // an empty text.
    const QList<QVariantList> rows = zapisani(
        u"NAZWA, NAZWA2, ULICA, KOD, MIASTO, TELEFON, NIP, NIP2, PLATNIK_VAT, NR_ZEZWOLENIA, GRUPA, ODBIORCA, "
        u"BANK_NAZWA, BANK_KONTO, PRZEDSTAWICIEL"_s);
    const QVariant n;
    const qint32 g = kreator.GrupaId;
    const QList<QVariantList> expected = {
        {u"Hurt-Pol Sp. z o.o."_s, n, u"ul. Długa 5/7"_s, u"31-000"_s, u"Kraków"_s, u"12 345 67 89"_s,
         u"676-000-00-00"_s, u"676-000-00-00"_s, -1, n, g, 0, u""_s, u""_s, u""_s},
        {u"Nie znana"_s, n, u"ul. Krótka 1"_s, u"31-001"_s, u"Kraków"_s, u""_s, u""_s, u""_s, 0, n, g, 0, u""_s, u""_s,
         u""_s},
        {u"Przedsiębiorstwo Handlowo-Usługowe Zbyt i Zaopatrz"_s, n, u"ul. Zła 1 Gdańsk 80-000"_s, u""_s, u""_s,
         u"58 111 11 11 wewnętrzny 123, fax 58 222 "_s, u"12345678901234"_s, u"12345678901234567890"_s, -1, n, g, 0,
         u""_s, u""_s, u""_s},
        {u"Sklep Ąę"_s, n, u"ul. Polna 2"_s, u"00-950"_s, u"Warszawa"_s, u"22 111"_s, u""_s, u""_s, 0,
         u"ZEZW/1234567890"_s, g, -1, u""_s, u""_s, u""_s},
        {u""_s, n, u""_s, u""_s, u"Gdynia"_s, u""_s, u"123"_s, u"123"_s, -1, u""_s, g, -1, u""_s, u""_s, u""_s},
    };
    // An assertion that stops the test, since the loop below indexes `expected` by the rows found.
    ASSERT_EQ(rows.size(), expected.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            EXPECT_EQ(magazyn_schema_test::ShowValue(rows[r][c]), magazyn_schema_test::ShowValue(expected[r][c]))
                << "row " << r << " column " << c;
}

TEST_F(ImportKontrahentowTest, AllToTheEndTellsTheRefusalOnceAndWaitsOnTheNextFile)
{
    otworz("dos");
    kolejnosc({u"Ulica"_s, u"Kod"_s, u"Miasto"_s});
    import.OtworzPlikKontrahentow();
    // Two suppliers have an address that is refused, the third and the fourth, yet one message is
    // scripted for the whole run.
    ScriptedUi::expectText(u"Źle podałeś umiejscowienie kodu"_s, vbOK);
    ScriptedUi::expectText(u"Skrócone wartości"_s, vbOK);
    import.cmdwszyscy_Click();
    // The run ends with the suppliers' file; the first buyer is shown and waits for the next
    // press.
    EXPECT_EQ(import.Kto, u"Odbiorcy"_s);
    EXPECT_EQ(import.Firma, u"Sklep Ąę"_s);
    EXPECT_EQ(g().LicznikKlepsydry, 0);
    const QList<QVariantList> rows = zapisani(u"NAZWA, ULICA, KOD, MIASTO"_s);
    ASSERT_EQ(rows.size(), 4);
    // A refused address is stored as it is shown: the whole line in the street, code and town
    // empty.
    EXPECT_EQ(rows[3], (QVariantList{u"Ostatni"_s, u"Sopot 81-000"_s, u""_s, u""_s}));
}

// A file is stored in one transaction: a failure midway stores none of it. A customer the company
// holds (the same NIP, else the same name and town) is left out and counted: a second run of the
// import stores nobody again.
TEST_F(ImportKontrahentowTest, AFileIsStoredWholeAndOnceWhateverTheRuns)
{
    otworz("dos");
    kolejnosc({u"Ulica"_s, u"Kod"_s, u"Miasto"_s});
    // One complete import. PlikKontrahentow is cleared so that opening begins with the suppliers
    // again; the first press then stores that file and opens the buyers', and the second press
    // ends the wizard.
    const auto wszyscy = [&](const QString &dostawcy, const QString &odbiorcy) {
        import.PlikKontrahentow.clear();
        import.OtworzPlikKontrahentow();
        ScriptedUi::expectText(u"Źle podałeś umiejscowienie kodu"_s, vbOK);
        ScriptedUi::expectText(dostawcy, vbOK);
        import.cmdwszyscy_Click();
        ScriptedUi::expectText(odbiorcy, vbOK);
        import.cmdwszyscy_Click();
        EXPECT_TRUE(kreator.Koniec);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    };
    // The cases build on each other and `zapisanych` is a running total, because `przed` is set
    // once. The failure leaves only the 2 buyers, the next run adds 4 suppliers and leaves those
    // buyers out, which makes 6, and the last run adds nobody.
    const struct {
        const char *name;
        bool awaria; // the database refuses the second supplier
        const char *dostawcy, *odbiorcy;
        qint64 zapisanych;
    } cases[] = {
        {"a failure midway", true, "Z pliku zaopat.dbf nie zapisano kontrahentów: 4.", "Skrócone wartości", 2},
        {"the first whole run", false, "Skrócone wartości",
         "Pominięci kontrahenci z pliku kupcy.dbf, którzy już są w kartotece (ten sam NIP, a bez NIP-u ta sama nazwa "
         "i miejscowość): 2.", 6},
        {"a second run", false,
         "Pominięci kontrahenci z pliku zaopat.dbf, którzy już są w kartotece (ten sam NIP, a bez NIP-u ta sama "
         "nazwa i miejscowość): 4.",
         "Pominięci kontrahenci z pliku kupcy.dbf, którzy już są w kartotece (ten sam NIP, a bez NIP-u ta sama nazwa "
         "i miejscowość): 2.", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The trigger matches the name as stored for the nameless second supplier, not the "Nie
        // nazwana" shown on the page.
        if (c.awaria)
            db->execute(u"CREATE TRIGGER odmowa BEFORE INSERT ON kontrahenci WHEN NEW.NAZWA = 'Nie znana' "
                        "BEGIN SELECT RAISE(ABORT, 'odmowa'); END"_s);
        wszyscy(QString::fromUtf8(c.dostawcy), QString::fromUtf8(c.odbiorcy));
        if (c.awaria)
            db->execute(u"DROP TRIGGER odmowa"_s);
        EXPECT_EQ(zapisani(u"NAZWA"_s).size(), c.zapisanych);
    }
}

TEST_F(ImportKontrahentowTest, CheckByHandKeepsTheBoxesWhenRefused)
{
    otworz("dos");
    kolejnosc({u"Ulica"_s, u"Kod"_s, u"Miasto"_s});
    import.OtworzPlikKontrahentow();
    import.Ulica = u"ul. Długa 5"_s;
    import.Kod = u"31-000"_s;
    import.Miasto = u"Kraków"_s;
    import.Adres = u"Kraków 31-000"_s;
    ScriptedUi::expectText(u"Źle podałeś umiejscowienie kodu"_s, vbOK);
    import.cmdsprawdz_Click();
    // Unlike the refusal when a record is first shown, a refusal by hand does not move the whole
    // line into the street, so what the user typed survives.
    EXPECT_EQ(pola().mid(2), (QStringList{u"ul. Długa 5"_s, u"31-000"_s, u"Kraków"_s}));

    // "<" takes "Kod" back: the order is then Ulica, Miasto and the check is off
    import.Clear_Click(1);
    EXPECT_EQ(import.ListaWyb, (QStringList{u"Ulica"_s, u"Miasto"_s}));
    EXPECT_TRUE(import.AddItemWlaczony());
    EXPECT_FALSE(import.SprawdzWlaczony());
    import.Clear_Click(5); // nothing chosen
    EXPECT_EQ(import.ListaWyb.size(), 2);
}

TEST_F(ImportKontrahentowTest, AnEmptySuppliersFileIsFollowedByTheOlderBuyersLayout)
{
    otworz("dos2");
    kolejnosc({u"Ulica"_s, u"Kod"_s, u"Miasto"_s});
    // Looking the group up by name could give the first "Z DOS"; the stored GRUPA must be this
    // second one.
    const qint32 druga = grupa(u"Z DOS"_s); // the same name: the chosen entry's ID counts
    kreator.GrupaId = druga;
    // One call tells of the empty file and goes on to the buyers without another press.
    ScriptedUi::expectText(u"W bazie nie ma żadnych kontrahentow"_s, vbOK);
    import.OtworzPlikKontrahentow();
    EXPECT_EQ(ScriptedUi::log().at(0).flags, platform::ui::vbOKOnly);
    EXPECT_EQ(import.Kto, u"Odbiorcy"_s);
    EXPECT_EQ(import.Firma, u"Łódź Handel"_s); // Mazovia
    // 12 characters and 93 more make 105, so the 100 that NAZWA2 keeps lose the last 5; this is
    // the one shortening told below.
    EXPECT_EQ(import.Firma2, u"Druga linia "_s + QString(93, u'n'));
    EXPECT_EQ(pola().mid(2), (QStringList{u"ul. Łąkowa 3"_s, u"90-001"_s, u"Łódź"_s}));
    ScriptedUi::expectText(u"Skrócone wartości za długie dla kartoteki: 1 (NAZWA2)."_s, vbOK);
    import.cmdnastepny_Click();
    EXPECT_TRUE(kreator.Koniec);
    EXPECT_EQ(zapisani(u"NAZWA, NAZWA2, NR_ZEZWOLENIA, PLATNIK_VAT, GRUPA, ODBIORCA"_s),
              (QList<QVariantList>{{u"Łódź Handel"_s, (u"Druga linia "_s + QString(93, u'n')).left(100), u"Z1"_s, -1,
                                    druga, -1}}));
}

TEST_F(ImportKontrahentowTest, NoBuyersAfterAnEmptySuppliersFileIsTheEnd)
{
    // With buyers not chosen no file follows the empty one, so the wizard ends within the opening
    // call.
    otworz("dos2", true, false);
    ScriptedUi::expectText(u"W bazie nie ma żadnych kontrahentow"_s, vbOK);
    import.OtworzPlikKontrahentow();
    EXPECT_TRUE(kreator.Koniec);
    EXPECT_EQ(zapisani(u"NAZWA"_s).size(), 0);
}

TEST_F(ImportKontrahentowTest, AFileThatCannotBeOpenedIsToldAndTheNextPressGoesOn)
{
    otworz("dos_pusty");
    // Each failed opening gives two messages, a general one and then one that names the file.
    ScriptedUi::expectText(u"Brak dostępu do pliku z kontrahentami"_s, vbOK);
    ScriptedUi::expectText(u"zaopat.dbf"_s, vbOK);
    import.OtworzPlikKontrahentow();
    EXPECT_EQ(zmianyKontrahentow, 1);
    ScriptedUi::expectText(u"Brak dostępu do pliku z kontrahentami"_s, vbOK);
    // With no suppliers' file open, the press goes on to the buyers' file, which fails in the same
    // way. The wizard ends only at the press after that.
    ScriptedUi::expectText(u"kupcy.dbf"_s, vbOK);
    import.cmdnastepny_Click();
    EXPECT_FALSE(kreator.Koniec);
    import.cmdpomin_Click();
    EXPECT_TRUE(kreator.Koniec);
}

// A customer is stored once: NIPs compare by their digits (a country prefix, dashes and blanks
// aside, in either NIP column, as the customer card writes only the second), a customer without
// a NIP by name and town as the database compares text (without letter case); customers met
// earlier in the same file count.
TEST_F(ImportKontrahentowTest, ACustomerIsStoredOnceByNipDigitsOrByNameAndTown)
{
    const auto dodaj = [&](const QString &nazwa, const QString &miasto, const QVariant &nip, const QVariant &nip2) {
        db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, nazwa}, {u"MIASTO"_s, miasto}, {u"NIP"_s, nip}, {u"NIP2"_s, nip2}});
    };
    // The three customers held beforehand cover a NIP with a prefix in the second column only, a
    // NIP with dashes in both, and no NIP at all, once as Null and once as empty text.
    dodaj(u"Z karty"_s, u"Radom"_s, QVariant(), u"PL5250000000"_s);
    dodaj(u"Z myślnikami"_s, u"Radom"_s, u"525-000-00-01"_s, u"525-000-00-01"_s);
    dodaj(u"Bez NIP Sp."_s, u"Kraków"_s, QVariant(), u""_s);
    QTemporaryDir dir;
    // The order matters, since a record can be left out because of one above it: "Nowy" is stored
    // with 525-000-00-02, so PL5250000002 below it has the same digits and is dropped. The last
    // "Ćma" shares name and town with a stored one but has a NIP, and then only the NIP decides.
    // Five of the nine are left out.
    const struct {
        const char *nazwa, *adres, *nip;
        bool zapisany;
    } cases[] = {
        {"Inna nazwa", "ul. A 1, 26-600 Radom", "5250000000", false},
        {"Inna nazwa 2", "ul. A 2, 26-600 Radom", "PL 5250000001", false},
        {"BEZ NIP SP.", "ul. A 3, 30-001 KRAKÓW", "", false},
        {"Bez NIP Sp.", "ul. A 4, 26-600 Radom", "", true}, // another town
        {"Nowy", "ul. B 1, 00-001 Warszawa", "525-000-00-02", true},
        {"Nowy drugi raz", "ul. B 1, 00-001 Warszawa", "PL5250000002", false},
        {"Ćma", "ul. C 1, 90-001 Łódź", "", true},
        {"ĆMA", "ul. C 1, 90-001 ŁÓDŹ", "", false},
        {"Ćma", "ul. C 1, 90-001 Łódź", "5250000003", true}, // a NIP of its own
    };
    QList<QStringList> rekordy;
    for (const auto &c : cases)
        rekordy.append({QString::fromUtf8(c.nazwa), QString::fromUtf8(c.adres), QString(), QString::fromUtf8(c.nip)});
    platform::dbase::test::writeDbf(dir.filePath(u"zaopat.dbf"_s),
                                    {{u"dostawca"_s, 'C', 30}, {u"adres"_s, 'C', 40}, {u"telefon"_s, 'C', 10},
                                     {u"nip_pesel"_s, 'C', 20}},
                                    rekordy);
    // The state is set by hand because otworz() takes only folders of data/, while this file was
    // just written to a temporary one.
    kreator.BazaDos.emplace(dir.path());
    kreator.Dostawcy = true;
    kreator.Odbiorcy = false;
    // Counted after the three customers above, so that they do not show up among the stored names.
    przed = ile(u"kontrahenci"_s);
    kolejnosc({u"Ulica"_s, u"Kod"_s, u"Miasto"_s});
    import.OtworzPlikKontrahentow();
    ScriptedUi::expectText(u"Pominięci kontrahenci z pliku zaopat.dbf, którzy już są w kartotece (ten sam NIP, a bez "
                           u"NIP-u ta sama nazwa i miejscowość): 5."_s,
                           vbOK);
    import.cmdwszyscy_Click();
    EXPECT_TRUE(kreator.Koniec);
    QStringList oczekiwani;
    for (const auto &c : cases)
        if (c.zapisany)
            oczekiwani.append(QString::fromUtf8(c.nazwa));
    QStringList zapisaniNazwy;
    for (const QVariantList &w : zapisani(u"NAZWA"_s))
        zapisaniNazwy.append(w.at(0).toString());
    // Compared as one joined text, which checks the order as well and prints all the names when it
    // differs.
    EXPECT_EQ(zapisaniNazwy.join(u" | "_s).toStdString(), oczekiwani.join(u" | "_s).toStdString());
}

} // namespace
} // namespace magazyn::test
