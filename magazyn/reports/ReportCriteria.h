#pragma once
// The criteria of a magazyn report as the criteria dialog's OK leaves them: one value that the
// report window keeps, so a refresh reads the same criteria and nothing is marked in the
// company database. Its functions give the dialog's SQL pieces (text with placeholders and
// values) and the descriptions the report heading prints. No widgets.

#include "common/reports/ReportPeriod.h"
#include "common/reports/SqlFragment.h"
#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <array>

namespace platform::db {
class Database;
}

namespace magazyn {

// Tabs of the criteria dialog.
enum ZakladkaKryteriow : int {
    ZakladkaTowary = 0,
    ZakladkaKontrahenci = 1,
    ZakladkaOkres = 2,
    ZakladkaDokumenty = 3,
    ZakladkaCennik = 4,
};

// A row of the goods, services or customers list: goods are one row per item (name and
// index) with the ids of its lots in the warehouse; a service or a customer has one id.
struct PozycjaListy {
    QString nazwa;
    QString indeks;
    QList<qint32> ids;
};

// A choice of goods, services or customers: all, one department or customer group, or the
// ticked rows of the list.
struct WyborPozycji {
    enum Tryb { Wszystkie = 0, Grupa = 1, Wybrane = 2 };
    int tryb = Wszystkie;
    qint32 grupa = 0;            // id of the department or customer group
    QString nazwaGrupy;          // as its list shows it
    QList<PozycjaListy> wybrane; // ticked rows in list order

    // Every id of the ticked rows.
    QList<qint32> ids() const;
};

struct ReportCriteria {
    qint16 rodzaj = 0;              // report kind
    std::array<bool, 5> zakladki{}; // tabs enabled for the kind
    bool uslugi = false;            // the list shows services ("Usługi")
    WyborPozycji towary;            // of the goods or services list
    WyborPozycji kontrahenci;
    common::ReportPeriod okres;
    std::array<bool, 5> dokumenty{true, true, true, true, false}; // FVS, RUS, PAS, WZS, FPS
    int cennik = 1;                                               // price level 1..5
    bool wgIndeksu = false;                                       // goods sorted by index
    bool stanyZerowe = false;                                     // zero and negative stock too
    Currency kwota;                                               // minimum gross value of kind 14

    // ---- the dialog's properties ---------------------------------------------------------
    // "AND (<column> IN (?, ...))" over the ticked document kinds with their corrections;
    // empty when all five are ticked; a condition that matches nothing when none is.
    common::SqlFragment SqlDokumentySprzedazy(const QString &column) const;
    // Whether a sales document of the kind `rodzaj` is chosen, as SqlDokumentySprzedazy chooses it.
    bool dokumentWybrany(const QString &rodzaj) const;
    // "wszystkie", or the ticked kinds' texts joined without separators.
    QString SqlDokumentySprzedazyOpis() const;
    // Descriptions of the goods and customer choices ("" while their tab is disabled).
    QString SQLTowary() const;
    QString SQLKontrahenci() const;
    // The price level, 0 while the price-list tab is disabled.
    int NRCennika() const;
    // The period on the date column, as a half-open range.
    common::SqlFragment SqlDaty(const QString &column) const { return okres.condition(column); }
    // "nazwa,indeks" or "indeks,nazwa" for the ORDER BY of the stock reports.
    QString TowSortPole() const;
    // The period in words ("" while the period tab is disabled), also of kind 50, whose sales are
    // those of the period though the dialog gives it no period tab.
    QString SqlDatyOpis() const;

    // ---- the choices as conditions -------------------------------------------------------
    // Goods rows (lots) chosen, on the `towary` table under `alias`; empty for all goods.
    common::SqlFragment warunekTowarow(const QString &alias) const;
    // Services chosen, on `uslugi` under `alias`; empty for all services.
    common::SqlFragment warunekUslug(const QString &alias) const;
    // Customers chosen, on the document's customer id `kolumna`; empty for all customers, so
    // that a document of a buyer outside the customer list (or deleted from it) is kept.
    common::SqlFragment warunekKontrahentow(const QString &kolumna) const;
};

// The ids of the goods rows of the warehouse that the choice names: every row for all goods,
// the department's rows, or the lots of the ticked items.
QList<qint32> idsTowarow(platform::db::Database &db, const ReportCriteria &k, qint32 magazyn);

} // namespace magazyn
