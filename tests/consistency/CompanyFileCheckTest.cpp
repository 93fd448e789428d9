// The consistency check of company files: a file whose rows add up passes; the same file broken in
// one way fails with that rule's line, and only with it.

#include "tests/support/CompanyFileCheck.h"
#include "tests/support/WatchedCompanyFiles.h"

#include "kasa/tests/support/FirmaTestowa.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "platform/db/Database.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum class Program { Magazyn, Kasa, Przelewy };

// Amounts in SQL below are in ten-thousandths, as CURRENCY columns hold them: 1000000 is 100,00.

// A magazyn file that adds up: two lots of one code (written "A" and "a"), each recording what its
// card started it with, an invoice taking two pieces of the first, paid and handed to kasa, and a receipt taken into a collective fiscal invoice.
const char *const MagazynRows = R"(
UPDATE MAGAZYNY SET Faktura = 2, Rachunek = 2, Paragon = 2;
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA, PROG_ZWROTU) VALUES (1, 'Śruba', 'A', 1, 50000, 80000, 20000);
INSERT INTO TOWARY (ID, NAZWA, INDEKS, NR_MAGAZYNU, ILOSC, ILOSC_CALKOWITA) VALUES (2, 'Śruba', 'a', 1, 30000, 80000);
INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU,
    VAT1, NETTO1, VAT1_W, BRUTTO1, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO, ILE_ZAPLACONO)
  VALUES (1, 'FVS', 1, '1/x', 1, 1, date('now', 'localtime'), '23', 1000000, 230000, 1230000, 1000000, 230000,
    1230000, 1230000);
INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, VAT_STAWKA, W_CENA_SPRZEDAZY_N,
    W_VAT_WARTOSC, W_CENA_SPRZEDAZY_B) VALUES (1, 1, 1, 'A', 20000, '23', 1000000, 230000, 1230000);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE) VALUES ('TOWARY', 1, 1, 70000, -1);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE) VALUES ('TOWARY', 2, 2, 30000, -1);
INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE) VALUES ('LISTY_TOWAROWE_SPRZEDAZY', 1, 1, 20000, 0);
INSERT INTO WPLATY_DOKUMENTOW (TABELA, DOKUMENT, KWOTA) VALUES ('dokumenty_sprzedazy', 1, 1230000);
INSERT INTO PLATNOSCI_PRZEKAZANE (TABELA, ID_DOKUMENTU, RODZAJ, KWOTA) VALUES ('dokumenty_sprzedazy', 1, 'KP', 1230000);
INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU)
  VALUES (2, 'RUS', 1, '1/x', 1, 2, date('now', 'localtime'));
INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU, Do_DOK_WYK)
  VALUES (3, 'PAS', 1, '1/x', 1, 3, date('now', 'localtime'), -1);
INSERT INTO ZRODLA_ZBIORCZE (ZBIORCZY, ZRODLO) VALUES (2, 3);
)";

// A kasa file that adds up: desk 1 with a KP of 100,00 and a KW of 30,00 in its first report, and
// a second report opening at the first one's closing.
const char *const KasaRows = R"(
UPDATE KASY SET STAN = 700000 WHERE ID = 1;
INSERT INTO KPKW (ID, RODZAJ, NUMER, NUMER_R, NR_KASY, WARTOSC, DATA_DOKUMENTU) VALUES (1, 'KP', 1, '/26', 1, 1000000, '2026-03-02');
INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC) VALUES (1, 'Wpłata', 1000000);
INSERT INTO KPKW (ID, RODZAJ, NUMER, NUMER_R, NR_KASY, WARTOSC, DATA_DOKUMENTU) VALUES (2, 'KW', 1, '/26', 1, 300000, '2026-03-05');
INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC) VALUES (2, 'Wypłata', 300000);
INSERT INTO RK (ID, NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, STAN_KASY_P, STAN_KASY_O, ILOSC_KP, ILOSC_KW, OBROTY_P, OBROTY_R)
  VALUES (1, 1, '/26', '2026-03-01', '2026-03-31', 1, 0, 700000, 1, 1, 1000000, 300000);
INSERT INTO RK (ID, NUMER, NUMER_R, OD_DNIA, DO_DNIA, NR_KASY, STAN_KASY_P, STAN_KASY_O, ILOSC_KP, ILOSC_KW, OBROTY_P, OBROTY_R)
  VALUES (2, 2, '/26', '2026-04-01', '2026-04-30', 1, 700000, 700000, 0, 0, 0, 0);
)";

