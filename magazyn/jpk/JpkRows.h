#pragma once
// What the writers share of a register row: the K_ amounts by rate, the counterparty, the
// document's number and dates, all checked before a line is written.

#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/JpkText.h"
#include "magazyn/jpk/MonthSelection.h"

#include "platform/text/Currency.h"

namespace magazyn::jpk::detail {

// A sales row's amounts by rate: 23 % in K_19/K_20, 8 % in K_17/K_18, 5 % in K_15/K_16, exempt
// in K_10; the rates taxed where the buyer is ("--" reverse charge, "np", "nd": the register's
// outside-VAT column) in K_11, of which the services to businesses of other EU states in K_12;
// 0 % by the document's export kind as the VAT register tells them apart: domestic in K_13, an
// intra-Community supply (and a triangular transaction, which the register counts with it) in
// K_21, an export of goods in K_22; other rates have no field here. A margin invoice reports its
// taxable margin and the VAT in it.
struct KSprzedazy {
    Currency k10, k11, k12, k13, k15, k16, k17, k18, k19, k20, k21, k22;
    // The output VAT the row reports: its written VAT fields added.
    Currency podatek() const;
};
KSprzedazy kSprzedazy(const DokumentMiesiaca &d);

// A purchase row: the net and VAT of every taxed rate (a rate given as a number).
struct KZakupu {
    Currency netto, vat;
};
KZakupu kZakupu(const DokumentMiesiaca &d);

// An amount as it is written: rounded to 0,01, halves away from zero.
Currency zaokraglona(Currency c);

// The document's full number as its printout shows it (DowodSprzedazy, P_2A), which the buyer
// records and the tax office matches with the buyer's DowodZakupu: without the kind the program's
// own register puts beside it; BladJPK when none is stored.
QString numerSprzedazy(const DokumentMiesiaca &d, const FirmaJPK &firma, const ParametryJPK &p);
// The proof of a purchase (dowodZakupu); BladJPK naming the document and how to mend it when
// there is none.
QString dowodZakupuPliku(const DokumentMiesiaca &d);
// The purchase date; BladJPK when none is stored.
QDate dataZakupu(const DokumentMiesiaca &d);
// A name or address as a token, "brak" when nothing is left.
QString albo(const QString &tekst);
// The customer's address: street, postal code and town joined by ", "; "brak" when all are empty.
QString adresKontrahenta(const DokumentMiesiaca &d);

// The month's registers with every row checked: the sales documents with the numbers their
// rows show, the purchases with their numbers and dates present.
struct Rejestry {
    QList<DokumentMiesiaca> sprzedaz, zakupy;
    QStringList dowody; // DowodSprzedazy of each sales row (numerSprzedazy)
};
Rejestry czytajRejestry(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p);

// Rows of the register part shared by JPK_VAT (3) and JPK_V7M: the sales row's lines up to its
// dates (the date of the sale when it differs from the date of issue; with the customer's
// address in JPK_VAT (3)), its fields K_15 to K_20, the purchase row's
// lines up to its receipt date (with the supplier's address in JPK_VAT (3)), the control blocks.
void poczatekSprzedazy(LiniePliku &f, qint64 lp, const DokumentMiesiaca &d, const QString &dowod, bool zAdresem);
void kwotyStawek(LiniePliku &f, const KSprzedazy &k);
// K_21 and K_22 of a JPK_V7M row, each written when the row has such an amount.
void kwotyWywozu(LiniePliku &f, const KSprzedazy &k);
// K_11 and K_12 of a JPK_V7M row, each written when the row has such an amount.
void kwotyPozaKrajem(LiniePliku &f, const KSprzedazy &k);
void poczatekZakupu(LiniePliku &f, qint64 lp, const DokumentMiesiaca &d, bool zAdresem);
void kontrolaSprzedazy(LiniePliku &f, qint64 wierszy, Currency podatek);
void kontrolaZakupow(LiniePliku &f, qint64 wierszy, Currency podatek);

inline constexpr const char *PrzestrzenTypow2016 =
    "http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/";
inline constexpr const char *NazwaSystemu = "System Welkarion";

} // namespace magazyn::jpk::detail
