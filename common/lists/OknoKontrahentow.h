#pragma once
// What the counterparty dictionaries of przelewy and kasa share: the help button, "&Koniec"
// (the window is hidden and stays loaded with its list and selection), the keys (Enter to the
// next field, F10 for OK, Esc for Anuluj), the postal-code box that takes only digits and "-",
// and the close request that only hides the window unless the program is unloading it.

#include "common/procedures/basForm.h"

class QCloseEvent;
class QKeyEvent;
class QLineEdit;

namespace common {

class OknoKontrahentow : public Forma {
    Q_OBJECT
public:
    using Forma::Forma;

    // Help at the dictionary's topic.
    void cmdpomoc_Click();
    // Hides the window; it stays loaded.
    void cmdkoniec_Click();

protected:
    // Enter to the next field (a button keeps its Enter), F10 OK, Esc Anuluj; true when taken.
    bool Form_KeyPress(QKeyEvent *event);
    // The postal-code box: digits and "-" only.
    static void txtkod_KeyPress(QLineEdit *txtkod);
    // True while the program unloads the window for real (a new company, an import).
    virtual bool Zamykanie() const = 0;
    void closeEvent(QCloseEvent *event) override;
};

} // namespace common
