#pragma once
// The report window of magazyn: the heading and columns of the kind, its rows from the
// criteria it keeps (a refresh shows the same report), grey, landscape when it is loaded.

#include "common/reports/ReportWindow.h"
#include "magazyn/reports/ReportCriteria.h"

class QMdiArea;

namespace magazyn {

class frmraport : public common::ReportWindow {
    Q_OBJECT
public:
    explicit frmraport(QWidget *parent = nullptr);

    // Shows the report of the criteria in the program's one report window (loaded in the
    // area when there is none): heading and columns, then the rows.
    static frmraport *Pokaz(QMdiArea *area, const ReportCriteria &k);

    // Heading and columns of the criteria's kind, kept with the criteria; the rows are emptied.
    // A kind without a report says "Błąd".
    void InitRaport(const ReportCriteria &k);
    const ReportCriteria &kryteria() const { return m_kryteria; }
    qint16 BiezacyRaport() const { return m_kryteria.rodzaj; }

protected:
    void wypelnijWiersze(common::ReportRows &wiersze) override;
    void pokazBladWypelniania(const std::exception &blad) override;

private:
    ReportCriteria m_kryteria;
};

} // namespace magazyn
