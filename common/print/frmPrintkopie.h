#pragma once
// The copies dialog "Wydruk": number of copies and "Podgląd przed wydrukiem".

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace common {

class frmPrintkopie : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintkopie(QWidget *parent = nullptr);

    QLineEdit *txtkopie;
    QCheckBox *chkpodglad;
    QCheckBox *chkzapamietaj; // the copies typed offered to the next printouts too
    QPushButton *cmdok;
    QPushButton *cmdanuluj;
    int Drukowac = 0; // -1 after OK, 0 after Anuluj

    void reject() override;

private:
    void cmdok_Click();
    void cmdanuluj_Click();
};

// What the copies dialog was answered: nullopt when cancelled.
struct CopiesChoice {
    int copies = 1;
    bool preview = false;
};
// The dialog with `copies` and the preview box as the user last left it in this program (every
// printout alike); OK remembers the box, and the copies only when "Zapamiętaj liczbę kopii" is
// ticked: a count typed for one printout is not offered to the next unasked.
std::optional<CopiesChoice> AskCopies(int copies, QWidget *owner);

// The preview box's start: "PODGLAD" of section "PRINT" of the program's settings application,
// else the program's output in force (PrintState::TrybDruku: preview when 1).
bool StoredPreview();
void StorePreview(bool preview);

// The copies offered: "KOPIE" of section "PRINT" of the program's settings application
// (PrintState::AplikacjaKopii), `missing` when there is none, 1 when it is no number or below 1.
int StoredCopies(int missing = 2);
void StoreCopies(int copies);

} // namespace common
