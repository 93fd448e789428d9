#pragma once
// "Import danych z poprzedniej wersji" of kasa: the company row, the slips, the cash reports, the
// desk, operation and text dictionaries and the customers of another company file, each as the
// user ticks, copied in one transaction.

#include "common/company/frmImportFirm.h"

#include <functional>
#include <optional>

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
    // The desks of this company the import would change (Import::ZmianyKas), kept as the clerk's
    // word for the copy.
    QStringList Zmiany(platform::db::Database &cel, platform::db::Database &zrodlo,
                       const QList<Tabela> &wybrane) override;
    // The whole import (Import::Importuj, with the desks' changes asked about): what it left out,
    // what it numbered anew and the desks it changed.
    WynikKopii Kopiuj(platform::db::Database &cel, platform::db::Database &zrodlo,
                      const QList<Tabela> &wybrane) override;
    // The import places every row of a company holding data by its own rules and names what it
    // leaves out: no warning.
    bool ZawieraDane(platform::db::Database &, const QList<Tabela> &) override { return false; }
    // Name, address and NIP.
    QString OpisFirmy(platform::db::Database &db) override;

private:
    std::optional<QStringList> m_zgoda; // the desks' changes the question named
};

} // namespace kasa
