/*
 * Drives the report window: Pokaz reuses the open window or creates one, stores the criteria
 * through InitRaport, then has the rows filled. Heading, columns and rows are all derived from the
 * same stored criteria, so m_kryteria has to be set before wypelnijWiersze runs.
 */
#include "magazyn/reports/frmraport.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/reports/ReportLayout.h"
#include "magazyn/reports/ReportRows.h"

#include "common/reports/ReportWindows.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;

namespace magazyn {

frmraport::frmraport(QWidget *parent) : common::ReportWindow(QColor(0x80, 0x80, 0x80), 1, parent) { }

frmraport *frmraport::Pokaz(QMdiArea *area, const ReportCriteria &k)
{
    frmraport *okno = platform::ui::theWindow<frmraport>();
    if (!okno)
        okno = new frmraport;
    common::showInArea(area, okno);
    okno->InitRaport(k);
    okno->FillRaport();
    basForm::PokazOkno(okno);
    return okno;
}

void frmraport::InitRaport(const ReportCriteria &k)
{
    platform::ui::BusyPointer busy;
    m_kryteria = k;
    // A kind without a title only brings up the message; heading and columns are still set
    // afterwards.
    if (!tytulRaportu(k.rodzaj))
        platform::ui::MsgBox(u"Błąd"_s, platform::ui::vbOKOnly);
    ustawNaglowek(naglowekRaportu(wczytajFirmeRaportu(companyDb()), k,
                                  Module1::GetNazwa(g().BiezacyMagazyn, u"magazyny"_s), QDate::currentDate()));
    ustawKolumny(kolumnyRaportu(k.rodzaj));
}

void frmraport::wypelnijWiersze(common::ReportRows &wiersze)
{
    KontekstRaportu ctx{companyDb(), g().BiezacyMagazyn, g().MiejscaIlosci, {}};
    // The rates go under 1 to 6, the numbering that the VAT1 to VAT6 columns of the purchase
    // documents use.
    for (int j = 1; j <= 6; ++j)
        ctx.stawki[j] = Module1::GetStawkaVat(j);
    wypelnijRaport(ctx, m_kryteria, wiersze);
}

void frmraport::pokazBladWypelniania(const std::exception &blad)
{
    // Errors held by the workspace take precedence; with no workspace or an empty error list, the
    // exception itself goes to the base window.
    platform::db::Workspace *ws = g().ObszarRoboczy;
    if (ws && !ws->errors().isEmpty())
        Okno().ShowError(ws); // the engine's errors
    else
        common::ReportWindow::pokazBladWypelniania(blad);
}

} // namespace magazyn
