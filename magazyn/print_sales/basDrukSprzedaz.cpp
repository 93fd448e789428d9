/*
 * Handles the printouts "FVS" and "FVSK", from the print request to the finished pages.
 * DrukujDokumentSprzedazy looks up the document's kind, passes corrections on to their own
 * printout, loads anything else whole, and draws it as a simple receipt or, after any question to
 * the user, through drawDokumentSprzedazy. That function lays out the pages first and then hands
 * one state object from piece to piece. Zarejestruj has to run before the print entry can find
 * these handlers.
 */
#include "magazyn/print_sales/SalesParts.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"

#include "common/print/PrintState.h"
#include "common/print/basPrint.h"

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz {

// Draws nothing for a document without items; the early return also protects the later call to
// first(), which needs a non-empty list.
void drawDokumentSprzedazy(const DokumentSprzedazyDoWydruku &d, const OpcjeWydruku &o, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    if (d.pozycje.isEmpty())
        return;
    StanWydrukuSprzedazy st; // nothing of an earlier run
    st.IdDokumentuWydruku = QString::number(d.id);
    st.RodzajDokumentuWydruku = d.rodzaj;
    st.RodzajEksportu = d.RODZAJ_EKSPORTU;
    st.VatMarza = d.VAT_MARZA;
    st.NrListyWydruku = d.lista_towarowa;
    st.CenyNaWZ = o.CenyNaWZ;
    st.CenyOdNetto = !KwotyParagonu::odBrutto(d.rodzaj, d.KierCenNetto);
    st.print_druk_linii = d.ust.print_druk_linii;
    st.DlugoscNazwyUslugi = d.pozycje.first().USLUGA_NAZWA.size();
    // Only the first item's service name decides: 101 characters give 8, while 100 or fewer give
    // 15.
    st.WierszyNaStronie = st.DlugoscNazwyUslugi > 100 ? 8 : 15;
    // The layout is complete before any drawing, since the page count is needed to recognise the
    // last page.
    const QList<StronaWydruku> pages = UlozStrony(d, o, dev);
    st.IloscStron = int(pages.size());
    for (int k = 0; k < st.IloscStron; ++k) {
        st.NrStrony = k + 1;
        detail::drawNaglowek(dev, d, o, st);
        const bool last = st.NrStrony == st.IloscStron;
        st.PolozenieStrony = last ? 2 : st.NrStrony == 1 ? 0 : 1;
        detail::drawPozycje(dev, d, o, st, pages.at(k));
        if (last)
            KoniecWydruku(dev);
        else
            NowaStrona(dev);
    }
}

namespace {

bool isCorrection(const QString &kind)
{
    return kind == u"FVSK"_s || kind == u"RUSK"_s || kind == u"PASK"_s;
}

// Passes a correction on under NazwaKorekty, or tells the user and draws nothing while that
// printout is not ready.
void printCorrection(const common::PrintRequest &request, PrintDevice &dev, const QString &kind)
{
    if (common::printoutStatus(NazwaKorekty) != common::PrintoutStatus::Ready) {
        platform::ui::MsgBox(
            u"Funkcja „Wydruk %1” nie jest jeszcze zbudowana w tej wersji programu."_s.arg(kind),
            platform::ui::vbInformation, u"Funkcja niedostępna"_s);
        return;
    }
    common::PrintRequest correction = request;
    // The name has to change on the copy before WykonajWydruk runs, because "FVS" and "FVSK" are
    // registered to DrukujDokumentSprzedazy, which led here.
    correction.NazwaWydruku = NazwaKorekty;
    common::WykonajWydruk(correction, dev);
}

} // namespace

void DrukujDokumentSprzedazy(const common::PrintRequest &request, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    platform::db::Database &db = companyDb();
    const qint64 id = idOf(request.ParametrWydruku);
    // The kind comes from the stored row, not from the request's name, so a correction requested
    // as "FVS" is routed correctly too. Reading this one column first avoids loading a whole
    // document that another printout will handle.
    const QString kind = text(
        documentRow(db, u"SELECT rodzaj FROM dokumenty_sprzedazy WHERE id = ?"_s, id, u"dokument sprzedaży"_s),
        u"rodzaj");
    if (isCorrection(kind)) {
        printCorrection(request, dev, kind);
        return;
    }
    const DokumentSprzedazyDoWydruku doc = loadDokumentSprzedazy(db, id);
    if (doc.pozycje.isEmpty())
        nothingToPrint(u"dokument %1 nr %2 nie ma pozycji"_s.arg(doc.rodzaj, doc.nr_rozszerzenie));

    OpcjeWydruku o;
    o.NrKopii = common::printState().NrKopii;
    o.duplikat = request.DrukDuplikatu == 1;
    o.dataDuplikatu = request.DataDuplikatu;
    // A request without the editor's data leaves the order reference empty.
    if (const auto *editor = request.data<DaneZEdytora>())
        o.NumerZamowienia = editor->NumerZamowienia;

    // Decided before the questions below, so a simple receipt never asks them.
    if (doc.rodzaj == u"PAS"_s && doc.ust.print_paragon_prosty) {
        drawParagonProsty(doc, o, dev);
        return;
    }
    // The answer's button code is stored as it is: Yes is 6 and No is 7, the values CenyNaWZ uses
    // for with and without prices.
    if (doc.rodzaj == u"WZS"_s)
        o.CenyNaWZ = platform::ui::MsgBox(u"Czy drukować ceny na dokumentach WZ"_s, platform::ui::vbYesNo, u"WZ"_s);
    // Asked just for export documents of type 0 or 1 other than a WZS; for the rest the conversion
    // stays off.
    if (doc.rodzaj != u"WZS"_s && doc.eksport == 1 && (doc.RODZAJ_EKSPORTU == 0 || doc.RODZAJ_EKSPORTU == 1))
        o.przelicznik = platform::ui::MsgBox(u"Czy drukować przelicznik na złote?"_s, platform::ui::vbYesNo,
                                             u"Przeliczenie na złote"_s) == platform::ui::vbYes;
    drawDokumentSprzedazy(doc, o, dev);
}

QString TytulDokumentuSprzedazy(const common::PrintRequest &request)
{
    const DokumentSprzedazyDoWydruku doc = loadDokumentSprzedazy(companyDb(), idOf(request.ParametrWydruku));
    if (!isCorrection(doc.rodzaj))
        return TytulZNumerem(TytulDokumentu(doc), doc);
    common::PrintRequest correction = request;
    correction.NazwaWydruku = NazwaKorekty;
    // A result made of the name and the parameter, such as "korekta sprzedaży 15" for document 15,
    // counts as no title and becomes an empty string.
    const QString title = common::documentTitle(correction);
    // without the correction's own title the request's name stays
    return title == NazwaKorekty + u' ' + request.ParametrWydruku ? QString() : title;
}

void Zarejestruj()
{
    common::registerPrintout(u"FVS"_s, DrukujDokumentSprzedazy);
    common::registerPrintout(u"FVSK"_s, DrukujDokumentSprzedazy);
    common::registerDocumentTitle(u"FVS"_s, TytulDokumentuSprzedazy);
    common::registerDocumentTitle(u"FVSK"_s, TytulDokumentuSprzedazy);
    // Entered as pending so that printCorrection finds the name but not the Ready status.
    common::registerPendingPrintout(NazwaKorekty);
}

} // namespace magazyn::basDrukSprzedaz
