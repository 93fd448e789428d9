// A receipt's total is the sum of its lines. Issued from the sales editor with net or gross
// prices, the stored totals, both printouts, the fiscal receipt, the JPK row and the VAT register
// show the same gross, VAT and net.
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/fiscal/ParagonFiskalny.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/tests/SalesFixture.h"
#include "magazyn/vat_registers/RegisterData.h"

#include "components/fiscal/JournalDriver.h"

#include "common/print/basPrint.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/QtPrint.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

// Makes GoogleTest show amounts as plain numbers in failure messages. It stands outside the test
// namespace so that the lookup by Currency's own namespace finds it.
static void PrintTo(const Currency &c, std::ostream *os) { *os << c.toPlainString().toStdString(); }

namespace magazyn::test {
namespace {

using common::basPrint::FormatKwoty;

// Amounts are Polish text with a decimal comma, read by zl. The gross value is the rounded gross
// unit price times the quantity, rounded again: 9,99 net at 8 % is 10,79, and 1,5 of it is 16,185,
// so 16,19.
struct Linia {
    const char *stawka;
    const char *cena; // typed in the case's direction
    const char *ilosc;
    const char *brutto; // the line's gross value
};

// The three totals are written out by hand rather than computed, so the test does not repeat the
// rule it checks. Net plus VAT gives gross, as in 70,51 + 14,33 = 84,84.
struct Przypadek {
    const char *nazwa;
    bool odNetto; // the prices are typed net
    QList<Linia> linie;
    const char *netto, *vat, *brutto;
};

// The amounts of the last sales row of a JPK_V7M file, by field.
QMap<QString, Currency> ostatniWierszJpk(const QByteArray &plik)
{
    const QString tekst = QString::fromUtf8(plik);
    // Only the last row is cut out, so the document under test must be the newest one in the file.
    const qsizetype od = tekst.lastIndexOf(u"<SprzedazWiersz>"_s);
    const QString wiersz = tekst.mid(od, tekst.indexOf(u"</SprzedazWiersz>"_s, od) - od);
    QMap<QString, Currency> k;
    // Only the numeric K_ fields match, with a decimal point as JPK files write them. A field the
    // row lacks gets no entry, and the caller's value() then yields a zero amount.
    static const QRegularExpression pole(u"<(K_\\d+)>([-0-9.]+)</K_\\d+>"_s);
    for (auto it = pole.globalMatch(wiersz); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        k[m.captured(1)] = Currency::fromDecimalText(m.captured(2));
    }
    return k;
}

// An amount as the user types it: "84,84".
Currency zl(const char *tekst) { return platform::text::parseAmount(QString::fromUtf8(tekst)).value(); }

class ParagonSumaTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        db->execute(u"UPDATE tParametry SET pf_do1 = ?"_s, {true});
        db->execute(u"UPDATE firma SET nazwa = ?, nip2 = ?, kod_us = ?, prawna_fizyczna = ?"_s,
                    {u"Sklep Żółw"_s, u"123-456-32-18"_s, u"1471"_s, false});
        // The steps are read back, one is changed and the whole set is stored again, so the other
        // steps stay as the base fixture left them.
        PoZapisie kroki = serwer.poZapisie();
        kroki.paragon = &paragon;
        serwer.setPoZapisie(kroki);
    }

