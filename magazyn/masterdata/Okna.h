#pragma once
// Small helpers of the master-data windows: twips to pixels and showing one window in
// the same MDI area as another.

#include "platform/ui/Mdi.h"

#include <QApplication>
#include <QList>
#include <QWidget>

#include <functional>

class QFocusEvent;
class QPushButton;

namespace platform::db {
class DbError;
}

namespace magazyn {

// Twips to pixels (15 twips a pixel).
constexpr int tw(int twips) { return twips / 15; }

// Shows `okno` beside `wlasciciel`: in its MDI area when it has one (added once), else as
// a window of its own; brings it to the front.
void PokazObok(QWidget *wlasciciel, QWidget *okno);

// The frame of a card: its tabs with the four navigation buttons below them, OK and
// "Anuluj" (Esc) on the right. `przejdz` gets the index of the navigation button.
struct CardButtons {
    QPushButton *cmdOk, *cmdAnuluj;
    QPushButton *cmdmove[4];
};
CardButtons UlozKarte(QWidget *karta, QWidget *zakladki, const std::function<void(int)> &przejdz);
// True when a field of a card losing the focus by `event` is left for another field, where its
// check on leaving belongs: not when a message box or another window takes the focus, nor when
// the focus goes to the card's OK (whose own check says the same, once) or "Anuluj" (which drops
// what was typed).
bool PoleOpuszczone(const QFocusEvent *event, const CardButtons &przyciski);
// Position in `ids` after navigation button `index` (first, previous, next, last) from
// the row `biezacy`; -1 for an empty set.
int PozycjaPoRuchu(const QList<qint32> &ids, qint32 biezacy, int index);

// Closes a window, with its MDI frame when it has one.
void ZamknijOkno(QWidget *okno);

// The one open (or hidden) window of class W, or null.
template <class W>
W *OknoKlasy()
{
    return platform::ui::theWindow<W>();
}

// A failed save: the standard message `kod`, then the engine's error.
void PokazBladZapisu(qint16 kod, const platform::db::DbError &e);

} // namespace magazyn
