// One month, one figure: the sales register printed to a PDF and read back, JPK_V7M and JPK_VAT
// (3) written and validated against their schemas, and the three must report the same output VAT,
// each register part's sum being the sum of the rows it prints. The months hold receipts,
// collectives of receipts, of invoices, of delivery notes and collectives with lines of their own.
#include "RegisterTestSupport.h"

#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/tests/support/JpkSchemas.h"

#include "common/print/Drukuj.h"

#include "platform/print/PrinterDevice.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/ModalScript.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;
using namespace testing_support;
using platform::ui::ScriptedUi;

namespace magazyn_vat_registers_test {
namespace {

// What one part of the register prints in its VAT column: each row's VAT and the part's total.
struct PrintedVat {
    QList<Currency> rows;
    Currency total;
    Currency rowSum() const
    {
        Currency s;
        for (const Currency &c : rows)
            s += c;
        return s;
    }
};

struct PrintedRegister {
    PrintedVat part1, part2;
};

// An amount as the register prints it ("49,20", "-4,60"); none for any other word.
std::optional<Currency> amountWord(const QString &word)
{
    static const QRegularExpression re(u"^-?\\d{1,3},\\d\\d$"_s);
    if (!re.match(word).hasMatch())
        return std::nullopt;
    return Currency::fromDecimalText(QString(word).replace(u',', u'.'));
}

// The amount words of one column of a page (right edges within a point), top to bottom; the
// columns told apart by their right edges, `fromRight` 0 the rightmost.
QList<Currency> column(const QList<platform_print_test::PdfWord> &words, int page, int fromRight)
{
    QList<double> edges;
    for (const auto &w : words)
        if (w.page == page && amountWord(w.text)
            && std::none_of(edges.begin(), edges.end(), [&](double e) { return std::abs(e - w.box.right()) < 1; }))
            edges.append(w.box.right());
    std::sort(edges.begin(), edges.end(), std::greater<double>());
    if (fromRight >= edges.size())
        return {};
    std::multimap<double, Currency> byY;
    for (const auto &w : words)
        if (w.page == page && std::abs(w.box.right() - edges[fromRight]) < 1)
            if (const auto a = amountWord(w.text))
                byY.insert({w.box.top(), *a});
    QList<Currency> values;
    for (const auto &[y, a] : byY)
        values.append(a);
    return values;
}

// The register of a one-page month read back from its PDF. Part 1 (page 1) prints gross over VAT
// in its rightmost column, then the three sum bands, each gross over VAT; part 2 (page 2) prints
// the VAT total second from the right, then its three sum bands.
PrintedRegister readRegister(const QString &file)
{
    const QList<platform_print_test::PdfWord> words = platform_print_test::pdfWords(file);
    PrintedRegister r;
    const QList<Currency> p1 = column(words, 1, 0);
    if (p1.size() >= 6) {
        for (qsizetype i = 1; i < p1.size() - 6; i += 2)
            r.part1.rows.append(p1[i]);
        r.part1.total = p1.last();
    }
    const QList<Currency> p2 = column(words, 2, 1);
    if (p2.size() >= 3) {
        r.part2.rows = p2.mid(0, p2.size() - 3);
        r.part2.total = p2.last();
    }
    return r;
}

class MonthAgreement : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        if (platform_print_test::pdftotext().isEmpty())
            GTEST_SKIP() << "pdftotext is not installed (scripts/deps.sh installs poppler-utils)";
        setFirma({{u"nip2"_s, u"123-456-32-18"_s},
                  {u"kod_us"_s, u"1471"_s},
                  {u"prawna_fizyczna"_s, false},
                  {u"telefon"_s, u"22 123 45 67"_s}});
    }

