// The transfer form without its window: what it requires, a transfer stored and read back with
// Polish letters and apostrophes, the table made by the upgrade (also run again), and the
// printout of a stored transfer.

#include "SettlementsFixture.h"

#include "magazyn/settlements/TransferForm.h"

#include "common/print/PrintState.h"
#include "common/print/basSlownie.h"
#include "magazyn/schema/PoprawBaze.h"
#include "platform/print/RecorderDevice.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;

namespace {

// Builds a transfer with every field filled, so a test can spoil one field and know that nothing
// else is wrong. The name and title carry double quotes, apostrophes and Polish letters on
// purpose, as these must survive storing and printing.
Przelew pelny(int rodzaj = 0)
{
    Przelew p;
    p.rodzaj = rodzaj;
    p.data = u"14-06-2025"_s;
    p.nazwa = u"Zakład Usług \"Łąka\" O'Connor"_s;
    p.ulica = u"Źródlana 5"_s;
    p.kod = u"00-950"_s;
    p.miasto = u"Żary"_s;
    p.bank = u"Bank Jaworowy"_s;
    p.konto = u"12 1050 1445 0000 0022"_s;
    p.tytul = u"Zapłata za FVS 7/2025 'pilne'"_s;
    // The amount is text as a user types it, with a grouping space, a decimal comma and the
    // currency; storing it must yield the number 1234.5.
    p.wartosc = u"1 234,50 zł"_s;
    return p;
}

TEST(TransferChecks, TheFirstMissingFieldIsNamed)
{
    // Each case spoils a full transfer and gives the field name expected back; an empty name means
    // nothing is missing. Blanks count as missing, and with bank and account both cleared the
    // answer is "Banku", so the bank is checked before the account.
    const struct {
        const char *name;
        std::function<void(Przelew &)> zmiana;
        const char16_t *brak;
    } cases[] = {
        {"all given", [](Przelew &) {}, u""},
        {"a date of blanks", [](Przelew &p) { p.data = u"   "_s; }, u"Daty"},
        {"no name", [](Przelew &p) { p.nazwa.clear(); }, u"Nazwy klienta"},
        {"no bank and no account: the first is named", [](Przelew &p) { p.bank.clear(), p.konto.clear(); }, u"Banku"},
        {"no account", [](Przelew &p) { p.konto = u" "_s; }, u"Konta"},
        {"a postal order needs no account", [](Przelew &p) { p.rodzaj = PrzekazPocztowy, p.konto.clear(); }, u""},
        {"a personal postal order does", [](Przelew &p) { p.rodzaj = 3, p.konto.clear(); }, u"Konta"},
        {"no amount", [](Przelew &p) { p.wartosc.clear(); }, u"Wartości przelewu"},
        {"no title", [](Przelew &p) { p.tytul.clear(); }, u"Tytułem"},
    };
    for (const auto &c : cases) {
        // A fresh copy for each case keeps one case's change out of the next.
        Przelew p = pelny();
        c.zmiana(p);
        // QString compares null and empty as equal, so either one passes where nothing is missing.
        EXPECT_EQ(brakujacePole(p), QString::fromUtf16(c.brak)) << c.name;
    }
}

class TransferFormTest : public SettlementsTest {};

TEST_F(TransferFormTest, AStoredTransferReadsBackAsTyped)
{
    const qint32 id = zapiszPrzelew(*db, pelny(1));
    const std::optional<Przelew> p = wczytajPrzelew(*db, id);
    ASSERT_TRUE(p);
    Przelew oczekiwany = pelny(1);
    EXPECT_EQ(p->rodzaj, 1);
    EXPECT_EQ(p->data, oczekiwany.data);
    EXPECT_EQ(p->nazwa, oczekiwany.nazwa);
    EXPECT_EQ(p->ulica, oczekiwany.ulica);
    EXPECT_EQ(p->tytul, oczekiwany.tytul);
    EXPECT_EQ(p->konto, oczekiwany.konto);
    EXPECT_EQ(p->wartosc, u"1 234,50 zł"_s);
    // Reads the column itself, since the text coming back as typed would not show that the
    // database holds a number that can be reckoned with.
    EXPECT_EQ(db->scalar(u"SELECT wartosc FROM przelewy WHERE id=?"_s, {id}).value<Currency>(), cur("1234.5"));
    // Only one row was stored, so the next id has none and the result must be an empty optional.
    EXPECT_FALSE(wczytajPrzelew(*db, id + 1));
}

TEST_F(TransferFormTest, AStoreThatFailsLeavesNothing)
{
    Przelew p = pelny();
    p.wartosc = u"dwanaście"_s;
    EXPECT_THROW(zapiszPrzelew(*db, p), platform::db::DbError);
    // Starting again from a full transfer makes the long account the only possible cause of the
    // second exception.
    p = pelny();
    p.konto = QString(30, u'1'); // longer than its column
    EXPECT_THROW(zapiszPrzelew(*db, p), platform::db::DbError);
    // Counted after both failures, so a row left by either would show.
    EXPECT_EQ(ile(u"przelewy"_s), 0);
}

TEST_F(TransferFormTest, ThePayeeComesFromACustomer)
{
    // BANK_NAZWA is set but no account, which gives the missing value checked below.
    const qint32 id = qint32(db->insert(u"kontrahenci"_s, {{u"NAZWA"_s, u"D'Artagnan i S-ka"_s},
                                                           {u"ULICA"_s, u"Wąska 3"_s},
                                                           {u"KOD"_s, u"60-001"_s},
                                                           {u"MIASTO"_s, u"Poznań"_s},
                                                           {u"BANK_NAZWA"_s, u"Bank"_s}}));
    const std::optional<Przelew> k = odbiorcaZKontrahenta(*db, id);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->nazwa, u"D'Artagnan i S-ka"_s);
    EXPECT_EQ(k->miasto, u"Poznań"_s);
    EXPECT_EQ(k->kod, u"60-001"_s);
    EXPECT_EQ(k->konto, QString()) << "a missing value gives an empty field";
    EXPECT_FALSE(odbiorcaZKontrahenta(*db, id + 1));
}

