#pragma once
// Small services of almost every window: the nesting busy pointer, showing a working window,
// selecting a field, year and month lists, number texts, and the standard button captions.

#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"
#include "platform/text/Currency.h"

#include <QString>
#include <QVariant>
#include <optional>

class QCloseEvent;
class QKeyEvent;
class QComboBox;
class QEvent;
class QTreeWidget;
class QWidget;

namespace magazyn {

namespace basForm {

// 0 opens a busy request, -1 closes one (never below none); any mode sets the pointer for
// the count: the hourglass while a request is open. The count is g().LicznikKlepsydry.
void Klepsydra(int tryb);
// Shows a working window: centred in the main window's area while it is in the normal state,
// a minimised one restored, a visible one brought to the front, a hidden one shown.
void PokazOkno(QWidget *forma);
// True when the window exists and is shown.
using common::basForm::FormaWidoczna;
// Focus to the field and its text selected (at most the first 255 characters).
using common::basForm::Zaznacz;
using common::basForm::ZaznaczPoWejsciu;
// Centres a window in the normal state on the screen.
using common::basForm::WysrodkujNaEkranie;
// The years from 1995 to the next year; with `wybierz` the current year is chosen.
void WypelnijLata(QComboBox *lista, bool wybierz = true);
// The Polish month names; with `wybierz` the current month is chosen.
void WypelnijMiesiace(QComboBox *lista, bool wybierz = true);
// A list of entries shows `tekst`: its entry, else (a form stored on a document or a card that
// the list does not hold) the text added as an entry; an editable list takes it as its text.
void UstawTekstListy(QComboBox *lista, const QString &tekst);
// Number text: blank-grouped, decimal comma, `miejsc` decimals (2 when not given).
QString FormatLiczby(Currency wartosc, std::optional<int> miejsc = std::nullopt);
QString FormatLiczby(double wartosc, std::optional<int> miejsc = std::nullopt);
// Amount text in the złoty form ("1 234,56 zł"); the empty text for Null or no number.
using common::basForm::KwotaTekst;
// Typed text to an amount: blanks removed (the caller's text keeps that form), a point or a
// comma taken as the decimal separator; 0 for an empty text or no number.
Currency NaKwote(QString &tekst);
// The same, but nullopt for a text that is no number (an empty text is 0).
std::optional<Currency> KwotaZTekstu(QString &tekst);
// A document editor's function keys (F1..F12, with Shift or none) are its own while it has the
// focus: true when `event` is the shortcut check of one, taken so that the key comes to the
// editor as a key press and no shortcut of the main window runs.
bool KlawiszEdytora(QEvent *event);
// What an editor holds typed and not stored.
enum class Wpisane { Nic, Pozycje, Naglowek };
// Asked when an editor is closed with typing it has not stored (its lines, else only its
// header's texts): true when the clerk lets it go.
bool ZamknacBezZapisu(Wpisane co = Wpisane::Pozycje);
// An editor's close: true when it may close, that is nothing typed is left unstored
// (`niezapisane` false) or the clerk lets it go; otherwise the close is refused and the window
// stays as it was.
bool MoznaZamknac(QCloseEvent *event, bool niezapisane);
// Escape that came up to the window untaken (a cell being typed takes its own first) closes it as
// its close button does, asking first where its closeEvent asks. True when the key was Escape.
bool EscapeZamyka(QWidget *okno, const QKeyEvent *event);
bool MoznaZamknac(QCloseEvent *event, Wpisane co);

} // namespace basForm

// Where the keyboard starts in a list just filled: its first row current (nothing ticked) and
// the focus in the list, so that Down moves and Space ticks.
void startAtFirstRow(QTreeWidget *lista);

namespace basResource {

// The captions of the standard buttons of a window (cmdzmien, cmdok, cmdanuluj, cmdpomoc,
// cmdkoniec; with `nowyUsun` also cmdNowy and CmdUsun). A missing button is skipped.
using common::basResource::UstawNapisyPrzyciskow;
// The same for a window with the button array cmdco (cmdco_0 .. cmdco_2): element 0 is
// "&Nowy" when `rodzajMeski`, else "&Nowa".
void UstawNapisyTablicyPrzyciskow(QWidget *okno, bool rodzajMeski);
// The program's button caption by its string number 1..8; empty for any other.
QString Napis(int numer);

} // namespace basResource

} // namespace magazyn
