#pragma once
// Opens a help page address in the system's browser, for one request.

#include <QString>

class QWidget;

namespace common {

class clsPomoc {
public:
    // Opens the address; a failure shows "Web Page Not Opened" titled "URL Failed".
    void PokazPomoc(QWidget *okno, const QString &adres);
};

} // namespace common
