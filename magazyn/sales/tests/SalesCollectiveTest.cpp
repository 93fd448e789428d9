#include "magazyn/sales/SalesCollective.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/sales/frmDokument.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/Liczniki.h"

#include "platform/text/PolishFormat.h"
#include "platform/text/ValueText.h"
#include "platform/ui/ScriptedUi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

using namespace SalesColumn;

// A stored line: name, index, quantity, unit net and gross price, rate, service mark.
struct Pozycja {
    QVariant nazwa;
    QString indeks;
    const char *ilosc, *netto, *brutto;
    QString stawka = u"23"_s;
    bool usluga = false;
};

class SalesCollectiveTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
    }

    // A stored sales document with its lines and stored totals (net, VAT, gross, paid).
    qint32 dokument(const QString &rodzaj, const QString &numer, bool kierNetto, const QList<Pozycja> &pozycje,
                    std::array<const char *, 4> sumy = {"0", "0", "0", "0"}, const QVariant &nazwa2 = QVariant())
    {
        const qint32 zapisane = db->scalar(u"SELECT MAX(LISTA_TOWAROWA) FROM dokumenty_sprzedazy"_s).toInt();
        const qint32 nr = ostatniaLista = std::max(ostatniaLista, zapisane) + 1;
        for (const Pozycja &p : pozycje)
            suite_test::StoredByHand(u"listy_towarowe_sprzedazy"_s, db->insert(u"listy_towarowe_sprzedazy"_s, {{u"NR_LISTY"_s, nr},
                                                       {u"NAZWA"_s, p.nazwa},
                                                       {u"INDEKS"_s, p.indeks},
                                                       {u"ILOSC"_s, QVariant::fromValue(kw(p.ilosc))},
                                                       {u"JM"_s, u"szt"_s},
                                                       {u"CENA_SPRZEDAZY_N"_s, QVariant::fromValue(kw(p.netto))},
                                                       {u"CENA_SPRZEDAZY_B"_s, QVariant::fromValue(kw(p.brutto))},
                                                       {u"VAT_STAWKA"_s, p.stawka},
                                                       {u"SWW"_s, u"25.73"_s},
                                                       {u"USLUGA_JEST"_s, p.usluga}}),
                                     u"a source's line stored by hand"_s);
        const qint32 id = qint32(db->insert(u"dokumenty_sprzedazy"_s,
                                 {{u"RODZAJ"_s, rodzaj},
                                  {u"NUMER"_s, numer.section(u'/', 0, 0).toInt()},
                                  {u"NR_ROZSZERZENIE"_s, numer},
                                  {u"DATA_DOKUMENTU"_s, QDate(2026, 3, 2)},
                                  {u"LISTA_TOWAROWA"_s, nr},
                                  {u"KIERCENNETTO"_s, kierNetto},
                                  {u"NR_KLIENTA"_s, 7},
                                  {u"KLIENT_NAZWA"_s, u"Alfa "_s + rodzaj},
                                  {u"KLIENT_NAZWA2"_s, nazwa2},
                                  {u"KLIENT_NIP2"_s, u"521-000-00-00"_s},
                                  {u"KLIENT_MIASTO"_s, u"Łódź"_s},
                                  {u"NR_PLATNIKA"_s, 8},
                                  {u"PLATNIK_NAZWA"_s, u"Beta"_s},
                                  {u"PRZEDSTAWICIEL"_s, u"Jan"_s},
                                  {u"AKWIZYTOR"_s, u"Ewa"_s},
                                  {u"WYSTAWIAJACY"_s, u"Olga"_s},
                                  {u"FORMA_PLATNOSCI"_s, u"Gotówka"_s},
                                  {u"W_CIAGU_DNI"_s, 14},
                                  {u"SRODEK_TRANSPORTU"_s, u"Kurier"_s},
                                  {u"SCIAGA_Z_MAG"_s, true},
                                  {u"WARTOSC_NETTO"_s, QVariant::fromValue(kw(sumy[0]))},
                                  {u"WARTOSC_VAT"_s, QVariant::fromValue(kw(sumy[1]))},
                                  {u"WARTOSC_BRUTTO"_s, QVariant::fromValue(kw(sumy[2]))},
                                  {u"ILE_ZAPLACONO"_s, QVariant::fromValue(kw(sumy[3]))}}));
        suite_test::StoredByHand(u"dokumenty_sprzedazy"_s, id, u"a source stored by hand with its totals alone"_s);
        return id;
    }

    QStringList wiersz(int w) const
    {
        QStringList t;
        const UnbGridStore::Table dane = lines.MyData();
        for (int k = 0; k < Liczba; ++k) {
            const QVariant v = dane[k].value(w);
            t.append(v.userType() == qMetaTypeId<Currency>() ? plainText(v.value<Currency>()) : v.toString());
        }
        return t;
    }

    bool istnieje(qint32 id) { return !db->scalar(u"SELECT id FROM dokumenty_sprzedazy WHERE id=?"_s, {id}).isNull(); }

    qint32 ostatni() { return db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt(); }

    // The last document changed with nothing edited and issued again.
    void wystawPonownie()
    {
        ASSERT_TRUE(loadSalesDocument(e, lines, ostatni(), 2));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    }

    // A receipt issued from the editor: `ilosci` of the goods `towarId`, a line each.
    qint32 paragon(qint32 towarId, std::initializer_list<const char *> ilosci)
    {
        e.TypDokumentu = 3;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        int nr = 0;
        for (const char *ilosc : ilosci)
            linia(nr++, towarId, QString::fromLatin1(ilosc));
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatni();
    }

    // A collective of `zrodla` built and issued.
    qint32 zbiorczy(qint32 typ, const QList<qint32> &zrodla)
    {
        EXPECT_TRUE(PokazDokumentZbiorczy(e, lines, typ, zrodla));
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        return ostatni();
    }

    // Every column of the documents' rows and of their lines, as text.
    QStringList zrzut(const QList<qint32> &ids)
    {
        QStringList t;
        const auto kolumny = [&t](platform::db::RecordSet &rs) {
            for (int i = 0; i < rs.columnCount(); ++i)
                t << rs.columnName(i) + u'=' + platform::text::formatValue(rs.value(i));
        };
        for (qint32 id : ids) {
            auto rs = db->query(u"SELECT * FROM dokumenty_sprzedazy WHERE ID=?"_s, {id});
            if (rs.eof()) {
                t << u"brak %1"_s.arg(id);
                continue;
            }
            const QVariant lista = rs.value(u"LISTA_TOWAROWA");
            kolumny(rs);
            for (auto l = db->query(u"SELECT * FROM listy_towarowe_sprzedazy WHERE NR_LISTY=? ORDER BY ID"_s, {lista});
                 !l.eof(); l.next())
                kolumny(l);
        }
        return t;
    }

    qint32 ostatniaLista = 500;
};

