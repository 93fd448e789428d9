#pragma once
// "Import danych z poprzedniej wersji" of przelewy: the company row, the transfers, the
// recurring payments and the counterparties of another company file, each as the user ticks.

#include "common/company/frmImportFirm.h"

#include <functional>

namespace przelewy {

class frmImportFirm : public common::frmImportFirm {
    Q_OBJECT
public:
    // `poImporcie`: what the program reloads after the copy (the counterparties dictionary, the
    // main window's caption).
    explicit frmImportFirm(std::function<void()> poImporcie = {}, QWidget *parent = nullptr);

protected:
    QList<Tabela> Tabele() const override;
};

} // namespace przelewy
