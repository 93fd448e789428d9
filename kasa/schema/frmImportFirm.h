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
    bool Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                const QList<Tabela> &wybrane) override;
};

} // namespace kasa