TEST_F(SalesCollectiveTest, EqualLinesAreSummedAndEveryOtherValueKeepsALineApart)
{
    db->insert(u"uslugi"_s, {{u"INDEKS"_s, u"U1"_s}, {u"NAZWA"_s, u"Montaż"_s}});
    const qint32 a = dokument(u"WZS"_s, u"5/2026"_s, true,
                              {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"},
                               {u"Młotek"_s, u"M1"_s, "1", "12.00", "14.76"},
                               {u"stara nazwa"_s, u"U1"_s, "1", "100.00", "123.00", u"23"_s, true},
                               {u"Śruba"_s, u"S1"_s, "1.173", "2.33", "2.87"}},
                              {"146.00", "33.58", "179.58", "100.00"});
    const qint32 b = dokument(u"WZS"_s, u"6/2026"_s, false,
                              {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"},
                               {u"Transport"_s, u"U9"_s, "1", "50.00", "61.50", u"23"_s, true},
                               {QVariant(), u"X"_s, "1", "1.00", "1.23", u"zw"_s},
                               {u"Śruba"_s, u"S1"_s, "1.173", "2.33", "2.87"}},
                              {"73.00", "16.79", "89.79", "50.00"});
    lines.setLine(3); // leftovers of the document before
    e.IdZamowienia = 9;

    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a, b}));
    ASSERT_EQ(lines.Rows(), 6);
    // name, index, quantity, unit, net, rate, gross, values, discount, PKWiU, service, barcode
    EXPECT_EQ(wiersz(0), texts({"Młotek", "M1", "4", "szt", "10", "23", "12,3", "40", "9,2", "49,2", "0", "25.73", "", ""}));
    EXPECT_EQ(wiersz(1), texts({"Młotek", "M1", "1", "szt", "12", "23", "14,76", "12", "2,76", "14,76", "0", "25.73", "", ""}));
    EXPECT_EQ(wiersz(2), texts({"Montaż", "U1", "1", "szt", "100", "23", "123", "100", "23", "123", "0", "25.73", "T", ""}));
    // 2,346 shown as 2,35 and the values from 2,35: 5,4755 net not rounded, VAT 1,26
    EXPECT_EQ(wiersz(3), texts({"Śruba", "S1", "2,35", "szt", "2,33", "23", "2,87", "5,4755", "1,26", "6,74", "0", "25.73", "", ""}));
    // a service gone from the dictionary keeps the line's name; a Null name reads as empty
    EXPECT_EQ(wiersz(4).mid(0, 3), texts({"Transport", "U9", "1"}));
    EXPECT_EQ(wiersz(4).at(Usluga), u"T"_s);
    EXPECT_EQ(wiersz(5).mid(0, 2), texts({"", "X"}));

    EXPECT_EQ(e.txtListaDoDok, u"WZS 5/2026;WZS 6/2026;"_s);
    EXPECT_TRUE(e.txtListaDoDokEnabled);
    // the totals the lines give, as the save stores them (not the sources' stored totals); paid
    // what the sources were paid
    EXPECT_EQ((QStringList{e.Netto, e.Vat, e.Brutto, e.txtZaplacono}), texts({"208,48", "47,72", "256,20", "150,00"}));
    EXPECT_EQ(e.txtIloscRazem, u"Ilość razem: 10,35"_s) << "the pieces of every line";
    EXPECT_EQ(e.TypDokumentu, 1);
    EXPECT_EQ(e.TrybDokumentu, 0);
    EXPECT_TRUE(e.NieSciagajZMagazynu);
    EXPECT_TRUE(e.cmdWystaw);
    EXPECT_EQ(e.IdZamowienia, 0);
    EXPECT_TRUE(e.CommandLabel1.startsWith(u"Faktura VAT nr 1/2023 z dnia "_s + platform::text::formatDate(QDate::currentDate())));
    EXPECT_EQ(e.txtKontrahent[0], u"Alfa WZS"_s); // Null second part of the name reads as empty
    EXPECT_EQ(e.KontrahentTag[0], u"7"_s);
    EXPECT_EQ(e.KontrahentTag[5], u"8"_s);
    EXPECT_EQ(e.txtKontrahent[5], u"Beta"_s);
    EXPECT_EQ(e.txtKontrahent[10], u"Jan"_s);
    EXPECT_EQ((QStringList{e.txtAkwizytor, e.txtWystawiajacy, e.lstPlatnosc, e.txtPlatnosc, e.lstSrodekTransportu}),
              texts({"Ewa", "Olga", "Gotówka", "14", "Kurier"}));
    EXPECT_FALSE(e.chkDodacKontrahenta[0].Visible);
}

