#pragma once
// Window and text helpers shared by the working windows: centring, bringing to the front,
// highlighting a field, help, the quantity pattern, stored flags and tax-file texts.

#include "platform/text/Currency.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

namespace magazyn::basMagazyn {

// Top-left corner, in twips, that centres a window of `rozmiar` in a client area of
// `klient`: each difference made whole, then integer-divided by 2 (toward zero).
QPoint PolozenieWSrodku(QSize klient, QSize rozmiar);

// Centres a child window in the main window's client area while its state is normal;
// with a size (twips) it also gets that size.
void CentrujForme(QWidget *okno, std::optional<QSize> rozmiarTwipy = std::nullopt);
// Restores a minimised window and gives it the focus; a hidden one is shown. Never fails.
void AktywujForme(QWidget *okno);
// True: remembers the field's background and makes it yellow; false: puts the remembered
// colour back (one remembered colour for all fields).
void Podswietl(QWidget *pole, bool wlacz);
// Opens magazyn.htm of the program folder at `temat` (when not empty); errors are ignored.
void PokazPomoc(QWidget *okno, const QString &temat);
// The address PokazPomoc opens.
QString AdresPomocy(const QString &temat);

// "### ### ##0." followed by MiejscaIlosci zeros.
QString FormatIlosci();
// 1 for true, 0 otherwise.
inline qint16 BoolNaInt(bool b) { return b ? 1 : 0; }
// True only for 1.
inline bool IntNaBool(qint16 v) { return v == 1; }
// Trimmed text without any "-".
QString BezKresek(const QString &tekst);
// A sales document's number as its printout shows it. With numbering by text (`numerTekstowy`
// 1) the stored text, trimmed, is cut at "/" into four parts (more are dropped, missing ones
// empty) and shown second/first/third, then "/" and the fourth when it is not empty:
// "12/FV/2022" gives "FV/12/2022", "7/2022" gives "2022/7/". A sheltered workshop's number and
// any other numbering keep the stored text.
QString printedNumber(const QString &nrRozszerzenie, qint16 numerTekstowy, bool zakladChroniony);
inline QString NazwaTabeli(const QString &tabela) { return tabela; }
// Int(amount + 0,5): 2,50 -> 3, 2,49 -> 2, -2,50 -> -2.
Currency ZaokraglijDoCalych(Currency kwota);

} // namespace magazyn::basMagazyn

namespace magazyn::basMain {
// Centres a child window in the main window's client area while its state is normal.
void Centruj(QWidget *okno);
}
