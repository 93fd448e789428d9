#pragma once
// kasa's lists behind the report dialog and window of common/reports: the tabs, heading,
// columns and rows of the list of KP and KW slips (kind 0) and of the cash reports (kind 10) on
// the open company, the window placement, and "&Drukuj" through the program's print entry. The
// menu "Raporty" opens the one criteria dialog for a kind.

#include "common/reports/RaportyProgramu.h"

#include <functional>
#include <memory>

namespace common {
class frmraport_kryteria;
}

namespace kasa {

class RaportyKasy : public common::RaportyFormularzy {
public:
    // Today; the computer's date unless a test sets it.
    std::function<QDate()> zegar;

    std::optional<common::ZakladkiRaportu> zakladki(qint16 ktory) const override;
    common::UkladRaportu InitRaport(qint16 ktory, const common::KryteriaRaportu &k) override;
    void FillRaport(qint16 ktory, const common::KryteriaRaportu &k, common::ReportRows &wiersze) override;
    void UstawOkno(QWidget *okno, int szerokosc, int wysokosc) override;
    QDate dzisiaj() const override;
};

// The menu's command: the one criteria dialog (loaded at the first list; with the one-window
// option every child window closes first and it loads anew) prepared for kind `rodzaj`.
// `raporty` serves a dialog made now; by default kasa's own lists.
common::frmraport_kryteria *OtworzRaport(qint16 rodzaj, std::shared_ptr<RaportyKasy> raporty = nullptr);

// Enters the commands of the menu "Raporty" in g().Polecenia; once a run.
void PodlaczRaporty();

} // namespace kasa
