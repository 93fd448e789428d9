// The reports of a month's sales made through the sales editor's issue and correction, read from
// the printout "raport": the goods of a delivery note not yet invoiced counted as sold and named
// apart, every VAT total the register's; a margin sale at its value net of VAT; purchase values
// from the prices as stored; a chain of corrections owed once, as the payment completion says.
#include "magazyn/core/KwotyParagonu.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/tests/support/JpkSchemas.h"
#include "magazyn/reports/frmraport.h"
#include "magazyn/reports/ReportText.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/tests/SalesFixture.h"
#include "magazyn/sales/SalesCollective.h"
#include "magazyn/settlements/PaymentCompletion.h"
#include "magazyn/settlements/PaymentDemands.h"
#include "magazyn/vat_registers/RegisterData.h"

#include "common/print/DrukRaport.h"
#include "common/print/PrintState.h"
#include "magazyn/print/basDrukInne.h"
#include "platform/print/RecorderDevice.h"

#include "platform/text/PolishFormat.h"

#include <QMdiArea>
#include <QRegularExpression>

#include <map>

using namespace Qt::StringLiterals;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

// The printed report: its lines, each the texts at one height, left to right.
struct Printed {
    QList<QStringList> lines;
    // Neighbours of a line standing closer than a space of their font, each pair as it reads.
    QStringList runTogether;

    // The texts after the label of the line that starts with `label`; none when no line does.
    std::optional<QStringList> row(const QString &label) const
    {
        for (const QStringList &l : lines)
            if (!l.isEmpty() && l.first() == label)
                return l.mid(1);
        return std::nullopt;
    }
    // The line holding `text` anywhere.
    bool has(const QString &text) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const QStringList &l) { return l.contains(text); });
    }
    // The numbered data rows (" 1", " 2", ...), each without its number.
    QList<QStringList> rows() const
    {
        static const QRegularExpression number(u"^ \\d+$"_s);
        QList<QStringList> r;
        for (const QStringList &l : lines)
            if (!l.isEmpty() && number.match(l.first()).hasMatch())
                r << l.mid(1);
        return r;
    }
};

// An amount as a report prints it ("1 234,56 zł", "-12,30").
Currency kwota(QString tekst)
{
    tekst.remove(u" zł"_s);
    const std::optional<Currency> k = platform::text::parseAmount(tekst);
    EXPECT_TRUE(k.has_value()) << tekst.toStdString();
    return k.value_or(Currency());
}
// The amounts of a summary row.
QList<Currency> kwoty(const std::optional<QStringList> &row)
{
    QList<Currency> k;
    for (const QString &t : row.value_or(QStringList()))
        k << kwota(t);
    return k;
}

class SavedSalesReports : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        common::resetPrintState();
        area.resize(1000, 700);
        area.show();
        e.WyczyscDokument(lines);
    }
    void TearDown() override
    {
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        common::resetPrintState();
        SalesTest::TearDown();
    }

    // A lot of goods with its purchase prices as the goods card stores them, selling at `cenaSN` net.
    qint32 lot(const QString &indeks, const QString &nazwa, const char *ilosc, const char *cenaSN,
               const char *zakupN, const char *zakupB, const QString &vatZ = u"23"_s)
    {
        const qint32 id = towar(indeks, nazwa, ilosc, cenaSN);
        cenyZakupu(id, kw(zakupN), kw(zakupB));
        db->update(u"towary"_s, u"ID"_s, id, {{u"VAT_Z"_s, vatZ}});
        return id;
    }

    // A document of kind `typ` issued through the editor on `dzien`, paid `zaplacono` (unpaid by
    // default), of the goods `linie` (lot, quantity); a margin invoice of used goods with `marza`.
    // Returns its id.
    qint32 wystaw(qint32 typ, QDate dzien, const QList<std::pair<qint32, QString>> &linie, bool marza = false,
                  const QString &zaplacono = u"0"_s)
    {
        e.WyczyscDokument(lines);
        e.TypDokumentu = typ;
        e.DataDokumentu = e.DataTransakcji = e.DataTransakcjiDo = dzien;
        e.lstPlatnosc = u"Przelew"_s;
        e.txtPlatnosc = u"14"_s;
        if (marza) {
            e.ChkVATmarza = e.ChkVATmarzaVisible = true;
            e.lstMarza = 2;
        }
        for (int i = 0; i < linie.size(); ++i)
            linia(i, linie[i].first, linie[i].second);
        przedZapisem = {e.Netto, e.Vat, e.Brutto};
        e.txtZaplacono = zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // A correction of the document `id` through the editor setting its first line's quantity,
    // paid `zaplacono` (none given: what was paid stays as the editor keeps it).
    qint32 koryguj(qint32 id, const QString &ilosc, const std::optional<QString> &zaplacono = u"0"_s)
    {
        EXPECT_TRUE(loadSalesDocument(e, lines, id, TrybSprzedazy::Korekta));
        lines.setLine(0);
        lines.ColSet(Ilosc, ilosc);
        e.AfterColUpdate(Ilosc, lines);
        e.AfterUpdate(lines);
        if (zaplacono)
            e.txtZaplacono = *zaplacono;
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    }

    // The report of kind `rodzaj` for the month of `dzien`, shown in the report window and printed.
    Printed raport(qint16 rodzaj, QDate dzien)
    {
        ReportCriteria k;
        k.rodzaj = rodzaj;
        k.zakladki = {true, true, true, true, true};
        k.okres.rodzaj = common::ReportPeriod::Miesiac;
        k.okres.rok = dzien.year();
        k.okres.miesiac = dzien.month();
        frmraport *okno = frmraport::Pokaz(&area, k);
        platform::print::RecorderDevice printer;
        common::PrintRequest request;
        request.NazwaWydruku = u"raport"_s;
        request.ParametrWydruku = u"1"_s;
        request.snapshot = okno->migawka();
        basDrukInne::DrukujRaport(request, printer);
        Printed p;
        for (const auto &strona : printer.documents().last()) {
            std::map<double, std::map<double, const platform::print::Primitive *>> byY;
            for (const auto &item : strona.items)
                if (item.kind == platform::print::Kind::Text && !item.text.trimmed().isEmpty())
                    byY[item.from.y()][item.from.x()] = &item;
            const platform::print::FixedMetrics miara = printer.fixedMetrics();
            for (const auto &[y, texts] : byY) {
                QStringList l;
                const platform::print::Primitive *poprzedni = nullptr;
                for (const auto &[x, t] : texts) {
                    l << t->text;
                    if (poprzedni && x - poprzedni->to.x() < miara.width(poprzedni->font, u" "_s))
                        p.runTogether << poprzedni->text + t->text;
                    poprzedni = t;
                }
                p.lines << l;
            }
        }
        return p;
    }

    // The month's output VAT as the register sums it.
    QString vatRejestru(QDate dzien)
    {
        Currency vat;
        for (const RegisterDocument &d :
             loadRegister(*db, RegisterTable::Sales, dzien.year(), dzien.month()).documents)
            if (d.summed)
                vat += d.doc.wartoscVat;
        return tekstKwoty(vat);
    }

    // The month's JPK_V7M of `dzien`, valid by its schema, as lines.
    QStringList v7m(QDate dzien)
    {
        db->execute(u"UPDATE firma SET KOD_US=?, TELEFON=?, PRAWNA_FIZYCZNA=?"_s,
                    {u"1471"_s, u"22 123 45 67"_s, false});
        return magazyn_jpk_test::v7mMiesiaca(*db, dzien.year(), dzien.month(), dzien);
    }

    // What the payment completion lists document `id` as owing; none when it is not listed.
    std::optional<Currency> naLiscie(qint32 id)
    {
        for (const UnpaidDocument &d : readUnpaidDocuments(*db, true, 1, true))
            if (d.ID == id)
                return d.doZaplaty();
        return std::nullopt;
    }

    QMdiArea area;
    QStringList przedZapisem; // the totals the editor showed before the last issue
};