TEST_F(SalesCollectiveTest, TheFirstSourceGivesThePriceDirectionAndTheKindFollowsTheCommand)
{
    struct Case {
        qint32 typ, typDokumentu;
    };
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{3, 1}, Case{7, 4}}) {
        SCOPED_TRACE(c.typ);
        e.TypDokumentu = 4;
        const qint32 brutto = dokument(u"PAS"_s, u"1/2026"_s, false, {{u"Klej"_s, u"K1"_s, "1.25", "1.89", "2.33"}});
        const qint32 netto = dokument(u"FVS"_s, u"2/2026"_s, true, {{u"Klej"_s, u"K1"_s, "1", "1.89", "2.33"}});
        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, c.typ, {brutto, netto}));
        EXPECT_EQ(e.TypDokumentu, c.typDokumentu);
        EXPECT_FALSE(e.CenyNettoDokumentu);
        EXPECT_TRUE(g().CenyOdNetto); // the program-wide direction is not touched
        // gross: 2,25 x 2,33 = 5,2425 not rounded, VAT 0,98 from it, net 4,26
        EXPECT_EQ(wiersz(0).mid(WartNetto, 3), texts({"4,26", "0,98", "5,2425"}));
    }
}

TEST_F(SalesCollectiveTest, NoChosenDocumentLeftResetsTheEditor)
{
    const qint32 a = dokument(u"WZS"_s, u"5/2026"_s, true, {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"}});
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a}));
    db->execute(u"DELETE FROM dokumenty_sprzedazy WHERE id=?"_s, {a});
    for (const QList<qint32> &ids : {QList<qint32>{}, QList<qint32>{a}}) {
        ScriptedUi::expectText(u"Nie wybrano żadnych dokumentów"_s, platform::ui::vbOK);
        EXPECT_FALSE(PokazDokumentZbiorczy(e, lines, 0, ids));
        EXPECT_EQ(lines.Rows(), 0);
        EXPECT_TRUE(e.txtListaDoDok.isEmpty());
        EXPECT_FALSE(e.NieSciagajZMagazynu);
        EXPECT_FALSE(e.cmdWystaw);
    }
}

