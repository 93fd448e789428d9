// Sales on several desks: processes of the sales editor's issue (magazyn_sales_desk) on one
// company file, each checking its document before any of them saves.

#include "common/company/RecordInput.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/masterdata/frmtowary.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/tests/SalesFixture.h"

#include "components/fiscal/JournalDriver.h"
#include "platform/db/Transaction.h"
#include "tests/support/Desks.h"

#include <QFile>
#include <QLineEdit>

#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

class SalesDesksTest : public SalesTest {
protected:
    // A desk exchanging its ready and go files in `folder` (the company's folder when none).
    std::unique_ptr<QProcess> desk(const QString &name, const QStringList &sale, QString folder = {})
    {
        if (folder.isEmpty())
            folder = dir.path();
        auto p = testing_support::desks::startDesk(QStringLiteral(MAGAZYN_SALES_DESK),
                                                   QStringList{db->path(), folder, name} + sale, folder);
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    // Once every desk has checked (its ready file is there), all of them go on to their saves.
    void allAtOnce(const QStringList &names, QString folder = {})
    {
        if (folder.isEmpty())
            folder = dir.path();
        EXPECT_TRUE(testing_support::desks::allReady(folder, names));
        ASSERT_TRUE(testing_support::desks::letAllGo(folder));
    }
};

// The last 10 of a code; two desks each sell it on two lines, 3 + 3. Each check finds 6 of 10; the
// save weighs the code again, as the sum of its lines, inside its write transaction: one sale is
// stored, the other stopped with the stock there is now, and the stock never goes below zero.
TEST_F(SalesDesksTest, TwoDesksSellingThreePlusThreeOfTheLastTen)
{
    towar(u"L1"_s, u"Towar L"_s, "10", "2.00");
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const QString &name : {u"A"_s, u"B"_s})
        desks.push_back(desk(name, {u"L1"_s, u"3"_s, u"3"_s}));
    allAtOnce({u"A"_s, u"B"_s});
    int saved = 0, stopped = 0;
    for (auto &d : desks) {
        ASSERT_TRUE(d->waitForFinished(30000));
        for (const QString &l : QString::fromUtf8(d->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (l == u"SAVED"_s)
                ++saved;
            else if (l.contains(
                         u"Stan magazynu zmienił się od sprawdzenia listy towarów. Dokument nie został "
                         "zapisany. |  | Towar: Towar L,L1 | Brak wystarczającej ilości w magazynie (jest:4)"_s))
                ++stopped;
            else if (l != u"NOT SAVED"_s)
                ADD_FAILURE() << l.toStdString();
        }
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(stopped, 1);
    const Currency stock = partie(u"L1"_s).at(0).ilosc;
    EXPECT_EQ(stock, kw("4"));
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 1);
    std::cout << "two desks selling 3 + 3 of the last 10: saved " << saved << ", stopped " << stopped << ", stock "
              << stock.toPlainString().toStdString() << "\n";
}

// The last 4 of a code; two desks each sell 4, checked before either saves. One sale is stored;
// the other is refused with the stock there is now, and issued again it is told the shortage and
// asked "Kontynuować" saying what Yes does: the stock goes to -4. Yes stores it so.
TEST_F(SalesDesksTest, TheSecondSaleOfTheLastPiecesSaysTheStockItLeaves)
{
    suite_test::WaiveCompanyFileRule(u"stock.below-zero"_s, u"the clerk agreed to issue more than the lots hold"_s);
    towar(u"L1"_s, u"Towar L"_s, "4", "2.00");
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const QString &name : {u"A"_s, u"B"_s})
        desks.push_back(desk(name, {u"ponownie"_s, u"L1"_s, u"4"_s}));
    allAtOnce({u"A"_s, u"B"_s});
    QStringList shown;
    int saved = 0;
    for (auto &d : desks) {
        ASSERT_TRUE(d->waitForFinished(30000));
        for (const QString &l : QString::fromUtf8(d->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (l == u"SAVED"_s)
                ++saved;
            else if (l.startsWith(u"SHOWN "_s))
                shown << l.mid(6);
        }
    }
    EXPECT_EQ(saved, 2);
    // then the number taken meanwhile is said, as after every refused save
    EXPECT_EQ(shown.mid(0, 2), (QStringList{u"Towar: Towar L,L1 | Brak wystarczającej ilości w magazynie (jest:0)"_s,
                                  u"Tak zapisze dokument i zdejmie z magazynu więcej, niż w nim jest: | "
                                  "Towar: Towar L,L1 | stan po zapisie: -4 |  | Kontynuować"_s}))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(partie(u"L1"_s).at(0).ilosc, kw("-4"));
    EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), 2);
}

