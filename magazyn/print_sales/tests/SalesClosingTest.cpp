// The closing block of the last page: totals, the VAT table, amount due, notes, signatures.
#include "SalesTestSupport.h"

#include "magazyn/core/Globals.h"

#include "common/print/basPrint.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <optional>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn_print_sales_test {
namespace {

// Twips in a millimetre, 1440 / 25.4 rounded to 56.7, so the 5 mm pitch of the VAT table comes to
// 283.5 twips.
constexpr double Mm = 56.7;

// Each test stores a document and its lines, draws it on the recorder and looks the closing block
// up by its texts. Positions are measured from a text found on the page, so the tests survive a
// block that moves down as a whole.
class SalesClosing : public SalesPrintTest {
protected:
    // Texts drawn at the height of a VAT-table row r (0 = the first) below the line end Y.
    QStringList vatRow(int r) const
    {
        // Row 0 shares its height with this label and row r lies r * 283.5 twips lower. Without
        // the label the list stays empty, so a later value(2) gives an empty string and the
        // comparison fails instead of reading past the end.
        const Primitive *label = text(u"w tym:"_s);
        QStringList row;
        if (!label)
            return row;
        for (const Primitive &p : printer.items(printer.pageCount(), Kind::Text)) {
            // A tolerance of one twip absorbs rounding, and the x limit leaves out what stands
            // left of the table's figures. The texts keep the recorder's order, which the tests
            // rely on: rate, net, VAT, gross at indexes 0 to 3.
            if (qAbs(p.from.y() - (label->from.y() + r * 5 * Mm)) < 1 && p.from.x() > 7000)
                row.append(p.text);
        }
        return row;
    }
};

TEST_F(SalesClosing, VatTableHasARowPerUsedSlotWithItsOwnRate)
{
    // Slot 2 has a net of 0 and must be passed over, so slot 3 moves up to row 1. Slot 3 has no
    // VAT amount and prints 0,00. Slot 6 has the rate "0" but a net of 2, so it still gets a row:
    // the net decides, not the rate.
    const qint64 doc = addDocument({{u"netto1"_s, money("100")}, {u"vat1"_s, u"22"_s}, {u"vat1_w"_s, money("22")},
                                    {u"brutto1"_s, money("122")},
                                    {u"netto2"_s, money("0")},
                                    {u"netto3"_s, money("50")}, {u"vat3"_s, u"zw"_s}, {u"brutto3"_s, money("50")},
                                    {u"netto4"_s, money("10")}, {u"vat4"_s, u"8"_s}, {u"vat4_w"_s, money("0.8")},
                                    {u"brutto4"_s, money("10.8")},
                                    {u"netto5"_s, money("1")}, {u"vat5"_s, u"5"_s}, {u"vat5_w"_s, money("0.05")},
                                    {u"brutto5"_s, money("1.05")},
                                    {u"netto6"_s, money("2")}, {u"vat6"_s, u"0"_s}, {u"brutto6"_s, money("2")}});
    addGoods(doc, 1);
    draw(doc);
    EXPECT_EQ(vatRow(0), (QStringList{u"22"_s, u"100,00"_s, u"22,00"_s, u"122,00"_s}));
    EXPECT_EQ(vatRow(1), (QStringList{u"zw"_s, u"50,00"_s, u"0,00"_s, u"50,00"_s}));
    EXPECT_EQ(vatRow(2), (QStringList{u"8"_s, u"10,00"_s, u"0,80"_s, u"10,80"_s}));
    EXPECT_EQ(vatRow(3), (QStringList{u"5"_s, u"1,00"_s, u"0,05"_s, u"1,05"_s}));
    EXPECT_EQ(vatRow(4), (QStringList{u"0"_s, u"2,00"_s, u"0,00"_s, u"2,00"_s}));
    // Five used slots fill rows 0 to 4. A text here would mean that slot 2 had left a gap or a row
    // of its own.
    EXPECT_TRUE(vatRow(5).isEmpty());
}

TEST_F(SalesClosing, SixSlotsGetASixthRowInsideTheFrame)
{
    platform::db::FieldValues fields;
    for (int k = 1; k <= 6; ++k) {
        // Each slot's rate equals its number, so the sixth row can be told from the others by the
        // text "6".
        fields.append({u"netto%1"_s.arg(k), money("1")});
        fields.append({u"vat%1"_s.arg(k), QString::number(k)});
        fields.append({u"brutto%1"_s.arg(k), money("1")});
    }
    const qint64 doc = addDocument(fields);
    addGoods(doc, 1);
    draw(doc);
    EXPECT_EQ(vatRow(5).value(0), u"6"_s);
    std::optional<Primitive> sixth; // a copy: items() hands out a list of its own
    for (const Primitive &p : printer.items(1, Kind::Text)) {
        if (p.text == u"6"_s)
            sixth = p;
    }
    ASSERT_TRUE(sixth);
    bool framed = false;
    for (const Primitive &l : printer.items(1, Kind::Line)) {
        // A horizontal line counts only if it lies below the top of the sixth row's text and less
        // than one row pitch, 283.5 twips, away. The rule of a table framed for five rows would
        // lie above the text and not count.
        if (l.from.y() == l.to.y() && l.from.y() > sixth->from.y() && l.from.y() - sixth->from.y() < 5 * Mm)
            framed = true;
    }
    EXPECT_TRUE(framed) << "a rule under the sixth row";
}

TEST_F(SalesClosing, CurrencyDocumentShowsVatInZloty)
{
    // KURS is applied per hundred units: the document's VAT of 100 becomes 100 * 430 / 100 =
    // 430,00 and the line's VAT of 10 becomes 43,00. The gross total is not converted and stays
    // 200,00 in EUR.
    const qint64 doc = addDocument({{u"SYMBOL"_s, u"EUR"_s}, {u"KURS"_s, money("430")}, {u"wartosc_vat"_s, money("100")},
                                    {u"vat1_w"_s, money("100")}, {u"wartosc_brutto"_s, money("200")}});
    addGoods(doc, 1, {{u"W_VAT_WARTOSC"_s, money("10")}});
    draw(doc);
    EXPECT_NE(text(u"43,00"_s), nullptr) << "line VAT";
    EXPECT_EQ(vatRow(0).value(2), u"430,00"_s);
    EXPECT_NE(text(u"Razem: 200,00 [EUR]"_s), nullptr);
    EXPECT_NE(text(u"dwieście EUR 0/100"_s), nullptr) << "the currency named as the words name złoty";
}

TEST_F(SalesClosing, ExportKinds)
{
    struct Case {
        int kind;
        int answer; // 0: no question
        bool words, conversion, notes;
    };
    // Kinds 0 and 1 ask about the conversion and get opposite answers, so the line in złoty
    // follows the answer while the amount in words stays. Kind 2 asks nothing, prints neither of
    // them and adds the notes instead.
    const Case cases[] = {{0, platform::ui::vbYes, true, true, false},
                          {1, platform::ui::vbNo, true, false, false},
                          {2, 0, false, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const qint64 doc = addDocument({{u"eksport"_s, 1}, {u"RODZAJ_EKSPORTU"_s, c.kind}, {u"SYMBOL"_s, u"EUR"_s},
                                        {u"KURS"_s, money("400")}, {u"DATA_KURSU"_s, QDate(2021, 3, 12)},
                                        {u"wartosc_brutto"_s, money("12.3")}});
        addGoods(doc, 1);
        if (c.answer)
            ScriptedUi::expectText(u"Czy drukować przelicznik na złote?"_s, c.answer);
        run(doc);
        EXPECT_EQ(text(u"Słownie: "_s) != nullptr, c.words);
        // The amount is 12.30 * 400 / 100 = 49.20, and the date is DATA_KURSU written day first.
        EXPECT_EQ(text(u"W przeliczeniu na złote wg tabeli kursów z dn. 12-03-2021 do zapłaty:  49,20"_s) != nullptr,
                  c.conversion);
        const Primitive *note = text(u"VAT: Faktura WE uproszczona na mocy art. 135-138 ustawy o ptu"_s);
        EXPECT_EQ(note != nullptr, c.notes);
        EXPECT_EQ(vatRow(0).value(2), u"0,00"_s) << "export rows carry no VAT";
        EXPECT_EQ(vatRow(0).value(3), u"10,00"_s) << "and gross equal to net";
        EXPECT_EQ(text(u"Dostawa wewnątrzwspólnotowa"_s) != nullptr, c.kind == 1);
        const Primitive *issuer = text(u"Anna Wystawna"_s);
        ASSERT_NE(issuer, nullptr);
        const Primitive *paid = text(u"Kwota płatności: "_s);
        // The issuer's name normally stands 45 mm, or 2551.5 twips, below the payment line. What
        // is left after taking that off is the push from the notes: three text rows for kind 2,
        // nothing for the others.
        const double shift = issuer->from.y() - paid->from.y() - 45 * Mm;
        EXPECT_NEAR(shift, c.notes ? 3 * paid->height() : 0, 1) << "triangular notes move the signatures";
    }
}

TEST_F(SalesClosing, ClosingBlockPerKind)
{
    struct Case {
        const char *kind;
        int wzAnswer;
        bool amountDue, receiver, approval, footer, amounts;
        const char *issuerCaption;
    };
    // WZS appears twice because its answer changes only the amounts. The amount due, receiver,
    // approval and footer depend on the kind alone, so those columns are equal in both rows.
    const Case cases[] = {
        {"FVS", 0, true, true, false, true, true, "do wystawienia faktury"},
        {"RUS", 0, true, true, false, true, true, "do wystawienia faktury"},
        {"PAS", 0, true, false, false, true, true, "do wystawienia paragonu"},
        {"FPS", 0, true, true, false, true, true, "do wystawienia faktury"},
        {"WZS", platform::ui::vbYes, false, true, true, false, true, "do wystawienia WZ"},
        {"WZS", platform::ui::vbNo, false, true, true, false, false, "do wystawienia WZ"},
    };
    setSetting(u"print_paragon_prosty"_s, false);
    // The footer text is set for all kinds, so its absence on a WZS comes from the kind and not
    // from an empty setting.
    setSetting(u"print_tekst0"_s, u"Dziękujemy za zakupy"_s);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + std::to_string(c.wzAnswer));
        const qint64 doc = addDocument({{u"rodzaj"_s, QString::fromUtf8(c.kind)}, {u"ile_zaplacono"_s, money("2.3")},
                                        {u"PRZEDSTAWICIEL"_s, u"Jan Odbiorca"_s}});
        // A page takes 15 lines, so the sixteenth forces a second page. Only then are there a page
        // total and a carried-over sum to look for.
        addGoods(doc, 16, {{u"Rabat"_s, money("2.5")}});
        if (c.wzAnswer)
            ScriptedUi::expectText(u"Czy drukować ceny na dokumentach WZ"_s, c.wzAnswer);
        run(doc);
        EXPECT_EQ(text(u"Razem: 12,30 zł"_s) != nullptr, c.amountDue);
        EXPECT_EQ(text(u"dwanaście złotych 30/100"_s) != nullptr, c.amountDue);
        EXPECT_EQ(text(u"Pozostało do zapłaty: "_s) != nullptr, c.amountDue);
        EXPECT_EQ(text(u"Jan Odbiorca"_s) != nullptr, c.receiver);
        EXPECT_EQ(text(u"      zatwierdził"_s) != nullptr, c.approval);
        EXPECT_EQ(text(u"Dziękujemy za zakupy"_s) != nullptr, c.footer);
        EXPECT_NE(text(QString::fromUtf8(c.issuerCaption)), nullptr);
        EXPECT_NE(text(u"RAZEM:"_s), nullptr);
        // Page 2 holds both the sixteenth line and the totals row, so a WZ without prices must
        // show 12,30 in neither. The RAZEM: caption checked above is drawn all the same.
        EXPECT_EQ(text(u"12,30"_s, 2) != nullptr, c.amounts) << "the totals row";
        EXPECT_EQ(text(u"STRONA RAZEM:"_s) != nullptr, c.amounts) << "boxes stay empty without prices";
        EXPECT_EQ(text(u"Z PRZENIESIENIA:"_s) != nullptr, c.amounts);
        EXPECT_NE(text(u"Udzielono rabatu: (Lp./rabat)"_s), nullptr);
        EXPECT_EQ(startingWith(u"1/2,5%; 2/2,5%; "_s).size(), 1);
    }
}

