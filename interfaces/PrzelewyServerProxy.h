#pragma once
// The client proxy of przelewy's automation server: one run of przelewy per call.

#include "interfaces/IPrzelewyServer.h"
#include "interfaces/ServerProxy.h"

#include <memory>

class PrzelewyServerProxy final : public IPrzelewyServer, private ServerProxy {
public:
    using ServerProxy::ServerProxy;

    // The proxy of the przelewy installed beside the running program (else of `zbudowany`, the
    // program as the build made it); null when przelewy is not there.
    static std::unique_ptr<IPrzelewyServer> utworz(const QString &zbudowany, const QString &folderPakietu);

    void OtworzBaze(const QString &nazwa) override;
    void ZamknijBaze() override;
    void UruchomZBaza(const QString &nazwaBazy) override;
    bool WystawPrzelew(const ParametryPrzelewu &parametry) override;
    QString Powod() const override { return m_powod; }
    // After a call that lost its answer WystawPrzelew gives false, never a throw.
    bool WynikNieznany() const override { return m_nieznany; }

    // The 14 items of WystawPrzelew on the wire.
    static QJsonArray Pozycje(const ParametryPrzelewu &p);

private:
    QString m_powod;
    bool m_nieznany = false;
};