    // A sales document with its rate slots: {rate, net, VAT} each, gross net + VAT.
    qint64 sale(int n, QDate day, const char *kind, QList<std::tuple<const char *, const char *, const char *>> rates)
    {
        platform::db::FieldValues f{{u"rodzaj"_s, QString::fromLatin1(kind)},
                                    {u"nr_rozszerzenie"_s, u"%1/%2/2024"_s.arg(QString::fromLatin1(kind)).arg(n)},
                                    {u"data_transakcji"_s, day}};
        Currency net, vat;
        for (int k = 1; k <= 6; ++k) {
            const bool used = k <= rates.size();
            const Currency n1 = used ? cur(std::get<1>(rates[k - 1])) : Currency();
            const Currency v1 = used ? cur(std::get<2>(rates[k - 1])) : Currency();
            f.append({u"vat%1"_s.arg(k), used ? QString::fromLatin1(std::get<0>(rates[k - 1])) : QString()});
            f.append({u"netto%1"_s.arg(k), QVariant::fromValue(n1)});
            f.append({u"vat%1_w"_s.arg(k), QVariant::fromValue(v1)});
            f.append({u"brutto%1"_s.arg(k), QVariant::fromValue(n1 + v1)});
            net += n1;
            vat += v1;
        }
        f.append({u"wartosc_netto"_s, QVariant::fromValue(net)});
        f.append({u"wartosc_vat"_s, QVariant::fromValue(vat)});
        f.append({u"wartosc_brutto"_s, QVariant::fromValue(net + vat)});
        return addSale(n, day, f);
    }

    void collective(qint64 id, const QList<qint64> &sources, bool invoice)
    {
        QList<qint32> ids;
        for (qint64 s : sources)
            ids.append(qint32(s));
        magazyn::DokumentyZbiorcze::przejmijZrodla(db(), ids, qint32(id), invoice);
    }

    PrintedRegister printRegister(int month)
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"ewidencja.pdf"_s);
        common::SetProgramPrinter(platform::print::PrinterDevice::pdf(file));
        ModalScript script;
        script.on(u"frmPrintkopie"_s, [&](QWidget *dialog) {
            type(dialog, "txtkopie", u"1"_s);
            child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            click(dialog, "cmdok");
        });
        ScriptedUi::expectInput(u"0"_s);
        EXPECT_TRUE(magazyn::BasWydruki::DrukujRejestrMiesiaca(month));
        return readRegister(file);
    }

    // PodatekNalezny of the month's file, the file checked against its schema.
    QString jpkTax(magazyn::jpk::RodzajPliku kind, int month)
    {
        magazyn::jpk::ParametryJPK p;
        p.rok = 2024;
        p.miesiac = month;
        p.dataRobocza = QDate(2024, 4, 10);
        p.email = u"biuro@zolw.pl"_s;
        const QByteArray xml = magazyn::jpk::PlikJPK(kind, db(), magazyn::jpk::czytajFirme(db()), p);
        EXPECT_TRUE(magazyn_jpk_test::ValidByItsSchema(xml, kind));
        const QStringList lines = QString::fromUtf8(xml).split(u"\r\n"_s);
        const QStringList tax = magazyn_jpk_test::wartosci(lines, u"PodatekNalezny"_s);
        return tax.isEmpty() ? u"0"_s : tax.first();
    }

    // The register (both parts, their rows adding to their sums) and both JPK files report
    // `vat` for the month.
    void expectOneFigure(int month, const char *vat, const QList<Currency> &rowVat)
    {
        SCOPED_TRACE(month);
        const PrintedRegister r = printRegister(month);
        EXPECT_EQ(r.part1.rows, rowVat);
        EXPECT_EQ(r.part1.total, cur(vat));
        EXPECT_EQ(r.part1.rowSum(), r.part1.total) << "part 1 adds its rows";
        EXPECT_EQ(r.part2.total, cur(vat));
        EXPECT_EQ(r.part2.rowSum(), r.part2.total) << "part 2 adds its rows";
        const QString written = platform::text::formatShortest(cur(vat)).replace(u',', u'.');
        EXPECT_EQ(jpkTax(magazyn::jpk::RodzajPliku::V7M, month), written);
        EXPECT_EQ(jpkTax(magazyn::jpk::RodzajPliku::Vat, month), written);
    }
};