// WZ 2 x 5,00 not yet invoiced beside FVS 100,00 / 23,00: every report counts its goods as sold
// and names it apart, every VAT total is the register's 23,00.
TEST_F(SavedSalesReports, ADeliveryNoteNotYetInvoicedIsSoldNamedApartAndOutsideTheVatTotals)
{
    const QDate dzis = QDate::currentDate();
    const qint32 kawa = lot(u"KA"_s, u"Kawa"_s, "10", "5.00", "2.00", "2.46");
    const qint32 herbata = lot(u"HE"_s, u"Herbata"_s, "10", "10.00", "6.00", "7.38");
    wystaw(4, dzis, {{kawa, u"2"_s}});
    wystaw(1, dzis, {{herbata, u"10"_s}});
    ASSERT_EQ(vatRejestru(dzis), u"23,00 zł"_s);

    const Printed poDokumentach = raport(6, dzis);
    EXPECT_EQ(poDokumentach.row(u"Razem"_s), (QStringList{u"100,00"_s, u"23,00"_s, u"123,00"_s}));
    EXPECT_EQ(poDokumentach.row(u"Wydania WZ bez faktury"_s),
              (QStringList{u"10,00 zł"_s, u"2,30 zł"_s, u"12,30 zł"_s}));
    EXPECT_TRUE(poDokumentach.has(u"WZS"_s));

    const Printed poTowarach = raport(5, dzis);
    EXPECT_EQ(poTowarach.row(u"Ogółem netto"_s), QStringList{u"100,00 zł"_s});
    EXPECT_EQ(poTowarach.row(u"Ogółem VAT"_s), QStringList{vatRejestru(dzis)});
    EXPECT_EQ(poTowarach.row(u"Ogółem zysk netto"_s), QStringList{u"46,00 zł"_s});
    EXPECT_EQ(poTowarach.row(u"Wydania WZ bez faktury"_s),
              (QStringList{u"10,00 zł"_s, u"2,30 zł"_s, u"12,30 zł"_s}));

    const Printed zysk = raport(11, dzis);
    EXPECT_EQ(zysk.row(u"Ogółem zysk netto"_s), QStringList{u"46,00 zł"_s});
    EXPECT_EQ(zysk.row(u"W tym: Wydania WZ bez faktury"_s), (QStringList{u"6,00 zł"_s, u"7,38 zł"_s}));

    const Printed ogolne = raport(15, dzis);
    EXPECT_EQ(ogolne.row(u"Wartość sprzedaży "_s), (QStringList{u"100,00 zł"_s, u"123,00 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Wydania WZ bez faktury"_s), (QStringList{u"10,00 zł"_s, u"12,30 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Razem z wydaniami WZ bez faktury"_s), (QStringList{u"110,00 zł"_s, u"135,30 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Wartość VAT"_s), QStringList{vatRejestru(dzis)});
    EXPECT_EQ(ogolne.row(u"Marża"_s), QStringList{u"46,00 zł"_s});
}

// An export invoice beside FVS 100,00: report 5 sums the invoice alone, as the register's
// statement of sales does, and says in a line of its own that the export invoice is left out.
TEST_F(SavedSalesReports, TheSalesStatementSaysItLeavesTheExportInvoicesOut)
{
    const QDate dzis = QDate::currentDate();
    db->execute(u"UPDATE Kursy_walut SET kurs1=?, Data=? WHERE nazwa=?"_s, {QVariant::fromValue(kw("400")), dzis, u"EUR"_s});
    const qint32 herbata = lot(u"HE"_s, u"Herbata"_s, "20", "10.00", "6.00", "7.38");
    wystaw(1, dzis, {{herbata, u"10"_s}});
    const Printed bez = raport(5, dzis);
    EXPECT_FALSE(bez.has(u"Zestawienie nie obejmuje faktur eksportowych (1 dok.)"_s)) << "none in the month";

    e.WyczyscDokument(lines);
    e.chkEksport = e.chkEksportVisible = true;
    e.lstEksport = u"EUR"_s;
    e.DataDokumentu = e.DataTransakcji = e.DataTransakcjiDo = dzis;
    linia(0, herbata, u"4"_s);
    e.txtZaplacono = u"0"_s;
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    ASSERT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy WHERE EKSPORT=1"_s).toInt(), 1);

    const Printed z = raport(5, dzis);
    EXPECT_TRUE(z.has(u"Zestawienie nie obejmuje faktur eksportowych (1 dok.)"_s));
    EXPECT_EQ(z.row(u"Ogółem netto"_s), QStringList{u"100,00 zł"_s}) << "the invoice alone";
}

// The lists by documents: an amount column followed by the buyer's column keeps a space between
// them, in the headings as in the rows.
TEST_F(SavedSalesReports, NoTwoColumnsOfAListReadAsOneWord)
{
    const QDate dzis = QDate::currentDate();
    const qint32 herbata = lot(u"HE"_s, u"Herbata"_s, "20", "10.00", "6.00", "7.38");
    wystaw(1, dzis, {{herbata, u"10"_s}});
    for (const qint16 rodzaj : {6, 8}) {
        const Printed p = raport(rodzaj, dzis);
        ASSERT_TRUE(p.has(u"Wartość brutto"_s)) << rodzaj;
        ASSERT_TRUE(p.has(u"Kontrahent"_s)) << rodzaj;
        EXPECT_EQ(p.runTogether, QStringList()) << rodzaj;
    }
}

// A month of an invoice of two lines (Herbata 10 x 10,00 and Cukier 3 x 3,33 at 23 %), another
// invoice and a delivery note not yet invoiced issued before them (Kawa 2 x 5,00): each report's totals
// are the sums of the rows they stand under and each row's net and VAT make its gross. The
// register's total stands under the register's documents, the delivery note's own row after it,
// then all that was sold; report 5 takes its VAT from the register's documents alone.
TEST_F(SavedSalesReports, EveryTotalIsTheSumOfItsRowsAndItsNetAndVatMakeItsGross)
{
    const QDate dzis = QDate::currentDate();
    const qint32 kawa = lot(u"KA"_s, u"Kawa"_s, "10", "5.00", "2.00", "2.46");
    const qint32 herbata = lot(u"HE"_s, u"Herbata"_s, "20", "10.00", "6.00", "7.38");
    const qint32 cukier = lot(u"CU"_s, u"Cukier"_s, "20", "3.33", "1.00", "1.23");
    wystaw(4, dzis, {{kawa, u"2"_s}});
    wystaw(1, dzis, {{herbata, u"10"_s}, {cukier, u"3"_s}});
    wystaw(1, dzis, {{herbata, u"1"_s}});
    const QString vat = vatRejestru(dzis);
    // each net, VAT and gross row adds up
    const auto trojka = [](const Printed &p, const QString &etykieta) {
        const QList<Currency> k = kwoty(p.row(etykieta));
        EXPECT_EQ(k.size(), 3) << etykieta.toStdString();
        if (k.size() == 3) {
            EXPECT_EQ(k[0] + k[1], k[2]) << etykieta.toStdString();
        }
        return k;
    };

    const Printed poDokumentach = raport(6, dzis);
    // the register's documents first, the delivery note after them
    const QList<QStringList> dokumenty = poDokumentach.rows();
    ASSERT_EQ(dokumenty.size(), 3);
    EXPECT_EQ(dokumenty.last().value(0), u"WZS"_s);
    QList<Currency> rejestr(3), poza(3);
    for (const QStringList &d : dokumenty)
        for (int i = 0; i < 3; ++i)
            (d.value(0) == u"WZS"_s ? poza : rejestr)[i] += kwota(d.value(3 + i));
    EXPECT_EQ(trojka(poDokumentach, u"Razem"_s), rejestr);
    EXPECT_EQ(kwota(poDokumentach.row(u"Razem"_s).value_or(QStringList()).value(1)), kwota(vat));
    EXPECT_EQ(trojka(poDokumentach, u"Wydania WZ bez faktury"_s), poza);
    EXPECT_EQ(trojka(poDokumentach, u"Razem z wydaniami WZ bez faktury"_s),
              (QList<Currency>{rejestr[0] + poza[0], rejestr[1] + poza[1], rejestr[2] + poza[2]}));

    const Printed poTowarach = raport(5, dzis);
    const QList<Currency> rejestr5{kwota(poTowarach.row(u"Ogółem netto"_s).value_or(QStringList()).value(0)),
                                   kwota(poTowarach.row(u"Ogółem VAT"_s).value_or(QStringList()).value(0)),
                                   kwota(poTowarach.row(u"Ogółem brutto"_s).value_or(QStringList()).value(0))};
    EXPECT_EQ(rejestr5[0] + rejestr5[1], rejestr5[2]);
    EXPECT_EQ(rejestr5[1], kwota(vat));
    EXPECT_EQ(trojka(poTowarach, u"Wydania WZ bez faktury"_s), poza);
    const QList<Currency> wszystko = trojka(poTowarach, u"Razem z wydaniami WZ bez faktury"_s);
    EXPECT_EQ(wszystko, (QList<Currency>{rejestr5[0] + poza[0], rejestr5[1] + poza[1], rejestr5[2] + poza[2]}));
    // the goods' gross and profit columns add up to their totals
    Currency brutto, zyskTowarow;
    for (const QStringList &t : poTowarach.rows()) {
        brutto += kwota(t.value(4));
        zyskTowarow += kwota(t.value(5));
    }
    EXPECT_EQ(brutto, wszystko.value(2));
    EXPECT_EQ(kwoty(poTowarach.row(u"Ogółem zysk netto"_s)), QList<Currency>{zyskTowarow});

    const Printed ogolne = raport(15, dzis);
    EXPECT_EQ(kwoty(ogolne.row(u"Wartość sprzedaży "_s)), (QList<Currency>{rejestr[0], rejestr[2]}));
    EXPECT_EQ(kwoty(ogolne.row(u"Wartość VAT"_s)), QList<Currency>{rejestr[1]});
    EXPECT_EQ(kwoty(ogolne.row(u"Wydania WZ bez faktury"_s)), (QList<Currency>{poza[0], poza[2]}));
    EXPECT_EQ(kwoty(ogolne.row(u"Razem z wydaniami WZ bez faktury"_s)),
              (QList<Currency>{rejestr[0] + poza[0], rejestr[2] + poza[2]}));
}

// One month of Alfa and Beta bought at 1,2345 net (23 %) and sold at 5,00: an invoice of one of
// each, an invoice of 3 Alfa corrected to 2. Each sold line's cost is rounded once (1,23; 3,70
// less 3,70 and 2,47: 4,93 net, 6,08 gross), and every report sums those same costs, so the
// month's profit is 15,07 in reports 5, 11 and 15, and report 50's cost is the one of report 15.
TEST_F(SavedSalesReports, OneMonthHasOneCostAndOneProfitInEveryReport)
{
    const QDate dzis = QDate::currentDate();
    const qint32 alfa = lot(u"AL"_s, u"Alfa"_s, "20", "5.00", "1.2345", "1.52");
    const qint32 beta = lot(u"BE"_s, u"Beta"_s, "20", "5.00", "1.2345", "1.52");
    wystaw(1, dzis, {{alfa, u"1"_s}, {beta, u"1"_s}});
    koryguj(wystaw(1, dzis, {{alfa, u"3"_s}}), u"2"_s);
    // the lines' own costs, each rounded once, a corrected document's taken away by its correction
    Currency netto, brutto;
    for (auto rs = db->query(u"SELECT l.WARTOSC_CENA_ZAKUPU_N, l.ZAKUP_BRUTTO, d.KORYGOWANY FROM "
                             "dokumenty_sprzedazy d JOIN listy_towarowe_sprzedazy l ON l.NR_LISTY = d.LISTA_TOWAROWA"_s);
         !rs.eof(); rs.next()) {
        const int znak = rs.getBool(2) ? 0 : 1; // a corrected invoice counts through its correction
        netto += rs.getCurrency(0).roundHalfAwayFromZero(2) * znak;
        brutto += rs.getCurrency(1).roundHalfAwayFromZero(2) * znak;
    }
    ASSERT_EQ(netto, kw("4.93"));
    ASSERT_EQ(brutto, kw("6.08"));

    const Printed ogolne = raport(15, dzis);
    EXPECT_EQ(ogolne.row(u"Wartość sprzedaży (ceny zakupu)"_s), (QStringList{u"4,93 zł"_s, u"6,08 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Marża"_s), QStringList{u"15,07 zł"_s});
    EXPECT_EQ(raport(5, dzis).row(u"Ogółem zysk netto"_s), QStringList{u"15,07 zł"_s});
    const Printed zysk = raport(11, dzis);
    EXPECT_EQ(zysk.row(u"Ogółem zysk netto"_s), QStringList{u"15,07 zł"_s});
    EXPECT_EQ(zysk.row(u"Ogółem zysk brutto"_s), QStringList{u"18,52 zł"_s}); // 24,60 sold less 6,08
    const Printed wCenachZakupu = raport(50, dzis);
    EXPECT_EQ(wCenachZakupu.row(u"Ogółem netto"_s), QStringList{u"4,93 zł"_s});
    EXPECT_EQ(wCenachZakupu.row(u"Ogółem brutto"_s), QStringList{u"6,08 zł"_s});
}

// Kawa bought at 12,50 net at 23 % leaves at 15,375 a piece, which a line of one piece counts 15,38.
// An invoice of 2 (30,75) corrected to 1 gives one back at -15,38, one of 1 corrected to 2 takes
// one more at +15,38 and one of 4 (61,50) corrected to 3 gives one back at -15,38: the reports count
// each piece given back at what a piece leaves at, so a piece out and back nets to nothing (15,37,
// 30,76 and 46,12 of gross cost, where the corrections' own lines would give 15,38, 30,75, 46,13).
TEST_F(SavedSalesReports, ACorrectionCostsWhatItTookOrGaveBack)
{
    const QDate dzis = QDate::currentDate();
    const struct {
        const char *indeks, *ilosc, *poKorekcie;
        QStringList zysk; // report 11: quantity, unit, net and gross profit
    } cases[] = {
        {"K1", "2", "1", {u"1,00"_s, u"szt"_s, u"7,50 zł"_s, u"9,23 zł"_s}},
        {"K2", "1", "2", {u"2,00"_s, u"szt"_s, u"15,00 zł"_s, u"18,44 zł"_s}},
        {"K3", "4", "3", {u"3,00"_s, u"szt"_s, u"22,50 zł"_s, u"27,68 zł"_s}},
    };
    for (const auto &c : cases) {
        const QString indeks = QString::fromLatin1(c.indeks);
        const qint32 kawa = lot(indeks, u"Kawa "_s + indeks, "10", "20.00", "12.50", "15.375");
        koryguj(wystaw(1, dzis, {{kawa, QString::fromLatin1(c.ilosc)}}), QString::fromLatin1(c.poKorekcie));
    }
    const Printed zysk = raport(11, dzis);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.indeks);
        const QString indeks = QString::fromLatin1(c.indeks);
        const QList<QStringList> wiersze = zysk.rows();
        const auto wiersz = std::find_if(wiersze.begin(), wiersze.end(),
                                         [&](const QStringList &w) { return w.value(1) == indeks; });
        ASSERT_NE(wiersz, wiersze.end());
        EXPECT_EQ(wiersz->mid(2), c.zysk);
    }
    EXPECT_EQ(zysk.row(u"Ogółem zysk brutto"_s), QStringList{u"55,35 zł"_s}); // 147,60 sold less 92,25
    EXPECT_EQ(raport(15, dzis).row(u"Wartość sprzedaży (ceny zakupu)"_s),
              (QStringList{u"75,00 zł"_s, u"92,25 zł"_s}));
    const Printed wCenachZakupu = raport(50, dzis);
    EXPECT_EQ(wCenachZakupu.row(u"Ogółem netto"_s), QStringList{u"75,00 zł"_s});
    EXPECT_EQ(wCenachZakupu.row(u"Ogółem brutto"_s), QStringList{u"92,25 zł"_s});
}

// A correction of a correction costs each piece at what it left at: Kawa at 12,50 net (15,375
// gross), FVS 1 corrected to 2 and that correction to 1 counts 15,38 of gross cost (1 piece, gross
// profit 9,22), never 30,76 less 15,39; the second correction deleted, the first counts again as
// it did, 30,76 for 2 pieces (profit 18,44), never the 30,75 its line took.
TEST_F(SavedSalesReports, ACorrectionOfACorrectionCostsEachPieceAtWhatItLeftAt)
{
    const QDate dzis = QDate::currentDate();
    const qint32 kawa = lot(u"KK"_s, u"Kawa"_s, "10", "20.00", "12.50", "15.375");
    const qint32 pierwsza = koryguj(wystaw(1, dzis, {{kawa, u"1"_s}}), u"2"_s);
    const qint32 druga = koryguj(pierwsza, u"1"_s);
    const auto zysk = [&] {
        const QList<QStringList> wiersze = raport(11, dzis).rows();
        const auto w = std::find_if(wiersze.begin(), wiersze.end(), [](const QStringList &r) { return r.value(1) == u"KK"_s; });
        return w == wiersze.end() ? QStringList() : w->mid(2);
    };
    EXPECT_EQ(zysk(), (QStringList{u"1,00"_s, u"szt"_s, u"7,50 zł"_s, u"9,22 zł"_s}));
    EXPECT_EQ(raport(15, dzis).row(u"Wartość sprzedaży (ceny zakupu)"_s), (QStringList{u"12,50 zł"_s, u"15,38 zł"_s}));
    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(druga));
    EXPECT_EQ(zysk(), (QStringList{u"2,00"_s, u"szt"_s, u"15,00 zł"_s, u"18,44 zł"_s}));
    EXPECT_EQ(raport(15, dzis).row(u"Wartość sprzedaży (ceny zakupu)"_s), (QStringList{u"25,00 zł"_s, u"30,76 zł"_s}));
}

// The average mode gives the goods of a deleted sales correction out again at the lot's average of
// that moment: 10 at 8,00; FVS 4 corrected to 0; PZ 10 at 20,00 (20 at 14,00); FVS 15,5 (4,5 at
// 14,00 left); the correction deleted, the 4 leave at 14,00 (the first FVS costs 56,00) and 0,5 at
// 14,00 stays, never 0,5 at 62,00.
TEST_F(SavedSalesReports, ADeletedCorrectionsGoodsLeaveAtTheLotsAverage)
{
    g().TrybMagazynu = 4;
    const QDate dzis = QDate::currentDate();
    const qint32 x = lot(u"AV"_s, u"Owies"_s, "10", "30.00", "8", "9.84");
    const qint32 faktura = wystaw(1, dzis, {{x, u"4"_s}});
    const qint32 korekta = koryguj(faktura, u"0"_s);
    DokumentZakupu d;
    d.NUMER = Liczniki::NumerDla(100).value_or(1);
    d.NR_ROZSZERZENIE = u"%1/Z"_s.arg(d.NUMER);
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = dzis;
    d.Dostawca = {0, u"Hurtownia"_s, {}, {}, {}, {}, AkcjaKontrahenta::Brak};
    d.Pozycje = {pozycja(u"Owies"_s, u"AV"_s, "10", "20")};
    ASSERT_EQ(serwer.DokumentZakupuZapisz(d, 1), -1);
    wystaw(1, dzis, {{x, u"15,5"_s}});
    const auto partia = [&] {
        const Partia p = partie(u"AV"_s).value(0);
        return std::pair{p.ilosc, p.cenaN};
    };
    ASSERT_EQ(partia(), std::pair(kw("4.5"), kw("14")));
    ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(korekta));
    EXPECT_EQ(partia(), std::pair(kw("0.5"), kw("14")));
    EXPECT_EQ(db->scalar(u"SELECT l.WARTOSC_CENA_ZAKUPU_N FROM listy_towarowe_sprzedazy l JOIN dokumenty_sprzedazy d "
                         u"ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = ?"_s,
                         {faktura})
                  .value<Currency>(),
              kw("56"));
}

