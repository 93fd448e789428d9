#pragma once
// The import of another kasa company file, without windows: the tables of each category of the
// import window, copied in one transaction.

#include "common/company/ImportFirmy.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kasa::Import {

// The categories of the window, in its order.
enum Kategoria { DaneFirmy, Dokumenty, Raporty, SlownikiKas, Kontrahenci };

// The captions of the categories' check boxes.
QStringList Kategorie();

struct Tabela {
    Kategoria kategoria;
    QString nazwa;
    common::Wiersze wiersze;
};
// Every table with its category: the company row replaced, the rest added (the desks as
// Importuj brings them).
QList<Tabela> Tabele();

// What the import did not bring in, one sentence each kind (empty when it brought in all), and
// the documents it numbered anew ("" when none). The documents' numbers in them are written as a
// message box keeps them on one line (common::basForm::NumerWZdaniu).
struct Wynik {
    QStringList niezaimportowane;
    QString przenumerowane;
    QString zmienioneKasy; // the desks of this company the import changed ("" when none)
};

// What the import of the ticked tables would change of this company's desks, one phrase a desk:
// each desk not used yet that takes a desk of the source, its name and close ("kasa 3 „03” jako
// „BUG1” zamknięta do 30-12-2026"). Asked before the import.
QStringList ZmianyKas(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &tabele);

// Copies the tables of the ticked categories from the source, by the columns both files have,
// all in one transaction: any failure throws and leaves the open company as it was. The desks the
// source's slips and reports were issued at come with them (with their category also those the
// source named otherwise than by their number): each into the desk of its name here, which keeps
// its own name and close, else into a desk here not used yet (no documents, balance or close,
// named by its number; its own number's when that one is), which takes its name and close (what
// ZmianyKas names; `zgoda`, the changes the clerk was asked about: when the desks would change
// otherwise now, nothing is imported and the refusal thrown); a desk finding neither stays out
// with its documents. The result names the desks changed. No counter goes down: each desk's series of each kind
// and year stands past every number the source's series gave (also of documents its closes removed) and every
// number its documents hold here; a slip or report numbered below this company's series of its desk, kind and year
// as it stood before the import (a number this company may have printed) takes the next number of that series, and
// the result names it (one this company holds already under another number, brought by an earlier import of the
// file, is left out); so does a slip whose kind, desk, number and year this company holds on another slip.
// Dictionaries, customers, slips, their lines and reports are added under new IDs, each slip's lines and customer
// linked to their new IDs (a customer not imported is none); a dictionary entry or customer equal in every column
// to one here is that one, not added again. A slip this company holds already (equal in every
// column but its customer, the same slip imported before) is left out with its lines, as is a
// slip dated into a cash report of this company
// or on or before its desk's close here, a line without a slip, a report of a desk that has
// reports here already, and a report that would not add up here (its turnover not that of its
// desk's slips of its period, its closing not its opening and turnover, its opening not the
// closing of the report brought before it) with the desk's later reports. Every desk's balance is
// then its KP less its KW. The result names what was left out.
Wynik Importuj(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &tabele,
               const std::optional<QStringList> &zgoda = std::nullopt);

} // namespace kasa::Import
