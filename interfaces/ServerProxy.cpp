/*
 * Turns a member's name and its JSON arguments into one exchange with the server program, which is
 * described by its executable, the --suite switch with the folder, and a timeout. The proxy keeps
 * nothing but that description between calls.
 */
#include "interfaces/ServerProxy.h"

#include "interfaces/PaymentIdentityWire.h"

using namespace Qt::StringLiterals;
using platform::shell::ServerError;

ServerProxy::ServerProxy(const QString &program, const QString &folderPakietu, int timeoutMs)
    : m_program{program, {u"--suite"_s, folderPakietu}, timeoutMs}
{ }

platform::shell::ServerResult ServerProxy::call(const QString &member, const QJsonArray &arguments,
                                                bool keepsRunning) const
{
    return platform::shell::callServer(m_program, {member, arguments}, keepsRunning);
}

void ServerProxy::uruchomZBaza(const QString &nazwaBazy) const { call(u"UruchomZBaza"_s, {nazwaBazy}, true); }

QJsonArray ServerProxy::argumentyPlatnosci(const QJsonArray &pozycje, const TozsamoscPlatnosci &platnosc)
{
    QJsonArray a;
    a.append(pozycje);
    // Without an identity the array has one element, rather than a second, empty one.
    if (!platnosc.pusta())
        a.append(tozsamoscNaDrucie(platnosc));
    return a;
}

bool ServerProxy::odpowiedzUtracona(const ServerError &e)
{
    namespace Errors = platform::shell::ServerErrors;
    return e.number() == Errors::NoReply || e.number() == Errors::TimedOut || e.number() == Errors::BadReply;
}

