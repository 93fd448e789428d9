/*
 * Connects the common report window to the reports of one program, held in m_raporty. InitRaport
 * stores the kind and criteria and sets the heading and columns; later fills read the stored copy,
 * so it has to run before them. Errors from either step go to the program's PokazBlad.
 */
#include "common/reports/frmraport.h"

#include "common/procedures/KeyPreview.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Mdi.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace common {

frmraport::frmraport(std::shared_ptr<RaportyProgramu> raporty, QWidget *parent)
    : ReportWindow(QColor(0x80, 0xFF, 0x80), 0, parent), m_raporty(std::move(raporty))
{
    // Escape (the report window's own shortcut) closes the result, as Ctrl+F4 closes the program's
    // windows
    podgladKlawiszy(this, [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Escape) {
            platform::ui::closeWindow(this);
            return true;
        }
        return false;
    });
}

void frmraport::InitRaport(qint16 ktory, const KryteriaRaportu &kryteria)
{
    platform::ui::BusyPointer busy;
    m_kryteria = kryteria;
    // The argument replaces any kind already in the criteria, because wypelnijWiersze picks its
    // rows by m_kryteria.rodzaj.
    m_kryteria.rodzaj = ktory;
    UkladRaportu uklad;
    try {
        uklad = m_raporty->InitRaport(ktory, m_kryteria);
    } catch (const std::exception &blad) {
        m_raporty->PokazBlad(blad); // an empty heading and no columns
    }
    ustawNaglowek(uklad.naglowek);
    ustawKolumny(uklad.kolumny);
}

void frmraport::wypelnijWiersze(ReportRows &wiersze)
{
    m_raporty->FillRaport(m_kryteria.rodzaj, m_kryteria, wiersze);
}

void frmraport::pokazBladWypelniania(const std::exception &blad) { m_raporty->PokazBlad(blad); }

void frmraport::drukuj(int orientacja, std::shared_ptr<RaportSnapshot> dane)
{
    m_raporty->Drukuj(orientacja, std::move(dane));
}

} // namespace common
