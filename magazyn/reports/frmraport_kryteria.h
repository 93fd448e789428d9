#pragma once
// The report criteria dialog of magazyn: the goods or services, customers, period, document
// kinds and price list of a report kind. OK turns the controls into one ReportCriteria and
// shows the report (kind 100: the goods history, kind 101: the labels); nothing is marked in
// the company database. The dialog stays loaded, hidden, after a report.

#include "common/reports/ReportCriteriaWindow.h"
#include "magazyn/reports/ReportCriteria.h"

#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace magazyn {

class frmraport_kryteria : public common::ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit frmraport_kryteria(QWidget *parent = nullptr);

    // Prepares the dialog for report kind `ktory`: tabs, option groups, the list of goods or
    // services. Kind 14 asks for its amount and starts its report at once.
    void InitRaport(qint16 ktory);
    // The controls as they stand, as one value.
    ReportCriteria kryteriaRaportu() const;

    Currency KwotaDonosiciel; // minimum gross value of kind 14

    // tab "&Towary/Usługi"
    std::array<QRadioButton *, 3> opttowary;
    QComboBox *lstdzialy_towarowe;
    QTreeWidget *lsttowary;
    QCheckBox *chkstany_zerowe;
    QGroupBox *fraSortowanie;
    std::array<QRadioButton *, 2> optSortuj;
    QGroupBox *frmtowaryuslugi;
    std::array<QRadioButton *, 2> OptTowUsl;
    // tab "&Kontrahenci"
    std::array<QRadioButton *, 3> optkontrahenci;
    QComboBox *lstgrupa_kontrahentow;
    QTreeWidget *lstKOntrahenci;
    QLabel *lblSzukaj;
    QLineEdit *txtSzukaj;
    // tab "&Dokumenty"
    std::array<QCheckBox *, 5> chkWybDok;
    // tab "&Cennik"
    QGroupBox *fraCennik;
    std::array<QRadioButton *, 5> optcennik;

    void opttowary_Click(int index);
    void optkontrahenci_Click(int index);
    void optcennik_Click(int index);
    void OptTowUsl_Click(int index);
    void chkstany_zerowe_Click();
    void txtSzukaj_Change();

protected:
    void cmdok_Click() override;
    void cmdpomoc_Click() override;

private:
    void WypelnijListy();
    // The goods of the warehouse, or the services, into the list (ticks lost).
    void PokazTowary();
    void WczytajKontrahentow();
    void PokazKontrahentow(const QString &szukany);
    // Goods controls shown for a list of goods, hidden for services.
    void ustawWidokTowarow();
    void lstKOntrahenci_ItemChanged(QTreeWidgetItem *item);
    // Hides the dialog and shows the report of the criteria.
    void uruchomRaport(const ReportCriteria &k);
    bool pokazujeUslugi() const;

    int m_cennik = 1;
    QList<PozycjaListy> m_towary;          // rows of lsttowary
    QList<PozycjaListy> ListaKontrahentow; // the customers read at "Wybrani"
    QList<bool> m_zaznaczeni;              // their ticks, kept while the search changes
};

} // namespace magazyn
