#pragma once
// The header dialog the purchase and order editors open from their title bar (date, number
// and kind). It belongs to the sales editor's subsystem; the program's shell hands an
// implementation to the editors. Without one the title bar says the dialog is not there yet.

#include <QString>

class QWidget;

namespace magazyn {

class IOknoNaglowka {
public:
    virtual ~IOknoNaglowka() = default;
    // Opens the dialog for `edytor`; `wywolanieRR` confirms the VAT RR kind at once.
    virtual void Pokaz(QWidget *edytor, bool wywolanieRR) = 0;
};

// The full number: the non-empty parts among setting "rozszerz1", the number, the current
// year, the current warehouse's number suffix and setting "rozszerz2", joined by "/".
QString pelnyNumer(qint32 numer);

} // namespace magazyn
