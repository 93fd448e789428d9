#include "interfaces/PrzelewyServerProxy.h"

using namespace Qt::StringLiterals;
using platform::shell::wireAmount;
using platform::shell::wireDate;

std::unique_ptr<IPrzelewyServer> PrzelewyServerProxy::utworz(const QString &zbudowany,
                                                             const QString &folderPakietu)
{
    const QString program = platform::shell::suiteProgram(u"przelewy"_s, zbudowany);
    if (program.isEmpty())
        return nullptr;
    return std::make_unique<PrzelewyServerProxy>(program, folderPakietu);
}

QJsonArray PrzelewyServerProxy::Pozycje(const ParametryPrzelewu &p)
{
    QJsonArray pozycje{p.baza,
                       p.zapisz,
                       p.drukuj,
                       p.nazwa,
                       p.ulica,
                       p.kod,
                       p.miasto,
                       p.nip,
                       p.rodzajDokumentu,
                       p.dokument,
                       wireAmount(p.kwota),
                       wireDate(p.data),
                       p.bank,
                       p.konto};
    if (p.wplata)
        pozycje.append(true);
    return pozycje;
}

void PrzelewyServerProxy::OtworzBaze(const QString &nazwa) { call(u"OtworzBaze"_s, {nazwa}); }

void PrzelewyServerProxy::ZamknijBaze() { call(u"ZamknijBaze"_s); }

void PrzelewyServerProxy::UruchomZBaza(const QString &nazwaBazy) { uruchomZBaza(nazwaBazy); }

bool PrzelewyServerProxy::WystawPrzelew(const ParametryPrzelewu &parametry)
{
    m_powod.clear();
    m_nieznany = false;
    try {
        const platform::shell::ServerResult r =
            call(u"WystawPrzelew"_s, argumentyPlatnosci(Pozycje(parametry), parametry.platnosc));
        if (!r.value.isBool()) {
            m_powod = u"Program Dadudude dał niezrozumiałą odpowiedź."_s;
            m_nieznany = true;
            return false;
        }
        m_powod = r.reason;
        return r.value.toBool();
    } catch (const platform::shell::ServerError &e) {
        m_nieznany = odpowiedzUtracona(e);
        if (!m_nieznany)
            throw;
        m_powod = e.text();
        return false;
    }
}
