#pragma once
// "Raport kryteria": the criteria dialog of przelewy and kasa. A grey strip with the four
// picture buttons, five tabs (documents, counterparties, period, turnover, other) of which
// the program's lists use some, the period frame. OK hides the dialog, which keeps its
// choices, and shows the report of the criteria taken at that moment in the program's one
// report window.

#include "common/reports/RaportyProgramu.h"
#include "common/reports/ReportCriteriaWindow.h"

#include <array>
#include <memory>

class QFrame;
class QRadioButton;

namespace common {

class frmraport;

class frmraport_kryteria : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit frmraport_kryteria(std::shared_ptr<RaportyProgramu> raporty, QWidget *parent = nullptr);

    // Prepares the dialog for report kind `Ktory`: the tabs of the kind, "Wszystkie",
    // "Wszyscy" and "Rok" chosen with all four period fields enabled. The lists and the dates
    // stay as they are.
    void InitRaport(qint16 Ktory);

    // The chosen period on the date column `NazwaPola`, with its values.
    SqlFragment SqlDaty(const QString &NazwaPola) const;
    // The period in words; "" while the period tab is disabled.
    QString SqlDatyOpis() const;
    // "wszyscy"; "" while the counterparties tab is disabled.
    QString SQLKontrahenci() const;
    QString SqlDokumentySprzedazyOpis() const { return {}; }
    // All of it, as OK hands it to the report window.
    KryteriaRaportu kryteriaRaportu() const;

    RaportyProgramu &raporty() const { return *m_raporty; }

    QFrame *pasek;                                // the grey strip of the buttons
    std::array<QRadioButton *, 1> opttowary;      // "Wszystkie"
    std::array<QRadioButton *, 1> optkontrahenci; // "Wszyscy"

protected:
    void cmdok_Click() override;
    void cmdpomoc_Click() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Once, at the first showing: the size and place, then the defaults.
    void Form_Load();
    // The years with the current one, the months with the current one, today in both days.
    void DomyslneKryteria();
    // With "Dzień" chosen, both day fields must hold dates: the first that does not is named
    // and takes the focus.
    bool datyPoprawne();

    std::shared_ptr<RaportyProgramu> m_raporty;
    bool m_zaladowany = false;
};

} // namespace common
