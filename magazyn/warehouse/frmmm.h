#pragma once
// The move between warehouses editor: a two-step wizard over the lot list and moved list of
// Przesuniecie.h.

#include "magazyn/warehouse/Przesuniecie.h"

#include <QVariant>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace magazyn {

class frmmm : public QWidget {
    Q_OBJECT
public:
    explicit frmmm(QWidget *parent = nullptr);

    // 0 entry, 1 browse.
    void Tryb(int jaki);
    void PokazDokument(qint32 nr);
    // Destination list and lots read again; the moved list is emptied.
    Q_INVOKABLE void Odswiez();

    void cmddalej_Click();
    void cmdwstecz_Click();
    void cmdnowydokument_Click();
    void cmdkoniec_Click();
    void cmdDodaj_Click();
    void cmdkasuj_Click();
    void txtdata_dokumentu_LostFocus();

    int tryb() const { return m_tryb; }
    int krok() const { return m_krok; }
    qint32 idDokumentu() const { return m_id; }
    const mm::ListaMM &lista() const { return m_lista; }

    // The print entry (tests record it).
    std::function<bool(const QString &, const QVariant &)> drukuj;

    QWidget *kartka[2] = {};
    QLineEdit *txtnumer = nullptr;
    QLabel *txtnumer_rozszerzenie = nullptr;
    QLineEdit *txtdata_dokumentu = nullptr;
    QLabel *lblmagazyn = nullptr;
    QComboBox *lstmag_do = nullptr;
    QLabel *lblw = nullptr;
    QTableWidget *lsttowary[2] = {};
    QPushButton *cmdDodaj = nullptr;
    QPushButton *cmdkasuj = nullptr;
    QLabel *lbltowary = nullptr;
    QLabel *lblrazem = nullptr;
    QPushButton *cmdpomoc = nullptr;
    QPushButton *cmdanuluj = nullptr;
    QPushButton *cmdnowydokument = nullptr;
    QPushButton *cmdwstecz = nullptr;
    QPushButton *cmddalej = nullptr;
    QPushButton *cmdkoniec = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void UstawKolumny();
    void WypelnijTowary();
    void PokazKrok(int z, int na);
    void PokazPozycje();
    void PokazPozostale();
    // Today's date, the warehouse's extension, the current warehouse and the default destination.
    void NaglowekOdNowa();

    int m_tryb = 0;
    int m_krok = 1;
    qint32 m_id = 0;
    qint32 m_numerZLicznika = 0; // the move number the counter proposed
    bool m_pokazany = false; // a saved move is in the window
    mm::ListaMM m_lista;
};

} // namespace magazyn
