#pragma once
// The services dictionary window: browse, add, copy and delete services; opened by a sales
// document it is also the picker that hands the chosen service to that document. Once shown
// it lives on hidden until the program ends, and opens again as it was left.

#include "magazyn/sales/uslugi/SlownikUslug.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace magazyn {

class ucListaWyboru;

// What a window that asks for a service implements.
class OdbiorcaUslugi {
public:
    virtual ~OdbiorcaUslugi() = default;
    virtual void WybranoUsluge(qint32 id) = 0;
};

class frmUslugi : public QWidget {
    Q_OBJECT
public:
    explicit frmUslugi(QWidget *parent = nullptr);

    // Records the window that is to get the next chosen service (an OdbiorcaUslugi).
    void WybierzUsluge(QObject *forma);
    // The ID of the service the frame shows, 0 for none.
    qint32 PokazanaUsluga() const { return m_id; }
    bool TrybEdycji() const { return m_edycja; }

    void PokazUsluge(qint32 id);
    void ucListaWyboru1_DblClick();
    void optSortuj_Click(int index);
    void cmdNowy_Click();
    void cmdzmien_Click();
    void cmdok_Click();
    void cmdanuluj_Click();
    void CmdUsun_Click();
    void txtKwota_LostFocus(int index);
    // Loads the list afresh when the company changed since it was last loaded.
    void SprawdzBaze();

    ucListaWyboru *ucListaWyboru1 = nullptr;
    QGroupBox *fraDane = nullptr, *fraSortowanie = nullptr;
    QPlainTextEdit *txtnazwa = nullptr;
    QLineEdit *txtIndeks = nullptr, *txtSww = nullptr, *txtJM = nullptr, *txtNazwaSkrocona = nullptr;
    QLineEdit *txtKwota[3] = {};
    QLineEdit *txtNazwa[3] = {};     // txtNazwa_2 .. txtNazwa_4
    QLineEdit *txtNazwaOpis[3] = {}; // txtNazwa_2_Opis .. txtNazwa_4_Opis
    QComboBox *lstGTU = nullptr;
    QPushButton *cmdNowy = nullptr, *cmdok = nullptr, *CmdUsun = nullptr, *cmdanuluj = nullptr, *cmdzmien = nullptr,
                *cmdZamknij = nullptr;
    QRadioButton *optSortuj[2] = {};

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WczytajListe();
    void WyczyscPola();
    void UstawTrybEdycji(bool edycja);
    void hideWindow();
    // Puts into the other price the one worked out from price field `index` at the rate shown.
    void PrzeliczZ(int index);
    void ZapomnijWyliczenie();

    qint32 m_id = 0;
    // The service shown, as read, for its deletion to compare with the stored one.
    std::optional<SlownikUslug::Usluga> m_wczytana;
    // The price field the clerk typed (0 net, 2 gross), the rate it was worked at and the text
    // this window wrote into each price field.
    int m_zrodlo = 0;
    QString m_stawka;
    QString m_wyliczona[3];
    bool m_edycja = false;
    QPointer<QObject> m_opener;
    QString m_baza; // the company file the list was loaded from
};

// Shows the one services window beside `wlasciciel`, made at its first opening.
frmUslugi *PokazUslugi(QWidget *wlasciciel);

} // namespace magazyn
