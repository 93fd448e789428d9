#pragma once
// The sales a report of sales holds, chosen by the one rule the VAT registers and the JPK files
// read (jpk::SprzedazOkresu), and the goods lines that add up to what those documents sold.

#include "magazyn/jpk/MonthSelection.h"
#include "magazyn/reports/ReportRows.h"

#include "common/reports/SqlFragment.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace platform::db {
class RecordSet;
}

namespace magazyn {

// The period's sales documents that count, each in the period of its tax point: the rows of
// jpk::SprzedazOkresu whose tax is summed (a collective's part that repeats receipts is left out,
// the receipts count in their own period), with the delivery notes not yet invoiced (goods sold,
// which no register holds) and, with `wgRodzajow`, the pro forma invoices not yet taken into a
// document, each when its kind is ticked (without `wgRodzajow`: every kind, no pro forma); of the
// current warehouse and, with `wgKontrahentow`, of the customers chosen. Amounts in zloty; a margin
// sale at its value net of VAT (gross less the VAT of its margin), not at its taxable margin. The
// customer's texts are read only `zOpisami` (jpk::SprzedazOkresu).
QList<jpk::DokumentMiesiaca> sprzedazRaportu(const KontekstRaportu &ctx, const ReportCriteria &k, bool wgRodzajow,
                                             bool wgKontrahentow, bool zOpisami = false);

// Whether a document of the reports stands outside the VAT register: a delivery note or pro forma
// invoice not yet invoiced (or its correction). A report counts it as sold, names it apart and
// keeps its VAT out of every VAT total, which is the register's.
bool pozaRejestrem(const jpk::DokumentMiesiaca &d);
// The label of the summary row that names these documents of `dokumenty` apart.
QString opisPozaRejestrem(const QList<jpk::DokumentMiesiaca> &dokumenty);

// What a report of sales sums, one rule for every report: net, VAT and gross of the register's
// documents and, apart, of those it does not hold (pozaRejestrem), each added as its row shows it
// (a document's amounts, or a line's), so that each total is the sum of the rows it stands under
// and its net and VAT make its gross.
struct SumySprzedazy {
    struct Kwoty {
        Currency netto, vat, brutto;
    };
    Kwoty rejestr, poza;
    bool saPoza = false;

    void dodaj(bool wPozaRejestrem, Currency netto, Currency vat, Currency brutto);
    void dodaj(const jpk::DokumentMiesiaca &d) { dodaj(pozaRejestrem(d), d.wartoscNetto, d.wartoscVat, d.wartoscBrutto); }
    // Everything sold: the register's documents and the others.
    Kwoty razem() const;
    // The rows after the register's total, when a document outside it counted: the one naming
    // those documents (opisPozaRejestrem of `dokumenty`) with their amounts, then the last total of
    // all that was sold, each net, VAT (`zVat`) and gross in the form of `tekst`.
    void podsumujPoza(common::ReportRows &out, const QList<jpk::DokumentMiesiaca> &dokumenty, bool zVat,
                      QString (*tekst)(Currency)) const;
};

// A sold line's cost as every report counts it, so that a period has one cost and one profit
// wherever it is printed: each of its purchase values (net WARTOSC_CENA_ZAKUPU_N; gross at the
// lots' rates, ZAKUP_BRUTTO, which the save stores with the line) rounded once, to the grosz, and
// these summed (LotRecords::roundedCost, by which a correction's cost is settled too). The columns
// of the line `l` that hold them, and one of them read from column `kolumna` (Null: 0).
inline const QString KosztLinii = QStringLiteral("l.WARTOSC_CENA_ZAKUPU_N, l.ZAKUP_BRUTTO");
Currency kosztLinii(const platform::db::RecordSet &rs, int kolumna);
Currency kosztLinii(Currency koszt);

// A goods list a report reads: counted `znak` times (negative: taken away), its values turned into
// zloty at `kurs` (the stored rate of an export document) when it has one.
struct ListaRaportu {
    qint32 lista = 0;
    int znak = 1;
    std::optional<Currency> kurs;
    bool pozaRejestrem = false; // of a document pozaRejestrem
};
// The goods lists whose lines add up to what `dokumenty` sold: each document's own, less the
// corrected document's for a correction, less its tax sources' for the own part of a collective
// (their lines count with their own documents).
QList<ListaRaportu> listyRaportu(platform::db::Database &db, const QList<jpk::DokumentMiesiaca> &dokumenty);

// Calls `wiersz` for each line of `listy` that the condition `warunek` (after WHERE, on the line
// `l` and the joined tables, beginning with " AND") chooses, with the columns `kolumny`, once for
// each time its list counts, with the list's sign (`znak`) and its list (rate, register).
void czytajListy(platform::db::Database &db, const QList<ListaRaportu> &listy, const QString &kolumny,
                 const QString &zlaczenia, const common::SqlFragment &warunek,
                 const std::function<void(const platform::db::RecordSet &rs, int znak,
                                          const ListaRaportu &lista)> &wiersz);

} // namespace magazyn