TEST_F(SalesClosing, PaymentLines)
{
    // paid above the amount: an overpayment, never a remainder below zero
    struct Case {
        const char *due, *paid, *caption, *left;
        bool bold, razem;
    };
    // The amount left is due minus paid: 12.30 - 2.30 = 10,00. With 20 paid it would be -7.70, so
    // the caption changes and the figure prints as 7,70. Bold marks an amount other than zero, and
    // a document worth 0 has no "Razem: " line.
    const Case cases[] = {{"12.3", "12.3", "Pozostało do zapłaty: ", "0,00", false, true},
                          {"12.3", "2.3", "Pozostało do zapłaty: ", "10,00", true, true},
                          {"12.3", "20", "Nadpłata: ", "7,70", true, true},
                          {"0", "0", "Pozostało do zapłaty: ", "0,00", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.left);
        const qint64 doc = addDocument({{u"wartosc_brutto"_s, money(c.due)}, {u"ile_zaplacono"_s, money(c.paid)}});
        addGoods(doc, 1);
        draw(doc);
        const QStringList t = textsOn(1);
        const QString caption = QString::fromUtf8(c.caption);
        const qsizetype i = t.indexOf(caption);
        // Stops here when the caption is missing, since the font check below dereferences the text
        // found for it.
        ASSERT_GE(i, 0);
        // Relies on the amount being drawn directly after its caption. A change in drawing order
        // breaks this check even if the page looks the same.
        EXPECT_EQ(t.value(i + 1), QString::fromUtf8(c.left));
        EXPECT_EQ(text(caption)->font.bold, c.bold);
        EXPECT_EQ(t.value(t.indexOf(u"Kwota płatności: "_s) + 1), common::basPrint::FormatKwoty(cur(c.due)));
        EXPECT_EQ(!startingWith(u"Razem: "_s).isEmpty(), c.razem);
    }
}

