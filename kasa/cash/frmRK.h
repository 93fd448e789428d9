#pragma once
// "Raport kasowy": the cash report of a desk's period, new (mode 0), changed (1) or viewed (2).
// The figures are summed from the slips (PoliczRaport); the save is ZapiszRaport, the print the
// print entry's "rk".

#include "common/procedures/basForm.h"
#include "kasa/cash/Dokumenty.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace kasa {

class frmRK : public common::Forma {
    Q_OBJECT
public:
    explicit frmRK(QWidget *parent = nullptr);

    void Tryb(int jaki);
    int TrybRaportu() const { return m_tryb; }
    void PokazDok(qint32 nr);
    // A desk renamed: the list and the number shown carry its new name.
    void KasyPrzemianowane();
    // The defaults of a new report of the first desk.
    void Odswiez();
    // Wystaw; true when the report was stored (or, viewed, printed).
    bool cmdok_Click();
    qint32 IdRaportu() const { return m_idRaportu; }
    // The figures on screen.
    const ObrotyRaportu &Obroty() const { return m_obroty; }
    Currency StanPoprzedni() const { return m_stanPoprzedni; }

    QLineEdit *txtNumer, *lblod_dnia, *lbldo_dnia;
    QLabel *lblnumer, *lblobroty_p, *lblobroty_r, *lblstan_p, *lblstan_r, *lblsuma_p, *lblsuma_r, *lblilekp, *lblilekw;
    QComboBox *lstKasy;
    QTabWidget *zakladki;
    QTableWidget *Lista;
    QPushButton *cmdok, *cmdpomoc, *cmdkoniec;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ZmianaKasy();
    void PoliczRaport();
    void PrzygotujNumer();
    void WyjscieZDaty(QLineEdit *pole);
    void Drukuj();

    int m_tryb = 0;
    qint32 m_idRaportu = 0;
    std::optional<RaportKasowy> m_wczytany; // the changed report as it was shown
    Currency m_stanPoprzedni;
    ObrotyRaportu m_obroty;
    bool m_zaladowany = false;
    int m_rokNumeru = 0;
};

} // namespace kasa
