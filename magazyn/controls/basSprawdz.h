#pragma once
// Field validators, validation of a whole window by each field's tag, Enter moving to the
// next field, the key filter and small text helpers. The outcome of the last check is
// g().BladWalidacji (-1 fault, 0 otherwise); its trimmed text g().SprawdzanyTekst.
//
// A field's kind is its dynamic property "Tag": "data", "cur", "num", "int", "kodpoczt",
// "nip", "pesel".

#include "common/checks/FieldChecks.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basSprawdz.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace magazyn::basSprawdz {

using common::basSprawdz::LiczbaMyslnikow;
using common::basSprawdz::NazwaMiesiaca;
using common::basSprawdz::TylkoCyfry;
using common::basSprawdz::TylkoCyfryIMyslnik;
using common::basSprawdz::UsunSpacje;

// Each validator: an empty field passes without a box (flag 0). On a fault the field is
// selected and a box quotes its text. True means a valid value...
bool SprawdzKwote(QWidget *pole);      // amount; the text is written back without blanks
bool SprawdzCalkowita(QWidget *pole);  // whole number
bool SprawdzLiczbe(QWidget *pole);     // number
bool SprawdzDate(QWidget *pole);       // date
bool SprawdzProcent(QWidget *pole);    // number from 0 to 100
bool SprawdzKodPocztowy(QWidget *pole); // NN-NNN
bool SprawdzNIP(QWidget *pole);        // NNN-NNN-NN-NN or NNN-NN-NN-NNN (an unknown layout warns)
bool SprawdzPESEL(QWidget *pole);      // 11 digits
bool SprawdzREGON(QWidget *pole);      // digits and dashes
// ... while these two return true when they found a fault:
bool SprawdzDodatnia(QWidget *pole);   // a number below 0
bool SprawdzPustePole(QWidget *pole);  // an empty field
// An amount field of a document, read as the document's save reads it (either decimal
// separator, blanks ignored): true when it is empty or holds an amount in grosze; otherwise the
// field is selected and one box says why ("'abc' nie jest kwotą.", or the amount typed past the
// grosz, "246,00246").
bool KwotaDokumentu(QWidget *pole);
// The days of a document's payment term as its save reads them: an empty text is 0 days, a whole
// number (blanks ignored, either decimal separator: "14", "1 4", "14,0") that many days. Anything
// else ("K1", a date, "1,5", a count past any calendar) is no term: nullopt.
std::optional<qint32> DniTerminu(const QString &tekst);
// The payment-term field of a document at its issue: true when DniTerminu reads it. Otherwise a
// text that is no number first gets the whole-number check's own box, then every one gets
// "Proszę wprowadzić ilość dni" (title "Termin płatności"); the field keeps the text, selected, and
// the result is false.
bool TerminDokumentu(QWidget *pole);
// Checks the payment-term field each time the focus leaves it for another control of its window:
// a text DniTerminu does not read, and an empty one, get the boxes of TerminDokumentu and the
// field back with its text selected, on every leaving, a second Enter included.
void PilnujTerminu(QLineEdit *pole);

// Checks every tagged field of the window in creation order; true at the first fault.
bool SprawdzPola(QWidget *forma);
// The first shown field with an empty text gets the focus and a box; true then.
bool SprawdzPuste(const QList<QWidget *> &pola);

// Enter on a field of the window: the focus moves to the next field that takes Tab;
// returns 13 when Enter is to stay (a button or the goods-line grid), 0 when consumed.
int NastepnePole(QWidget *forma);
// Lets only the characters of one field kind through: the key itself, or 0 (with a beep).
using common::basSprawdz::FiltrKlawisza;
// Whole steps, halves up (12,345 by 0,01 -> 12,35). A zero step throws CurrencyError.
Currency Zaokraglij(Currency kwota, Currency krok);
// dd-mm-yyyy.
using common::basForm::DataTekst;

} // namespace magazyn::basSprawdz