TEST_F(SalesCollectiveTest, TheIssueFlagsOrDeletesOnlyItsOwnSources)
{
    struct Case {
        qint32 typ;
        bool usuniete;
    };
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.typ);
        const QList<Pozycja> p = {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"}};
        const qint32 a = dokument(u"WZS"_s, u"5/2026"_s, true, p, {"20.00", "4.60", "24.60", "0"});
        const qint32 b = dokument(u"WZS"_s, u"6/2026"_s, true, p, {"20.00", "4.60", "24.60", "0"});
        const qint32 inny = dokument(u"WZS"_s, u"7/2026"_s, true, p);
        db->execute(u"UPDATE dokumenty_sprzedazy SET WYBRANY=? WHERE id=?"_s, {true, inny}); // marked elsewhere
        const auto lista = [&](qint32 id) {
            return db->scalar(u"SELECT LISTA_TOWAROWA FROM dokumenty_sprzedazy WHERE id=?"_s, {id}).toInt();
        };
        const auto linii = [&](qint32 nr) {
            return db->scalar(u"SELECT COUNT(*) FROM listy_towarowe_sprzedazy WHERE NR_LISTY=?"_s, {nr}).toInt();
        };
        const qint32 listaA = lista(a), listaB = lista(b);

        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, c.typ, {a, b}));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);

        for (qint32 id : {a, b}) {
            EXPECT_EQ(istnieje(id), !c.usuniete);
            if (!c.usuniete) {
                EXPECT_TRUE(db->scalar(u"SELECT DO_DOK_WYK FROM dokumenty_sprzedazy WHERE id=?"_s, {id}).toBool());
            }
        }
        // an invoice keeps what it took, the lines where they are, to put them back if it is deleted
        EXPECT_EQ(linii(listaA) + linii(listaB), 2);
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM ZRODLA_ZBIORCZE WHERE ZRODLO IN (?, ?) AND WIERSZ IS NOT NULL"_s,
                             {a, b})
                      .toInt(),
                  c.usuniete ? 2 : 0);
        EXPECT_TRUE(istnieje(inny));
        EXPECT_FALSE(db->scalar(u"SELECT DO_DOK_WYK FROM dokumenty_sprzedazy WHERE id=?"_s, {inny}).toBool());
        EXPECT_TRUE(db->scalar(u"SELECT WYBRANY FROM dokumenty_sprzedazy WHERE id=?"_s, {inny}).toBool());
        EXPECT_EQ(linii(lista(inny)), 1);

        auto zapisany = db->query(u"SELECT DO_DOK, SCIAGA_Z_MAG, RODZAJ FROM dokumenty_sprzedazy "
                                  "WHERE id=(SELECT MAX(id) FROM dokumenty_sprzedazy)"_s);
        EXPECT_EQ(zapisany.getString(0), u"WZS 5/2026;WZS 6/2026;"_s);
        EXPECT_FALSE(zapisany.getBool(1));
        EXPECT_EQ(zapisany.getString(2), c.typ == 0 ? u"FVS"_s : u"RUS"_s);
        EXPECT_TRUE(e.ZrodlaZbiorczego.isEmpty());
    }
}

TEST_F(SalesCollectiveTest, AnAbandonedCollectiveLeavesItsSourcesAlone)
{
    const qint32 mlotek = towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    const qint32 a = dokument(u"WZS"_s, u"5/2026"_s, true, {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"}});
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a}));
    e.WyczyscDokument(lines);
    linia(0, mlotek, u"1"_s);
    ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
    EXPECT_TRUE(istnieje(a));
    EXPECT_FALSE(db->scalar(u"SELECT DO_DOK_WYK FROM dokumenty_sprzedazy WHERE id=?"_s, {a}).toBool());
}

TEST_F(SalesCollectiveTest, AFailureOfTheSourcesStepUndoesTheWholeSave)
{
    towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    const qint32 a = dokument(u"WZS"_s, u"5/2026"_s, true, {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"}});
    const qint32 przed = db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy"_s).toInt();
    db->execute(u"CREATE TRIGGER nie_usuwaj BEFORE DELETE ON dokumenty_sprzedazy "
                "BEGIN SELECT RAISE(ABORT, 'zablokowane'); END"_s);
    ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 0, {a}));
    ScriptedUi::expectText(u"Błąd podczas transakcji. Anuluję zapis"_s, platform::ui::vbOK);
    EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM dokumenty_sprzedazy"_s).toInt(), przed);
    EXPECT_TRUE(istnieje(a));
    // the editor keeps the collective document for another try
    EXPECT_EQ(e.ZrodlaZbiorczego, QList<qint32>{a});
    EXPECT_EQ(e.txtListaDoDok, u"WZS 5/2026;"_s);
}

// Receipts of 3 and 4 from a lot of 10 and a collective of both, changed or not; the
// collective's deletion puts back what stood before it: the receipts as they were, unmarked, and
// the lot as they left it, whose goods come back when a receipt is deleted in turn.
TEST_F(SalesCollectiveTest, ADeletedCollectivePutsBackWhatStoodBeforeIt)
{
    struct Case {
        qint32 typ;
        bool zmieniony;
    };
    int n = 0;
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(c.typ * 10 + c.zmieniony);
        const QString kod = u"P%1"_s.arg(++n);
        const qint32 t = towar(kod, u"Pasta"_s, "10", "0.81");
        const qint32 a = paragon(t, {"3"}), b = paragon(t, {"4"});
        const QStringList przed = zrzut({a, b});
        qint32 id = zbiorczy(c.typ, {a, b});
        EXPECT_EQ(istnieje(a), c.typ == 1);
        if (c.zmieniony) {
            ASSERT_TRUE(loadSalesDocument(e, lines, id, 2));
            ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
            ASSERT_NE(ostatni(), id);
            id = ostatni();
        }
        EXPECT_EQ(partie(kod).at(0).ilosc, kw("3"));

        ASSERT_TRUE(basDokumenty::UsunDokument(id, true, false));
        EXPECT_FALSE(istnieje(id));
        EXPECT_EQ(zrzut({a, b}), przed);
        EXPECT_EQ(partie(kod).at(0).ilosc, kw("3"));
        ASSERT_TRUE(basDokumenty::UsunDokument(b, true, false));
        EXPECT_EQ(partie(kod).at(0).ilosc, kw("7"));
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
}

