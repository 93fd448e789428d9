#pragma once
// The import of another kasa company file, without windows: the tables of each category of the
// import window, copied in one transaction.

#include "common/company/ImportFirmy.h"

#include <QList>
#include <QString>
#include <QStringList>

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
// Every table with its category, in the order of copying: the company row replaced, the desks
// of the source replacing the open company's desks of the same number (every company holds
// desks 1 to 399), the rest added.
QList<Tabela> Tabele();

// Copies the tables of the ticked categories from the source, by the columns both files have,
// all in one transaction: any failure throws and leaves the open company as it was. Rows whose
// key the open company holds are left out (the lines of a slip left out too); the result names
// the tables that left rows out.
QStringList Importuj(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &tabele);

} // namespace kasa::Import
