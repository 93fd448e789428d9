#pragma once
// Field checks and form keys of przelewy and kasa. A text field names its kind in its dynamic
// property "Tag" ("data", "cur", "num", "int", "kodpoczt", "nip", "pesel"); a window checks a
// field when it is left and every tagged field before it saves. The outcome of the last
// check is procedures().BladWalidacji (-1 failed, 0 otherwise), its trimmed text
// procedures().SprawdzanyTekst.
//
// Results are the old 16-bit Booleans: a single-field check gives -1 for a valid value and 0
// for an empty or invalid one; SprawdzPola and SprawdzPuste give -1 when something failed.

#include "common/checks/FieldChecks.h"

#include <QList>
#include <functional>

class QWidget;

namespace common::basSprawdz {

// Enter in a window: 13 when a button has the focus (it takes the key); otherwise the focus
// moves to the next field in tab order that can take it (after the last, the first) and the
// result is 0. `zatrzymujeEnter` names further controls that keep their Enter.
int NastepnePole(QWidget *forma, const std::function<bool(const QWidget *)> &zatrzymujeEnter = {});
// The character if the mode lets it through, else 0 with a beep. Codes 0 and 8 always pass.
// 0, 1: digits , . -   2: digits - /   3: digits -   4: digits   5: all but ' and "
int FiltrKlawisza(int klawisz, int tryb);
// Function keys of a window (Qt key codes). Modes 3 and 4: F10 runs the window's cmdok_Click
// when its cmdok is enabled and gives 0. Mode 4 (and 1): F5, F6, F7, F8 show the first,
// previous, next and last tab of its tab control "zakladki". The mode comes back lowered by 3;
// every key but a consumed F10 comes back as it was.
int KlawiszeFormy(QWidget *forma, int &klawisz, int &tryb);

qint16 SprawdzDate(QWidget *pole);        // "data"
qint16 SprawdzKwote(QWidget *pole);       // "cur": the text written back without blanks
qint16 SprawdzLiczbe(QWidget *pole);      // "num"
qint16 SprawdzCalkowita(QWidget *pole);   // "int"
qint16 SprawdzKodPocztowy(QWidget *pole); // "kodpoczt": NN-NNN
qint16 SprawdzNIP(QWidget *pole);         // "nip": NNN-NNN-NN-NN or NNN-NN-NN-NNN, its check digit right; another layout warns
qint16 SprawdzPESEL(QWidget *pole);       // "pesel": 11 digits

// The first field whose trimmed text is empty gets the focus and "To pole nie może być
// puste"; -1 then, else 0.
qint16 SprawdzPuste(const QList<QWidget *> &pola);
// What SprawdzPola does with a tag that names no check.
enum class NieznanyZnacznik {
    Blad,  // a box titled "Błąd", then the next field
    Pomin, // the next field, in silence
};
// Every tagged field of the window in creation order; -1 at the first that fails.
qint16 SprawdzPola(QWidget *forma, NieznanyZnacznik nieznany = NieznanyZnacznik::Blad);

} // namespace common::basSprawdz