// Two receipts; two desks each build a collective of both (an invoice, then a fiscal invoice)
// before either saves. The save decides inside its transaction: one collective takes the
// receipts, the other is refused naming it, and the receipts are taken once.
TEST_F(SalesDesksTest, TwoDesksMakingACollectiveOfTheSameReceipts)
{
    suite_test::WaiveCompanyFileRule(u"links.line-document"_s, u"each case clears the documents by hand for the next"_s);
    const qint32 towarL = towar(u"L1"_s, u"Towar L"_s, "20", "2.00");
    const auto paragon = [&](const QString &ilosc) {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        linia(0, towarL, ilosc);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    };
    for (const QString &typ : {u"0"_s, u"1"_s}) {
        SCOPED_TRACE(typ.toStdString());
        const QTemporaryDir wymiana;
        const QList<qint32> zrodla = {paragon(u"3"_s), paragon(u"4"_s)};
        const qint64 dokumentow = ile(u"dokumenty_sprzedazy"_s);
        std::vector<std::unique_ptr<QProcess>> desks;
        for (const QString &name : {u"A"_s, u"B"_s})
            desks.push_back(desk(name, {u"zbiorczy"_s, typ, QString::number(zrodla[0]), QString::number(zrodla[1])},
                                 wymiana.path()));
        allAtOnce({u"A"_s, u"B"_s}, wymiana.path());
        int saved = 0, refused = 0;
        for (auto &d : desks) {
            ASSERT_TRUE(d->waitForFinished(30000));
            for (const QString &l : QString::fromUtf8(d->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
                if (l == u"SAVED"_s)
                    ++saved;
                else if (l.contains(u"jest już ujęty w dokumencie zbiorczym "_s) && l.contains(u"nie został zapisany"_s))
                    ++refused;
                else if (l != u"NOT SAVED"_s)
                    ADD_FAILURE() << l.toStdString();
            }
        }
        EXPECT_EQ(saved, 1);
        EXPECT_EQ(refused, 1);
        const QString kod = typ == u"0"_s ? u"FVS"_s : u"RUS"_s;
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE RODZAJ=?"_s, {kod}).toInt(), 1);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM ZRODLA_ZBIORCZE WHERE ZRODLO IN (?, ?)"_s, {zrodla[0], zrodla[1]})
                      .toInt(),
                  2);
        EXPECT_EQ(ile(u"dokumenty_sprzedazy"_s), typ == u"0"_s ? dokumentow - 1 : dokumentow + 1);
        std::cout << "two desks making a collective (" << kod.toStdString() << ") of the same receipts: saved "
                  << saved << ", refused " << refused << "\n";
        // the next case starts from receipts of its own
        db->execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        db->execute(u"DELETE FROM ZRODLA_ZBIORCZE"_s);
        db->execute(u"DELETE FROM WPLATY_DOKUMENTOW"_s);
    }
}

// A desk builds a collective invoice of a paid receipt and an unpaid one; before it saves, another
// desk completes the payment of the unpaid one. The collective reads its sources' payment again
// inside its save: it is refused with the figure paid now, and nothing is taken.
TEST_F(SalesDesksTest, ACollectiveIsRefusedWhenASourceWasPaidMeanwhile)
{
    const qint32 towarL = towar(u"L1"_s, u"Towar L"_s, "20", "2.00");
    const auto paragon = [&](const QString &ilosc, const QString &zaplacono) {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        linia(0, towarL, ilosc);
        e.txtZaplacono = zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    };
    const qint32 zaplacony = paragon(u"3"_s, u"7,38"_s), niezaplacony = paragon(u"4"_s, u"0,00"_s);
    const QTemporaryDir wymiana;
    auto a = desk(u"A"_s, {u"zbiorczy"_s, u"0"_s, QString::number(zaplacony), QString::number(niezaplacony)},
                  wymiana.path());
    ASSERT_TRUE(testing_support::desks::allReady(wymiana.path(), {u"A"_s}));
    // the other desk's completion of the payment, in its own transaction
    {
        platform::db::Transaction t(*db);
        db->execute(u"UPDATE dokumenty_sprzedazy SET ILE_ZAPLACONO=WARTOSC_BRUTTO, ZAPLACONY=?, DATA_ZAPLATY=? WHERE ID=?"_s,
                    {true, QDate::currentDate(), niezaplacony});
        db->insert(u"WPLATY_DOKUMENTOW"_s, {{u"TABELA"_s, u"dokumenty_sprzedazy"_s},
                                            {u"DOKUMENT"_s, niezaplacony},
                                            {u"DATA_ZAPLATY"_s, QDate::currentDate()},
                                            {u"KWOTA"_s, QVariant::fromValue(kw("9.84"))},
                                            {u"PRZED"_s, false}});
        t.commit();
    }
    ASSERT_TRUE(testing_support::desks::letAllGo(wymiana.path()));
    ASSERT_TRUE(a->waitForFinished(30000));
    const QString wynik = QString::fromUtf8(a->readAllStandardOutput());
    EXPECT_TRUE(wynik.contains(u"Zapłacono je teraz na 17,22 zł (było 7,38 zł)"_s)) << wynik.toStdString();
    EXPECT_TRUE(wynik.contains(u"NOT SAVED"_s)) << wynik.toStdString();
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE RODZAJ='FVS'"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM ZRODLA_ZBIORCZE"_s).toInt(), 0);
    std::cout << "a collective saved after its source was paid on another desk: "
              << (wynik.contains(u"NOT SAVED"_s) ? "refused" : "saved") << "\n";
}