// A code whose lots carry "szt" and "szt." is one item of reports 5 and 50: FVS 2 at 10,00 bought
// at 5,00 counts 20,00 sold and 10,00 of profit in report 5 and 10,00 of cost in report 50, once,
// as report 15 counts it.
TEST_F(SavedSalesReports, ACodeWhoseLotsCarryTwoUnitsIsOneItem)
{
    const QDate dzis = QDate::currentDate();
    const qint32 a = lot(u"JM"_s, u"Klej"_s, "5", "10.00", "5", "6.15");
    const qint32 b = lot(u"JM"_s, u"Klej"_s, "5", "10.00", "5", "6.15");
    db->execute(u"UPDATE towary SET JM=? WHERE ID=?"_s, {u"szt."_s, b});
    wystaw(1, dzis, {{a, u"2"_s}});
    const Printed sprzedaz = raport(5, dzis);
    EXPECT_EQ(sprzedaz.row(u"Ogółem netto"_s), QStringList{u"20,00 zł"_s});
    EXPECT_EQ(sprzedaz.row(u"Ogółem zysk netto"_s), QStringList{u"10,00 zł"_s});
    EXPECT_EQ(raport(50, dzis).row(u"Ogółem netto"_s), QStringList{u"10,00 zł"_s});
    EXPECT_EQ(raport(15, dzis).row(u"Wartość sprzedaży (ceny zakupu)"_s), (QStringList{u"10,00 zł"_s, u"12,30 zł"_s}));
}

