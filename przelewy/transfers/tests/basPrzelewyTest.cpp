// The transfer kinds, the company accounts with their balances, and the print helpers.
#include "przelewy/transfers/basPrzelewy.h"
#include "common/print/PrintState.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Twips.h"
#include "przelewy/schema/clsStrukturaBazy.h"
#include "przelewy/transfers/tests/TransfersTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;
using namespace przelewy;
using platform::db::DbError;
using przelewy_transfers_test::FirmaTest;

namespace {

TEST(NazwaRodzaju, TheSixKindsAndNothingForOthers)
{
    // The position in the list is the kind's number. 0 and 7 lie just outside the range 1 to 6
    // and, like -1 below, give an empty name instead of an error.
    const QStringList nazwy = {u""_s,
                               u"Przelew bankowy"_s,
                               u"Bankowy dowod wpłaty"_s,
                               u"Przekaz pocztowy na konto"_s,
                               u"Przekaz imienny"_s,
                               u"Przelew na konto ZUS"_s,
                               u"Przelew na podatki"_s,
                               u""_s};
    for (qint16 r = 0; r <= 7; ++r)
        EXPECT_EQ(basPrzelewy::NazwaRodzaju(r), nazwy[r]) << r;
    EXPECT_EQ(basPrzelewy::NazwaRodzaju(-1), QString());
}

class Konta : public FirmaTest {
protected:
    // The account's number is part of the column name, STAN_KONTA1 to STAN_KONTA40. A NULL balance
    // reads as zero here, because value() of an empty variant is a default Currency.
    Currency stan(int n) { return db->scalar(u"SELECT STAN_KONTA%1 FROM FIRMA"_s.arg(n)).value<Currency>(); }
    QVariant stanPola(int n) { return db->scalar(u"SELECT STAN_KONTA%1 FROM FIRMA"_s.arg(n)); }
    static Currency c(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }
};

TEST_F(Konta, BalancesMoveByTheAmountANullOneCountsAsZero)
{
    db->execute(u"UPDATE FIRMA SET STAN_KONTA3 = ?, STAN_KONTA7 = NULL, STAN_KONTA40 = ?"_s,
                {kwota("250"), kwota("0.01")});
    // The rows run in order on the same company, so the second starts from what the first left:
    // 250 - 100 = 150, then 150 - (-200) = 350. Account 7 starts at NULL and ends at -12.34, so a
    // balance may go below zero. Account 40 is the last one and goes to exactly zero.
    const struct {
        int konto;
        const char *kwota;
        const char *stan;
    } przypadki[] = {{3, "100", "150"}, {3, "-200", "350"}, {7, "12.34", "-12.34"}, {40, "0.01", "0"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.konto);
        basPrzelewy::ZmniejszStanKonta(*db, p.konto, c(p.kwota));
        EXPECT_EQ(stan(p.konto), c(p.stan));
    }
    EXPECT_EQ(stan(1), Currency()) << "the other accounts stay";
    // The numbers just outside 1 to 40 are refused with an error, not ignored.
    for (int zle : {0, 41})
        EXPECT_THROW(basPrzelewy::ZmniejszStanKonta(*db, zle, c("1")), DbError) << zle;
}

TEST_F(Konta, ACompanyWithoutItsRowIsRefused)
{
    // An UPDATE without a row to change is no error in SQL, so the missing company has to be
    // noticed by the function itself.
    db->execute(u"DELETE FROM FIRMA"_s);
    EXPECT_THROW(basPrzelewy::ZmniejszStanKonta(*db, 1, c("1")), DbError);
}

TEST_F(Konta, DeletingATransferGivesItsAmountBackOrDoesNothing)
{
    db->execute(u"UPDATE FIRMA SET STAN_KONTA2 = ?"_s, {kwota("1000")});
    // The three transfers cover an ordinary refund (1000 + 120.50 = 1120.50), a NULL amount, and
    // an account number beyond 40.
    const qint64 id = db->insert(u"PRZELEWY"_s, {{u"BANKNR"_s, 2}, {u"WARTOSC"_s, kwota("120.50")}});
    const qint64 bezKwoty = db->insert(u"PRZELEWY"_s, {{u"BANKNR"_s, 2}, {u"WARTOSC"_s, QVariant()}});
    const qint64 zlyNumer = db->insert(u"PRZELEWY"_s, {{u"BANKNR"_s, 41}, {u"WARTOSC"_s, kwota("5")}});
    basPrzelewy::UsunPrzelew(*db, qint32(id));
    EXPECT_EQ(stan(2), c("1120.50"));
    basPrzelewy::UsunPrzelew(*db, qint32(bezKwoty));
    EXPECT_EQ(stan(2), c("1120.50")) << "a transfer without an amount gives nothing back";
    // a transfer naming no account of the company: neither the balance nor the row changes
    EXPECT_THROW(basPrzelewy::UsunPrzelew(*db, qint32(zlyNumer)), DbError);
    EXPECT_THROW(basPrzelewy::UsunPrzelew(*db, 999), DbError);
    // One row is left, the transfer with the bad account number; the other two are gone.
    EXPECT_EQ(db->scalar(u"SELECT ID FROM PRZELEWY"_s).toLongLong(), zlyNumer);
    EXPECT_EQ(stan(2), c("1120.50"));
    // The refused deletes must also close their transaction, or later writes would sit in one that
    // is never committed.
    EXPECT_EQ(db->transactionLevel(), 0);
}

TEST_F(Konta, TheRefundAndTheDeleteAreOne)
{
    db->execute(u"UPDATE FIRMA SET STAN_KONTA1 = ?"_s, {kwota("10")});
    const qint64 id = db->insert(u"PRZELEWY"_s, {{u"BANKNR"_s, 1}, {u"WARTOSC"_s, kwota("4")}});
    // The trigger lets the refund succeed and makes the delete after it fail. RAISE(ABORT) undoes
    // only the failing statement, so the balance would stay at 10 + 4 = 14 unless the whole
    // transaction is rolled back.
    db->executeScript(
        u"CREATE TRIGGER zablokuj BEFORE DELETE ON PRZELEWY BEGIN SELECT RAISE(ABORT, 'nie'); END;"_s);
    EXPECT_THROW(basPrzelewy::UsunPrzelew(*db, qint32(id)), DbError);
    EXPECT_EQ(stan(1), c("10")) << "the refund is taken back with the failed delete";
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt(), 1);
}

