#pragma once
// "Raport": the report window of przelewy and kasa. Light green, "Pionowo" when it is
// loaded; the heading, the columns and the rows of a kind come from the program's lists, the
// print from the program's print entry. One instance per program.

#include "common/reports/RaportyProgramu.h"
#include "common/reports/ReportWindow.h"

#include <memory>

namespace common {

class frmraport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmraport(std::shared_ptr<RaportyProgramu> raporty, QWidget *parent = nullptr);

    // The heading and the columns of kind `ktory` under the criteria, kept for the fills and
    // refreshes; the data rows go with the old columns.
    void InitRaport(qint16 ktory, const KryteriaRaportu &kryteria);
    qint16 BiezacyRodzajRaportu() const { return m_kryteria.rodzaj; }
    const KryteriaRaportu &kryteria() const { return m_kryteria; }
    RaportyProgramu &raporty() const { return *m_raporty; }

protected:
    void wypelnijWiersze(ReportRows &wiersze) override;
    void pokazBladWypelniania(const std::exception &blad) override;
    void drukuj(int orientacja, std::shared_ptr<RaportSnapshot> dane) override;

private:
    std::shared_ptr<RaportyProgramu> m_raporty;
    KryteriaRaportu m_kryteria;
};

} // namespace common