// FVS 3 x 12,30 paid 36,90 in cash, corrected to 2 and then to 1, the 24,60 paid above its total
// not given back; FVS 123,00 and 61,50 unpaid. 184,50 is owed, as the payment completion says; the
// 24,60 is owed back, named apart after the debts, never a debt that lowers them.
TEST_F(SavedSalesReports, AnOverpaidDocumentIsOwedBackNotADebtThatLowersTheOthers)
{
    const QDate dzis = QDate::currentDate();
    const qint32 towar = lot(u"TA"_s, u"Towar A"_s, "30", "10.00", "4.00", "4.92");
    const qint32 f = wystaw(1, dzis, {{towar, u"3"_s}}, false, u"36,90"_s);
    koryguj(koryguj(f, u"2"_s, std::nullopt), u"1"_s, std::nullopt);
    wystaw(1, dzis, {{towar, u"10"_s}});
    wystaw(1, dzis, {{towar, u"5"_s}});

    Currency owed;
    for (const UnpaidDocument &d : readUnpaidDocuments(*db, true, 1, true))
        owed += d.doZaplaty();
    ASSERT_EQ(tekstKwoty(owed), u"184,50 zł"_s);
    const Printed bilans = raport(12, dzis);
    EXPECT_EQ(bilans.row(u"Ogółem do zapłaty"_s), QStringList{tekstKwoty(owed)});
    EXPECT_EQ(bilans.row(u"Ogółem nadpłaty do zwrotu"_s), QStringList{u"24,60 zł"_s});
    EXPECT_EQ(bilans.row(u"Ogółem wartość"_s), QStringList{u"196,80 zł"_s});
    EXPECT_EQ(bilans.row(u"Ogółem zapłacono"_s), QStringList{u"36,90 zł"_s});
    // the debts first, the overpaid correction after them
    const QList<QStringList> wiersze = bilans.rows();
    ASSERT_EQ(wiersze.size(), 3);
    EXPECT_EQ(wiersze.last().value(2), u"FVSK"_s);
    EXPECT_EQ(wiersze.last().value(7), u"-24,60 zł"_s);
}