TEST_F(Konta, EachCompanyShowsOnlyItsOwnAccounts)
{
    db->execute(u"UPDATE FIRMA SET BANK_NAZWA5 = 'Bank A', BANK_KONTO5 = '11', BANK_NAZWA30 = 'Bank A30'"_s);
    basPrzelewy::LoadBanki(*db);
    EXPECT_EQ(g().Banki[5].NazwaBanku, u"Bank A"_s);
    EXPECT_EQ(g().Banki[5].NumerKonta, u"11"_s);
    // "nazwa banku" is the name a new company carries for an account nobody has filled in.
    EXPECT_EQ(g().Banki[12].NazwaBanku, u"nazwa banku"_s);

    auto b = otworz(u"b.mdb"_s, u"B"_s);
    // Account 5 was filled for the first company and is NULL here, so a loader that skipped NULL
    // fields would go on showing "Bank A".
    b->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Bank B', BANK_NAZWA5 = NULL"_s);
    basPrzelewy::LoadBanki(*b);
    EXPECT_EQ(g().Banki[1].NazwaBanku, u"Bank B"_s);
    EXPECT_EQ(g().Banki[5].NazwaBanku, QString()) << "nothing of company A";
    EXPECT_EQ(g().Banki[5].NumerKonta, QString());

    // a company row of a file fresh from its creation, with accounts 1 to 3 only
    QString path = dir.filePath(u"c.mdb"_s), nazwa;
    qint32 numer = 0;
    clsStrukturaBazy().CreateDatabase(path, nazwa, numer);
    auto c3 = ws.OpenDatabase(path);
    c3->insert(u"FIRMA"_s, {{u"BANK_NAZWA2"_s, u"Trzecia"_s}});
    basPrzelewy::LoadBanki(*c3);
    EXPECT_EQ(g().Banki[2].NazwaBanku, u"Trzecia"_s);
    // Account 1 was "Bank B" a moment ago; the empty field of this company has to overwrite it.
    EXPECT_EQ(g().Banki[1].NazwaBanku, QString());
    EXPECT_EQ(g().Banki[12].NazwaBanku, QString());
}

