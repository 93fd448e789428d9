#pragma once
// A przelewy company database as the shell finds it once a company is open: the four base
// tables with the later columns and the two settings tables with their rows, made from the
// documented structure (the database part of the program builds its own later).

#include <QString>

namespace przelewy_test {

struct OpcjeFirmy {
    QString nazwa;       // NAZWA of the FIRMA row; no row when empty
    bool ustawienia = true; // the settings tables with their rows
};

// Creates the database file at `sciezka`.
void NowaFirma(const QString &sciezka, const OpcjeFirmy &opcje = {});

} // namespace przelewy_test
