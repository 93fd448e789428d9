#pragma once
// The string table the three programs share, and the standard button captions of a window
// taken from it.

#include <QString>

class QWidget;

namespace common::basResource {

// The text of a string-table entry; "" for a number the table does not hold.
QString LoadResString(int numer);
// The captions of a window's standard buttons, found by name without regard to letter case:
// cmdzmien "&Zmień", cmdok "&OK", cmdanuluj "&Anuluj", cmdpomoc "&Pomoc", cmdkoniec "&Koniec";
// with `nowyUsun` also cmdnowy "&Nowy" and cmdusun "&Usuń". A missing button is passed over.
void UstawNapisyPrzyciskow(QWidget *okno, bool nowyUsun);
// One button's caption from the table, the button found by name without regard to case.
void UstawNapis(QWidget *okno, const QString &przycisk, int numer);

} // namespace common::basResource
