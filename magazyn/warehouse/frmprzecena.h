#pragma once
// The revaluation wizard: five steps that gather the choices of przecena::Ustawienia, then
// the run of Przecena.h.

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace magazyn {

class frmprzecena : public QWidget {
    Q_OBJECT
public:
    explicit frmprzecena(QWidget *parent = nullptr);

    // The warehouse and department lists again, each on its remembered default.
    Q_INVOKABLE void Odswiez();

    void cmdpoczatek_Click();
    void cmdwstecz_Click();
    void cmddalej_Click();
    void cmdkoniec_Click();
    void chkmagazyny_wszystkie_Click();
    void chkdzialy_wszystkie_Click();
    void optprocentowa_Click();
    // The check of a box as it is left.
    void txtprzecena_LostFocus(int i);

    // 1..5; the run leaves it as it was.
    int krok() const { return m_krok; }

    std::array<QWidget *, 5> kartka{};
    QCheckBox *chkmagazyny_wszystkie = nullptr;
    QComboBox *lstmagazyny = nullptr;
    QCheckBox *chkdzialy_wszystkie = nullptr;
    QComboBox *lstdzialy_towarowe = nullptr;
    QRadioButton *optprocentowa = nullptr;
    QRadioButton *optwartosciowa = nullptr;
    QRadioButton *optpodst_zakup = nullptr;
    QRadioButton *optpodst_sprzedaz = nullptr;
    QLabel *lblkiercennetto = nullptr;
    std::array<QLineEdit *, 5> txtprzecena{};
    std::array<QLabel *, 5> lbl{};
    QLineEdit *txtmsg = nullptr;
    QLabel *picpytanie = nullptr;
    QPushButton *cmdpomoc = nullptr;
    QPushButton *cmdanuluj = nullptr;
    QPushButton *cmdpoczatek = nullptr;
    QPushButton *cmdwstecz = nullptr;
    QPushButton *cmddalej = nullptr;
    QPushButton *cmdkoniec = nullptr;

protected:
    // Enter: a focused button is pressed; in an amount it goes on to the next (from the last to
    // "&Wykonaj"); elsewhere it is "Da&lej >". Escape is "&Anuluj".
    void keyPressEvent(QKeyEvent *event) override;

private:
    // From step z to step na; 6 runs the revaluation.
    void PokazKrok(int z, int na);
    bool WykonajPrzecene(bool procentowa);
    // Every box checked before the run: the first refused one is said, naming its level, and
    // takes the focus with its text selected; nothing runs.
    bool PolaPoprawne();

    int m_krok = 1;
    bool m_wykonana = false; // the run is final
};

} // namespace magazyn