// A receipt taken into a collective fiscal invoice is no source of another collective, and is
// neither changed, corrected nor deleted while its collective stands; each is told which
// collective holds it, and nothing changes.
TEST_F(SalesCollectiveTest, AUsedSourceIsNotTakenAgainChangedCorrectedOrDeleted)
{
    const qint32 t = towar(u"P1"_s, u"Pasta"_s, "10", "0.81");
    const qint32 a = paragon(t, {"3"});
    zbiorczy(1, {a});
    const QString powod = u"Dokument PAS 1/2023 jest ujęty w dokumencie zbiorczym RUS 1/2023."_s;
    const QStringList przed = zrzut({a});
    const QString stanPrzed = stan();

    for (qint32 typ : {0, 1}) {
        ScriptedUi::expectText(u"Dokument PAS 1/2023 jest już ujęty w dokumencie zbiorczym RUS 1/2023."_s,
                               platform::ui::vbOK);
        EXPECT_FALSE(PokazDokumentZbiorczy(e, lines, typ, {a}));
        EXPECT_TRUE(e.ZrodlaZbiorczego.isEmpty());
    }
    ScriptedUi::expectText(powod, platform::ui::vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokument(a, true, false));
    for (qint32 tryb : {2, 3}) {
        SCOPED_TRACE(tryb);
        ASSERT_TRUE(loadSalesDocument(e, lines, a, tryb));
        lines.setLine(0);
        lines.ColSet(SalesColumn::Ilosc, u"1"_s);
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
        ScriptedUi::expectText(powod, platform::ui::vbOK);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
    }
    EXPECT_EQ(zrzut({a}), przed);
    EXPECT_EQ(stan(), stanPrzed);
}

// Two collectives built of the same receipt: the one saved first takes it; the other is refused
// inside its save, naming the collective that holds it, and nothing of it is stored.
TEST_F(SalesCollectiveTest, AReceiptTakenMeanwhileStopsTheSecondCollective)
{
    const qint32 t = towar(u"P1"_s, u"Pasta"_s, "10", "0.81");
    for (qint32 typ : {0, 1}) {
        SCOPED_TRACE(typ);
        const qint32 a = paragon(t, {"2"});
        const QString numer = db->scalar(u"SELECT NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s, {a}).toString();
        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, 1 - typ, {a}));
        SalesEditor drugi;
        drugi.PelnyNumer = e.PelnyNumer;
        MemorySalesLines linieDrugiego;
        ASSERT_TRUE(PokazDokumentZbiorczy(drugi, linieDrugiego, typ, {a}));
        ASSERT_EQ(WystawDokument(drugi, linieDrugiego), WynikWystawienia::Zapisany);
        const qint32 pierwszy = ostatni();
        auto r = db->query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM dokumenty_sprzedazy WHERE ID=?"_s, {pierwszy});
        const QString zbiorczyPierwszy = r.getString(0) + u' ' + r.getString(1);
        r = platform::db::RecordSet();
        const QString przed = stan();
        ScriptedUi::expectText(u"Dokument PAS %1 jest już ujęty w dokumencie zbiorczym %2.\r\n"
                               "Dokument zbiorczy nie został zapisany."_s.arg(numer, zbiorczyPierwszy),
                               platform::ui::vbOK);
        EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
        EXPECT_EQ(stan(), przed);
        EXPECT_EQ(ostatni(), pierwszy);
        EXPECT_EQ(e.ZrodlaZbiorczego, QList<qint32>{a}); // the editor keeps its input
        e.WyczyscDokument(lines);
    }
}

// Receipts are reckoned from gross: 7 and 13 at 0,81 net, 1,00 gross, typed with net prices, make
// a collective of 20,00 with VAT 3,74, shown and stored so, paid in full; its lines carry the
// purchase value the receipts took from the lot (20 at 0,10 net, 0,12 gross), and so does a
// change of it.
TEST_F(SalesCollectiveTest, ACollectiveOfReceiptsStoresWhatTheEditorShowedAndTheirCost)
{
    const qint32 t = towar(u"P1"_s, u"Pasta"_s, "50", "0.81");
    const qint32 a = paragon(t, {"7"}), b = paragon(t, {"13"});
    ASSERT_TRUE(db->scalar(u"SELECT KIERCENNETTO FROM dokumenty_sprzedazy WHERE ID=?"_s, {a}).toBool());
    for (qint32 typ : {0, 1}) {
        SCOPED_TRACE(typ);
        if (typ == 1) {
            ASSERT_TRUE(basDokumenty::UsunDokument(ostatni(), true, false));
        }
        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, typ, {a, b}));
        EXPECT_EQ((QStringList{e.Netto, e.Vat, e.Brutto, e.txtZaplacono}),
                  texts({"16,26", "3,74", "20,00", "20,00"}));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        for (bool zmiana : {false, true}) {
            SCOPED_TRACE(zmiana);
            if (zmiana)
                wystawPonownie();
            auto d = db->query(u"SELECT WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, ILE_ZAPLACONO, ZAPLACONY, "
                               "LISTA_TOWAROWA FROM dokumenty_sprzedazy WHERE ID=?"_s,
                               {ostatni()});
            EXPECT_EQ((QList<Currency>{d.getCurrency(0), d.getCurrency(1), d.getCurrency(2), d.getCurrency(3)}),
                      (QList<Currency>{kw("16.26"), kw("3.74"), kw("20"), kw("20")}));
            EXPECT_TRUE(d.getBool(4));
            auto l = db->query(u"SELECT SUM(WARTOSC_CENA_ZAKUPU_N) AS \"n [CURRENCY]\", "
                               "SUM(WARTOSC_CENA_ZAKUPU_B) AS \"b [CURRENCY]\" FROM listy_towarowe_sprzedazy "
                               "WHERE NR_LISTY=?"_s,
                               {d.getInt(5)});
            EXPECT_EQ(l.getCurrency(0), kw("2.00"));
            EXPECT_EQ(l.getCurrency(1), kw("2.40"));
        }
    }
}

