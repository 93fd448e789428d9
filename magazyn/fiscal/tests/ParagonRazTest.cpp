// A receipt reaches the fiscal printer once. A change does not print it again and changes its
// lines only through a correction; the question comes after the commit. One the printer refused
// stays unprinted, is shown so in the register and is printed from there.
#include "magazyn/fiscal/ParagonFiskalny.h"
#include "magazyn/register/BrowserActions.h"
#include "magazyn/register/BrowserResult.h"
#include "magazyn/register/tests/Recorder.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/tests/SalesFixture.h"

#include "components/fiscal/JournalDriver.h"

#include "platform/ui/ScriptedUi.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace magazyn::test {
namespace {

class ParagonRazTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        db->execute(u"UPDATE tParametry SET pf_do1 = ?"_s, {true});
        PoZapisie kroki = serwer.poZapisie();
        kroki.paragon = &paragon;
        serwer.setPoZapisie(kroki);
        kawa = towar(u"K1"_s, u"Kawa"_s, "100", "10.00"); // 12,30 gross
    }

    // A receipt of goods and quantities, a line each, issued from the editor.
    qint32 wystaw(std::initializer_list<std::pair<qint32, const char *>> pozycje)
    {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        int nr = 0;
        for (const auto &[towarId, ilosc] : pozycje)
            linia(nr++, towarId, QString::fromLatin1(ilosc));
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatni();
    }

    qint32 ostatni() { return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(); }

    QVariant fiskalny(qint32 id) { return db->scalar(u"SELECT FISKALNY FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}); }

    // The totals of the receipts the printer closed, in grosze.
    QList<qint64> zamkniete()
    {
        QList<qint64> sumy;
        for (const components::fiscal::JournalEntry &w : drukarka().journal())
            if (w.call == u"DfTrsExitOkExt"_s && w.result != 0)
                sumy << w.arg(u"total"_s).toLongLong();
        return sumy;
    }

    void ilosc(const char *nowa)
    {
        lines.setLine(0);
        lines.ColSet(SalesColumn::Ilosc, QString::fromLatin1(nowa));
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
    }

    // The journal driver of the test folder, made on first use with `ustawienia`.
    components::fiscal::JournalDriver &drukarka()
    {
        if (!sterownik)
            sterownik = std::make_unique<components::fiscal::JournalDriver>(
                ustawienia, components::fiscal::journalFile(folder.path()));
        return *sterownik;
    }

    qint32 kawa = 0;
    QTemporaryDir folder;
    components::fiscal::DriverSettings ustawienia;
    std::unique_ptr<components::fiscal::JournalDriver> sterownik;
    ParagonFiskalny paragon{[this] { return &drukarka(); }};
};

// A receipt of 36,90 printed; changed in the register, it says that its lines and amounts change
// only through a correction. A change of its lines is refused and changes nothing; a change of
// its buyer alone is saved and keeps the mark. Neither asks for or prints a second receipt.
TEST_F(ParagonRazTest, AChangedReceiptIsNotPrintedAgain)
{
    ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, vbYes);
    const qint32 id = wystaw({{kawa, "3"}});
    ASSERT_EQ(zamkniete(), QList<qint64>{3690});
    EXPECT_EQ(fiskalny(id), QVariant(1));

    const struct {
        const char *opis;
        std::function<void()> zmiana;
        bool zapisany;
    } cases[] = {
        {"more of its goods", [this] { ilosc("5"); }, false},
        {"its buyer", [this] { e.txtKontrahent[0] = u"Jan Nowak"_s; }, true},
    };
    qint32 zapisany = id;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        g().ZmianaDokumentu = true;
        ScriptedUi::expectText(u"Ten dokument wydrukowano na drukarce fiskalnej: jego pozycje i kwoty można zmienić "
                               "tylko korektą."_s,
                               vbOK);
        ASSERT_TRUE(loadSalesDocument(e, lines, zapisany, 2));
        c.zmiana();
        const QString przed = stan();
        if (!c.zapisany)
            ScriptedUi::expectText(u"Dokument PAS 1/2023 wydrukowano na drukarce fiskalnej: jego pozycje i kwoty można "
                                   "zmienić tylko korektą. Zmiana nie została zapisana."_s,
                                   vbOK);
        EXPECT_EQ(WystawDokument(e, lines), c.zapisany ? WynikWystawienia::Zapisany : WynikWystawienia::NieZapisany);
        if (c.zapisany) {
            zapisany = ostatni();
            EXPECT_EQ(db->scalar(u"SELECT KLIENT_NAZWA FROM dokumenty_sprzedazy WHERE ID=?"_s, {zapisany}).toString(),
                      u"Jan Nowak"_s);
            EXPECT_EQ(fiskalny(zapisany), QVariant(1));
        } else {
            EXPECT_EQ(stan(), przed);
        }
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
    EXPECT_EQ(zamkniete(), QList<qint64>{3690});
    EXPECT_EQ(db->scalar(u"SELECT WARTOSC_BRUTTO AS \"b [CURRENCY]\" FROM dokumenty_sprzedazy WHERE ID=?"_s, {zapisany})
                  .value<Currency>(),
              kw("36.90"));
}

