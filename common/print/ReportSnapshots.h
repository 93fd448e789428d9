#pragma once
// Read-only copies of the report windows that the printout "raport" prints: the report
// window of every program and the goods-movement history. The window fills one when its
// print button is pressed; a reprint from the preview prints the same copy.

#include "common/print/PrintState.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace common {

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
struct RaportSnapshot final : PrintSnapshot {
    QString txtNaglowek;             // heading lines joined by CR LF
    ListViewSnapshot Lista;          // result rows
    ListViewSnapshot lvPodsumowania; // totals rows
    int twipsPerPixel = 15;          // of the screen the widths were taken on
};

// The goods-movement history window (printout "raport" with parameter 2).
struct HistoriaSnapshot final : PrintSnapshot {
    QString Caption;          // "Ruch towaru - " and the goods name
    QList<double> ColWidth;   // twips, per grid column
    int GridLineWidth = 1;    // pixels
    QList<QStringList> cells; // cells[row][column], row 0 the titles
    QDate DataRobocza;
    int twipsPerPixel = 15;
};

} // namespace common
