#pragma once
// The goods card: one goods row (stock lot) of the current warehouse at a time, to
// browse, to hand to the goods list's caller, to enter a new row or to change the one
// shown. The field rules (price pairs, quantities, limits, dates, derived names) run
// when a field is left.

#include "platform/db/Database.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace magazyn {

class frmListaTowarow;

class frmtowary : public QWidget {
    Q_OBJECT
public:
    explicit frmtowary(frmListaTowarow *lista, QWidget *parent = nullptr);

    void Filltowary();
    void PokazTowar(qint32 Ktorego, bool aktywne_OK);
    void tow_nowy();
    void tow_zniem();

    // Field rules, as the fields are left.
    void txtcena_sprzedazy_LostFocus(int poziom, bool brutto);
    void txtcena_zakupu_LostFocus(bool brutto);
    void lstvat_LostFocus(QComboBox *c);
    void lstvat1_Change();
    // A stored card whose sale rate was changed: asks whether its purchase rate follows.
    void zapytajOStawkeZakupu();
    // The purchase pair made again from the price it was made from, when the purchase rate is no
    // longer the one it was made at (the clerk chose another).
    void zakupPoStawce();
    void txtilosc_LostFocus();
    void txtstan_LostFocus(bool maksymalny);
    void txtdata_waznosci_LostFocus();
    void txtnazwa_LostFocus();
    void cmdOk_Click();

    QTabWidget *zakladki = nullptr;
    QLineEdit *txtnazwa, *txtindeks, *txtsww, *txtsww2, *txtnazwa_s, *txtkodkreskowy, *txtdodatkowy_opis;
    QLineEdit *txtcena_zakupu_n, *txtcena_zakupu_b, *txtdata_dostawy, *txtdata_waznosci, *txtilosc, *lblilosc_calkowita;
    QLineEdit *txtcena_sprzedazy_n[5], *txtcena_sprzedazy_b[5];
    QLineEdit *txtopakowanie, *txtstan_minimalny, *txtstan_maksymalny, *txtumiejscowienie_magazyn, *txtopis_dzialu;
    QComboBox *lstGTU, *lstjm, *lstdzial, *lstvat[2];
    QLabel *lbljm, *lblmagazyn;
    QPushButton *cmdOk, *cmdAnuluj, *cmdmove[4];

    qint16 TrybEdycji = 0; // 0 new row, 1 change of the row shown
    bool DoWyboru = false;

private:
    void CzyscPola();
    // The card's control of a column of the goods row (nullptr for a column it does not show).
    QWidget *poleKolumny(const QString &kolumna) const;
    void UstawEdycje(bool edycja);
    void cmdmove_Click(int index);
    bool eventFilter(QObject *o, QEvent *e) override;
    QString kwota(const QVariant &v) const;
    QString ilosc(const QVariant &v) const;

    QPointer<frmListaTowarow> m_lista;
    QList<QWidget *> m_panele;
    QList<qint32> m_ids; // rows of the warehouse in name order
    // values of the purchase in a currency, kept with the row
    QString m_waluta, m_cenaWaluta, m_kurs, m_cenaSad, m_wartosc;
    QString m_nazwaWyprowadzajaca; // the name the short name and the index were last derived from
    QDate m_dataZakupu;
    Currency m_pokazanaIlosc, m_pokazanaCalkowita; // of the row shown, as read
    platform::db::FieldValues m_wczytany;          // the row shown, as read
    bool m_nowy = false;
    bool m_vatZakupuWybrany = false; // a new card's purchase rate chosen by the clerk, not following the sale rate
    // The purchase price box the pair was last made from or typed in (gross when true); none for
    // a pair as loaded.
    std::optional<bool> m_zakupWpisanyBrutto;
    QString m_stawkaZakupu; // the purchase rate the pair shown was made at, or stored with
    // The sale rate a stored card's purchase rate was last weighed against (as loaded, or as asked).
    QString m_vatSprzedazyPytany;
};

} // namespace magazyn
