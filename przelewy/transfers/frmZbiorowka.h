#pragma once
// "Zbiorówka": the batch summary of one company account's bank transfers of one day. The list
// starts from the register (Rejestr::KwotyDnia); amounts are added, changed, removed or cleared
// by hand, each row keeping the amount it shows, and the total sums them. "&Wystaw" prints the
// summary "zbiorowka". Nothing of the list is stored.

#include "common/procedures/basForm.h"
#include "platform/text/Currency.h"

#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace przelewy {

class frmZbiorowka : public common::Forma {
    Q_OBJECT
public:
    explicit frmZbiorowka(QWidget *parent = nullptr);

    QComboBox *lstbank;
    QLabel *lblbankkonto;
    QLineEdit *txtData;
    QListWidget *lstkwoty;
    QPushButton *cmdnowa, *cmdzmien, *cmdusun, *cmdZeruj;
    QLabel *txtrazem, *lblrazem;
    QPushButton *cmdwystaw, *cmdpomoc, *cmdkoniec;

    // The amounts of the list's rows, in list order.
    const QList<Currency> &Kwoty() const { return m_kwoty; }

    // Reloads the list for the chosen account and the day in txtData (an empty list while the
    // box holds no date).
    void WczytajKwoty();
    void cmdnowa_Click();
    void cmdzmien_Click();
    void cmdusun_Click();
    void cmdZeruj_Click();
    void cmdwystaw_Click();

protected:
    void Form_Load() override;

private:
    void PoliczRazem();
    void lstbank_Click();
    void txtData_Sprawdz();
    // Asks for an amount until an empty or numeric answer; none for an empty one.
    std::optional<Currency> PodajKwote(const QString &pytanie, const QString &domyslna);
    void UstawWiersze();
    // The current row; -1 with a beep without one.
    int BiezacyWiersz() const;

    QList<Currency> m_kwoty;
};

} // namespace przelewy
