#include "common/lists/OknoKontrahentow.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/basMsg.h"
#include "common/procedures/basSprawdz.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace common {

void OknoKontrahentow::cmdpomoc_Click() { basMsg::Pomoc(this, u"slownikkontrahentow"_s); }

void OknoKontrahentow::cmdkoniec_Click() { basForm::Ramka(this)->hide(); }

bool OknoKontrahentow::Form_KeyPress(QKeyEvent *event) { return klawiszeOkna(this, event, 3); }

void OknoKontrahentow::txtkod_KeyPress(QLineEdit *txtkod) { filtrKlawiszy(txtkod, 3); }

void OknoKontrahentow::closeEvent(QCloseEvent *event)
{
    if (Zamykanie()) {
        Forma::closeEvent(event);
        return;
    }
    event->ignore();
    basForm::Ramka(this)->hide();
}

} // namespace common