TEST_F(Konta, TheListOfAccountsAndTheNumberOfTheChosenOne)
{
    // Two of the five names must not be listed: the one of spaces only and the one a new company
    // starts with.
    db->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = 'Pierwszy', BANK_NAZWA3 = '  ', BANK_NAZWA5 = 'Piąty', "
                u"BANK_NAZWA12 = 'nazwa banku', BANK_NAZWA40 = 'Ostatni', BANK_KONTO40 = '40-40'"_s);
    basPrzelewy::LoadBanki(*db);
    QComboBox lista;
    // An entry from before, to show that FillBanki empties the list first.
    lista.addItem(u"stary wpis"_s);
    // FillBanki is given no database; it lists the accounts the last LoadBanki read.
    basPrzelewy::FillBanki(&lista);
    // Gives each entry as "name=number", so one comparison covers both the text and the account
    // number kept as the entry's data.
    const auto wpisy = [&lista] {
        QStringList l;
        for (int i = 0; i < lista.count(); ++i)
            l << lista.itemText(i) + u'=' + lista.itemData(i).toString();
        return l;
    };
    EXPECT_EQ(wpisy(), (QStringList{u"Pierwszy=1"_s, u"Piąty=5"_s, u"Ostatni=40"_s}))
        << "no empty name, no name a new file leaves";
    EXPECT_EQ(lista.currentIndex(), 0);
    lista.setCurrentIndex(2);
    // The entry's position is not the account's number: entry 2 is account 40, because unused
    // accounts are left out.
    EXPECT_EQ(basPrzelewy::NumerBanku(&lista), 40);
    // With true an entry for all accounts comes first, numbered 0, which no account has. Refilling
    // also moves the choice back to the first entry, so NumerBanku gives 0.
    basPrzelewy::FillBanki(&lista, true);
    EXPECT_EQ(wpisy(), (QStringList{u"-Wszystkie-=0"_s, u"Pierwszy=1"_s, u"Piąty=5"_s, u"Ostatni=40"_s}));
    EXPECT_EQ(basPrzelewy::NumerBanku(&lista), 0);
    QLabel numer(u"stary"_s);
    EXPECT_TRUE(basPrzelewy::PokazKontoBanku(&numer, 40));
    EXPECT_EQ(numer.text(), u"40-40"_s);
    // A number without an account returns false and leaves the label as it was, rather than
    // clearing it.
    for (int zle : {0, 41}) {
        EXPECT_FALSE(basPrzelewy::PokazKontoBanku(&numer, zle));
        EXPECT_EQ(numer.text(), u"40-40"_s);
    }
}

TEST(UstawOkno, CentredInTheClientAreaAndLeftAloneWhenMaximised)
{
    // Half of the free space, cut to a whole number: (8000 - 3001) / 2 = 2499. For a window one
    // unit too large, -1 / 2 is cut towards zero and gives 0.
    EXPECT_EQ(basPrzelewy::PolozenieOkna(8000, 3001), 2499);
    EXPECT_EQ(basPrzelewy::PolozenieOkna(8000, 8001), 0);
    common::resetProcedures();
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    common::procedures().ObszarOkien = &area;
    auto *okno = new QWidget;
    QMdiSubWindow *sub = area.addSubWindow(okno);
    sub->show();
    // The size is in twips, 15 to a pixel here, so 3000 by 1500 becomes 200 by 100 pixels. The
    // inner widget is passed, but it is the MDI window around it that gets the size and position.
    basPrzelewy::UstawOkno(okno, 3000, 1500);
    EXPECT_EQ(sub->size(), QSize(200, 100));
    const QSize obszar = area.viewport()->size();
    EXPECT_EQ(sub->pos(), QPoint((obszar.width() - 200) / 2, (obszar.height() - 100) / 2));
    sub->showMaximized();
    const QRect maks = sub->geometry();
    // A maximised window must keep its geometry; a new size here would shrink it.
    basPrzelewy::UstawOkno(okno, 1500, 1500);
    EXPECT_EQ(sub->geometry(), maks);
    // The global points at the area on this function's stack, so it is cleared before the area is
    // destroyed.
    common::resetProcedures();
}

