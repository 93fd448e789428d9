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

} // namespace
