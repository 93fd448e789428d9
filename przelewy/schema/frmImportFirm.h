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
    // main window's caption). "Dane firmy" starts unticked: this company's name, NIP, accounts and
    // their balances stay unless the clerk ticks it.
    explicit frmImportFirm(std::function<void()> poImporcie = {}, QWidget *parent = nullptr);

protected:
    QList<Tabela> Tabele() const override;
    // The recurring payments are stored under new IDs (one of a name this company has is left
    // out and named), the transfers under their own numbers where these are above every number
    // this company ever gave (also to a transfer deleted, sent to the bank or about to leave the
    // home-banking file), else under the next numbers above them, which the user is told: no
    // imported transfer ever enters this company's home-banking file unless the clerk saves it
    // there. A transfer equal to one this company held before (the same file imported again) is
    // left out and named. Each transfer charges the account of this company (as the company row
    // stands after the copy) that holds its account number, and one whose account the company does
    // not hold is left out and named; each points at the card of its own payee and account; a
    // transfer issued from a payment links to the payment the import stored; a transfer whose
    // payment the import did not store keeps no link, and the user is told how many; a payment
    // marked issued for a month by no transfer stored here is due again. A counterparty equal to
    // one here is that one and is named; one whose ID this company has comes under a new ID.
    WynikKopii Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                      const QList<Tabela> &wybrane) override;
    // The company data are not replaced while this company's transfers charge an account the
    // source's company row does not hold in the same place: its transfers would name an account
    // the company no longer has.
    std::optional<QString> Odmowa(platform::db::Database &cel, platform::db::Database &zrodlo,
                                  const QList<Tabela> &wybrane) override;
    // Name, address, NIP and each account with its balance.
    QString OpisFirmy(platform::db::Database &db) override;
};

} // namespace przelewy
