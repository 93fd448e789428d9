#pragma once
// The caller's side of a program of the suite used as an automation server: each member call
// runs the program once with its server switch and exchanges one request and one reply
// (platform/shell's ServerExchange). The proxies of przelewy and kasa build on it and add only
// their members.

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
    // A call whose result must be a Boolean.
    bool callBool(const QString &member, const QJsonArray &arguments, QString *reason = nullptr) const;
    // UruchomZBaza of either program: its main window on the company database, left running.
    void uruchomZBaza(const QString &nazwaBazy) const;

private:
    platform::shell::ServerProgram m_program;
};