// A przelewy file that adds up: a recurring payment marked issued for March by its transfer.
const char *const PrzelewyRows = R"(
INSERT INTO CYKLICZNE (ID, NAZWA, WARTOSC, LASTWYSTAWM) VALUES (1, 'Czynsz', 1000000, 3);
INSERT INTO PRZELEWY (ID, RODZAJ, BANKNR, DATA_DOKUMENTU, KLIENT_NAZWA, WARTOSC, ID_CYKLICZNEJ, MIESIAC_CYKLICZNEJ)
  VALUES (1, 0, 1, '2026-03-10', 'Wynajmujący', 1000000, 1, 3);
)";

// Every lot and record of the magazyn file at 1,00 (gross 1,23), the invoice's line worth its two
// pieces.
#define AT_ONE_PRICE                                                                                      \
    "UPDATE TOWARY SET CENA_ZAKUPU_N = 10000, CENA_ZAKUPU_B = 12300; UPDATE POBRANIA_PARTII SET CENA_N = " \
    "10000, CENA_B = 12300; UPDATE LISTY_TOWAROWE_SPRZEDAZY SET WARTOSC_CENA_ZAKUPU_N = 20000, "          \
    "ZAKUP_BRUTTO = 24600; "
// The first lot's record of what it started with names the prices the lot held around it, as a
// receipt into a lot of the average mode does.
#define AVERAGED_FIRST_LOT "UPDATE POBRANIA_PARTII SET CENA_PO_N = 10000, CENA_PO_B = 12300 WHERE LISTA = 'TOWARY'; "
// Twenty receipts of a piece into the first lot, averaged, each followed by the piece going back
// by itself, all at 1,00 (gross 1,23).
#define TWENTY_RECEIPTS                                                                                      \
    "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE, CENA_N, CENA_B, CENA_PO_N, "     \
    "CENA_PO_B) WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 40) SELECT 'TOWARY', " \
    "1, 1, CASE i % 2 WHEN 1 THEN 10000 ELSE -10000 END, -1, 10000, 12300, CASE i % 2 WHEN 1 THEN 10000 END, " \
    "CASE i % 2 WHEN 1 THEN 12300 END FROM k; "
// The receipt taken into the collective sells a piece of the second lot's A, and the collective,
// saved without taking stock, three, two of them out of that lot itself; its line's value follows.
#define COLLECTIVE_LINE                                                                                     \
    "UPDATE DOKUMENTY_SPRZEDAZY SET SCIAGA_Z_MAG = 0 WHERE ID = 2; "                                        \
    "UPDATE TOWARY SET ILOSC = 0, PROG_ZWROTU = 30000 WHERE ID = 2; UPDATE TOWARY SET ILOSC_CALKOWITA = 50000; " \
    "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE, CENA_N, CENA_B) VALUES "        \
    "('LISTY_TOWAROWE_SPRZEDAZY', 10, 2, 10000, 0, 10000, 12300), "                                        \
    "('LISTY_TOWAROWE_SPRZEDAZY', 11, 2, 20000, 0, 10000, 12300); "                                        \
    "INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, VAT_STAWKA, ZAKUP_BRUTTO, " \
    "WARTOSC_CENA_ZAKUPU_N) VALUES (10, 3, 2, 'a', 10000, '23', 12300, 10000); "                          \
    "INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, VAT_STAWKA, ZAKUP_BRUTTO, " \
    "WARTOSC_CENA_ZAKUPU_N) VALUES (11, 2, 2, 'a', 30000, '23', 36900, "

