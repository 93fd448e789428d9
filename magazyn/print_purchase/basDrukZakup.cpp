/*
 * Routes the purchase printouts and their titles to the code that loads and draws them.
 * Zarejestruj enters a drawing function and a title function under each name; when called, they
 * take the document id from the request. "FVZ" alone branches, on the document's czy_rr, and its
 * printout and title use the same test so that they agree.
 */
#include "magazyn/print_purchase/basDrukZakup.h"
#include "magazyn/print_purchase/FakturaRRZamowienie.h"

#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;

namespace magazyn::basDrukZakup {

namespace {

// The purchase document of the printout "FVZ" is a VAT RR invoice.
bool jestRR(platform::db::Database &db, qint64 id)
{
    const platform::db::RecordSet rs =
        documentRow(db, u"SELECT czy_rr FROM dokumenty_zakupu WHERE id = ?"_s, id, u"dokument zakupu"_s);
    return detail::tak(rs, u"czy_rr");
}

} // namespace

// Reads just the one flag here; the chosen routine gets the whole request and works from its id.
void DrukujFVZ(const common::PrintRequest &request, PrintDevice &dev)
{
    if (jestRR(companyDb(), idOf(request.ParametrWydruku)))
        basDrukSprzedaz::DrukujFaktureRR(request, dev);
    else
        DrukujPZ(request, dev);
}

QString TytulFVZ(const common::PrintRequest &request)
{
    platform::db::Database &db = companyDb();
    const qint64 id = idOf(request.ParametrWydruku);
    if (jestRR(db, id))
        return u"Faktura VAT RR "_s + basDrukSprzedaz::NumerRR(basDrukSprzedaz::loadFakturaRR(db, id));
    return u"PZ "_s + NumerPZ(loadDokumentPZ(db, id));
}

namespace {

QString TytulFVRR(const common::PrintRequest &request)
{
    return u"Faktura VAT RR "_s
        + basDrukSprzedaz::NumerRR(basDrukSprzedaz::loadFakturaRR(companyDb(), idOf(request.ParametrWydruku)));
}

QString TytulFVZK(const common::PrintRequest &request)
{
    return u"PZ KOREKTA "_s + loadKorektaPZ(companyDb(), idOf(request.ParametrWydruku)).nr_rozszerzenie;
}

QString TytulZamowieniaDoPliku(const common::PrintRequest &request)
{
    QString title = basDrukSprzedaz::TytulZamowienia(
        basDrukSprzedaz::loadZamowienie(companyDb(), idOf(request.ParametrWydruku)));
    // Shortens the printed heading: "Zamówienie do dostawcy nr: ZDD/3/2024" becomes "Zamówienie do
    // dostawcy ZDD/3/2024". simplified() also drops the leading space that a kind without a name
    // leaves.
    return title.replace(u" nr: "_s, u" "_s).simplified();
}

} // namespace

void Zarejestruj()
{
    common::registerPrintout(u"FVZ"_s, DrukujFVZ);
    common::registerDocumentTitle(u"FVZ"_s, TytulFVZ);
    // Goes straight to the RR invoice, without the czy_rr test that "FVZ" makes.
    common::registerPrintout(u"FVRR"_s, basDrukSprzedaz::DrukujFaktureRR);
    common::registerPrintout(u"FVZK"_s, DrukujKorektePZ);
    common::registerPrintout(u"zamowienie"_s, basDrukSprzedaz::DrukujZamowienie);
    common::registerDocumentTitle(u"FVRR"_s, TytulFVRR);
    common::registerDocumentTitle(u"FVZK"_s, TytulFVZK);
    common::registerDocumentTitle(u"zamowienie"_s, TytulZamowieniaDoPliku);
}

} // namespace magazyn::basDrukZakup