TEST(KwotaZPola, NullIsZero)
{
    EXPECT_EQ(basPrzelewy::KwotaZPola(QVariant()), Currency());
    EXPECT_EQ(basPrzelewy::KwotaZPola(QVariant::fromValue(Currency::fromUnits(7))), Currency::fromUnits(7));
}

// Each character 100 twips wide.
QStringList podziel(const QString &tekst, qint32 szerokosc)
{
    // The width comes from a function passed in, so the breaking of lines is tested without a
    // device or a font.
    return basPrzelewy::PodzialWierszy(tekst, szerokosc, [](const QString &t) { return qint32(t.size() * 100); });
}

TEST(DrukTekstZawijany, LinesNarrowerThanTheWidthBrokenAtSeparators)
{
    // A line must stay narrower than the width; an equal width is already too much. With 1200,
    // "fakturę nr 1" is 12 characters and exactly 1200 wide, so "1" moves to the next line. A word
    // too long for a line is cut: with 1000 it goes in pieces of 9 characters, and its last piece
    // shares a line with the next word. Empty text gives one empty line, not none.
    const struct {
        const char *tekst;
        qint32 szerokosc;
        QStringList wiersze;
    } przypadki[] = {
        {"krótki tekst", 2000, {u"krótki tekst"_s}},
        {"", 500, {QString()}},
        {"ala ma kota i psa", 900, {u"ala ma"_s, u"kota i"_s, u"psa"_s}},
        {"faktura 12/2024, zaliczka;reszta", 1800, {u"faktura 12/2024,"_s, u"zaliczka;reszta"_s}},
        {"Zapłata za fakturę nr 1", 1200, {u"Zapłata za"_s, u"fakturę nr"_s, u"1"_s}},
        {"Konstantynopolitańczykowianeczka ma",
         1000,
         {u"Konstanty"_s, u"nopolitań"_s, u"czykowian"_s, u"eczka ma"_s}},
        {"a b", 50, {u"a"_s, u"b"_s}},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const QStringList wiersze = podziel(QString::fromUtf8(p.tekst), p.szerokosc);
        EXPECT_EQ(wiersze, p.wiersze);
        // A single character wider than the line still gets a line of its own, as in "a b" at
        // width 50; otherwise the breaking could never move on.
        for (const QString &w : wiersze)
            EXPECT_TRUE(w.size() * 100 < p.szerokosc || w.size() == 1) << w.toStdString();
    }
}

TEST(DrukTekstZawijany, LinesGoOneUnderAnotherOrAllAtTheGivenY)
{
    common::resetPrintState();
    common::printState().TrybDruku = 0;
    platform::print::RecorderDevice dev;
    dev.setFontSize(10);
    // With a y given, both lines land at 500; without one, as in the next call, each line moves
    // down by its own height.
    basPrzelewy::DrukTekstZawijany(dev, u"jeden dwa trzy"_s, 1000, 200, 500.0);
    basPrzelewy::DrukTekstZawijany(dev, u"cztery pięć"_s, 1000, 200);
    const auto teksty = dev.items(1, platform::print::Kind::Text);
    // Each text breaks into two lines at width 1000: "jeden dwa" is 900 wide, while "cztery pięć"
    // would be 1100. The ASSERT guards the indexing below.
    ASSERT_EQ(teksty.size(), 4);
    EXPECT_EQ(teksty[0].text, u"jeden dwa"_s);
    EXPECT_EQ(teksty[1].text, u"trzy"_s);
    EXPECT_EQ(teksty[0].from.y(), teksty[1].from.y()) << "each line at the y given";
    EXPECT_EQ(teksty[2].text, u"cztery"_s);
    EXPECT_EQ(teksty[3].from.y() - teksty[2].from.y(), 230) << "one line under another";
    EXPECT_EQ(teksty[3].from.x(), 200);
    EXPECT_EQ(basPrzelewy::SzerokoscTekstu(dev, u"abc"_s), 300);
    // The same text is 300 wide in mode 0 and 300 - 35 = 265 in mode 1. The mode is global, so it
    // is reset at the end for the tests that follow.
    common::printState().TrybDruku = 1;
    EXPECT_EQ(basPrzelewy::SzerokoscTekstu(dev, u"abc"_s), 265) << "35 less on the preview";
    common::resetPrintState();
}

} // namespace