// A receipt due on the fiscal printer; two desks ask for it at once. The document is taken for
// printing inside a write transaction: the printer gets it from one desk only, the other is
// told, and the document is marked printed.
TEST_F(SalesDesksTest, TwoDesksPrintingOneReceiptPrintItOnce)
{
    const qint32 towarL = towar(u"L1"_s, u"Towar L"_s, "20", "2.00");
    e.TypDokumentu = 3;
    e.WyczyscDokument(lines);
    e.lstPlatnosc = u"Gotówka"_s;
    linia(0, towarL, u"3"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 id = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    db->execute(u"UPDATE dokumenty_sprzedazy SET FISKALNY=? WHERE ID=?"_s, {0, id});

    const QTemporaryDir wymiana;
    const QStringList nazwy = {u"A"_s, u"B"_s};
    std::vector<std::unique_ptr<QProcess>> desks;
    for (const QString &name : nazwy)
        desks.push_back(desk(name, {u"paragon"_s, QString::number(id)}, wymiana.path()));
    allAtOnce(nazwy, wymiana.path());
    int told = 0;
    for (auto &d : desks) {
        ASSERT_TRUE(d->waitForFinished(30000));
        for (const QString &l : QString::fromUtf8(d->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
            if (l.contains(u"drukuje właśnie inne stanowisko"_s) || l.contains(u"został już wydrukowany"_s))
                ++told;
            else if (l != u"PRINTED"_s)
                ADD_FAILURE() << l.toStdString();
        }
    }
    int receipts = 0;
    for (const QString &name : nazwy) {
        QFile journal(components::fiscal::journalFile(QDir(wymiana.path()).filePath(name)));
        if (!journal.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QByteArray &l : journal.readAll().split('\n'))
            receipts += l.contains("DfTrsExitOkExt") && l.endsWith("-> 1");
    }
    EXPECT_EQ(receipts, 1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(db->scalar(u"SELECT FISKALNY FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}), QVariant(1));
    std::cout << "two desks printing one receipt: receipts " << receipts << ", told " << told << "\n";
}

// A lot of 10 shown on its goods card; 3 of it sold while the card is open, at another desk or at
// this one; the card's name edited and OK pressed: the lot keeps its 7, the user is told that
// the stock changed since the card was opened, and the card shows the 7.
TEST_F(SalesDesksTest, AGoodsCardSavedAfterASaleKeepsTheSaleAndSaysSo)
{
    for (const bool anotherDesk : {true, false}) {
        SCOPED_TRACE(anotherDesk ? "sold at another desk" : "sold at this desk");
        const QString kod = anotherDesk ? u"L1"_s : u"L2"_s;
        const qint32 lot = towar(kod, u"Towar "_s + kod, "10", "2.00");
        frmtowary karta(nullptr);
        karta.Filltowary();
        karta.PokazTowar(lot, false);
        karta.tow_zniem();
        EXPECT_TRUE(karta.txtilosc->isReadOnly());
        if (anotherDesk) {
            auto d = desk(u"B"_s, {kod, u"3"_s});
            allAtOnce({u"B"_s});
            ASSERT_TRUE(d->waitForFinished(30000));
            EXPECT_EQ(QString::fromUtf8(d->readAllStandardOutput()).trimmed(), u"SAVED"_s);
        } else {
            e.TypDokumentu = 3;
            e.WyczyscDokument(lines);
            e.lstPlatnosc = u"Gotówka"_s;
            linia(0, lot, u"3"_s);
            ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        }
        karta.txtnazwa->setText(u"Towar nowy "_s + kod);
        ScriptedUi::expectText(u"Od otwarcia karty zmienił się stan towaru:\r\nIlość było: 10, jest: 7"_s,
                               platform::ui::vbOK);
        karta.cmdOk_Click();
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ScriptedUi::clear();
        EXPECT_EQ(partie(kod).at(0).ilosc, kw("7"));
        EXPECT_EQ(db->scalar(u"SELECT NAZWA FROM towary WHERE ID=?"_s, {lot}).toString(), u"Towar nowy "_s + kod);
        EXPECT_EQ(common::ReadAmount(karta.txtilosc->text()), kw("7"));
    }
}

} // namespace
} // namespace magazyn::test
