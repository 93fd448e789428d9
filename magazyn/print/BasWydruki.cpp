/*
 * Ties printout names to the functions that draw them and, for some, to the functions that build a
 * document title. ZarejestrujWydruki fills the registry in common, where a print request finds its
 * printout by name. The title functions load the document again through the same loaders in
 * basDrukMagaz and basDrukInne, taking its id from the request's parameter, so they need an open
 * company database when they are called, not at registration.
 */
#include "magazyn/print/BasWydruki.h"

#include "magazyn/print/basDrukInne.h"
#include "magazyn/print/basDrukMagaz.h"

#include "magazyn/core/Globals.h"

#include "common/print/PrintState.h"

using namespace Qt::StringLiterals;

namespace magazyn::BasWydruki {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList &RodzajWydruku()
{
    static const QStringList names = {
        u"ewidsprzedaz"_s, u"FVZ"_s,       u"FVZK"_s,     u"FVS"_s,          u"FVSK"_s,
        u"FVRR"_s,         u"bo"_s,        u"pwrw"_s,     u"protokol zniszczenia"_s,
        u"inwentura"_s,    u"mm"_s,        u"nota_kor"_s, u"raport"_s,       u"zamowienie"_s,
        u"ewidzak"_s,      u"ewidzakkor"_s, u"ewidsprz"_s, u"ewidsprzkor"_s, u"etykiety"_s,
        u"raport_bilanszaplat"_s, u"kontrahenci"_s,
    };
    return names;
}

namespace {

// The titles the warehouse printouts head their documents with: the PDF file's name (a number
// that begins with its kind names it once).
QString TytulPWRW(const common::PrintRequest &request)
{
    const auto doc = basDrukMagaz::loadPWRW(companyDb(), idOf(request.ParametrWydruku));
    return doc.RODZAJ + u' ' + doc.NR_ROZSZERZENIE;
}

QString TytulMM(const common::PrintRequest &request)
{
    return u"MM "_s + basDrukMagaz::loadMM(companyDb(), idOf(request.ParametrWydruku)).NR_ROZSZERZENIE;
}

QString TytulProtokolu(const common::PrintRequest &request)
{
    return u"Protokół "_s + basDrukMagaz::loadProtokol(companyDb(), idOf(request.ParametrWydruku)).nazwa;
}

QString TytulNoty(const common::PrintRequest &request)
{
    return u"Nota korygująca "_s + basDrukInne::loadNotaKor(companyDb(), idOf(request.ParametrWydruku)).NUMER;
}

} // namespace

void ZarejestrujWydruki()
{
    common::registerPrintout(u"bo"_s, basDrukInne::DrukujBilansOtwarcia);
    common::registerPrintout(u"pwrw"_s, basDrukMagaz::DrukujPWRW);
    common::registerPrintout(u"protokol zniszczenia"_s, basDrukMagaz::DrukujProtokolZniszczenia);
    common::registerPrintout(u"inwentura"_s, basDrukInne::DrukujInwenture);
    common::registerPrintout(u"mm"_s, basDrukMagaz::DrukujMM);
    common::registerPrintout(u"nota_kor"_s, basDrukInne::DrukujNoteKorygujaca);
    common::registerPrintout(u"raport"_s, basDrukInne::DrukujRaport);
    common::registerPrintout(u"etykiety"_s, basDrukInne::DrukujEtykiety);
    common::registerPrintout(u"raport_bilanszaplat"_s, basDrukInne::DrukujBilansZaplat);
    common::registerPrintout(u"kontrahenci"_s, basDrukInne::DrukujKontrahentow);
    // Titles go only to printouts of a single stored document, found by id. The key must equal the
    // printout's name above, letter for letter.
    common::registerDocumentTitle(u"pwrw"_s, TytulPWRW);
    common::registerDocumentTitle(u"mm"_s, TytulMM);
    common::registerDocumentTitle(u"protokol zniszczenia"_s, TytulProtokolu);
    common::registerDocumentTitle(u"nota_kor"_s, TytulNoty);
    // Runs last and passes all 21 names, including the ten registered above, so it relies on
    // registerPendingPrintout leaving a name that already has a printout as it is.
    for (const QString &name : RodzajWydruku())
        common::registerPendingPrintout(name);
}

} // namespace magazyn::BasWydruki