TEST_F(SalesClosing, MarginInvoiceHasNoTotalsRow)
{
    // A margin invoice drops the totals row and the VAT table together but keeps the amount due,
    // and its title names the margin.
    const qint64 doc = addDocument({{u"VAT_MARZA"_s, 1}});
    addGoods(doc, 1);
    draw(doc);
    EXPECT_EQ(text(u"RAZEM:"_s), nullptr);
    EXPECT_EQ(text(u"w tym:"_s), nullptr);
    EXPECT_NE(text(u"Razem: 12,30 zł"_s), nullptr);
    EXPECT_NE(text(u"Faktura marża nr: FV/12/2021"_s), nullptr);
}

TEST_F(SalesClosing, ExtraDescriptionReplacesTheFooter)
{
    setSetting(u"print_tekst0"_s, u"Stopka"_s);
    // The document without a description is drawn first to show that the footer does print. Only
    // then does its absence on the second one prove that the description took its place.
    const qint64 plain = addDocument();
    addGoods(plain, 1);
    draw(plain);
    EXPECT_NE(text(u"Stopka"_s), nullptr);
    const qint64 described = addDocument({{u"DodOpis"_s, u"Opis pierwszy"_s}, {u"DodOpis5"_s, u"Opis piąty"_s}});
    addGoods(described, 1);
    draw(described);
    EXPECT_NE(text(u"Opis pierwszy"_s), nullptr);
    EXPECT_NE(text(u"Opis piąty"_s), nullptr);
    EXPECT_EQ(text(u"Stopka"_s), nullptr);
}

} // namespace
} // namespace magazyn_print_sales_test
