#pragma once
// The client proxy of kasa's automation server: one run of kasa per call.

#include "interfaces/IKasaServer.h"
#include "interfaces/ServerProxy.h"

#include <memory>

class KasaServerProxy final : public IKasaServer, private ServerProxy {
public:
    using ServerProxy::ServerProxy;

    // The proxy of the kasa installed beside the running program (else of `zbudowany`, the
    // program as the build made it); null when kasa is not there.
    static std::unique_ptr<KasaServerProxy> utworz(const QString &zbudowany, const QString &folderPakietu);

    // False, never a throw, when kasa cannot be started or gives no valid reply.
    bool WystawPlatnosc(const ParametryPlatnosci &parametry) override;
    QString Powod() const override { return m_powod; }
    bool WynikNieznany() const override { return m_nieznany; }
    // No refusal and no name when kasa cannot be started or gives no valid reply.
    DzienKasy SprawdzDzien(const QString &baza, qint32 kasa, const QDate &data) override;
    void UruchomZBaza(const QString &nazwaBazy) override;
    // These throw platform::shell::ServerError with kasa's reason.
    void ZwiekszStanKasyS(const QString &baza, qint32 kasa, Currency kwota) override;
    void LoadRozNumeru() override;
    void DrukujKpKw(const DowodKasowy &dowod) override;

    // The slip the last WystawPlatnosc stored (or had stored already for this payment): its
    // kind, number and suffix ("", 0, "" when none), whether it was printed, and whether it was
    // there before the call.
    struct Dokument {
        QString rodzaj;
        qint32 numer = 0;
        QString sufiks;
        bool wydrukowany = false;
        bool juzWystawiony = false;
    };
    const Dokument &OstatniDokument() const { return m_dokument; }

    // The 15 items of WystawPlatnosc on the wire.
    static QJsonArray Pozycje(const ParametryPlatnosci &p);

private:
    QString m_powod;
    bool m_nieznany = false;
    Dokument m_dokument;
};
