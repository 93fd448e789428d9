#pragma once
// Read-only copies of what a window shows, handed with the print request to the printouts
// that print a window rather than stored rows. The window fills one when its print button
// is pressed; a reprint from the preview prints the same copy.

#include "common/print/PrintState.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace magazyn {

// A list view column: title, width in twips, alignment 0 left, 1 right, 2 centre.
struct ListColumn {
    QString Text;
    double Width = 0;
    int Alignment = 0;
};

// A list view: its columns and its rows, each row the first column's text then the
// sub-items.
struct ListViewSnapshot {
    QList<ListColumn> columns;
    QList<QStringList> rows;
};

// The report window (printout "raport" with 0, 1 or another orientation choice).
struct RaportSnapshot final : common::PrintSnapshot {
    QString txtNaglowek;             // heading lines joined by CR LF
    ListViewSnapshot Lista;          // result rows
    ListViewSnapshot lvPodsumowania; // totals rows
    int twipsPerPixel = 15;          // of the screen the widths were taken on
};

// The goods-movement history window (printout "raport" with parameter 2).
struct HistoriaSnapshot final : common::PrintSnapshot {
    QString Caption;            // "Ruch towaru - " and the goods name
    QList<double> ColWidth;     // twips, per grid column
    int GridLineWidth = 1;      // pixels
    QList<QStringList> cells;   // cells[row][column], row 0 the titles
    QDate DataRobocza;
    int twipsPerPixel = 15;
};

// A grid as shown: cells[row][column] with the grid's own column numbers, data rows only.
struct GridSnapshot {
    QList<QStringList> cells;
    QString cell(qsizetype row, qsizetype column) const
    {
        const QStringList &r = cells.at(row);
        return column < r.size() ? r.at(column) : QString();
    }
};

// The opening balance wizard (printout "bo"): columns 2..11 of its grid.
struct BilansOtwarciaSnapshot final : common::PrintSnapshot {
    GridSnapshot lista;
    QDate dzis;
};

// The stock-taking window (printout "inwentura"): columns 2..15 and the four totals.
struct InwenturaSnapshot final : common::PrintSnapshot {
    GridSnapshot lista;
    QString lblstan_f, lblstan_k, lblniedobory, lblnadwyzki;
    QDate dzis;
};

// The criteria dialog of the labels report (printout "etykiety"): the price level 1..5.
struct EtykietySnapshot final : common::PrintSnapshot {
    int NRCennika = 1;
};

} // namespace magazyn
