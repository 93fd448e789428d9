#pragma once
// The main window of przelewy on the shared skeleton: its menus, the status strip below the
// working windows, and its steps of the company open.

#include "common/shell/frmglowna.h"

#include <optional>

namespace common {
class StatusStrip;
}

namespace przelewy {

using Uslugi = common::shell::Uslugi;

class frmglowna : public common::shell::frmglowna {
    Q_OBJECT
public:
    explicit frmglowna(Uslugi uslugi, QWidget *parent = nullptr);

    void mnuprzelewy_Click(int indeks);
    common::StatusStrip *status = nullptr;

private:
    void budujMenu();
    // The company's load steps: its section, the working date, the upgrade, the caption, the
    // accounts, the editor and the dictionary, the menus, the print switches, the due payments.
    void wczytajFirme(platform::db::Database &db, const QString &sciezka);
    void OtworzRaport(int rodzaj);
    // The company made by "Nowa firma" last and the name typed for it, until its first open
    // writes its row.
    struct NowaFirma {
        QString sciezka, nazwa;
    };
    std::optional<NowaFirma> m_nowaFirma;
    void mnustatus_Click();
    void mnuinternet_Click();
};

} // namespace przelewy
