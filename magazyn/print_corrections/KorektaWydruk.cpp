/*
 * Fills one run's state from a loaded correction and draws the state before, then the current
 * state, laying each out into pages before handing them to the header and item functions. Both
 * passes share one StanKorekty, so the sums, page numbers and price direction are set anew for
 * each. The printout is ended once, after the current state's last page. One registered entry
 * point draws the requested correction, the other gives its title.
 */
#include "magazyn/print_corrections/KorektaParts.h"

#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/KwotyParagonu.h"

#include "common/print/basPrint.h"

using namespace Qt::StringLiterals;
using namespace common::basPrint;

namespace magazyn::basDrukSprzedaz {

void drawKorektaSprzedazy(const KorektaDoWydruku &k, const OpcjeWydruku &o, PrintDevice &dev)
{
    StanKorekty st; // nothing of an earlier run or copy
    st.IdDokumentuWydruku = QString::number(k.IdKorekty);
    st.IdKorekty = k.IdKorekty;
    st.IdKorygowanego = k.IdKorygowanego;
    st.RodzajEksportu = k.korekta.RODZAJ_EKSPORTU;
    st.NumerKorygowanego = NumerKorygowanegoTekst(k.korygowany);
    st.DataKorygowanego = k.korygowany.data_dokumentu;
    // a correction stored without its name is titled by the document it corrects
    st.TytulKorekty = !k.korekta_nazwa.trimmed().isEmpty()
        ? k.korekta_nazwa
        : u"korekta dokumentu "_s + st.NumerKorygowanego
            + (st.DataKorygowanego.isValid() ? u" z dnia "_s + basSprawdz::DataTekst(st.DataKorygowanego) : QString());
    st.WierszyNaStronie = korekta::LinesPerPage;

    for (const bool po : {false, true}) {
        const DokumentSprzedazyDoWydruku &d = po ? k.korekta : k.korygowany;
        UstawOrientacje(dev, 1);
        st.SumaNetto = st.SumaBrutto = Currency();
        st.BiezacaPozycjaY = 0;
        // The kind comes from the correction in both passes, while the list number, the price flag
        // and the rules follow the state's own document.
        st.RodzajDokumentuWydruku = k.korekta.rodzaj;
        st.NrListyWydruku = d.lista_towarowa;
        st.CenyOdNetto = !KwotyParagonu::odBrutto(k.korekta.rodzaj, d.KierCenNetto);
        st.print_druk_linii = d.ust.print_druk_linii;
        // A state before without lines gives an empty list here: the page loop does not run and
        // drawing begins with the current state.
        const QList<StronaWydruku> pages = UlozStronyKorekty(dev, k, po);
        st.IloscStron = int(pages.size());
        for (int p = 0; p < st.IloscStron; ++p) {
            st.NrStrony = p + 1;
            const bool last = st.NrStrony == st.IloscStron;
            // Being last wins over being first: a state of one page gets 2, a state of three pages
            // gets 0, 1, 2.
            st.PolozenieStrony = last ? 2 : st.NrStrony == 1 ? 0 : 1;
            if (po) {
                DrukujNaglowekKorektyPo(dev, k, o, st);
                DrukujPozycjeKorektyPo(dev, k, st, pages.at(p));
            } else {
                DrukujNaglowekKorektyPrzed(dev, k, o, st);
                DrukujPozycjeKorektyPrzed(dev, k, st, pages.at(p));
            }
            // The state before starts the next page itself after its totals.
            if (last && po)
                KoniecWydruku(dev);
            else if (!last)
                NowaStrona(dev);
        }
    }
}

void DrukujKorekteSprzedazy(const common::PrintRequest &request, PrintDevice &dev)
{
    UstawOrientacje(dev, 1);
    const KorektaDoWydruku k = loadKorektaSprzedazy(companyDb(), idOf(request.ParametrWydruku));
    OpcjeWydruku o;
    o.duplikat = request.DrukDuplikatu == 1;
    o.dataDuplikatu = request.DataDuplikatu;
    drawKorektaSprzedazy(k, o, dev);
}

QString TytulKorektySprzedazy(const common::PrintRequest &request)
{
    // Reads the correction as a plain sales document, since its title needs nothing of the
    // document it corrects.
    const DokumentSprzedazyDoWydruku d = loadDokumentSprzedazy(companyDb(), idOf(request.ParametrWydruku));
    return TytulZNumerem(TytulDokumentuKorekty(d), d);
}

void ZarejestrujKorekte()
{
    common::registerPrintout(NazwaKorekty, DrukujKorekteSprzedazy);
    common::registerDocumentTitle(NazwaKorekty, TytulKorektySprzedazy);
}

} // namespace magazyn::basDrukSprzedaz
