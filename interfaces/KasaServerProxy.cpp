#include "interfaces/KasaServerProxy.h"

#include <QJsonObject>

using namespace Qt::StringLiterals;
using platform::shell::wireAmount;
using platform::shell::wireDate;

std::unique_ptr<KasaServerProxy> KasaServerProxy::utworz(const QString &zbudowany, const QString &folderPakietu)
{
    const QString program = platform::shell::suiteProgram(u"kasa"_s, zbudowany);
    if (program.isEmpty())
        return nullptr;
    return std::make_unique<KasaServerProxy>(program, folderPakietu);
}

QJsonArray KasaServerProxy::Pozycje(const ParametryPlatnosci &p)
{
    return {p.baza,   p.zapisz, p.drukuj,          p.rodzaj,   p.nrKasyMagazynu,    p.nazwa,          p.ulica, p.kod,
            p.miasto, p.nip,    p.rodzajDokumentu, p.dokument, wireAmount(p.kwota), wireDate(p.data), p.kasa};
}

bool KasaServerProxy::WystawPlatnosc(const ParametryPlatnosci &parametry)
{
    m_powod.clear();
    m_dokument = {};
    try {
        const platform::shell::ServerResult r = call(u"WystawPlatnosc"_s, QJsonArray{QJsonValue(Pozycje(parametry))});
        const QJsonObject o = r.value.toObject();
        if (!o.value(u"wynik"_s).isBool()) {
            m_powod = u"Program Duve dał niezrozumiałą odpowiedź."_s;
            return false;
        }
        m_powod = r.reason;
        m_dokument = {o.value(u"rodzaj"_s).toString(), o.value(u"numer"_s).toInt(), o.value(u"sufiks"_s).toString(),
                      o.value(u"wydrukowany"_s).toBool()};
        return o.value(u"wynik"_s).toBool();
    } catch (const platform::shell::ServerError &e) {
        m_powod = e.text();
        return false;
    } catch (const std::exception &e) {
        m_powod = QString::fromUtf8(e.what());
        return false;
    }
}

void KasaServerProxy::UruchomZBaza(const QString &nazwaBazy) { uruchomZBaza(nazwaBazy); }