// Receipts PAS 21,00 / 1,00 and PAS 24,60 / 4,60 made into an invoice 45,60 / 5,60, beside an
// invoice carrying 49,20 of VAT: the register lists the receipts, and not the invoice's repeat of
// them, and every output says 54,80.
TEST_F(MonthAgreement, AnInvoiceOfReceiptsAddsNothingToTheirTax)
{
    sale(1, QDate(2024, 3, 4), "FVS", {{"23", "213.91", "49.20"}});
    const qint64 pas1 = sale(2, QDate(2024, 3, 5), "PAS", {{"5", "20.00", "1.00"}});
    const qint64 pas2 = sale(3, QDate(2024, 3, 5), "PAS", {{"23", "20.00", "4.60"}});
    const qint64 fvs = sale(4, QDate(2024, 3, 6), "FVS", {{"23", "20.00", "4.60"}, {"5", "20.00", "1.00"}});
    collective(fvs, {pas1, pas2}, true);
    expectOneFigure(3, "54.80", {cur("49.20"), cur("1.00"), cur("4.60")});
}

// Each source tax document counts once, in its own month; what the collective adds of its own
// (a delivery note's goods, a line added to it) is taxed in the collective's month.
TEST_F(MonthAgreement, ACollectiveIsTaxedOnceWhateverItsSources)
{
    const struct {
        const char *name;
        const char *sourceKind;   // the source of March, or of April when `sourceInApril`
        bool sourceInApril;
        bool invoice;             // "Faktura" (kind 1) or "Faktura fisk." (kind 2)
        const char *collectiveNet, *collectiveVat; // the collective of April at 23 %
        const char *march, *april;                 // output VAT of each month
        QList<Currency> aprilRows;                 // the VAT of April's register rows
    } cases[] = {
        // an invoice of March taken by an invoice of April stays in March and adds nothing to April
        {"invoice into Faktura", "FVS", false, true, "100.00", "23.00", "23.00", "2.30", {cur("2.30")}},
        {"invoice into Faktura fisk.", "FVS", false, false, "100.00", "23.00", "23.00", "2.30", {cur("2.30")}},
        // a delivery note's goods are taxed with the collective, beside the receipt's FP repeat
        {"receipt and delivery note", "PAS", true, true, "120.00", "27.60", "0.00", "29.90", {cur("2.30"), cur("4.60"), cur("23.00")}},
        // a line added in the editor: only the receipt's part is FP
        {"receipt and a line of its own", "PAS", true, false, "70.00", "16.10", "0.00", "18.40", {cur("2.30"), cur("4.60"), cur("11.50")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"DELETE FROM dokumenty_sprzedazy"_s);
        db().execute(u"DELETE FROM ZRODLA_ZBIORCZE"_s);
        sale(1, QDate(2024, 4, 2), "FVS", {{"23", "10.00", "2.30"}});
        const bool receipt = QByteArray(c.sourceKind) == "PAS";
        const qint64 source = receipt ? sale(2, QDate(2024, 4, 3), "PAS", {{"23", "20.00", "4.60"}})
                                      : sale(2, QDate(2024, 3, 15), "FVS", {{"23", "100.00", "23.00"}});
        QList<qint64> sources{source};
        if (QByteArray(c.name) == "receipt and delivery note")
            sources.append(sale(3, QDate(2024, 4, 4), "WZS", {{"23", "100.00", "23.00"}}));
        const qint64 fvs = sale(4, QDate(2024, 4, 8), c.invoice ? "FVS" : "RUS",
                                {{"23", c.collectiveNet, c.collectiveVat}});
        collective(fvs, sources, c.invoice);
        if (!c.sourceInApril)
            expectOneFigure(3, c.march, {cur(c.march)});
        expectOneFigure(4, c.april, c.aprilRows);
    }
}

} // namespace
} // namespace magazyn_vat_registers_test
