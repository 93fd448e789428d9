#pragma once
// Window and value helpers of przelewy and kasa: date and amount texts, year and month
// lists, text to amount, window size and placement, the nested busy pointer, showing a child
// window, selecting a field's text.

#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <stdexcept>

class QComboBox;
class QLineEdit;

namespace common {

// A text that is no amount where one is required.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString &text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A child window whose load step runs when it is first shown, as the old windows' did.
class Forma : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    // Runs once, at the first show (the window then has its place among the child windows).
    virtual void Form_Load() {}
    void showEvent(QShowEvent *event) override;
    // The window offers no maximise button.
    void bezMaksymalizacji() { m_bezMaksymalizacji = true; }

private:
    bool m_zaladowana = false;
    bool m_bezMaksymalizacji = false;
};

namespace basForm {

QString DataTekst(const QDate &data); // dd-mm-yyyy
// The amount with the currency sign ("1 234,56 zł"); "" for Null or a value that is no amount.
QString KwotaTekst(const QVariant &wartosc);
// The text trimmed (written back), "" gives 0; every blank removed (written back), the rest
// read by the Polish number format. Throws ConversionError for a text that is no amount.
Currency NaKwote(QString &tekst);
// Appends the years from 1995 to the one after `dzis` and shows the year of `dzis`; items
// already in the list stay.
void WypelnijLata(QComboBox *lista, QDate dzis = QDate::currentDate());
// Appends the twelve month names (and "-Wszystkie-" with `wszystkie`) and selects the
// month of `dzis`; items already in the list stay.
void WypelnijMiesiace(QComboBox *lista, bool wszystkie, QDate dzis = QDate::currentDate());
// At the start of a window's load: busy pointer on (the load lowers it), the size in twips
// (grown where the controls shown reach further), centred in the main window's client area
// and kept inside it (a larger window made smaller, down to its least size).
void UstawForme(QWidget *forma, int szerokosc, int wysokosc);
// Where a window of `okno` twips goes in an area of `obszar` twips: half the rest.
int PolozenieOkna(int obszar, int okno);
// Centres a child window in the main window's client area (kept inside it), with a size
// (twips) also gives it that size; a minimised or maximised window is left alone.
void UstawOkno(QWidget *okno, std::optional<int> szerokosc = std::nullopt,
               std::optional<int> wysokosc = std::nullopt);
// Centres a window in the normal state on the screen.
void WysrodkujNaEkranie(QWidget *forma);
// True when the window exists and is shown.
bool FormaWidoczna(const QWidget *forma);
// Stores the placement of a window in the normal state (Left, Top, Width, Height in twips
// and WinState 0), of a maximised one only WinState 2, of a minimised one nothing; section
// "Load" of the program's settings application.
void ZapiszPolozenie(QWidget *okno);
// A stored placement (twips) made to fit a screen of that size (twips): a width or height
// larger than the screen becomes the screen's, at the edge 0; a window that would reach past
// the right or lower edge moves to the edge 0 with its size.
QRect DopasujDoEkranu(const QRect &zapisane, const QSize &ekran);
// Restores the placement ZapiszPolozenie stored, fitted to the window's screen: WinState 0 or
// 1 the normal state at that place, 2 that place and then maximised; another WinState, or a
// placement that is missing or no number, leaves the window as it is.
void OdtworzPolozenie(QWidget *okno);
// 0 opens a busy request, -1 closes one (never below none), any other mode only sets the
// pointer again: the hourglass while a request is open. The count is `licznik`.
void Klepsydra(int tryb, qint16 &licznik);
// The same on the program's own count.
void Klepsydra(int tryb);
// Shows a child window: a visible one comes to the front (a minimised one is restored and
// shown), any other is shown and kept inside the client area. With the one-window option the
// others close first, unless the caller has closed them (`zamknijInne` false).
void PokazForme(QWidget *forma, bool zamknijInne = true);
// Puts a window among the child windows of the main window's client area (when the program
// has one and the window is not there yet), at the size it gave itself, a fixed-size one never
// maximised; returns its frame. The frame goes when the window is closed.
QWidget *WstawOkno(QWidget *forma);
// Focus to the field and its text selected (at most the first 255 characters); a field on a tab
// page not shown brings its page forward first.
void Zaznacz(QWidget *pole);
// The text of `pole`, which the focus just entered, selected once the focus has settled, and only
// while the field still holds it: a field the focus passed through shows no selection the keys are
// not in.
void ZaznaczPoWejsciu(QLineEdit *pole);
// A card's refusal of what `pole` holds: the cursor goes into the field (as Zaznacz puts it) and
// the box says why; the keys go on in the field, its typing kept, once the box is closed. With no
// field only the box.
void OdmowaPola(QWidget *pole, const QString &tekst, int flagi, const QString &tytul);
// The window as the screen places it: its frame in the main window's client area, if any.
QWidget *Ramka(QWidget *forma);
// Neither minimised nor maximised.
bool StanNormalny(const QWidget *okno);

} // namespace basForm

} // namespace common
