#pragma once
// Opens a help page address in the system's browser, for one request.

#include <QString>

class QWidget;

namespace common {

class clsPomoc {
public:
    // Opens the address; when it does not open, says why in Polish: the help file is not there
    // ("Nie znaleziono pliku pomocy:"), else "Nie można otworzyć strony pomocy:", title "Pomoc".
    void PokazPomoc(QWidget *okno, const QString &adres);
};

} // namespace common
