#pragma once
// The tax documents of one month with their amounts by VAT rate, as the JPK files and the VAT
// registers report them. Pro forma invoices, delivery notes and their corrections are no tax
// documents and are left out. A correction is reported as its difference against the state it
// corrected: the document its KOREKTA_DO_DOKUMENTU names (a correction stores the whole state
// after it). Documents keep their own month whatever corrects them later.

#include "magazyn/core/ZachowaneDokumenty.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::jpk {

// The amounts of one VAT rate of a document.
using KwotyStawki = ZachowaneDokumenty::KwotyStawki;

// The document a correction corrects.
struct DokumentKorygowany {
    qint32 id = 0;
    QString rodzaj;
    QString nrRozszerzenie;
    QDate dataDokumentu;
    qint32 listaTowarowa = 0;
    std::optional<Currency> kursEksportu; // as DokumentMiesiaca's
    QList<KwotyStawki> stawki;            // its amounts by rate, in zloty
};

// One tax document of the month.
struct DokumentMiesiaca {
    qint32 id = 0;
    qint32 numer = 0;
    QString rodzaj;
    QString nrRozszerzenie;
    QString nrDokumentuDostawcy; // purchases: the supplier's number
    qint32 nrRR = 0;             // purchases: the number of a VAT RR invoice (NR_RR)
    QDate dataDokumentu, dataTransakcji;
    // the customer (sales) or supplier (purchases) as on the document
    QString klientNip2, klientNazwa, klientUlica, klientKod, klientMiasto;
    qint32 listaTowarowa = 0;
    qint32 magazyn = 0; // NR_MAGAZYNU
    qint32 klient = 0;  // NR_KLIENTA, 0 for none
    QString korektaNazwa;
    bool kierCenNetto = false;
    bool odwrotne = false;
    // sales: a margin invoice with its kind (TYPMARZY: 1 travel services, 2 used goods, 3 works of
    // art, 4 collectors' items and antiques, 0 none given); its amounts by rate are the taxable
    // margin (netto), the VAT in it and the gross sold; none for an ordinary document
    std::optional<qint32> marza;
    bool tp = false;        // sales: a supply between related parties
    qint32 procedura = 0;   // sales: the procedure mark (PROCEDURY), 0 none
    bool mechanizm = false; // sales: split payment
    // sales: the kind of an export document (RODZAJ_EKSPORTU: 0 export, 1 intra-Community
    // supply, 2 triangular transaction); none for a domestic one
    std::optional<qint32> eksport;
    // an export document's stored rate (zloty of 100 units), at which its amounts below were
    // turned into zloty; a reader of its lines turns them the same way
    std::optional<Currency> kursEksportu;
    std::optional<DokumentKorygowany> korygowany; // set for a correction
    // The mark of the row in the tax files: sales "RO" for a receipt of the fiscal printer (taxed
    // by its daily report), "FP" for the part of a collective that repeats receipts (reported, but
    // its tax is the receipts' and is not summed again); purchases "VAT_RR" for a VAT RR invoice.
    // Empty for every other document.
    QString oznaczenie;
    // sales: the procedure marks of the row in the order the tax files write them, each once:
    // the document's procedure ("SW", "EE", ...), "TP" for related parties, "MR_T" or "MR_UZ" for a
    // margin invoice by its kind
    QStringList znaczniki;
    // In zloty. By rate in slot order, rates of the corrected state after the document's own; the rate
    // text merges slots of one rate. Own amounts, or a correction's difference.
    QList<KwotyStawki> stawki;
    Currency wartoscNetto, wartoscVat, wartoscBrutto; // the same rule
    // What was paid of it (ILE_ZAPLACONO), the same rule; of a collective, its FP part none and its
    // own part what was paid beyond the gross of its sources, whose own rows hold theirs.
    Currency zaplacono;
    // sales: of the amounts without VAT taxed where the buyer is ("--", "np", "nd"), the services
    // sold to a business of another EU state (its NIP led by that state's code); the same rule
    Currency uslugiUE;
    // A correction's own amounts by rate (the state after it), in zloty; for any other document
    // the same as `stawki`.
    QList<KwotyStawki> stawkiStanu;

    bool korekta() const { return korygowany.has_value(); }
    // Whether the row's tax counts in the month's sums: every row but an invoice made of receipts.
    bool wSumach() const { return oznaczenie != u"FP"; }
    // The date of the sale when it is not the date of issue (a delivery before its invoice).
    std::optional<QDate> dataSprzedazy() const
    {
        if (dataTransakcji.isValid() && dataTransakcji != dataDokumentu)
            return dataTransakcji;
        return std::nullopt;
    }
};

} // namespace magazyn::jpk