// Receipts 1 to 3 and an invoice taking 2 and 3 out of the register: whatever sets the receipt
// counter again (the deletion of receipt 1, a recount, a counter set back to 2), the next
// receipt is numbered 4, never the number of a receipt the invoice keeps, and the invoice can
// still be deleted, giving its receipts back.
TEST_F(SalesCollectiveTest, AReceiptTakenIntoAnInvoiceKeepsItsNumber)
{
    enum class Licznik { UsunietyPierwszy, Przeliczony, Cofniety };
    const qint32 t = towar(u"P1"_s, u"Pasta"_s, "100", "0.81");
    const auto numer = [&](qint32 id) {
        return db->scalar(u"SELECT NUMER FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toInt();
    };
    for (const Licznik c : {Licznik::UsunietyPierwszy, Licznik::Przeliczony, Licznik::Cofniety}) {
        SCOPED_TRACE(int(c));
        const qint32 p1 = paragon(t, {"1"}), p2 = paragon(t, {"1"}), p3 = paragon(t, {"1"});
        const qint32 trzeci = numer(p3);
        const qint32 faktura = zbiorczy(0, {p2, p3});
        ASSERT_FALSE(istnieje(p3));
        switch (c) {
        case Licznik::UsunietyPierwszy:
            ASSERT_TRUE(basDokumenty::UsunDokument(p1, true, false));
            break;
        case Licznik::Przeliczony:
            ASSERT_TRUE(Liczniki::PrzeliczNumer(u"PAS"_s));
            break;
        case Licznik::Cofniety:
            ASSERT_TRUE(Liczniki::UstawLicznik(0, 3, trzeci - 1));
            ASSERT_TRUE(Liczniki::ZapiszMagNr());
            ScriptedUi::expectText(u"Dokument zapisano pod numerem"_s, platform::ui::vbOK);
            break;
        }
        const qint32 nowy = paragon(t, {"1"});
        EXPECT_EQ(numer(nowy), trzeci + 1);
        EXPECT_EQ(ScriptedUi::pending(), 0);
        ASSERT_TRUE(basDokumenty::UsunDokument(faktura, true, false));
        EXPECT_TRUE(istnieje(p2));
        EXPECT_TRUE(istnieje(p3));
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM (SELECT NUMER FROM dokumenty_sprzedazy WHERE RODZAJ='PAS' "
                             "GROUP BY NUMER HAVING COUNT(*) > 1)"_s)
                      .toInt(),
                  0);
    }
}

