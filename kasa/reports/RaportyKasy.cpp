/*
 * Connects kasa's two lists to the shared criteria dialog. A menu command entered by
 * PodlaczRaporty calls OtworzRaport, which finds the loaded dialog or makes one holding a
 * RaportyKasy object. That object answers with the tabs of a kind, and passes requests for
 * heading, columns and rows to the list functions, with the open company's database taken from
 * g().
 */
#include "kasa/reports/RaportyKasy.h"

#include "kasa/core/Globals.h"
#include "kasa/reports/ListyKasy.h"

#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "common/reports/frmraport_kryteria.h"

#include "platform/ui/Mdi.h"

using namespace Qt::StringLiterals;

namespace kasa {

std::optional<common::ZakladkiRaportu> RaportyKasy::zakladki(qint16 ktory) const
{
    if (ktory == ListaKpKw)
        return common::ZakladkiRaportu{{true, true, true, false, false}, 0};
    if (ktory == RaportyKasowe)
        return common::ZakladkiRaportu{{true, false, false, false, false}, 0};
    return std::nullopt;
}

common::UkladRaportu RaportyKasy::InitRaport(qint16 ktory, const common::KryteriaRaportu &k)
{
    return {NaglowekListyKasy(common::OtwartaFirma(g().BazaDanych), ktory, k, dzisiaj()), KolumnyListyKasy(ktory)};
}

void RaportyKasy::FillRaport(qint16 ktory, const common::KryteriaRaportu &k, common::ReportRows &wiersze)
{
    WypelnijListeKasy(common::OtwartaFirma(g().BazaDanych), ktory, k, wiersze);
}

void RaportyKasy::UstawOkno(QWidget *okno, int szerokosc, int wysokosc)
{
    common::basForm::UstawOkno(okno, szerokosc, wysokosc);
}

QDate RaportyKasy::dzisiaj() const { return zegar ? zegar() : RaportyProgramu::dzisiaj(); }

common::frmraport_kryteria *OtworzRaport(qint16 rodzaj, std::shared_ptr<RaportyKasy> raporty)
{
    auto *okno = platform::ui::theWindow<common::frmraport_kryteria>();
    if (common::procedures().JednoOkno && common::procedures().ZamknijWszystkie) {
        common::procedures().ZamknijWszystkie(); // the loaded dialog too: it loads anew
        // The dialog found above was closed with the other windows, so its pointer must be
        // dropped; otherwise the code below would go on using a closed window.
        okno = nullptr;
    }
    if (!okno)
        okno = new common::frmraport_kryteria(raporty ? std::move(raporty) : std::make_shared<RaportyKasy>());
    common::basForm::WstawOkno(okno);
    common::basForm::PokazForme(okno, false);
    okno->InitRaport(rodzaj);
    return okno;
}

void PodlaczRaporty()
{
    // The keys become "mnuraporty(0)" and "mnuraporty(10)". A further kind needs its entry here as
    // well as in zakladki and the list functions.
    for (const qint16 rodzaj : {ListaKpKw, RaportyKasowe})
        g().Polecenia.insert(u"mnuraporty(%1)"_s.arg(rodzaj), [rodzaj] { OtworzRaport(rodzaj); });
}

} // namespace kasa
