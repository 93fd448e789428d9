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
    m_nieznany = false;
    m_dokument = {};
    try {
        const platform::shell::ServerResult r =
            call(u"WystawPlatnosc"_s, argumentyPlatnosci(Pozycje(parametry), parametry.platnosc));
        const QJsonObject o = r.value.toObject();
        if (!o.value(u"wynik"_s).isBool()) {
            m_powod = u"Program Duve dał niezrozumiałą odpowiedź."_s;
            m_nieznany = true;
            return false;
        }
        m_powod = r.reason;
        m_dokument = {o.value(u"rodzaj"_s).toString(), o.value(u"numer"_s).toInt(), o.value(u"sufiks"_s).toString(),
                      o.value(u"wydrukowany"_s).toBool(), o.value(u"juzWystawiony"_s).toBool()};
        return o.value(u"wynik"_s).toBool();
    } catch (const platform::shell::ServerError &e) {
        m_powod = e.text();
        m_nieznany = odpowiedzUtracona(e);
        return false;
    } catch (const std::exception &e) {
        m_powod = QString::fromUtf8(e.what());
        return false;
    }
}

DzienKasy KasaServerProxy::SprawdzDzien(const QString &baza, qint32 kasa, const QDate &data)
{
    try {
        const QJsonObject o = call(u"SprawdzDzien"_s, {baza, kasa, wireDate(data)}).value.toObject();
        DzienKasy d{std::nullopt, o.value(u"nazwa"_s).toString()};
        if (o.value(u"przyjmuje"_s).isBool() && !o.value(u"przyjmuje"_s).toBool())
            d.odmowa = OdmowaDnia{o.value(u"powod"_s).toString(),
                                  platform::shell::dateFromWire(o.value(u"dzien"_s)).value_or(QDate())};
        return d;
    } catch (const std::exception &) {
        return {}; // the payment call says what it finds
    }
}

void KasaServerProxy::UruchomZBaza(const QString &nazwaBazy) { uruchomZBaza(nazwaBazy); }

void KasaServerProxy::ZwiekszStanKasyS(const QString &baza, qint32 kasa, Currency kwota)
{
    call(u"ZwiekszStanKasyS"_s, {baza, kasa, wireAmount(kwota)});
}

void KasaServerProxy::LoadRozNumeru() { call(u"LoadRozNumeru"_s); }

void KasaServerProxy::DrukujKpKw(const DowodKasowy &d)
{
    call(u"DrukujKpKw"_s, {d.baza, d.rodzaj, d.kasa, d.numer, d.sufiks});
}
