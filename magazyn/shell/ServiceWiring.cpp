#include "magazyn/shell/ServiceWiring.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "components/fiscal/JournalDriver.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/RejestrDokumentow.h"
#include "magazyn/fiscal/ParagonFiskalny.h"
#include "magazyn/print/BasWydruki.h"
#include "magazyn/print_corrections/KorektaSprzedazy.h"
#include "magazyn/print_purchase/basDrukZakup.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/settlements/PaymentHandOff.h"
#include "magazyn/settlements/TransferForm.h"
#include "magazyn/shell/NieZbudowane.h"
#include "magazyn/vat_registers/RejestryVat.h"

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

// A saved document printed through the print entry.
class DrukPoZapisie final : public IDrukowanie {
public:
    void Drukuj(const QString &wydruk, qint32 parametr, qint32 tryb) override
    {
        common::basPrint::Drukuj(wydruk, parametr, tryb);
    }
};

// The fiscal printer driver of the suite folder, loaded at the first receipt and kept for the
// run; one that cannot be loaded is tried again at the next receipt.
class SterownikFiskalny {
public:
    IFiscalPrinter *zaladuj()
    {
        if (!m_sterownik && !g().KatalogProgramu.isEmpty())
            m_sterownik = components::fiscal::loadDriver(g().KatalogProgramu);
        return m_sterownik.get();
    }

private:
    std::unique_ptr<components::fiscal::JournalDriver> m_sterownik;
};

} // namespace

struct ServiceWiring::Parts {
    explicit Parts(PaymentServers serwery) : platnosci(std::move(serwery)) {}

    cDatabaseServer serwer;
    RejestrDokumentow rejestr;
    DrukPoZapisie druk;
    SterownikFiskalny sterownik;
    ParagonFiskalny paragon{[this] { return sterownik.zaladuj(); }};
    PaymentHandOff platnosci;
};

ServiceWiring::ServiceWiring(std::function<void(QWidget *)> pokazPodglad, PaymentServers programy)
    : d(std::make_unique<Parts>(std::move(programy)))
{
    BasWydruki::ZarejestrujWydruki();
    basDrukSprzedaz::Zarejestruj();
    basDrukSprzedaz::ZarejestrujKorekte();
    basDrukEwid::Zarejestruj();
    basDrukZakup::Zarejestruj();
    common::registerPrintout(u"przelew"_s, DrukujPrzelew);
    common::printState().previewHost = std::move(pokazPodglad);

    PoZapisie kroki;
    kroki.druk = &d->druk;
    kroki.paragon = &d->paragon;
    kroki.platnosci = &d->platnosci;
    d->serwer.setPoZapisie(kroki);
    PodlaczRejestr(d->serwer, d->rejestr);

    Globals &s = g();
    s.SerwerBazy = &d->serwer;
    s.ZmianyTowarow = [] {
        if (g().SerwerBazy && g().SerwerBazy->baza())
            g().SerwerBazy->ZmianyTowarySet();
    };
    s.ZmianyKontrahentow = [] {
        if (g().SerwerBazy && g().SerwerBazy->baza())
            g().SerwerBazy->setKontrahenciZmiany(true);
    };
}

ServiceWiring::~ServiceWiring()
{
    Globals &s = g();
    if (s.SerwerBazy == &d->serwer) {
        s.SerwerBazy = nullptr;
        s.ZmianyTowarow = nullptr;
        s.ZmianyKontrahentow = nullptr;
    }
    common::printState().previewHost = nullptr;
}

cDatabaseServer &ServiceWiring::serwer() { return d->serwer; }

} // namespace magazyn
