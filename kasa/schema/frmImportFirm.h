#pragma once
// "Import danych z poprzedniej wersji" of kasa: the company row, the slips, the cash reports, the
// desk, operation and text dictionaries and the customers of another company file, each as the
// user ticks, copied in one transaction.

#include "common/company/frmImportFirm.h"

#include <functional>

namespace kasa {

class frmImportFirm : public common::frmImportFirm {
    Q_OBJECT
public:
    // `poImporcie`: what the program reloads after the copy, whatever its outcome (the caches,
    // the hidden windows, the main window's caption).
    // "Dane firmy" starts unticked: the company's own data stay unless the clerk ticks it.
    explicit frmImportFirm(std::function<void()> poImporcie = {}, QWidget *parent = nullptr);

protected:
    QList<Tabela> Tabele() const override;
    // The whole import (Import::Importuj): what it left out and what it numbered anew.
    WynikKopii Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                      const QList<Tabela> &wybrane) override;
    // The import places every row of a company holding data by its own rules and names what it
    // leaves out: no warning.
    bool ZawieraDane(platform::db::Database &, const QList<Tabela> &) override { return false; }
    // Name, address and NIP.
    QString OpisFirmy(platform::db::Database &db) override;
};

} // namespace kasa