// A year's documents are gathered in one list, which grows by moving the block, not row by row.
Q_DECLARE_TYPEINFO(magazyn::jpk::DokumentMiesiaca, Q_RELOCATABLE_TYPE);

namespace magazyn::jpk {

// Rates without VAT whose supply is taxed where the buyer is: "--" (reverse charge), "np", "nd".
bool pozaKrajem(const QString &stawka);
// A counterparty's tax number led by the code of an EU state other than Poland.
bool nipUE(const QString &nip2);

// Sales kinds that are no tax documents.
bool bezPodatku(const QString &rodzaj);
// Correction kinds of sales ("FVSK", "RUSK", "PASK") and of purchases ("FVZK").
bool jestKorekta(const QString &rodzaj);

// The month's tax documents of `dokumenty_sprzedazy` (sales) or `dokumenty_zakupu`, in the
// order of the document date and then of their entry, with their amounts by rate and their
// marks: the one selection the VAT registers, the JPK files and the reports read. A purchase
// belongs to the month of its date; a sale to the month of its tax point: the date of the
// delivery when it is earlier than the date of issue (a correction: its date).
// Each tax document is taxed once, in its own month: a document a collective took (out of the
// register or not) stays in the month of its sale; of the collective, the part that repeats
// receipts is a row marked FP (reported, not summed), the part that repeats invoices is no row,
// and what is left (the goods of delivery notes, lines added to it) a row of its own, taxed in the
// collective's month; a collective that repeats only invoices gives no row. By the date of
// issue (a file of the invoices issued) every document is one row with its own amounts, a
// collective of receipts marked FP.
// Throws BladJPK naming the correction whose corrected document cannot be read, and the
// database's errors.
// The date a sale belongs to a month by: its tax point, or (a file of the invoices issued in
// the month) its date of issue.
enum class DataMiesiaca { ObowiazkuPodatkowego, Wystawienia };
QList<DokumentMiesiaca> SprzedazMiesiaca(platform::db::Database &db, int rok, int miesiac,
                                         DataMiesiaca wedlug = DataMiesiaca::ObowiazkuPodatkowego);
QList<DokumentMiesiaca> ZakupyMiesiaca(platform::db::Database &db, int rok, int miesiac);
// The sales of the days [od, doDnia) by their tax point, by the rule of SprzedazMiesiaca: what a
// report of a period holds. With `zBezPodatku` also the delivery notes and pro forma invoices (and
// their corrections) that no document has taken in yet, which are no tax documents and no tax file
// holds. A correction whose corrected document is gone counts whole, as a correction of nothing.
// Without `zOpisami` the rows leave their descriptive texts empty (the customer, the correction's
// name, `znaczniki`, `uslugiUE`): a read of many documents for their amounts and goods lists.
QList<DokumentMiesiaca> SprzedazOkresu(platform::db::Database &db, QDate od, QDate doDnia, bool zBezPodatku = false,
                                       bool zOpisami = true);

// The purchase of goods sold on a margin invoice of used goods, works of art, collectors' items
// or antiques (kinds 2 to 4), reported in the month the sale is: what the month's margin sales
// took from the lots at the lots' gross purchase prices (a correction: its state less the state it
// corrected), summed by the purchase document that received each lot (the latest one, a
// correction of a purchase left out). Goods of a lot no purchase received (an opening balance, an
// internal receipt, a move) have no purchase document to report and are left out; so is a
// travel service, whose cost no lot holds.
struct ZakupMarzy {
    DokumentMiesiaca zakup;
    Currency kwota; // rounded to the grosz
};
QList<ZakupMarzy> ZakupyMarzy(platform::db::Database &db, const QList<DokumentMiesiaca> &sprzedaz);

// A document as the browser and the VAT register name it, by its kind and its number as printed
// ("FVSK 3/2023"): no two documents of a month share a name, as receipts, invoices and corrections
// are numbered apart. The tax files give the number alone, as the document carries it.
QString nazwaDokumentu(const DokumentMiesiaca &d, qint16 numerTekstowy, bool zakladChroniony);
// A purchase with no VAT to deduct in the state it stores (goods bought from a private person).
bool bezVatuDoOdliczenia(const DokumentMiesiaca &d);
// The proof of a purchase the registers and the tax files name: the supplier's number; a VAT RR
// invoice, which the company issues, its own number as printed (an RR correction its number);
// a purchase with no VAT to deduct and no supplier's number, its own name. Empty when none holds.
QString dowodZakupu(const DokumentMiesiaca &d);

// A document named in a message: kind, number and date ("FVSK FK/3/2023 z dnia 05-03-2023").
QString opisDokumentu(const QString &rodzaj, const QString &numer, QDate data);

} // namespace magazyn::jpk
