#pragma once
// kasa's automation server called in this process with what the proxy sends the program: the
// slips reach kasa's file as the program stores them, and the box kasa shows as it stores a KP is
// answered by the caller's script.
#include "interfaces/KasaServerProxy.h"
#include "interfaces/PaymentIdentityWire.h"
#include "kasa/server/clsSerwer.h"

namespace magazyn::test {

class KasaWProcesie final : public IKasaServer {
public:
    bool WystawPlatnosc(const ParametryPlatnosci &p) override
    {
        const kasa::clsSerwer::Wynik w =
            kasa::clsSerwer::WystawPlatnosc(KasaServerProxy::Pozycje(p), tozsamoscNaDrucie(p.platnosc));
        m_powod = w.powod;
        return w.wynik;
    }
    QString Powod() const override { return m_powod; }

private:
    QString m_powod;
};

} // namespace magazyn::test