// Two receipts of 1,25 at 3,61 gross, 8 %, each 4,18 / 0,33 / 4,51 paid: the invoice made of them
// states their own sums, 8,36 / 0,66 / 9,02, shown, stored and paid in full (its merged line of
// 2,50 at 3,61 would give 9,03 rounded once), and a change of it keeps them.
TEST_F(SalesCollectiveTest, ACollectiveOfReceiptsStatesTheirOwnSumsToTheGrosz)
{
    towar(u"K1"_s, u"Kawa"_s, "10", "3.34", u"8"_s);
    const auto paragonZapisany = [&](const QString &numer) {
        const qint32 id = dokument(u"PAS"_s, numer, false, {{u"Kawa"_s, u"K1"_s, "1.25", "3.34", "3.61", u"8"_s}},
                                   {"4.18", "0.33", "4.51", "4.51"});
        db->update(u"dokumenty_sprzedazy"_s, u"ID"_s, id,
                   {{u"VAT2"_s, u"8"_s},
                    {u"NETTO2"_s, QVariant::fromValue(kw("4.18"))},
                    {u"VAT2_W"_s, QVariant::fromValue(kw("0.33"))},
                    {u"BRUTTO2"_s, QVariant::fromValue(kw("4.51"))},
                    {u"ZAPLACONY"_s, true}});
        return id;
    };
    int n = 0;
    for (qint32 typ : {0, 1}) {
        SCOPED_TRACE(typ);
        const qint32 a = paragonZapisany(u"%1/2026"_s.arg(++n)), b = paragonZapisany(u"%1/2026"_s.arg(++n));
        ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, typ, {a, b}));
        EXPECT_EQ((QStringList{e.Netto, e.Vat, e.Brutto, e.txtZaplacono}), texts({"8,36", "0,66", "9,02", "9,02"}));
        // the merged line shows before the save what the save stores, not 0,67 / 9,03
        EXPECT_EQ(wiersz(0).mid(WartNetto, 3), texts({"8,36", "0,66", "9,02"}));
        ASSERT_EQ(WystawDokument(e, lines), WynikWystawienia::Zapisany);
        for (bool zmiana : {false, true}) {
            SCOPED_TRACE(zmiana);
            if (zmiana)
                wystawPonownie();
            auto d = db->query(u"SELECT WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, ILE_ZAPLACONO, NETTO2, VAT2_W, "
                               "BRUTTO2, ZAPLACONY FROM dokumenty_sprzedazy WHERE ID=?"_s,
                               {ostatni()});
            QList<Currency> kwoty;
            for (int i = 0; i < 7; ++i)
                kwoty.append(d.getCurrency(i));
            EXPECT_EQ(kwoty, (QList<Currency>{kw("8.36"), kw("0.66"), kw("9.02"), kw("9.02"), kw("8.36"), kw("0.66"),
                                              kw("9.02")}));
            EXPECT_TRUE(d.getBool(7));
            // its one line states the same figures, not 0,67 / 9,03 of the merged quantity
            auto l = db->query(u"SELECT W_CENA_SPRZEDAZY_N, W_VAT_WARTOSC, W_CENA_SPRZEDAZY_B FROM "
                               "listy_towarowe_sprzedazy WHERE NR_LISTY=(SELECT LISTA_TOWAROWA FROM dokumenty_sprzedazy "
                               "WHERE ID=?)"_s,
                               {ostatni()});
            ASSERT_FALSE(l.eof());
            EXPECT_EQ((QList<Currency>{l.getCurrency(0), l.getCurrency(1), l.getCurrency(2)}),
                      (QList<Currency>{kw("8.36"), kw("0.66"), kw("9.02")}));
        }
    }
}

// A collective that would state less than the receipt it repeats (its line lowered in the editor),
// or that takes a margin invoice, cannot be taxed once, each source in its own month: it is
// refused with the reason, nothing is stored and the editor keeps its input.
TEST_F(SalesCollectiveTest, ACollectiveThatCannotBeTaxedOnceIsRefused)
{
    const qint32 t = towar(u"P1"_s, u"Pasta"_s, "50", "10.00");
    const qint32 marzy = dokument(u"FVS"_s, u"1/2026"_s, true, {{u"Pasta"_s, u"P1"_s, "1", "10", "12.30"}},
                                  {"10", "2.30", "12.30", "0"});
    db->update(u"dokumenty_sprzedazy"_s, u"ID"_s, marzy, {{u"VAT_MARZA"_s, 1}, {u"TYPMARZY"_s, 2}});
    const qint32 pas = paragon(t, {"2"});
    const struct {
        const char *name;
        qint32 source;
        const char *quantity; // typed into the collective's line; none: as built
        QString refusal;
    } cases[] = {
        {"a receipt lowered", pas, "1",
         u"W stawce 23 dokument zbiorczy ma netto 10,00 zł i VAT 2,30 zł, mniej niż dokumenty, z których powstaje "
         "(netto 20,00 zł, VAT 4,60 zł), a od nich podatek został już naliczony. Zmniejszenie sprzedaży ujmij "
         "korektą tych dokumentów.\r\nDokument zbiorczy nie został zapisany."_s},
        {"a margin invoice", marzy, nullptr,
         u"Dokument FVS 1/2026 jest wystawiony w walucie obcej lub w procedurze marży i nie może wejść do dokumentu "
         "zbiorczego: jego podatku nie da się ująć w stawkach dokumentu zbiorczego.\r\nDokument zbiorczy nie został "
         "zapisany."_s},
    };
    for (const auto &c : cases) {
        for (qint32 typ : {0, 1}) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(typ);
            ASSERT_TRUE(PokazDokumentZbiorczy(e, lines, typ, {c.source}));
            if (c.quantity) {
                lines.setLine(0);
                lines.ColSet(SalesColumn::Ilosc, QString::fromLatin1(c.quantity));
                e.AfterColUpdate(SalesColumn::Ilosc, lines);
                e.AfterUpdate(lines);
            }
            const QString przed = stan();
            const qint32 ostatniPrzed = ostatni();
            ScriptedUi::expectText(c.refusal, platform::ui::vbOK);
            EXPECT_EQ(WystawDokument(e, lines), WynikWystawienia::NieZapisany);
            EXPECT_EQ(stan(), przed);
            EXPECT_EQ(ostatni(), ostatniPrzed);
            EXPECT_EQ(e.ZrodlaZbiorczego, QList<qint32>{c.source});
            e.WyczyscDokument(lines);
        }
    }
}

