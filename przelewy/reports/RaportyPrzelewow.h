#pragma once
// przelewy's lists behind the report dialog and window of common/reports: the tabs, heading,
// columns and rows of the four transfer lists on the open company, the window placement of
// the transfers, and "&Drukuj" through the program's print entry.

#include "common/print/PrintState.h"
#include "common/reports/RaportyProgramu.h"

#include <QVariant>
#include <functional>
#include <memory>

namespace przelewy {

class RaportyPrzelewow : public common::RaportyProgramu {
public:
    // How "&Drukuj" reaches the print entry: the printout's name, its parameter and the copy of
    // the window it prints. By default the print entry of przelewy.
    using Wydruk = std::function<bool(const QString &nazwa, const QVariant &parametr,
                                      std::shared_ptr<const common::PrintSnapshot> dane)>;
    static bool DrukujPrzezWejscie(const QString &nazwa, const QVariant &parametr,
                                   std::shared_ptr<const common::PrintSnapshot> dane);
    Wydruk drukuj = DrukujPrzezWejscie;

    std::optional<common::ZakladkiRaportu> zakladki(qint16 ktory) const override;
    common::UkladRaportu InitRaport(qint16 ktory, const common::KryteriaRaportu &k) override;
    void FillRaport(qint16 ktory, const common::KryteriaRaportu &k, common::ReportRows &wiersze) override;
    void Drukuj(int orientacja, std::shared_ptr<const common::RaportSnapshot> dane) override;
    void UstawOkno(QWidget *okno, int szerokosc, int wysokosc) override;
};

} // namespace przelewy