// The table comes with the upgrade where it is missing; running the upgrade again, also from
// 43 as the interest notes once did, keeps it and its rows.
TEST_F(TransferFormTest, TheUpgradeMakesTheTableOnceAndKeepsItsRows)
{
    // Reads the columns afresh at each call, as name and declared type in table order, so a
    // renamed, retyped or reordered column makes the lists differ.
    const auto struktura = [&] {
        QStringList t;
        for (const platform::db::FieldInfo &f : db->fields(u"przelewy"_s))
            t << f.name + u' ' + f.declaredType;
        return t;
    };
    const QStringList pola = struktura();
    const qint32 id = zapiszPrzelew(*db, pelny());
    // Both runs work on the same database, the one from 43 after the one from 0, and the row
    // stored above must outlive each.
    for (const qint32 od : {0, 43}) {
        ASSERT_TRUE(PoprawBaze(*db, od).ok);
        EXPECT_EQ(struktura(), pola);
        EXPECT_TRUE(wczytajPrzelew(*db, id));
    }
    // With the table gone, the upgrade has to build it anew, and its columns must match those the
    // fixture's database began with.
    db->dropTable(u"przelewy"_s);
    ASSERT_TRUE(PoprawBaze(*db).ok);
    EXPECT_EQ(struktura(), pola);
}

TEST_F(TransferFormTest, TheStoredTransferPrintsOnOnePage)
{
    const qint32 id = zapiszPrzelew(*db, pelny(2));
    platform::print::RecorderDevice dev;
    // The print state is shared beyond this test, so it is reset before use and again at the end.
    common::resetPrintState();
    common::printState().TrybDruku = 0;
    common::PrintRequest r;
    r.NazwaWydruku = u"przelew"_s;
    r.ParametrWydruku = QString::number(id);
    DrukujPrzelew(r, dev);
    // This must stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(dev.documents().size(), 1);
    EXPECT_EQ(dev.documents().first().size(), 1);
    const QStringList t = dev.texts(1);
    // The list's contains() matches whole entries, so each label and value must be printed as a
    // text of its own.
    for (const QString &oczekiwany :
         {u"Przekaz Pocztowy"_s, u"Data dokumentu:"_s, u"14-06-2025"_s, u"Dla kogo:"_s, u"Nazwa:"_s,
          pelny().nazwa, u"Źródlana 5"_s, u"Żary"_s, u"Bank Jaworowy"_s, u"Tytułem:"_s, pelny().tytul,
          u"1 234,50 zł"_s, u"Słownie:"_s})
        EXPECT_TRUE(t.contains(oczekiwany)) << oczekiwany.toStdString();
    // The amount in words may be split over several texts; joining them with spaces and comparing
    // the first 20 characters allows for that.
    EXPECT_TRUE(t.join(u' ').contains(common::basSlownie::Slownie(cur("1234.5")).left(20)));
    common::resetPrintState();
}

} // namespace
