#pragma once
// przelewy's lists behind the report dialog and window of common/reports: the tabs, heading,
// columns and rows of the four transfer lists on the open company, the window placement of
// the transfers, and "&Drukuj" through the program's print entry.

#include "common/reports/RaportyProgramu.h"

#include <memory>

namespace przelewy {

class RaportyPrzelewow : public common::RaportyFormularzy {
public:
    std::optional<common::ZakladkiRaportu> zakladki(qint16 ktory) const override;
    common::UkladRaportu InitRaport(qint16 ktory, const common::KryteriaRaportu &k) override;
    void FillRaport(qint16 ktory, const common::KryteriaRaportu &k, common::ReportRows &wiersze) override;
    void UstawOkno(QWidget *okno, int szerokosc, int wysokosc) override;
};

} // namespace przelewy
