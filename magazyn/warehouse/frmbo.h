#pragma once
// The opening balance wizard: greeting, the stock list of a chosen warehouse, the options,
// the printout "bo" of the list and the run of BilansOtwarcia.h.

#include "magazyn/warehouse/OknaMagazynowe.h"

#include "common/print/PrintState.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace magazyn {

class frmbo : public QWidget {
    Q_OBJECT
public:
    explicit frmbo(OknoGlowne glowne, QWidget *parent = nullptr);

    void PrzejdzDoKroku(int z, int na);
    void WypelnijListe();
    bool WykonajBilans();

    void cmddalej_Click();
    void cmdwstecz_Click();
    void cmdkoniec_Click(); // "Wyk&onaj"
    void cmddruk_Click();
    void cmddel_Click();
    void Command3_Click(); // "&Popraw dane o towarze"

    int krok() const { return m_krok; }
    // The print entry (tests record it).
    std::function<bool(const common::PrintRequest &)> drukuj;

    QWidget *kartka[3] = {};
    QPushButton *cmdpomoc = nullptr, *cmdanuluj = nullptr, *cmdwstecz = nullptr, *cmddalej = nullptr,
                *cmdkoniec = nullptr;
    QComboBox *lstmagazyn = nullptr;
    QCheckBox *chkstany_zerowe = nullptr;
    QPushButton *Command2 = nullptr, *Command3 = nullptr;
    QTableWidget *lista = nullptr;
    QCheckBox *chkdel_num = nullptr, *chkdel_0 = nullptr;
    QPushButton *cmddruk = nullptr, *cmddel = nullptr;
    QLabel *lblkoniec = nullptr, *lbluwaga = nullptr;

protected:
    // Enter presses "Dalej >" while it is enabled, Escape the "Anuluj" (after the run "Koniec") button.
    void keyPressEvent(QKeyEvent *e) override;

private:
    void UstawNaglowki();

    OknoGlowne m_glowne;
    int m_krok = 1;
    bool m_gotowy = false;
};

} // namespace magazyn
