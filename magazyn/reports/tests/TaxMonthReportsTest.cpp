// The sales reports of a month hold its sales as the VAT register and the JPK files count them:
// receipts in the month of their sale whatever invoice is made of them later, the invoice made of
// them adding nothing, an ordinary invoice beside them.
#include "support/ReportTestSupport.h"

#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/jpk/MonthSelection.h"
#include "magazyn/reports/ReportRows.h"
#include "magazyn/reports/ReportText.h"

#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using magazyn::ReportCriteria;
using namespace magazyn_reports_test;

namespace {

// The fixture feeds two separate readings of the same stored sales. store() writes the four
// documents, month() builds the criteria that wypelnij() turns into report rows, and registerVat()
// sums the VAT through magazyn::jpk without touching the reports. Since both are compared with one
// table of expected figures, a report that drifts from the register fails.
class TaxMonthReports : public ReportTest {
protected:
    // February: receipt PA 1/2024 (8 %); March: invoice FV 1/2024 (23 %), receipt PA 2/2024 (23 %)
    // and an invoice of both receipts, "Faktura" (`faktura`) or "Faktura fisk.".
    void store(bool faktura)
    {
        CompanyRows &r = *rows;
        // Kawa overrides the rate of 23 that towar() gives by default, so the two receipts fall
        // under different rates and the "W tym" row of each month shows which receipt was counted.
        const qint32 kawa = r.towar(u"Kawa"_s, u"KA"_s, u"szt."_s, "10", {{u"VAT_S"_s, u"8"_s}});
        const qint32 herbata = r.towar(u"Herbata"_s, u"HE"_s, u"szt."_s, "10");
        const qint32 cukier = r.towar(u"Cukier"_s, u"CU"_s, u"szt."_s, "10");
        // The year is fixed at 2024, the same one that registerVat() asks for. month() sets no
        // year, so the one in criteriaOf() has to agree with it.
        const auto day = [](int m, int d) { return QVariant(QDate(2024, m, d)); };
        // a receipt of one piece at net 20,00 paid in full
        const auto paragon = [&](int numer, const QVariant &data, const Slot &slot,
                                 const platform::db::FieldValues &linia) {
            // RODZAJ and ILE_ZAPLACONO replace the defaults of sprzedaz(), which are FVS and 0.
            // The paid amount is the gross of the slot, which is why "Uzyskana gotówka" of
            // February reads 21,60.
            return r.sprzedaz(platform::db::FieldValues{{u"RODZAJ"_s, u"PAS"_s},
                                                        {u"NUMER"_s, numer},
                                                        {u"NR_ROZSZERZENIE"_s, u"PA %1/2024"_s.arg(numer)},
                                                        {u"DATA_DOKUMENTU"_s, data},
                                                        {u"ILE_ZAPLACONO"_s, money(slot.brutto)}}
                                  + totals(slot.netto, slot.vat, slot.brutto, {slot}),
                              {linia});
        };
        const qint32 pa1 =
            paragon(1, day(2, 27), {3, u"8", "20", "1.6", "21.6"},
                    sold(u"Kawa"_s, u"KA"_s, kawa, "1", u"szt."_s, "21.6", "20", "1.6", "21.6", "12", "12.96"));
        // RODZAJ and ILE_ZAPLACONO are left to the defaults, an unpaid FVS. The March cash is
        // therefore 24,60 from the second receipt alone, although the sales come to 270,60 gross.
        r.sprzedaz(platform::db::FieldValues{{u"NUMER"_s, 1},
                                             {u"NR_ROZSZERZENIE"_s, u"FV 1/2024"_s},
                                             {u"DATA_DOKUMENTU"_s, day(3, 4)}}
                       + totals("200", "46", "246", {{1, u"23", "200", "46", "246"}}),
                   {sold(u"Cukier"_s, u"CU"_s, cukier, "2", u"szt."_s, "123", "200", "46", "246", "150", "184.5")});
        const qint32 pa2 =
            paragon(2, day(3, 5), {1, u"23", "20", "4.6", "24.6"},
                    sold(u"Herbata"_s, u"HE"_s, herbata, "1", u"szt."_s, "24.6", "20", "4.6", "24.6", "10", "12.3"));
        // The totals are the sums of both receipts: net 20 + 20 = 40, VAT 1.6 + 4.6 = 6.2, gross
        // 46.2. Dated in March, the invoice would raise that month's VAT from 50,60 to 56,80 if it
        // were counted beside the receipts.
        const qint32 zbiorcza = r.sprzedaz(
            platform::db::FieldValues{{u"RODZAJ"_s, faktura ? u"FVS"_s : u"RUS"_s},
                                      {u"NUMER"_s, 2},
                                      {u"NR_ROZSZERZENIE"_s, u"FV 2/2024"_s},
                                      {u"DATA_DOKUMENTU"_s, day(3, 6)},
                                      {u"ILE_ZAPLACONO"_s, money("46.2")}}
                + totals("40", "6.2", "46.2", {{1, u"23", "20", "4.6", "24.6"}, {3, u"8", "20", "1.6", "21.6"}}),
            {sold(u"Kawa"_s, u"KA"_s, kawa, "1", u"szt."_s, "21.6", "20", "1.6", "21.6", "12", "12.96"),
             sold(u"Herbata"_s, u"HE"_s, herbata, "1", u"szt."_s, "24.6", "20", "4.6", "24.6", "10", "12.3")});
        // The receipts can be tied to the invoice only once all three ids are known, so this step
        // comes last, in a transaction of its own.
        platform::db::Transaction t(db());
        magazyn::DokumentyZbiorcze::przejmijZrodla(db(), {pa1, pa2}, zbiorcza, faktura);
        t.commit();
    }

