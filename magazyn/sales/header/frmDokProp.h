#pragma once
// The window of the header dialog, "Dane dokumentu": shows a loaded DokPropForm and passes
// the user's choices to it. Opened through DokProp::Pokaz.

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace magazyn {

class DokPropForm;

class frmDokProp : public QDialog {
public:
    explicit frmDokProp(std::shared_ptr<DokPropForm> form, QWidget *parent = nullptr);
    ~frmDokProp() override;

    std::array<QLineEdit *, 3> txtData{};
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QComboBox *lstTypDokumentu = nullptr;
    std::array<QLineEdit *, 5> txtNumer{};
    QLabel *lblNrRR = nullptr;
    QLineEdit *txtZamowienie = nullptr;
    std::array<QPushButton *, 2> cmdOK{};

    // Both buttons confirm; the dialog closes when the confirmation went through.
    void cmdOK_Click(int index);
    void reject() override; // Escape: as "Anuluj"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void lstTypDokumentu_Click(int index);
    void txtNumer_Change(int index);
    void showState();   // the form's fields into the controls
    void takeTyping();  // the controls' texts into the form

    std::shared_ptr<DokPropForm> m_form;
    bool m_filling = false;
};

} // namespace magazyn