// A receipt whose port did not open is not printed; changed to 5, its save asks for the receipt
// once it has committed, and the printer gets the changed one, once.
TEST_F(ParagonRazTest, AReceiptNotPrintedYetIsOfferedAfterTheChangeIsSaved)
{
    ustawienia.refusals = {{u"DfConnect"_s, 1}};
    ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, vbYes);
    ScriptedUi::expectText(u"Błąd podczas otwarcia portu"_s, vbOK);
    ScriptedUi::expectText(u"Próbować wystawić paragon powtórnie"_s, vbNo);
    const qint32 id = wystaw({{kawa, "3"}});
    EXPECT_EQ(fiskalny(id), QVariant(0));

    g().ZmianaDokumentu = true;
    ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
    ilosc("5");
    ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, vbYes);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_EQ(zamkniete(), QList<qint64>{6150});
    EXPECT_EQ(fiskalny(ostatni()), QVariant(1));
}

// The printer refuses line 2 and the retry is declined: the receipt is stored unprinted and the
// register shows it so. Printed from the register it is marked printed; asked again, it is not
// printed a second time.
TEST_F(ParagonRazTest, ARefusedReceiptIsShownUnprintedAndPrintedFromTheRegister)
{
    ustawienia.refusals = {{u"DfTrsLnSmp"_s, 2}};
    ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, vbYes);
    ScriptedUi::expectText(u"Drukarka fiskalna odrzuciła pozycję nr 2 paragonu. Paragon został anulowany."_s, vbOK);
    ScriptedUi::expectText(u"Próbować wystawić paragon powtórnie"_s, vbNo);
    const qint32 id = wystaw({{kawa, "2"}, {towar(u"M1"_s, u"Mleko"_s, "100", "1.00"), "1"}});
    EXPECT_TRUE(zamkniete().isEmpty());
    EXPECT_EQ(fiskalny(id), QVariant(0));

    BrowserCriteria k;
    k.grupa = GroupSales;
    k.rodzaj = 2;
    k.rodzajNazwa = browserKinds(GroupSales).value(2);
    k.rok = QDate::currentDate().year();
    const auto wRejestrze = [&] {
        BrowserResult r;
        r.run(k, *db);
        return r.items().size() == 1 ? r.items().constFirst().sub.constLast() : QString();
    };
    EXPECT_EQ(wRejestrze(), u"Nie"_s);

    RecordingOpeners otwieracze;
    BrowserActions akcje(otwieracze);
    BrowserSelection wybor{GroupSales, 2, id, {}, std::nullopt};
    ScriptedUi::expectText(u"Wydrukować paragon fiskalny dokumentu PAS 1/2023?"_s, vbYes);
    EXPECT_TRUE(akcje.ParagonFiskalny(wybor));
    EXPECT_EQ(zamkniete(), QList<qint64>{2583});
    EXPECT_EQ(fiskalny(id), QVariant(1));
    EXPECT_EQ(wRejestrze(), u"Tak"_s);

    ScriptedUi::expectText(u"Paragon fiskalny dokumentu PAS 1/2023 został już wydrukowany."_s, vbOK);
    EXPECT_FALSE(akcje.ParagonFiskalny(wybor));
    EXPECT_EQ(zamkniete(), QList<qint64>{2583});
}

} // namespace
} // namespace magazyn::test