    // Only the period is narrowed here; the other criteria stay as criteriaOf() returns them for
    // that kind of report.
    static ReportCriteria month(qint16 kind, int m)
    {
        ReportCriteria k = criteriaOf(kind);
        k.okres.rodzaj = common::ReportPeriod::Miesiac;
        k.okres.miesiac = m;
        return k;
    }

    // The output VAT of the month as the register and the JPK files sum it.
    QString registerVat(int m)
    {
        // The month's list can hold documents that stay out of the sums, so wSumach() decides for
        // each one whether its VAT is added. The result is formatted as text to be compared with
        // amounts such as "1,60 zł".
        Currency vat;
        for (const magazyn::jpk::DokumentMiesiaca &d : magazyn::jpk::SprzedazMiesiaca(db(), 2024, m))
            if (d.wSumach())
                vat += d.wartoscVat;
        return magazyn::tekstKwoty(vat);
    }
};

TEST_F(TaxMonthReports, TheSalesReportsOfAMonthHoldWhatItsRegisterCounts)
{
    // The figures follow from the lines in store(). In February the profit is 20 - 12 = 8 net and
    // 21,60 - 12,96 = 8,64 gross, and "Marża %" is profit over purchase value, 8 / 12 = 66,67. In
    // March it is (50 + 10) / (150 + 10) = 37,50. A change to a line in store() has to be carried
    // through all these cells.
    const struct Month {
        int m;
        const char *vat; // as the register counts it
        Cells byDocument, byDocumentTotals, byItem, byItemTotals, profit, summary;
    } months[] = {
        {2,
         "1,60 zł",
         {row({" 1", "PAS", "PA 1/2024", "27-02-2024", "20,00 zł", "1,60 zł", "21,60 zł", ""}),
          row({"", "", "", "", "", "", "", "NIP:  Adres:   "})},
         {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "20,00", "1,60", "21,60"}),
          row({"W tym (8)", "20,00 zł", "1,60 zł", "21,60 zł"})},
         {row({" 1", "Kawa", "KA", "1,00", "szt.", "21,60 zł", "8,00 zł"})},
         {row({"Ogółem netto", "20,00 zł"}), row({"Ogółem VAT", "1,60 zł"}), row({"Ogółem brutto", "21,60 zł"}),
          row({"Ogółem zysk netto", "8,00 zł"}), row({"Ogółem sztuk", "1"}), row({"Ogółem sztuk [szt.]", "1"})},
         {row({" 1", "Kawa", "KA", "1,00", "szt.", "8,00 zł", "8,64 zł"})},
         {row({"", "Netto", "Brutto"}), row({"Wartość sprzedaży ", "20,00 zł", "21,60 zł"}),
          row({"Wartość sprzedaży (ceny zakupu)", "12,00 zł", "12,96 zł"}), row({""}), row({"Wartość VAT", "1,60 zł"}),
          row({"Marża", "8,00 zł"}), row({"Marża %", "66,67"}), row({"Uzyskana gotówka", "21,60 zł"})}},
        {3,
         "50,60 zł",
         {row({" 1", "FVS", "FV 1/2024", "04-03-2024", "200,00 zł", "46,00 zł", "246,00 zł", ""}),
          row({"", "", "", "", "", "", "", "NIP:  Adres:   "}),
          row({" 2", "PAS", "PA 2/2024", "05-03-2024", "20,00 zł", "4,60 zł", "24,60 zł", ""}),
          row({"", "", "", "", "", "", "", "NIP:  Adres:   "})},
         {row({"", "Netto", "VAT", "Brutto"}), row({"Razem", "220,00", "50,60", "270,60"}),
          row({"W tym (23)", "220,00 zł", "50,60 zł", "270,60 zł"})},
         {row({" 1", "Cukier", "CU", "2,00", "szt.", "246,00 zł", "50,00 zł"}),
          row({" 2", "Herbata", "HE", "1,00", "szt.", "24,60 zł", "10,00 zł"})},
         {row({"Ogółem netto", "220,00 zł"}), row({"Ogółem VAT", "50,60 zł"}), row({"Ogółem brutto", "270,60 zł"}),
          row({"Ogółem zysk netto", "60,00 zł"}), row({"Ogółem sztuk", "3"}), row({"Ogółem sztuk [szt.]", "3"})},
         {row({" 1", "Cukier", "CU", "2,00", "szt.", "50,00 zł", "61,50 zł"}),
          row({" 2", "Herbata", "HE", "1,00", "szt.", "10,00 zł", "12,30 zł"})},
         {row({"", "Netto", "Brutto"}), row({"Wartość sprzedaży ", "220,00 zł", "270,60 zł"}),
          row({"Wartość sprzedaży (ceny zakupu)", "160,00 zł", "196,80 zł"}), row({""}),
          row({"Wartość VAT", "50,60 zł"}), row({"Marża", "60,00 zł"}), row({"Marża %", "37,50"}),
          row({"Uzyskana gotówka", "24,60 zł"})}},
    };
    // Both kinds of collective invoice are checked against the same table, because the kind must
    // make no difference to what a month holds.
    for (const bool faktura : {true, false}) {
        SCOPED_TRACE(faktura ? "Faktura" : "Faktura fisk.");
        // Each pass starts from empty sales, lots and links. Rows left from the first pass would
        // double the amounts of the second.
        db().execute(u"DELETE FROM ZRODLA_ZBIORCZE"_s);
        db().execute(u"DELETE FROM listy_towarowe_sprzedazy"_s);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        db().execute(u"DELETE FROM towary"_s);
        db().execute(u"DELETE FROM POBRANIA_PARTII"_s);
        // The whole set is stored before either month is read, so February is reported with the
        // March invoice already made of its receipt.
        store(faktura);
        for (const Month &c : months) {
            SCOPED_TRACE(c.m);
            // The expected text is decoded from UTF-8 because "zł" is not plain ASCII.
            EXPECT_EQ(registerVat(c.m), QString::fromUtf8(c.vat));
            const common::ReportRows byDocument = wypelnij(month(6, c.m));
            EXPECT_EQ(texts(byDocument.wiersze), c.byDocument);
            EXPECT_EQ(texts(byDocument.podsumowania), c.byDocumentTotals);
            const common::ReportRows byItem = wypelnij(month(5, c.m));
            EXPECT_EQ(texts(byItem.wiersze), c.byItem);
            EXPECT_EQ(texts(byItem.podsumowania), c.byItemTotals);
            const common::ReportRows profit = wypelnij(month(11, c.m));
            EXPECT_EQ(texts(profit.wiersze), c.profit);
            // Kind 15 is checked by its summary rows alone, where purchase value, margin and cash
            // appear.
            const common::ReportRows summary = wypelnij(month(15, c.m));
            EXPECT_EQ(texts(summary.podsumowania), c.summary);
        }
    }
}

} // namespace