// A collective invoice stored by an older version deleted its sources and kept nothing of them:
// its deletion, which could give back neither them nor their goods, is refused.
TEST_F(SalesCollectiveTest, ACollectiveInvoiceThatKeptNoSourcesIsNotDeleted)
{
    const qint32 id = dokument(u"FVS"_s, u"3/2026"_s, true, {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"}});
    db->execute(u"UPDATE dokumenty_sprzedazy SET SCIAGA_Z_MAG=?, DO_DOK=? WHERE ID=?"_s,
                {false, u"PAS 1/2026;PAS 2/2026;"_s, id});
    const QString przed = stan();
    ScriptedUi::expectText(u"Dokument zbiorczy FVS 3/2026 zapisano bez kopii dokumentów"_s, platform::ui::vbOK);
    EXPECT_FALSE(basDokumenty::UsunDokument(id, true, false));
    EXPECT_EQ(stan(), przed);
}

TEST_F(SalesCollectiveTest, TheWindowShowsTheCollectiveDocument)
{
    const qint32 a = dokument(u"WZS"_s, u"5/2026"_s, true, {{u"Młotek"_s, u"M1"_s, "2", "10.00", "12.30"}},
                              {"20.00", "4.60", "24.60", "24.60"});
    frmDokument w;
    w.Dokument().PelnyNumer = e.PelnyNumer;
    w.PokazDokumentZbiorczy(1, {a});
    EXPECT_EQ(w.txtListaDoDok->text(), u"WZS 5/2026;"_s);
    EXPECT_TRUE(w.txtListaDoDok->isEnabled());
    EXPECT_EQ(w.UnbGridtowary->Rows(), 1);
    EXPECT_EQ(w.LVWartosci->topLevelItem(2)->text(1), u"24,60"_s);
    EXPECT_EQ(w.txtZaplacono->text(), u"24,60"_s);
    EXPECT_TRUE(w.cmdWystaw->isEnabled());
    EXPECT_EQ(w.txtKontrahent[0]->text(), u"Alfa WZS"_s);
}

// A stored collective invoice opened for its change keeps its source's line as its build did: a
// goods item chosen with the cursor there is a line of its own, the source's line takes no typing,
// and its quantity stays 2 in the stored change.
TEST_F(SalesCollectiveTest, AChangedCollectiveKeepsItsSourcesLines)
{
    const qint32 mlotek = towar(u"M1"_s, u"Młotek"_s, "10", "10.00");
    const qint32 kawa = towar(u"K2"_s, u"Kawa"_s, "10", "20.00");
    const qint32 fvs = zbiorczy(0, {paragon(mlotek, {"2"})});
    frmDokument w;
    w.Dokument().PelnyNumer = e.PelnyNumer;
    w.show();
    w.PokazDokument(fvs, 2);
    UnbGrid *siatka = w.UnbGridtowary;
    ASSERT_EQ(siatka->Rows(), 1);
    EXPECT_EQ(siatka->LockedLines(), 1);
    siatka->DBGrid1->setFocus();
    siatka->DBGrid1->setCurrentIndex(siatka->DBGrid1->model()->index(0, Nazwa));
    ASSERT_TRUE(w.WybranoTowar(kawa)); // the goods list's choice
    ASSERT_EQ(siatka->Rows(), 2);
    EXPECT_EQ(siatka->Cell(Nazwa, 0).toString(), u"Młotek"_s);
    EXPECT_EQ(siatka->Cell(Nazwa, 1).toString(), u"Kawa"_s);
    QTest::keyClicks(siatka->DBGrid1, u"1"_s); // the quantity of Kawa
    QTest::keyClick(siatka->DBGrid1, Qt::Key_Return);
    siatka->DBGrid1->setCurrentIndex(siatka->DBGrid1->model()->index(0, Ilosc));
    QTest::keyClicks(siatka->DBGrid1, u"5"_s);
    QTest::keyClick(siatka->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(siatka->Amount(Ilosc, 0), kw("2"));
    w.cmdWystaw_Click();
    QStringList linie;
    for (auto rs = db->query(u"SELECT l.INDEKS, l.ILOSC FROM listy_towarowe_sprzedazy l INNER JOIN dokumenty_sprzedazy d "
                             "ON d.LISTA_TOWAROWA = l.NR_LISTY WHERE d.ID = (SELECT MAX(ID) FROM dokumenty_sprzedazy) "
                             "ORDER BY l.ID"_s);
         !rs.eof(); rs.next())
        linie << rs.getString(0) + u' ' + platform::text::formatShortest(rs.getCurrency(1));
    EXPECT_EQ(linie, (QStringList{u"M1 2"_s, u"K2 1"_s}));
}

} // namespace
} // namespace magazyn::test
