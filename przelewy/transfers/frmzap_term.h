#pragma once
// "Zaplaty terminowe": the recurring payments due this month and not issued in it (the one due
// rule, basPrint::SprawdzTerminowe), each issued into the transfer editor as a new transfer of
// its kind. The transfer's save marks the payment issued for the month; an issue left unsaved
// leaves it due.

#include "common/procedures/basForm.h"

#include <QDate>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace przelewy {

class frmzap_term : public common::Forma {
    Q_OBJECT
public:
    explicit frmzap_term(QWidget *parent = nullptr);

    QListWidget *lstzaplaty;
    QPushButton *cmdwystaw, *cmdpomoc, *cmdkoniec;

    // Fills the list anew with the payments due on `dzis`; again with the same day whenever the
    // transfer editor stores a recurring payment's transfer.
    void PokazZaplaty(const QDate &dzis = QDate::currentDate());
    // Adds entries "<payment day> - <name>" behind those listed (the company open's check).
    void DodajZaplaty(const QStringList &wpisy);
    // Issues the selected payment into the transfer editor for the month of `dzis` (its year
    // too); a beep
    // without a selection or for a payment gone since it was listed.
    void WystawZaplate(const QDate &dzis = QDate::currentDate());

protected:
    void Form_Load() override;

private:
    void cmdwystaw_Click();
    void PokazZaplatyPonownie();
    QDate m_dzien; // the day the list was filled for
};

// The payment's name in a list entry: what follows the first "-" and one blank.
QString NazwaZaplaty(const QString &wpis);

} // namespace przelewy
