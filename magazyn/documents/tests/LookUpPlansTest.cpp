// The look-ups a sale's save, its correction and their deletions make go by their keys, so that
// a condition added to one later cannot make it read its table whole unseen.

#include "RegisterFixture.h"

#include "tests/support/QtPrint.h"
#include "tests/support/QueryPlans.h"

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace magazyn::test;

namespace {

// Each table a document's save or deletion looks rows up in, and the columns a look-up may go by.
const QList<suite::test::LookUpKeys> &klucze()
{
    static const QList<suite::test::LookUpKeys> k = {
        {u"TOWARY"_s, {u"INDEKS"_s}},                    // a code in a warehouse
        {u"listy_towarowe_sprzedazy"_s, {u"NR_LISTY"_s}}, // a document's lines
        {u"POBRANIA_PARTII"_s, {u"LISTA"_s}},             // a line's pickups of its lots
        {u"WPLATY_DOKUMENTOW"_s, {u"DOKUMENT"_s}},        // a document's payments
        {u"PLATNOSCI_PRZEKAZANE"_s, {u"ID_DOKUMENTU"_s}}, // what was handed over for a document
        // the series of a number: the number, and the printed number among the kind
        {u"dokumenty_sprzedazy"_s, {u"NUMER"_s, u"NR_ROZSZERZENIE"_s, u"LISTA_TOWAROWA"_s}},
        // the receipts collective invoices keep: by their link, their number and printed number
        // (RODZAJ only as the head of the kind's numbers, for the highest of a kind)
        {u"ZRODLA_ZBIORCZE"_s, {u"ZRODLO"_s, u"ZBIORCZY"_s, u"NUMER"_s, u"NR_ROZSZERZENIE"_s, u"RODZAJ"_s}},
        {u"dokumenty_zakupu"_s, {u"NUMER"_s, u"NR_ROZSZERZENIE"_s, u"LISTA_TOWAROWA"_s}},
        {u"listy_towarowe_zakupu"_s, {u"NR_LISTY"_s}},
    };
    return k;
}

TEST_F(RegisterTest, TheLookUpsOfASaleItsCorrectionAndTheirDeletionsGoByTheirKeys)
{
    g().TrybMagazynu = 2;
    for (int i = 0; i < 3; ++i) {
        dodajPartie(u"X"_s, u"Towar X"_s, "10", "4");
        dodajPartie(u"Y"_s, u"Towar Y"_s, "10", "20", QDate(2024, 1, 1), 2);
    }
    DokumentSprzedazy d;
    d.TypDokumentu = 1;
    d.NUMER = 7;
    d.NR_ROZSZERZENIE = u"7/%1"_s.arg(QDate::currentDate().year());
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = QDate::currentDate();
    d.FORMA_PLATNOSCI = u"przelew"_s;
    d.W_CIAGU_DNI = 14;
    d.KierCenNetto = true;
    d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
    d.Platnik = d.Nabywca;
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "12", "50")};
    bool nieSciagaj = false;

    const QStringList run = suite::test::statementsOf(*db, [&] {
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(d, 1, nieSciagaj), -1);
        const qint32 faktura = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        DokumentSprzedazy k = d;
        k.NUMER = 1;
        k.dokumentWEdytorze = faktura;
        k.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "11", "50")};
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(k, 3, nieSciagaj), -1);
        const qint32 korekta = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
        ASSERT_TRUE(basFInanse::UsunKorekteSprzedazy(korekta));
        ASSERT_TRUE(basDokumenty::UsunDokument(faktura, true, false));
    });
    for (const char *czyta : {"listy_towarowe_sprzedazy WHERE", "POBRANIA_PARTII WHERE", "FROM TOWARY WHERE"})
        EXPECT_TRUE(run.join(u' ').contains(QString::fromLatin1(czyta), Qt::CaseInsensitive)) << czyta;
    EXPECT_EQ(suite::test::stepsNotByKey(*db, run, klucze()), QStringList()) << run.join(u'\n').toStdString();
}

