#include "interfaces/ServerProxy.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using platform::shell::ServerError;

ServerProxy::ServerProxy(const QString &program, const QString &folderPakietu, int timeoutMs)
    : m_program{program, {u"--suite"_s, folderPakietu}, timeoutMs}
{
}

platform::shell::ServerResult ServerProxy::call(const QString &member, const QJsonArray &arguments,
                                                bool keepsRunning) const
{
    return platform::shell::callServer(m_program, {member, arguments}, keepsRunning);
}

bool ServerProxy::callBool(const QString &member, const QJsonArray &arguments, QString *reason) const
{
    const platform::shell::ServerResult r = call(member, arguments);
    if (!r.value.isBool())
        throw ServerError(platform::shell::ServerErrors::BadReply,
                          u"Program %1 dał niezrozumiałą odpowiedź."_s.arg(QFileInfo(m_program.program).completeBaseName()));
    if (reason)
        *reason = r.value.toBool() ? QString() : r.reason;
    return r.value.toBool();
}

void ServerProxy::uruchomZBaza(const QString &nazwaBazy) const { call(u"UruchomZBaza"_s, {nazwaBazy}, true); }