struct Case {
    const char *name;
    Program program;
    const char *breakIt; // statements run on the file that adds up; none: the file as it is
    const char *rule;    // the one rule the check names; none: no breach
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

const Case Cases[] = {
    {"magazyn_adds_up", Program::Magazyn, nullptr, nullptr},
    {"lot_off_its_total", Program::Magazyn, "UPDATE TOWARY SET ILOSC_CALKOWITA = 90000 WHERE ID = 2", "stock.total"},
    {"lot_below_zero", Program::Magazyn,
     "UPDATE TOWARY SET ILOSC = -30000 WHERE ID = 2; UPDATE TOWARY SET ILOSC_CALKOWITA = 20000; "
     "UPDATE POBRANIA_PARTII SET ILOSC = -30000 WHERE LISTA = 'TOWARY' AND LINIA = 2", "stock.below-zero"},
    {"pickup_of_no_line", Program::Magazyn,
     "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC) VALUES ('LISTY_TOWAROWE_SPRZEDAZY', 99, 1, 0)",
     "links.pickup-line"},
    {"pickup_from_no_lot", Program::Magazyn,
     "UPDATE POBRANIA_PARTII SET NR_TOWARU = 77 WHERE LISTA = 'LISTY_TOWAROWE_SPRZEDAZY'; "
     "UPDATE TOWARY SET PROG_ZWROTU = 0, ILOSC = 70000 WHERE ID = 1; UPDATE TOWARY SET ILOSC_CALKOWITA = 100000",
     "links.pickup-lot"},
    {"lot_returnable_beyond_its_issues", Program::Magazyn, "UPDATE TOWARY SET PROG_ZWROTU = 30000 WHERE ID = 1",
     "stock.returnable"},
    // one piece more taken off the lot than the line sold, its record and the totals made to match
    {"lot_and_pickup_off_the_line", Program::Magazyn,
     "UPDATE TOWARY SET ILOSC = 40000, PROG_ZWROTU = 30000 WHERE ID = 1; UPDATE TOWARY SET ILOSC_CALKOWITA = 70000; "
     "UPDATE POBRANIA_PARTII SET ILOSC = 30000 WHERE LISTA = 'LISTY_TOWAROWE_SPRZEDAZY'",
     "stock.line-pickups"},
    // the invoice's two pieces counted as a loss worth 1,22 where their lot, at 0,64, gave them at 0,64 each
    {"loss_below_what_its_lots_gave", Program::Magazyn,
     "INSERT INTO PROTOKOL_ZNISZCZENIA (ID, NAZWA, DATA_DOKUMENTU, LISTA_TOWAROWA, NR_MAGAZYNU, WARTOSC_RAZEM) "
     "VALUES (1, 'zepsucia', date('now', 'localtime'), 9, 1, 12200); "
     "INSERT INTO LISTA_PROTOKOL (ID, NR_LISTY, NR_TOWARU, INDEKS, ILOSC, CENA_ZAKUPU_N, W_CENA_ZAKUPU_N) "
     "VALUES (1, 9, 1, 'A', 20000, 6100, 12200); "
     "UPDATE POBRANIA_PARTII SET LISTA = 'LISTA_PROTOKOL' WHERE LISTA = 'LISTY_TOWAROWE_SPRZEDAZY'; "
     "UPDATE POBRANIA_PARTII SET CENA_N = 6400 WHERE NR_TOWARU = 1; UPDATE TOWARY SET CENA_ZAKUPU_N = 6400 WHERE ID = 1",
     "stock.issue-value"},
    // every lot and record at 1,00 (gross 1,23) and the invoice's line worth its two pieces: then
    // one lot priced 1,10 with records at 1,00, or the line worth 3,00 where its lot gave 2,00
    {"lot_off_its_value", Program::Magazyn,
     "UPDATE TOWARY SET CENA_ZAKUPU_N = 10000, CENA_ZAKUPU_B = 12300; UPDATE POBRANIA_PARTII SET CENA_N = 10000, "
     "CENA_B = 12300; UPDATE LISTY_TOWAROWE_SPRZEDAZY SET WARTOSC_CENA_ZAKUPU_N = 20000, ZAKUP_BRUTTO = 24600; "
     "UPDATE TOWARY SET CENA_ZAKUPU_N = 11000 WHERE ID = 1",
     "stock.lot-value"},
    // the invoice's two pieces taken by a hundred and one records of the averaged lot, which was
    // received once: its prices 0,004 off (0,02 on its five pieces) are no rounding of that receipt
    {"busy_averaged_lot_off_beyond_its_roundings", Program::Magazyn,
     AT_ONE_PRICE "UPDATE POBRANIA_PARTII SET CENA_PO_N = 10000, CENA_PO_B = 12300 WHERE LISTA = 'TOWARY'; "
     "UPDATE POBRANIA_PARTII SET ILOSC = 10000 WHERE LISTA = 'LISTY_TOWAROWE_SPRZEDAZY'; "
     "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE, CENA_N, CENA_B) WITH RECURSIVE "
     "k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 100) SELECT 'LISTY_TOWAROWE_SPRZEDAZY', 1, 1, 100, "
     "0, 10000, 12300 FROM k; UPDATE TOWARY SET CENA_ZAKUPU_N = 10040, CENA_ZAKUPU_B = 12340 WHERE ID = 1",
     "stock.lot-value"},
    // the first lot averaged (its records name the prices it held around a receipt): one of its
    // prices 0,02 a piece off its records (0,10 on its five pieces) while the other is right;
    // each of its net and gross values is held
    {"averaged_lot_off_its_gross_value", Program::Magazyn,
     AT_ONE_PRICE AVERAGED_FIRST_LOT "UPDATE TOWARY SET CENA_ZAKUPU_B = 12500 WHERE ID = 1", "stock.lot-value"},
    {"averaged_lot_off_its_net_value", Program::Magazyn,
     AT_ONE_PRICE AVERAGED_FIRST_LOT "UPDATE TOWARY SET CENA_ZAKUPU_N = 10200 WHERE ID = 1", "stock.lot-value"},
    // twenty receipts of a piece into the first lot, each given back by itself, after the invoice
    // took two of its seven: each averaged on the six pieces it then held, which rounds each value
    // by 0,0003 at most, 0,006 in all with the half grosz of the whole: its five pieces 0,002 off
    // (0,01) are such roundings, 0,004 off (0,02) are not, though well below what its twenty-one
    // receipts round on all the twenty-seven pieces that ever came into it
    {"busy_averaged_lot_within_its_roundings", Program::Magazyn,
     AT_ONE_PRICE TWENTY_RECEIPTS "UPDATE TOWARY SET CENA_ZAKUPU_N = 10020, CENA_ZAKUPU_B = 12320 WHERE ID = 1",
     nullptr},
    {"busy_averaged_lot_off_beyond_the_roundings_of_what_it_held", Program::Magazyn,
     AT_ONE_PRICE TWENTY_RECEIPTS "UPDATE TOWARY SET CENA_ZAKUPU_N = 10040, CENA_ZAKUPU_B = 12340 WHERE ID = 1",
     "stock.lot-value"},
    // the collective's line of three pieces of A worth 3,00: its receipt's piece (1,00) and its own
    // two (2,00)
    {"collective_line_worth_its_sources_and_its_own", Program::Magazyn, AT_ONE_PRICE COLLECTIVE_LINE "30000)",
     nullptr},
    // ... kept at 2,80 where its sources and its own records now give 3,00
    {"collective_line_off_its_sources_and_its_own", Program::Magazyn, AT_ONE_PRICE COLLECTIVE_LINE "28000)",
     "stock.issue-value"},
    {"sale_line_off_what_its_lots_gave", Program::Magazyn,
     "UPDATE TOWARY SET CENA_ZAKUPU_N = 10000, CENA_ZAKUPU_B = 12300; UPDATE POBRANIA_PARTII SET CENA_N = 10000, "
     "CENA_B = 12300; UPDATE LISTY_TOWAROWE_SPRZEDAZY SET WARTOSC_CENA_ZAKUPU_N = 30000, ZAKUP_BRUTTO = 24600",
     "stock.issue-value"},
    // the invoice's two pieces taken at 1,00 net from a lot bought at 23 %: worth 2,46 gross, not 2,00
    {"sale_gross_cost_off_its_lots", Program::Magazyn,
     "UPDATE TOWARY SET VAT_Z = '23', CENA_ZAKUPU_N = 10000, CENA_ZAKUPU_B = 12300; "
     "UPDATE POBRANIA_PARTII SET CENA_N = 10000, CENA_B = 12300; "
     "UPDATE LISTY_TOWAROWE_SPRZEDAZY SET WARTOSC_CENA_ZAKUPU_N = 20000, WARTOSC_CENA_ZAKUPU_B = 24600, "
     "ZAKUP_BRUTTO = 20000",
     "stock.sale-gross-cost"},
    // a piece off the lot, its code's total made to match, its records left
    {"lot_off_its_records", Program::Magazyn,
     "UPDATE TOWARY SET ILOSC = 40000 WHERE ID = 1; UPDATE TOWARY SET ILOSC_CALKOWITA = 70000", "stock.lot-records"},
    // the invoice's goods noted as given back while the lot may still take them back
    {"returned_issue_still_returnable", Program::Magazyn,
     "UPDATE POBRANIA_PARTII SET ZWROCONO = 20000 WHERE LISTA = 'LISTY_TOWAROWE_SPRZEDAZY'; "
     "UPDATE TOWARY SET ILOSC = 70000 WHERE ID = 1; UPDATE TOWARY SET ILOSC_CALKOWITA = 100000",
     "stock.returnable"},
    // an opening balance recorded a piece less than the lot held
    {"balance_off_what_the_lot_held", Program::Magazyn,
     "INSERT INTO BILANSE_OTWARCIA (ID, NR_MAGAZYNU, DATA_BILANSU) VALUES (1, 1, date('now', 'localtime')); "
     "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE) VALUES ('BILANSE_OTWARCIA', 1, 1, 40000, -1); "
     "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE) VALUES ('BILANSE_OTWARCIA', 1, 2, 30000, -1); "
     "UPDATE TOWARY SET PROG_ZWROTU = 0",
     "stock.lot-records"},
    {"own_move_named_by_another_lot", Program::Magazyn,
     "INSERT INTO POBRANIA_PARTII (LISTA, LINIA, NR_TOWARU, ILOSC, PRZYJECIE) VALUES ('TOWARY', 2, 1, 0, -1)",
     "links.pickup-line"},
    {"line_of_no_document", Program::Magazyn,
     "INSERT INTO LISTY_TOWAROWE_SPRZEDAZY (NR_LISTY, INDEKS, ILOSC, VAT_STAWKA) VALUES (42, 'A', 0, '23')",
     "links.line-document"},
    {"header_off_its_rates", Program::Magazyn, "UPDATE DOKUMENTY_SPRZEDAZY SET WARTOSC_NETTO = 1000100 WHERE ID = 1",
     "money.rate-totals"},
    {"rate_off_its_lines", Program::Magazyn,
     "UPDATE LISTY_TOWAROWE_SPRZEDAZY SET W_CENA_SPRZEDAZY_N = 900000, W_CENA_SPRZEDAZY_B = 1107000", "money.lines"},
    {"paid_off_its_payments", Program::Magazyn, "UPDATE WPLATY_DOKUMENTOW SET KWOTA = 1000000", "payments.paid-rows"},
    {"handed_over_above_paid", Program::Magazyn, "UPDATE PLATNOSCI_PRZEKAZANE SET KWOTA = 1500000",
     "payments.handed-over"},
    {"payment_of_no_document", Program::Magazyn,
     "INSERT INTO WPLATY_DOKUMENTOW (TABELA, DOKUMENT, KWOTA) VALUES ('dokumenty_sprzedazy', 99, 0)",
     "links.payment-document"},
    {"handed_over_for_no_document", Program::Magazyn,
     "INSERT INTO PLATNOSCI_PRZEKAZANE (TABELA, ID_DOKUMENTU, RODZAJ, KWOTA) VALUES ('dokumenty_zakupu', 5, 'KW', 0)",
     "links.handed-over-document"},
    {"number_printed_twice", Program::Magazyn,
     "INSERT INTO DOKUMENTY_SPRZEDAZY (RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU) "
     "VALUES ('FVS', 1, '1/x', 1, 4, date('now', 'localtime'))",
     "numbers.printed-twice"},
    {"counter_behind", Program::Magazyn, "UPDATE MAGAZYNY SET Faktura = 1", "numbers.counter"},
    // warehouse 2 numbers with the suffix "B": an invoice of warehouse 1 printing it is in B's series
    {"counter_behind_the_series_of_its_suffix", Program::Magazyn,
     "INSERT INTO MAGAZYNY (ID, NAZWA, DOKUMENT_ROZSZERZENIE, Faktura) VALUES (2, 'Drugi', 'B', 1); "
     "UPDATE MAGAZYNY SET Faktura = 2 WHERE ID = 1; "
     "INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU) "
     "VALUES (9, 'FVS', 1, '1/B/x', 1, 9, date('now', 'localtime'))",
     "numbers.counter"},
    // the same invoice counted in warehouse 1's series, whose counter is behind it, is no breach:
    // warehouse 1 numbers on by its own documents
    {"counter_of_another_suffix_is_not_behind", Program::Magazyn,
     "INSERT INTO MAGAZYNY (ID, NAZWA, DOKUMENT_ROZSZERZENIE, Faktura) VALUES (2, 'Drugi', 'B', 3); "
     "INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU) "
     "VALUES (9, 'FVS', 2, '2/B/x', 1, 9, date('now', 'localtime'))",
     nullptr},
    {"corrected_document_keeping_its_payments", Program::Magazyn,
     "INSERT INTO DOKUMENTY_SPRZEDAZY (ID, RODZAJ, NUMER, NR_ROZSZERZENIE, NR_MAGAZYNU, LISTA_TOWAROWA, DATA_DOKUMENTU, "
     "KOREKTA_DO_DOKUMENTU, ILE_ZAPLACONO) VALUES (10, 'FVSK', 1, 'K1/x', 1, 10, date('now', 'localtime'), 1, 1230000); "
     "UPDATE MAGAZYNY SET Faktura_kor = 2; UPDATE DOKUMENTY_SPRZEDAZY SET KORYGOWANY = -1 WHERE ID = 1",
     "payments.paid-rows"},
    // a file older than the links of collectives is checked by what it has
    {"counter_behind_in_a_file_without_collective_links", Program::Magazyn,
     "DROP TABLE ZRODLA_ZBIORCZE; UPDATE DOKUMENTY_SPRZEDAZY SET Do_DOK_WYK = 0; UPDATE MAGAZYNY SET Faktura = 1",
     "numbers.counter"},
    {"marked_source_unlinked", Program::Magazyn, "DELETE FROM ZRODLA_ZBIORCZE", "collective.marked"},
    {"link_to_unmarked_source", Program::Magazyn, "UPDATE DOKUMENTY_SPRZEDAZY SET Do_DOK_WYK = 0 WHERE ID = 3",
     "collective.link"},
    {"kasa_adds_up", Program::Kasa, nullptr, nullptr},
    {"desk_off_its_slips", Program::Kasa, "UPDATE KASY SET STAN = 710000 WHERE ID = 1", "cash.balance"},
    {"slip_off_its_lines", Program::Kasa, "UPDATE KPKW_LISTA SET WARTOSC = 990000 WHERE KPKW_ID = 1",
     "cash.slip-lines"},
    {"slip_line_of_no_slip", Program::Kasa, "INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC) VALUES (9, 'x', 0)",
     "links.slip-line"},
    {"slip_in_a_reported_period", Program::Kasa,
     "INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, WARTOSC, DATA_DOKUMENTU) VALUES ('KP', 2, '/26', 1, 50000, "
     "'2026-03-20'); INSERT INTO KPKW_LISTA (KPKW_ID, WARTOSC) VALUES (last_insert_rowid(), 50000); "
     "UPDATE KASY SET STAN = 750000 WHERE ID = 1",
     "cash.report"},
    {"report_not_opening_at_the_last", Program::Kasa,
     "UPDATE RK SET STAN_KASY_P = 600000, STAN_KASY_O = 600000 WHERE ID = 2", "cash.report-chain"},
    {"slip_in_parts_of_a_grosz", Program::Kasa,
     "INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, WARTOSC, DATA_DOKUMENTU) VALUES ('KP', 2, '/26', 1, 50, "
     "'2026-06-01'); INSERT INTO KPKW_LISTA (KPKW_ID, TRESC, WARTOSC) VALUES (last_insert_rowid(), 'x', 50); "
     "UPDATE KASY SET STAN = 700050 WHERE ID = 1",
     "money.whole-grosze"},
    {"slip_number_twice", Program::Kasa,
     "INSERT INTO KPKW (RODZAJ, NUMER, NUMER_R, NR_KASY, WARTOSC, DATA_DOKUMENTU) VALUES ('KW', 1, '/26', 1, 0, "
     "'2026-06-01')",
     "numbers.printed-twice"},
    {"przelewy_adds_up", Program::Przelewy, nullptr, nullptr},
    {"mark_without_its_transfer", Program::Przelewy, "UPDATE CYKLICZNE SET LASTWYSTAWM = 4", "recurring.mark"},
    {"transfer_of_no_recurring_payment", Program::Przelewy, "DELETE FROM CYKLICZNE", "recurring.transfer"},
    {"recurring_payment_issued_twice_in_a_month", Program::Przelewy,
     "INSERT INTO PRZELEWY (RODZAJ, BANKNR, DATA_DOKUMENTU, KLIENT_NAZWA, WARTOSC, ID_CYKLICZNEJ, MIESIAC_CYKLICZNEJ) "
     "VALUES (0, 1, '2026-03-12', 'Wynajmujący', 1000000, 1, 3)",
     "recurring.once"},
    {"transfer_in_parts_of_a_grosz", Program::Przelewy, "UPDATE PRZELEWY SET WARTOSC = 1000001", "money.whole-grosze"},
};

// A new company file of the program in `folder`, with the rows that add up.
QString fileThatAddsUp(Program program, const QString &folder)
{
    QString path = QDir(folder).filePath(u"firma.mdb"_s);
    const char *rows = nullptr;
    switch (program) {
    case Program::Magazyn:
        path = magazyn_schema_test::CopyOfNewCompanyDb(folder);
        rows = MagazynRows;
        break;
    case Program::Kasa:
        kasa_test::NowaFirma(path);
        rows = KasaRows;
        break;
    case Program::Przelewy:
        przelewy_test::NowaFirma(path, {u"Firma"_s});
        rows = PrzelewyRows;
        break;
    }
    platform::db::Database::open(path)->executeScript(QString::fromUtf8(rows));
    return path;
}

class CompanyFileCheckTest : public ::testing::TestWithParam<Case> {};

TEST_P(CompanyFileCheckTest, NamesTheRuleTheFileBreaks)
{
    const Case &c = GetParam();
    QTemporaryDir folder;
    const QString path = fileThatAddsUp(c.program, folder.path());
    if (c.breakIt)
        platform::db::Database::open(path)->executeScript(QString::fromUtf8(c.breakIt));
    const QStringList breaches = suite_test::CheckCompanyFile(path, {.pending = true});
    if (!c.rule) {
        EXPECT_TRUE(breaches.isEmpty()) << breaches.join(u'\n').toStdString();
        return;
    }
    ASSERT_FALSE(breaches.isEmpty());
    for (const QString &line : breaches)
        EXPECT_TRUE(line.startsWith(QString::fromUtf8(c.rule) + u':')) << line.toStdString();
    if (c.breakIt)
        suite_test::SkipCompanyFileCheck(u"the file is broken on purpose"_s);
}

std::string caseName(const ::testing::TestParamInfo<Case> &c) { return c.param.name; }

INSTANTIATE_TEST_SUITE_P(Rules, CompanyFileCheckTest, ::testing::ValuesIn(Cases), caseName);

// ---- the check at the end of a test --------------------------------------------------------------

// A magazyn file whose lot is off its total, in a folder gone by the end of the test: the check
// reads what the test left through the file's link.
void breakAWatchedFileAndRemoveItsFolder()
{
    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = fileThatAddsUp(Program::Magazyn, folder->path());
    platform::db::Database::open(path)->executeScript(
        u"UPDATE TOWARY SET ILOSC = 40000 WHERE ID = 2; UPDATE POBRANIA_PARTII SET ILOSC = 40000 WHERE LISTA = 'TOWARY' "
        "AND LINIA = 2"_s);
    folder.reset();
}

void checkAtTheEnd() { suite_test::CheckWatchedCompanyFiles(); }

TEST(CompanyFileCheckAtTheEnd, FailsTheTestWithTheBreachesOfAFileItMade)
{
    breakAWatchedFileAndRemoveItsFolder();
    EXPECT_NONFATAL_FAILURE(checkAtTheEnd(), "stock.total: TOWARY: lot 1 (A, warehouse 1): total 8.0000, its lots hold 9.0000");
}

// A piece taken off a lot with no record of it, its code's total made to match: the check at the
// end of the test finds the lot off its records.
TEST(CompanyFileCheckAtTheEnd, FailsTheTestWithALotOffItsRecords)
{
    auto folder = std::make_unique<QTemporaryDir>();
    const QString path = fileThatAddsUp(Program::Magazyn, folder->path());
    platform::db::Database::open(path)->executeScript(
        u"UPDATE TOWARY SET ILOSC = 20000 WHERE ID = 2; UPDATE TOWARY SET ILOSC_CALKOWITA = 70000"_s);
    folder.reset();
    EXPECT_NONFATAL_FAILURE(checkAtTheEnd(),
                            "stock.lot-records: TOWARY: lot 2 (a, warehouse 1): quantity 2.0000, its records 3.0000");
}

TEST(CompanyFileCheckAtTheEnd, PassesOverWhatTheTestWaivedOrSkipped)
{
    breakAWatchedFileAndRemoveItsFolder();
    suite_test::WaiveCompanyFileRule(u"stock.total"_s, u"a lot off its total on purpose"_s);
    checkAtTheEnd();
    breakAWatchedFileAndRemoveItsFolder();
    suite_test::SkipCompanyFileCheck(u"a file broken on purpose"_s);
    checkAtTheEnd();
    // the waiver and the skip held for that test alone
    breakAWatchedFileAndRemoveItsFolder();
    EXPECT_NONFATAL_FAILURE(checkAtTheEnd(), "stock.total");
}

// A row named as stored by hand passes over the breaches that name it, through a list of the line
// too (a desk's balance names its slips), and nothing else: a kasa file with a KP slip stored by
// hand, off its desk's balance and without lines, the slip named, none named, another one named.
TEST(CompanyFileCheckAtTheEnd, PassesOverOnlyTheBreachesThatNameARowStoredByHand)
{
    const struct {
        const char *name;
        qint64 named; // the slip named as stored by hand; 0: none
        const char *left;
    } cases[] = {
        {"the slip named", 3, nullptr},
        {"no slip named", 0, "cash.slip-lines: KPKW: slip 3"},
        {"no slip named: the desk's line", 0,
         "cash.balance: KASY: desk 1: balance 70.00, its KP less its KW 80.00 (slips 1, 2, 3)"},
        {"another slip of the desk named", 1, "cash.slip-lines: KPKW: slip 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto folder = std::make_unique<QTemporaryDir>();
        const QString path = fileThatAddsUp(Program::Kasa, folder->path());
        platform::db::Database::open(path)->executeScript(
            u"INSERT INTO KPKW (ID, RODZAJ, NUMER, NUMER_R, NR_KASY, WARTOSC, DATA_DOKUMENTU) "
            "VALUES (3, 'KP', 2, '/26', 1, 100000, '2026-05-04')"_s);
        if (c.named)
            suite_test::StoredByHand(u"KPKW"_s, c.named, u"a slip stored by hand"_s);
        folder.reset();
        if (c.left)
            EXPECT_NONFATAL_FAILURE(checkAtTheEnd(), c.left);
        else
            checkAtTheEnd();
    }
}

// A row stored by hand that points at nothing (a payment, a payment handed over or a collective's
// link for a document there is not, a receipt marked taken into a collective there is not) passes
// when it is named, and only then.
TEST(CompanyFileCheckAtTheEnd, PassesOverTheLinksOfARowStoredByHand)
{
    const struct {
        const char *name, *row, *table;
        qint64 id;
        const char *line;
    } cases[] = {
        {"payment",
         "INSERT INTO WPLATY_DOKUMENTOW (ID, TABELA, DOKUMENT, KWOTA) VALUES (7, 'dokumenty_sprzedazy', 99, 0)",
         "WPLATY_DOKUMENTOW", 7, "links.payment-document: WPLATY_DOKUMENTOW: payment 7 of dokumenty_sprzedazy 99"},
        {"handed over",
         "INSERT INTO PLATNOSCI_PRZEKAZANE (ID, TABELA, ID_DOKUMENTU, RODZAJ, KWOTA) "
         "VALUES (7, 'dokumenty_zakupu', 5, 'KW', 0)",
         "PLATNOSCI_PRZEKAZANE", 7,
         "links.handed-over-document: PLATNOSCI_PRZEKAZANE: handed over 7 (KW) of dokumenty_zakupu 5"},
        {"collective's link", "INSERT INTO ZRODLA_ZBIORCZE (ID, ZBIORCZY, ZRODLO) VALUES (7, 99, 3)",
         "ZRODLA_ZBIORCZE", 7,
         "collective.link: ZRODLA_ZBIORCZE: link 7 of collective 99 to source 3: no such collective"},
        {"receipt marked taken", "UPDATE DOKUMENTY_SPRZEDAZY SET Do_DOK_WYK = -1 WHERE ID = 1",
         "DOKUMENTY_SPRZEDAZY", 1,
         "collective.marked: DOKUMENTY_SPRZEDAZY: document 1 (FVS 1/x) is marked used by no collective that "
         "stands"},
    };
    for (const auto &c : cases)
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (named ? ", named" : ", not named"));
            auto folder = std::make_unique<QTemporaryDir>();
            const QString path = fileThatAddsUp(Program::Magazyn, folder->path());
            platform::db::Database::open(path)->executeScript(QString::fromUtf8(c.row));
            if (named)
                suite_test::StoredByHand(QString::fromUtf8(c.table), c.id, u"a row stored by hand"_s);
            folder.reset();
            if (named)
                checkAtTheEnd();
            else
                EXPECT_NONFATAL_FAILURE(checkAtTheEnd(), c.line);
        }
}

} // namespace