// A delivery note not yet invoiced is owed nowhere: neither the payment completion, nor report 12,
// nor a payment demand lists it. Its invoice does, once issued.
TEST_F(SavedSalesReports, ADeliveryNoteIsOwedOnlyThroughItsInvoice)
{
    const QDate dzis = QDate::currentDate();
    const qint32 towar = lot(u"TA"_s, u"Towar A"_s, "30", "10.00", "4.00", "4.92");
    const qint32 wz = wystaw(4, dzis, {{towar, u"2"_s}});
    const qint32 f = wystaw(1, dzis, {{towar, u"5"_s}});
    const auto naLiscie = [&] {
        QList<qint32> ids;
        for (const UnpaidDocument &d : readUnpaidDocuments(*db, true, 1, true))
            ids << d.ID;
        return ids;
    };
    const auto wezwania = [&] {
        QList<qint32> ids;
        for (const DemandRow &d : readDemandDocuments(*db))
            ids << d.ID;
        return ids;
    };
    EXPECT_EQ(naLiscie(), QList<qint32>{f});
    EXPECT_EQ(wezwania(), QList<qint32>{f});
    const Printed bilans = raport(12, dzis);
    EXPECT_EQ(bilans.rows().size(), 1);
    EXPECT_FALSE(bilans.has(u"WZS"_s));
    EXPECT_EQ(bilans.row(u"Ogółem do zapłaty"_s), QStringList{u"61,50 zł"_s});

    // invoiced, it is owed through its invoice
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {wz}));
    e.lstPlatnosc = u"Przelew"_s;
    e.txtZaplacono = u"0"_s;
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    const qint32 faktura = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    EXPECT_EQ(naLiscie(), (QList<qint32>{f, faktura}));
    EXPECT_EQ(wezwania(), (QList<qint32>{f, faktura}));
    EXPECT_EQ(raport(12, dzis).row(u"Ogółem do zapłaty"_s), QStringList{u"86,10 zł"_s});
}

