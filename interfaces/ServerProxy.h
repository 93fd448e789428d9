#pragma once
// The caller's side of a program of the suite used as an automation server: each member call
// runs the program once with its server switch and exchanges one request and one reply
// (platform/shell's ServerExchange). The proxies of przelewy and kasa build on it and add only
// their members.

#include "interfaces/IPaymentIdentity.h"
#include "platform/shell/ServerExchange.h"

#include <QJsonArray>
#include <QString>

class ServerProxy {
public:
    // `program`: the server's executable; it works in the caller's suite folder.
    ServerProxy(const QString &program, const QString &folderPakietu, int timeoutMs = 60000);

protected:
    ~ServerProxy() = default;

    // One call of a member; throws platform::shell::ServerError.
    platform::shell::ServerResult call(const QString &member, const QJsonArray &arguments = {},
                                       bool keepsRunning = false) const;
    // UruchomZBaza of either program: its main window on the company database, left running.
    void uruchomZBaza(const QString &nazwaBazy) const;
    // The arguments of a payment member: its items, then the payment's identity when it has one.
    static QJsonArray argumentyPlatnosci(const QJsonArray &pozycje, const TozsamoscPlatnosci &platnosc);
    // True for a failure after which the program may have done the work: it ended, went silent
    // or answered nonsense once it had the request.
    static bool odpowiedzUtracona(const platform::shell::ServerError &e);

private:
    platform::shell::ServerProgram m_program;
};
