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
    // The recurring payments are stored under new IDs (one of a name this company has is left
    // out, named to the user), the transfers under their own IDs or, an ID taken here, under new
    // ones the user is told; a transfer issued from a payment links to the payment the import
    // stored; a transfer whose payment the import did not store keeps no link, and the user is
    // told how many; a payment marked issued for a month by no transfer stored here is due again.
    bool Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo, const QList<Tabela> &wybrane) override;
};

} // namespace przelewy