// A receipt of 2 x 30,00 at 23 % paid 73,80 and a delivery note of 1 x 30,00 (36,90) to "Klient
// stały", by transfer in 14 days, made into one invoice of 110,70 that shows them paid 73,80.
// Whatever buyer (one paying by transfer in 14 days) or form the clerk picks after, or a line
// added, the invoice stays paid at least what its sources were: stored so, the payment completion
// and report 12 owe the rest, and the month's JPK is made and valid. A smaller amount typed is
// refused before the save, and the save refuses it too. A correction keeps what its invoice was
// paid whatever buyer is picked.
TEST_F(SavedSalesReports, AnInvoiceOfSourcesStaysPaidWhatTheySourcesWerePaid)
{
    const QDate dzis = QDate::currentDate();
    const qint32 towar = lot(u"TA"_s, u"Towar A"_s, "50", "30.00", "10.00", "12.30");
    const qint32 inny = lot(u"TB"_s, u"Towar B"_s, "10", "30.00", "10.00", "12.30");
    const qint32 nabywca = kontrahent(u"Hurtownia Łąka"_s, QString(), u"Przelew"_s, 14);
    const struct {
        const char *krok;
        const char *zaplacono, *doZaplaty;
    } cases[] = {
        {"buyer picked", "73.80", "36.90"},
        {"Przelew chosen", "73.80", "36.90"},
        {"a line added", "73.80", "73.80"},
        {"Gotówka chosen", "110.70", "0"},
    };
    Currency razem; // owed by every invoice so far
    qint32 faktura = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.krok);
        const qint32 pas = wystaw(KwotyParagonu::TypParagonu, dzis, {{towar, u"2"_s}}, false, u"73,80"_s);
        const qint32 wz = wystaw(TypWZ, dzis, {{towar, u"1"_s}});
        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {pas, wz}));
        ASSERT_EQ(e.Brutto, u"110,70"_s);
        ASSERT_EQ(e.txtZaplacono, u"73,80"_s);
        const QString krok = QString::fromUtf8(c.krok);
        if (krok == u"buyer picked"_s) {
            ASSERT_TRUE(e.WybranoKontrahenta(nabywca));
        } else if (krok == u"a line added"_s) {
            e.lstPlatnosc = u"Przelew"_s;
            e.lstPlatnosc_Click();
            linia(e.LinieZrodel, inny, u"1"_s);
        } else {
            e.lstPlatnosc = krok.section(u' ', 0, 0);
            e.lstPlatnosc_Click();
        }
        EXPECT_EQ(readAmount(e.txtZaplacono), kw(c.zaplacono));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        faktura = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        EXPECT_EQ(
            db->scalar(u"SELECT ILE_ZAPLACONO FROM dokumenty_sprzedazy WHERE ID=?"_s, {faktura}).value<Currency>(),
            kw(c.zaplacono));
        const Currency owed = kw(c.doZaplaty);
        EXPECT_EQ(naLiscie(faktura), owed.isZero() ? std::nullopt : std::optional(owed));
        razem += owed;
        EXPECT_EQ(raport(12, dzis).row(u"Ogółem do zapłaty"_s), QStringList{tekstKwoty(razem)});
    }
    // the invoice paid in full corrected: the buyer picked keeps what it was paid
    ASSERT_TRUE(loadSalesDocument(e, lines, faktura, TrybSprzedazy::Korekta));
    ASSERT_TRUE(e.WybranoKontrahenta(nabywca));
    EXPECT_EQ(e.txtZaplacono, u"110,70"_s);

    const QStringList jpk = v7m(dzis);
    EXPECT_EQ(magazyn_jpk_test::wartosci(jpk, u"PodatekNalezny"_s),
              QStringList{platform::text::formatShortest(kwota(vatRejestru(dzis))).replace(u',', u'.')});

    // typed below what the sources were paid: refused before the save, which refuses it as well
    const qint32 pas = wystaw(KwotyParagonu::TypParagonu, dzis, {{towar, u"2"_s}}, false, u"73,80"_s);
    const qint32 wz = wystaw(TypWZ, dzis, {{towar, u"1"_s}});
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {pas, wz}));
    e.txtZaplacono = u"50,00"_s;
    const QString odmowa = u"Dokumenty, z których powstaje dokument zbiorczy, zapłacono na 73,80 zł."_s;
    const qint32 przed = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ScriptedUi::expectText(odmowa, platform::ui::vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
    DokumentSprzedazy dok = RekordDokumentu(e, lines.MyData(), lines.Rows());
    ASSERT_EQ(dok.ILE_ZAPLACONO, kw("50"));
    bool nieSciagaj = e.NieSciagajZMagazynu;
    ScriptedUi::expectText(odmowa, platform::ui::vbOK);
    EXPECT_NE(g().SerwerBazy->DokumentSprzedazyZapisz(dok, 0, nieSciagaj), -1) << "not saved";
    EXPECT_EQ(db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(), przed);
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// The same invoice of the receipt paid 73,80 and the delivery note, 110,70, changed or corrected
// (to 4 pieces, 147,60) with "Przelew" chosen or a buyer paying by transfer picked: the editor
// shows it paid 73,80 and the save stores so, so report 12 and the payment completion owe only
// the rest (36,90, or 73,80 by the correction). Less typed is refused before the save, and the
// save refuses it too.
TEST_F(SavedSalesReports, AChangedOrCorrectedInvoiceOfSourcesKeepsWhatTheyWerePaid)
{
    const QDate dzis = QDate::currentDate();
    const qint32 towar = lot(u"TA"_s, u"Towar A"_s, "50", "30.00", "10.00", "12.30");
    const qint32 nabywca = kontrahent(u"Hurtownia Łąka"_s, QString(), u"Przelew"_s, 14);
    const struct {
        qint32 tryb;
        bool kontrahentWybrany; // else "Przelew" chosen
        const char *doZaplaty;
    } cases[] = {
        {TrybSprzedazy::Zmiana, false, "36.90"},
        {TrybSprzedazy::Zmiana, true, "36.90"},
        {TrybSprzedazy::Korekta, false, "73.80"},
        {TrybSprzedazy::Korekta, true, "73.80"},
    };
    const QString odmowa = u"Dokumenty, z których powstaje dokument zbiorczy, zapłacono na 73,80 zł."_s;
    Currency razem; // owed by every invoice so far
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tryb == TrybSprzedazy::Zmiana ? "change" : "correction")
                                        << (c.kontrahentWybrany ? ", buyer picked" : ", Przelew chosen"));
        const qint32 pas = wystaw(KwotyParagonu::TypParagonu, dzis, {{towar, u"2"_s}}, false, u"73,80"_s);
        const qint32 wz = wystaw(TypWZ, dzis, {{towar, u"1"_s}});
        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {pas, wz}));
        e.lstPlatnosc = u"Przelew"_s;
        e.lstPlatnosc_Click();
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        const qint32 faktura = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();

        const auto otworz = [&] {
            EXPECT_TRUE(loadSalesDocument(e, lines, faktura, c.tryb));
            EXPECT_EQ(e.txtZaplacono, u"73,80"_s);
            if (c.tryb == TrybSprzedazy::Korekta) {
                lines.setLine(0);
                lines.ColSet(Ilosc, u"4"_s);
                e.AfterColUpdate(Ilosc, lines);
                e.AfterUpdate(lines);
            }
            if (c.kontrahentWybrany) {
                EXPECT_TRUE(e.WybranoKontrahenta(nabywca));
            } else {
                e.lstPlatnosc = u"Przelew"_s;
                e.lstPlatnosc_Click();
            }
            EXPECT_EQ(e.txtZaplacono, u"73,80"_s);
        };
        // typed below what the sources were paid: refused before the save, and by the save
        otworz();
        e.txtZaplacono = u"50,00"_s;
        ScriptedUi::expectText(odmowa, platform::ui::vbOK);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Przerwane);
        if (c.tryb == TrybSprzedazy::Korekta) {
            DokumentSprzedazy dok = RekordDokumentu(e, lines.MyData(), lines.Rows());
            bool nieSciagaj = e.NieSciagajZMagazynu;
            ScriptedUi::expectText(odmowa, platform::ui::vbOK);
            EXPECT_NE(g().SerwerBazy->DokumentSprzedazyZapisz(dok, 3, nieSciagaj), -1) << "not saved";
        }
        EXPECT_EQ(db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(), faktura);

        otworz();
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        const qint32 zapisany = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        EXPECT_EQ(
            db->scalar(u"SELECT ILE_ZAPLACONO FROM dokumenty_sprzedazy WHERE ID=?"_s, {zapisany}).value<Currency>(),
            kw("73.80"));
        EXPECT_EQ(naLiscie(zapisany), std::optional(kw(c.doZaplaty)));
        razem += kw(c.doZaplaty);
        EXPECT_EQ(raport(12, dzis).row(u"Ogółem do zapłaty"_s), QStringList{tekstKwoty(razem)});
    }
    EXPECT_EQ(ScriptedUi::pending(), 0);
}

