#pragma once
// Read-only copies of what a window shows, handed with the print request to the printouts
// that print a window rather than stored rows. The window fills one when its print button
// is pressed; a reprint from the preview prints the same copy.

#include "common/print/PrintState.h"
#include "common/print/ReportSnapshots.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace magazyn {

// The report windows' copies live with the print entry, which every program shares.
using common::HistoriaSnapshot;
using common::ListColumn;
using common::ListViewSnapshot;
using common::RaportSnapshot;

// A grid as shown: cells[row][column] with the grid's own column numbers, data rows only.
struct GridSnapshot {
    QList<QStringList> cells;
    QString cell(qsizetype row, qsizetype column) const
    {
        const QStringList &r = cells.at(row);
        return column < r.size() ? r.at(column) : QString();
    }
};

// The opening balance wizard (printout "bo"): the list of each warehouse the balance records,
// by the warehouse's name, with columns 2..11 of the wizard's grid.
struct BilansOtwarciaSnapshot final : common::PrintSnapshot {
    struct Magazyn {
        QString nazwa;
        GridSnapshot lista;
    };
    QList<Magazyn> magazyny;
    QDate dzis;
};

// The stock-taking window (printout "inwentura"): columns 2..15 and the four totals.
struct InwenturaSnapshot final : common::PrintSnapshot {
    GridSnapshot lista;
    QString lblstan_f, lblstan_k, lblniedobory, lblnadwyzki;
    QDate dzis;
};

// The criteria dialog of the labels report (printout "etykiety"): the price level 1..5 and
// the goods rows (lots) chosen for labels.
struct EtykietySnapshot final : common::PrintSnapshot {
    int NRCennika = 1;
    QList<qint32> towary;
};

} // namespace magazyn
