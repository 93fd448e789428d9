#pragma once
// The DOS import wizard: six pages and the end page over KreatorImportu (steps, checks, DOS
// data) and ImportKontrahentow (the customers page). The window only wires.

#include "magazyn/import_export/ImportKontrahentow.h"
#include "magazyn/import_export/KreatorImportu.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace magazyn {

class frmimport : public QWidget, private StronyImportu {
    Q_OBJECT
public:
    explicit frmimport(QWidget *parent = nullptr);

    // Both lists of the company again, each on its remembered default.
    Q_INVOKABLE void Odswiez();
    void PokazKoniec();
    void ZmienKartke(qint16 z, qint16 na);

    void cmddalej_Click();
    void cmdwstecz_Click();
    void cmdanuluj_Click();
    void cmdpomoc_Click();
    void CmdSzukaj_Click();
    void cmdnastepny_Click();
    void cmdpomin_Click();
    void cmdwszyscy_Click();
    void cmdsprawdz_Click();
    void AddItem_Click();
    void Clear_Click();
    void lststronakodowa_Click();

    const KreatorImportu &kreator() const { return m_kreator; }
    const ImportKontrahentow &kontrahenci() const { return m_kontrahenci; }

    std::array<QWidget *, 6> kartka{};
    QWidget *pickoniec = nullptr;
    QPushButton *cmdpomoc = nullptr;
    QPushButton *cmdanuluj = nullptr;
    QPushButton *cmdwstecz = nullptr;
    QPushButton *cmddalej = nullptr;
    // step 2
    QLineEdit *txtpath = nullptr;
    QPushButton *CmdSzukaj = nullptr;
    // step 3
    QCheckBox *chkTowary = nullptr;
    QCheckBox *Chkdostawcy = nullptr;
    QCheckBox *chkodbiorcy = nullptr;
    QComboBox *lststronakodowa = nullptr; // CP852, Mazovia, Windows-1250
    QListWidget *lstpodglad = nullptr;
    // step 4
    QComboBox *lstmagazynyorvat = nullptr;
    QComboBox *lstmagazyny = nullptr;
    QLabel *lblimport_towarow = nullptr;
    // step 5
    QComboBox *lstgrupy_kontrahentow = nullptr;
    // step 6
    QLabel *lblkto = nullptr;
    QLabel *lblfirma = nullptr;
    QLabel *lblfirma2 = nullptr;
    QLineEdit *txtadres = nullptr;
    QLineEdit *txtulica = nullptr;
    QLineEdit *txtkod = nullptr;
    QLineEdit *txtmiasto = nullptr;
    QListWidget *ListaProp = nullptr;
    QListWidget *ListaWyb = nullptr;
    QPushButton *AddItem = nullptr;
    QPushButton *Clear = nullptr;
    QPushButton *cmdsprawdz = nullptr;
    QPushButton *cmdpomin = nullptr;
    QPushButton *cmdnastepny = nullptr;
    QPushButton *cmdwszyscy = nullptr;

private:
    bool ImportujTowary() override;
    void OtworzPlikKontrahentow() override;

    void budujKartki();
    void budujKontrahentow(QWidget *strona);
    // The controls into the wizard's state, the action, the state back into the controls.
    void wykonaj(const std::function<void()> &akcja);
    void doStanu();
    void zeStanu();

    KreatorImportu m_kreator{*this};
    ImportKontrahentow m_kontrahenci{m_kreator};
};

} // namespace magazyn
