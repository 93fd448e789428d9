#include "magazyn/shell/ServiceWiring.h"

#include "common/print/Drukuj.h"
#include "common/print/PrintState.h"
#include "components/fiscal/JournalDriver.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/RejestrDokumentow.h"
#include "magazyn/fiscal/ParagonFiskalny.h"
#include "magazyn/print/BasWydruki.h"
#include "magazyn/print_corrections/KorektaSprzedazy.h"
#include "magazyn/print_purchase/basDrukZakup.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/shell/NieZbudowane.h"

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

// The hand-offs to kasa and przelewy are not built yet. A document that would be handed over
// (a cash payment with "wystaw_kasa" set; a transfer with "wystaw_przelewy" set) says so;
// any other save goes on without a word.
class PlatnosciNieZbudowane final : public IPlatnosci {
public:
    void WystawDokumentPlatnosci(bool, qint32, const QString &, Currency kwota, QDate,
                                 const QString &formaPlatnosci) override
    {
        const QString forma = formaPlatnosci.toUpper();
        if (kwota < Currency() || (forma != u"GOTOWKA"_s && forma != u"GOTÓWKA"_s) ||
            !basMain::GetParametr(u"wystaw_kasa"_s).toBool())
            return;
        NieZbudowane(u"Dokument płatności w programie Duve"_s);
    }
    void WystawDokumentPrzelewu(qint32, const QString &, Currency kwota, QDate,
                                const QString &formaPlatnosci) override
    {
        if ((!formaPlatnosci.isEmpty() && formaPlatnosci.toUpper() != u"PRZELEW"_s) || kwota <= Currency() ||
            !basMain::GetParametr(u"wystaw_przelewy"_s).toBool())
            return;
        NieZbudowane(u"Przelew w programie Dadudude"_s);
    }
};

} // namespace

struct ServiceWiring::Parts {
    cDatabaseServer serwer;
    RejestrDokumentow rejestr;
    DrukPoZapisie druk;
    SterownikFiskalny sterownik;
    ParagonFiskalny paragon{[this] { return sterownik.zaladuj(); }};
    PlatnosciNieZbudowane platnosci;
};

ServiceWiring::ServiceWiring(std::function<void(QWidget *)> pokazPodglad) : d(std::make_unique<Parts>())
{
    BasWydruki::ZarejestrujWydruki();
    basDrukSprzedaz::Zarejestruj();
    basDrukSprzedaz::ZarejestrujKorekte();
    basDrukZakup::Zarejestruj();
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