// Two used bicycles bought at 100,00 each and sold on a margin invoice for 300,00: 18,70 of VAT
// on the margin of 100,00, sold at 281,30 net against a cost of 200,00.
TEST_F(SavedSalesReports, AMarginSaleCountsAtItsValueNetOfVatAgainstItsCost)
{
    const QDate dzis = QDate::currentDate();
    const qint32 rower = lot(u"RO"_s, u"Rower"_s, "2", "121.95", "100.00", "100.00", u"zw"_s);
    const qint32 faktura = wystaw(1, dzis, {{rower, u"2"_s}}, true);
    ASSERT_EQ(vatRejestru(dzis), u"18,70 zł"_s);
    // the editor showed before the save what the save stored
    EXPECT_EQ(przedZapisem, (QStringList{u"281,30"_s, u"18,70"_s, u"300,00"_s}));
    auto rs = db->query(u"SELECT WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO FROM dokumenty_sprzedazy WHERE ID=?"_s,
                        {faktura});
    EXPECT_EQ((QStringList{amountText(rs.getCurrency(0)), amountText(rs.getCurrency(1)), amountText(rs.getCurrency(2))}),
              przedZapisem);

    const Printed ogolne = raport(15, dzis);
    EXPECT_EQ(ogolne.row(u"Wartość sprzedaży "_s), (QStringList{u"281,30 zł"_s, u"300,00 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Wartość sprzedaży (ceny zakupu)"_s), (QStringList{u"200,00 zł"_s, u"200,00 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Wartość VAT"_s), QStringList{vatRejestru(dzis)});
    EXPECT_EQ(ogolne.row(u"Marża"_s), QStringList{u"81,30 zł"_s});
    EXPECT_EQ(raport(11, dzis).row(u"Ogółem zysk netto"_s), QStringList{u"81,30 zł"_s});
    const Printed poDokumentach = raport(6, dzis);
    EXPECT_EQ(poDokumentach.row(u"Razem"_s), (QStringList{u"281,30"_s, u"18,70"_s, u"300,00"_s}));
}

// Kawa bought at 12,345 net (15,18 gross as the lot holds it), 8 sold: its gross purchase value is
// what left the lot at its gross price, 8 x 15,18 = 121,44, not 8 x 12,345 x 1,23 = 121,47.
TEST_F(SavedSalesReports, PurchaseValuesAreReckonedFromTheStoredPricesAndRoundedOnce)
{
    const QDate dzis = QDate::currentDate();
    const qint32 kawa = lot(u"KA"_s, u"Kawa"_s, "10", "20.00", "12.345", "15.18");
    wystaw(1, dzis, {{kawa, u"8"_s}});
    const Printed ogolne = raport(15, dzis);
    EXPECT_EQ(ogolne.row(u"Wartość sprzedaży (ceny zakupu)"_s), (QStringList{u"98,76 zł"_s, u"121,44 zł"_s}));
    EXPECT_EQ(ogolne.row(u"Wartość VAT"_s), QStringList{vatRejestru(dzis)});
    // 196,80 sold gross less 121,44
    EXPECT_EQ(raport(11, dzis).row(u"Ogółem zysk brutto"_s), QStringList{u"75,36 zł"_s});
    EXPECT_EQ(raport(50, dzis).row(u"Ogółem brutto"_s), QStringList{u"121,44 zł"_s});
}

// F 100,00 corrected to 80,00 (K1) and K1 to 70,00 (K2), all unpaid: 70,00 is owed, once, as the
// payment completion lists it; an invoice of last month corrected this month is owed last month
// through its correction.
TEST_F(SavedSalesReports, AChainOfCorrectionsIsOwedOnceThroughItsLastCorrection)
{
    const QDate dzis = QDate::currentDate();
    const QDate poprzedni = QDate(dzis.year(), dzis.month(), 1).addMonths(-1);
    const qint32 towarA = lot(u"TA"_s, u"Towar A"_s, "20", "8.13", "1.00", "1.23");
    const qint32 f = wystaw(1, dzis, {{towarA, u"10"_s}});
    const qint32 k1 = koryguj(f, u"8"_s);
    koryguj(k1, u"7"_s);
    const Printed bilans = raport(12, dzis);
    EXPECT_EQ(bilans.row(u"Ogółem wartość"_s), QStringList{u"70,00 zł"_s});
    EXPECT_EQ(bilans.row(u"Ogółem do zapłaty"_s), QStringList{u"70,00 zł"_s});
    Currency owed;
    for (const UnpaidDocument &d : readUnpaidDocuments(*db, true, 1, true))
        owed += d.doZaplaty();
    EXPECT_EQ(tekstKwoty(owed), u"70,00 zł"_s);

    // last month's invoice, corrected today; dated before the invoice numbered before it, which
    // the clerk is told and files it all the same
    const qint32 towarB = lot(u"TB"_s, u"Towar B"_s, "20", "8.13", "1.00", "1.23");
    if (poprzedni.year() == dzis.year())
        ScriptedUi::expectText(u"Numery dokumentów nie pójdą w kolejności dat."_s, platform::ui::vbYes);
    const qint32 g = wystaw(1, poprzedni, {{towarB, u"5"_s}});
    koryguj(g, u"4"_s);
    owed = Currency();
    for (const UnpaidDocument &d : readUnpaidDocuments(*db, true, 1, true))
        owed += d.doZaplaty();
    EXPECT_EQ(tekstKwoty(owed), u"110,00 zł"_s);
    EXPECT_EQ(raport(12, poprzedni).row(u"Ogółem do zapłaty"_s), QStringList{u"40,00 zł"_s});
    EXPECT_EQ(raport(12, dzis).row(u"Ogółem do zapłaty"_s), QStringList{u"70,00 zł"_s});
}

} // namespace
} // namespace magazyn::test