// A sales document of kind `typ` dated `data` of one line of X, numbered `numer`.
DokumentSprzedazy sprzedazX(qint32 typ, qint32 numer, QDate data = QDate::currentDate())
{
    DokumentSprzedazy d;
    d.TypDokumentu = typ;
    d.NUMER = numer;
    d.NR_ROZSZERZENIE = u"%1/%2"_s.arg(numer).arg(data.year());
    d.DATA_DOKUMENTU = d.DATA_TRANSAKCJI = data;
    d.FORMA_PLATNOSCI = u"gotówka"_s;
    d.KierCenNetto = true;
    d.Nabywca = {0, u"Odbiorca"_s, u"123"_s, u"Długa 1"_s, u"00-001"_s, u"Kielce"_s, AkcjaKontrahenta::Brak};
    d.Platnik = d.Nabywca;
    d.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "1", "50")};
    return d;
}

// Receipts kept by a collective invoice are documents of their series all the same: a sale's save,
// the series' look-ups (the number in use, the printed number, the highest of a year, the recount),
// a purchase's save and the deletions reach them, as every table, by their keys.
TEST_F(RegisterTest, TheLookUpsOfSavesSeriesAndDeletionsAmongKeptReceiptsGoByTheirKeys)
{
    g().TrybMagazynu = 2;
    for (int i = 0; i < 3; ++i)
        dodajPartie(u"X"_s, u"Towar X"_s, "10", "4");
    bool nieSciagaj = false;
    QList<qint32> paragony;
    for (qint32 n = 1; n <= 3; ++n) {
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(sprzedazX(3, n), 1, nieSciagaj), -1);
        paragony.append(db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt());
    }
    DokumentSprzedazy zbiorczy = sprzedazX(1, 1);
    zbiorczy.Zrodla = paragony.mid(0, 2);
    zbiorczy.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "2", "50")}; // what its two receipts sold
    bool zeZrodel = true; // the receipts took the goods
    ASSERT_EQ(serwer.DokumentSprzedazyZapisz(zbiorczy, 1, zeZrodel), -1);
    const qint32 idZbiorczego = db->scalar(u"SELECT MAX(ID) FROM dokumenty_sprzedazy"_s).toInt();
    ASSERT_EQ(db->scalar(u"SELECT COUNT(*) FROM ZRODLA_ZBIORCZE WHERE WIERSZ IS NOT NULL"_s).toInt(), 2);

    const QStringList run = suite::test::statementsOf(*db, [&] {
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(sprzedazX(1, 2), 1, nieSciagaj), -1);
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(sprzedazX(3, 4), 1, nieSciagaj), -1);
        // a receipt dated last year takes the next number of that year's series
        ASSERT_EQ(serwer.DokumentSprzedazyZapisz(sprzedazX(3, 1, QDate::currentDate().addYears(-1)), 1, nieSciagaj),
                  -1);
        EXPECT_TRUE(Liczniki::PrzeliczNumer(u"PAS"_s));
        EXPECT_TRUE(Liczniki::PrzesunLicznik(u"PAS"_s, std::nullopt));
        g().BiezacaGrupaDokumentu = 100;
        DokumentZakupu z;
        z.NUMER = 1;
        z.NR_ROZSZERZENIE = u"1/Z"_s;
        z.DATA_DOKUMENTU = z.DATA_TRANSAKCJI = QDate::currentDate();
        z.FORMA_PLATNOSCI = u"gotówka"_s;
        z.Dostawca = zbiorczy.Nabywca;
        z.Pozycje = {pozycja(u"Towar X"_s, u"X"_s, "2", "4")};
        ASSERT_EQ(serwer.DokumentZakupuZapisz(z, 1), -1);
        const qint32 idZakupu = db->scalar(u"SELECT MAX(ID) FROM dokumenty_zakupu"_s).toInt();
        ASSERT_TRUE(basDokumenty::UsunDokument(idZbiorczego, true, false));
        ASSERT_TRUE(basDokumenty::UsunDokument(paragony[2], true, false));
        ASSERT_TRUE(basDokumenty::UsunDokument(idZakupu, false, false));
    });
    EXPECT_TRUE(run.join(u' ').contains(u"ZRODLA_ZBIORCZE"_s, Qt::CaseInsensitive));
    EXPECT_EQ(suite::test::stepsNotByKey(*db, run, klucze()), QStringList()) << run.join(u'\n').toStdString();
}

} // namespace