    // Issues the case's receipt from the editor; its id.
    qint32 wystaw(const Przypadek &c, int nr)
    {
        // The price direction is set in the two globals and in the parameters table before the
        // document is cleared, so the editor and anything that reads the table see the same
        // direction.
        g().CenyOdNetto = g().KierunekCenDokumentu = c.odNetto;
        db->execute(u"UPDATE tParametry SET kierunek_cen_od_netto = ?"_s, {c.odNetto});
        e.TypDokumentu = KwotyParagonu::TypParagonu;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        const int kolumna = c.odNetto ? SalesColumn::Netto : SalesColumn::Brutto;
        for (int i = 0; i < c.linie.size(); ++i) {
            const Linia &l = c.linie[i];
            // The code carries the case and line numbers, such as P1_0, because the cases share
            // one database. The price of 1.00 is only a placeholder, replaced below by the typed
            // one.
            linia(i,
                  towar(u"P%1_%2"_s.arg(nr).arg(i), u"Towar %1"_s.arg(i), "100", "1.00",
                        QString::fromUtf8(l.stawka)),
                  QString::fromUtf8(l.ilosc));
            // The typed price follows the editor's own order: set the cell, report the column
            // change, then accept the line. Without the last two calls the line would not go
            // through the recalculation a user's entry triggers.
            lines.ColSet(kolumna, QString::fromUtf8(l.cena));
            e.AfterColUpdate(kolumna, lines);
            e.AfterUpdate(lines);
        }
        EXPECT_EQ(e.Brutto, FormatKwoty(zl(c.brutto))) << "the editor shows the total it stores";
        // The answer is queued before the save, because the question is asked while WystawDokument
        // runs.
        ScriptedUi::expectText(u"Drukować paragon fiskalny"_s, platform::ui::vbYes);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    Currency kolumna(const QString &wyrazenie, qint32 id)
    {
        // The expression is placed into the SQL as text, so a sum of columns works as well as a
        // single one. The alias marks the result as an amount for getCurrency.
        return db
            ->query(u"SELECT %1 AS \"w [CURRENCY]\" FROM dokumenty_sprzedazy WHERE ID = ?"_s.arg(wyrazenie), {id})
            .getCurrency(0);
    }

    // The texts of the document drawn on the recorder, in the simple or the full layout.
    QStringList wydruk(qint32 id, bool prosty)
    {
        platform::print::RecorderDevice d;
        const basDrukSprzedaz::DokumentSprzedazyDoWydruku dok = basDrukSprzedaz::loadDokumentSprzedazy(*db, id);
        if (prosty)
            basDrukSprzedaz::drawParagonProsty(dok, {}, d);
        else
            basDrukSprzedaz::drawDokumentSprzedazy(dok, {}, d);
        QStringList t;
        if (d.documents().isEmpty())
            return t;
        // Pages count from 1, and only the last document on the recorder is read.
        for (int strona = 1; strona <= int(d.documents().last().size()); ++strona)
            t += d.texts(strona);
        return t;
    }

    QTemporaryDir folder;
    // The driver takes its journal path from folder, and paragon hands out the driver's address,
    // so the three must stay declared in this order.
    components::fiscal::JournalDriver sterownik{components::fiscal::DriverSettings(),
                                                components::fiscal::journalFile(folder.path())};
    ParagonFiskalny paragon{[this] { return &sterownik; }};
};

// Five receipts are issued one after another into the same database and journal. Each is therefore
// looked up by its id, by its place in the journal or as the last row of a report.
TEST_F(ParagonSumaTest, StoredPrintedFiscalAndTaxFiguresAgree)
{
    // In the second case 0,99 net becomes 1,2177, so 1,22 gross, and seven make 8,54; 0,10 becomes
    // 0,12. The total is 8,66, the VAT is 8,66 x 23 / 123 = 1,62 and the net is the remainder,
    // 7,04.
    const Przypadek przypadki[] = {
        // 2 x 36,90 + 3 x 3,68 (3,675 printed as 3,68): 84,84, where the net rule gave 84,83
        {"the issue's receipt by net prices",
         true,
         {{"23", "30,00", "2", "73,80"}, {"5", "3,50", "3", "11,04"}},
         "70,51",
         "14,33",
         "84,84"},
        {"one rate on two lines by net prices",
         true,
         {{"23", "0,99", "7", "8,54"}, {"23", "0,10", "1", "0,12"}},
         "7,04",
         "1,62",
         "8,66"},
        {"8 %, 0 % and exempt by net prices, a fractional quantity",
         true,
         {{"8", "9,99", "1,5", "16,19"}, {"0", "4,35", "3", "13,05"}, {"zw", "12,00", "2", "24,00"}},
         "52,04",
         "1,20",
         "53,24"},
        {"four rates by gross prices",
         false,
         {{"23", "1,23", "3", "3,69"},
          {"8", "2,16", "0,5", "1,08"},
          {"5", "0,99", "7", "6,93"},
          {"0", "5,00", "1", "5,00"}},
         "15,60",
         "1,10",
         "16,70"},
        {"exempt and 23 % by gross prices",
         false,
         {{"zw", "7,77", "2,5", "19,43"}, {"23", "19,99", "1", "19,99"}},
         "35,68",
         "3,74",
         "39,42"},
    };
    int nr = 0;
    for (const Przypadek &c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // The journal keeps growing over the cases, so its size before the save marks where this
        // receipt's entries begin.
        const qsizetype wpisyPrzed = sterownik.journal().size();
        const qint32 id = wystaw(c, ++nr);
        const Currency netto = zl(c.netto), vat = zl(c.vat), brutto = zl(c.brutto);

        // the stored document: its totals, its slots and its lines
        EXPECT_EQ(kolumna(u"WARTOSC_NETTO"_s, id), netto);
        EXPECT_EQ(kolumna(u"WARTOSC_VAT"_s, id), vat);
        EXPECT_EQ(kolumna(u"WARTOSC_BRUTTO"_s, id), brutto);
        EXPECT_EQ(kolumna(u"BRUTTO1 + BRUTTO2 + BRUTTO3 + BRUTTO5 + BRUTTO6"_s, id), brutto);
        EXPECT_EQ(kolumna(u"VAT1_W + VAT2_W + VAT3_W + VAT5_W + VAT6_W"_s, id), vat);
        EXPECT_EQ(kolumna(u"ILE_ZAPLACONO"_s, id), brutto);
        EXPECT_TRUE(db->scalar(u"SELECT ZAPLACONY FROM dokumenty_sprzedazy WHERE ID = ?"_s, {id}).toBool());
        QList<Currency> wartosciLinii;
        // Ordering by ID gives the lines in the order they were entered, which the comparison with
        // the case's list depends on.
        for (auto rs = db->query(u"SELECT l.W_CENA_SPRZEDAZY_B, l.W_CENA_SPRZEDAZY_N, l.W_VAT_WARTOSC "
                                 "FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                                 "ON l.NR_LISTY = d.LISTA_TOWAROWA WHERE d.ID = ? ORDER BY l.ID"_s,
                                 {id});
             !rs.eof(); rs.next()) {
            wartosciLinii.append(rs.getCurrency(0));
            EXPECT_EQ(rs.getCurrency(1) + rs.getCurrency(2), rs.getCurrency(0));
        }
        QList<Currency> oczekiwane;
        for (const Linia &l : c.linie)
            oczekiwane.append(zl(l.brutto));
        EXPECT_EQ(wartosciLinii, oczekiwane);

        // the fiscal receipt: its lines add up to its total, paid in full
        QList<components::fiscal::JournalEntry> paragonu = sterownik.journal().mid(wpisyPrzed);
        ASSERT_FALSE(paragonu.isEmpty());
        // The journal holds grosze, while Currency's raw unit is a hundred times finer: 84,84 is
        // 8484 in the journal and 848400 raw. Hence the factor of 100 here and in the totals
        // below.
        QList<Currency> wyslane;
        for (const auto &w : paragonu)
            if (w.call == u"DfTrsLnSmp"_s)
                wyslane.append(Currency::fromRaw(w.arg(u"value"_s).toLongLong() * 100));
        EXPECT_EQ(wyslane, oczekiwane);
        // The closing call is the last but one entry, since the port is disconnected after it.
        const components::fiscal::JournalEntry zamkniecie = paragonu.value(paragonu.size() - 2);
        EXPECT_EQ(zamkniecie.call, u"DfTrsExitOkExt"_s);
        EXPECT_EQ(zamkniecie.result, 1);
        EXPECT_EQ(zamkniecie.arg(u"total"_s).toLongLong() * 100, brutto.raw());
        EXPECT_EQ(zamkniecie.arg(u"paid"_s).toLongLong() * 100, brutto.raw());

        // the simple receipt: its lines and "Razem:"; the full layout: its totals row
        const QStringList prosty = wydruk(id, true);
        for (const Linia &l : c.linie)
            EXPECT_TRUE(prosty.contains(FormatKwoty(zl(l.brutto)))) << l.brutto;
        EXPECT_EQ(prosty.value(prosty.indexOf(u"Razem:"_s) + 1), FormatKwoty(brutto));
        const QStringList pelny = wydruk(id, false);
        const qsizetype razem = pelny.indexOf(u"RAZEM:"_s);
        ASSERT_GE(razem, 0);
        // The text right after the label is skipped; the three that follow are net, VAT and gross.
        EXPECT_EQ(pelny.mid(razem + 2, 3),
                  (QStringList{FormatKwoty(netto), FormatKwoty(vat), FormatKwoty(brutto)}));
        for (const Linia &l : c.linie)
            EXPECT_TRUE(pelny.contains(FormatKwoty(zl(l.brutto)))) << l.brutto;

        // the JPK_V7M row and the VAT register's row of the document
        const QDate dzis = QDate::currentDate();
        // The receipts are issued today, so both reports are asked for the current month.
        jpk::ParametryJPK p;
        p.rok = dzis.year();
        p.miesiac = dzis.month();
        p.dataRobocza = dzis;
        p.email = u"biuro@sklep.pl"_s;
        const QMap<QString, Currency> k = ostatniWierszJpk(jpk::PlikJpkV7M(*db, jpk::czytajFirme(*db), p));
        // These fields hold the net of exempt, 0 %, 5 %, 8 % and 23 % sales. In the last case K_10
        // has 19,43 and K_19 has 16,25, together 35,68.
        EXPECT_EQ(k.value(u"K_10"_s) + k.value(u"K_13"_s) + k.value(u"K_15"_s) + k.value(u"K_17"_s)
                      + k.value(u"K_19"_s),
                  netto);
        EXPECT_EQ(k.value(u"K_16"_s) + k.value(u"K_18"_s) + k.value(u"K_20"_s), vat);
        const RegisterData rejestr = loadRegister(*db, RegisterTable::Sales, p.rok, p.miesiac);
        ASSERT_FALSE(rejestr.documents.isEmpty());
        const RateColumns r = placeRates(rejestr.documents.last().doc, {u"23"_s, u"8"_s, u"5"_s});
        // Sales at 0 % and exempt sales carry no VAT, so they enter the net sum only. The rates
        // with VAT are added in the loop, where a rate the document does not use is empty and
        // counts as zero.
        Currency netRejestru = r.zeroDomestic + r.exempt, vatRejestru;
        for (const auto &kolumnaStawki : r.labelled) {
            netRejestru += kolumnaStawki ? kolumnaStawki->net : Currency();
            vatRejestru += kolumnaStawki ? kolumnaStawki->vat : Currency();
        }
        EXPECT_EQ(netRejestru, netto);
        EXPECT_EQ(vatRejestru, vat);
        EXPECT_EQ(rejestr.documents.last().doc.wartoscBrutto, brutto);
    }
}

} // namespace
} // namespace magazyn::test
