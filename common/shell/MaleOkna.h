#pragma once
// The splash and the about box of kasa and przelewy: one body, each program's texts and places.

#include "common/procedures/MaleOkna.h"
#include "common/procedures/basForm.h"

#include <optional>

class QLabel;
class QPushButton;

namespace common::shell {

// What the two windows of one program show and where (places in twips).
struct OpisMalychOkien {
    QString produkt{}; // the name in large letters
    QString wersja{};  // major.minor.revision
    QString rok{};     // the year beside the maker's mark
    QString system{};  // "Dla Windows ..."
    // the splash
    int lewaRamki = 0;                    // the left of its frame
    QRect systemNaEkranie{};              // the systems line, in the frame
    std::optional<QColor> tloPrzycisku{}; // the button under everything
    // the about box
    QString tytulInfo{};              // its caption
    std::optional<QColor> tloInfo{};  // its background
    QString opis{};                   // the line above the name; none when empty
    int lewyOk = 0;                   // the left of its OK button
    int lewaNazwy = 0;                // the left of the name
    QRect systemWInfo{};              // the systems line
    int lewaRoku = 0, gornaMarki = 0; // the mark's year and top
};

// Shown while the program starts: no border, above every other window, a little above the
// middle of the screen.
class frmstart : public QWidget {
    Q_OBJECT
public:
    explicit frmstart(const OpisMalychOkien &opis, QWidget *parent = nullptr);
    QPushButton *cmd;
    QLabel *lblwersja;
};

// The program's name and version.
class frmo : public common::Forma {
    Q_OBJECT
public:
    explicit frmo(const OpisMalychOkien &opis, QWidget *parent = nullptr);
    QPushButton *cmdok;
    QLabel *lblwersja;

protected:
    void Form_Load() override;
};

} // namespace common::shell
