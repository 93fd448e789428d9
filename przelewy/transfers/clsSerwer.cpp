#include "przelewy/transfers/clsSerwer.h"

#include "common/print/PrintState.h"
#include "common/procedures/basResource.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/print/PrintDevice.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/transfers/basPrzelewy.h"

using namespace Qt::StringLiterals;
using platform::shell::ServerError;
namespace Errors = platform::shell::ServerErrors;

namespace przelewy {

clsSerwer::clsSerwer() = default;
clsSerwer::~clsSerwer() = default;

void clsSerwer::OtworzBaze(const QString &nazwa)
{
    m_baza.reset();
    m_obszar = std::make_unique<platform::db::Workspace>();
    m_baza = m_obszar->OpenDatabase(nazwa, platform::db::OpenMode::Existing);
    m_baza->scalar(u"SELECT COUNT(*) FROM sqlite_master"_s); // a file that is no database fails here
    basPrzelewy::LoadBanki(*m_baza);
}

void clsSerwer::ZamknijBaze()
{
    if (!m_baza)
        throw ServerError(Errors::Failed, u"Nie ma otwartej bazy danych."_s);
    m_baza.reset();
}

bool clsSerwer::UruchomZBaza(const QString &nazwaBazy)
{
    if (!g().UruchomOkno)
        throw ServerError(Errors::Failed, u"Program nie może pokazać swojego okna."_s);
    return g().UruchomOkno(nazwaBazy);
}

namespace {

// A text item; Null is the empty text, anything else but a text is refused.
std::optional<QString> tekst(const QJsonValue &v)
{
    if (v.isNull())
        return QString();
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

QString blad(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
        return db->text();
    return QString::fromUtf8(e.what());
}

} // namespace

clsSerwer::Wynik clsSerwer::WystawPrzelew(const QJsonArray &p)
{
    // every item is checked before anything is opened or written
    if (p.size() != 14)
        return {false, u"Przekazano %1 pozycji zamiast 14."_s.arg(p.size())};
    if (!p.at(0).isString() || p.at(0).toString().isEmpty())
        return {false, u"Pozycja 1 nie jest ścieżką bazy danych."_s};
    QString teksty[15];
    for (int i : {4, 5, 6, 7, 8, 10, 13, 14}) {
        const std::optional<QString> t = tekst(p.at(i - 1));
        if (!t)
            return {false, u"Pozycja %1 nie jest tekstem."_s.arg(i)};
        teksty[i] = *t;
    }
    const std::optional<Currency> kwota = platform::shell::amountFromWire(p.at(10));
    if (!kwota)
        return {false, u"Pozycja 11 nie jest kwotą."_s};
    const std::optional<QDate> data = platform::shell::dateFromWire(p.at(11));
    if (!data)
        return {false, u"Pozycja 12 nie jest datą."_s};
    const QString plik = p.at(0).toString();
    const bool zapisz = p.at(1) == QJsonValue(true);
    const bool drukuj = p.at(2) == QJsonValue(true);

    try {
        OtworzBaze(plik);
        const platform::db::RecordSet rs = m_baza->query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
        const auto pole = [&](QStringView kolumna) {
            const int i = rs.eof() ? -1 : rs.findColumn(kolumna);
            return i < 0 ? QString() : rs.getString(i);
        };
        FormularzSerwera &f = m_formularz;
        f.NazwaZleceniodawcy = pole(u"NAZWA");
        f.UlicaZleceniodawcy = pole(u"ULICA") + u' ' + pole(u"NR_DOMU") + u'/' + pole(u"NR_LOKALU");
        f.MiastoZleceniodawcy = pole(u"MIASTO");
        f.NazwaBankuZleceniodawcy = pole(u"BANK_NAZWA1");
        f.KontoZleceniodawcy = pole(u"BANK_KONTO1");
    } catch (const std::exception &e) {
        m_baza.reset();
        return {false, u"Nie można otworzyć bazy danych „%1”: %2"_s.arg(plik, blad(e))};
    }
    FormularzSerwera &f = m_formularz;
    f.NazwaOdbiorcy = teksty[4];
    f.UlicaOdbiorcy = teksty[5];
    f.KodOdbiorcy = teksty[6];
    f.MiastoOdbiorcy = teksty[7];
    f.NipOdbiorcy = teksty[8];
    f.TytulPrzelewu = u"Zapłata za: "_s + teksty[10];
    f.KwotaPrzelewu = kwota->roundHalfAwayFromZero(2); // as the currency format shows it
    f.DataPrzelewu = data->toString(u"dd-MM-yyyy"_s);
    f.NazwaBankuOdbiorcy = teksty[13];
    f.KontoOdbiorcy = teksty[14];

    if (zapisz) {
        try {
            ZapiszPrzelew();
        } catch (const std::exception &e) {
            m_baza.reset();
            return {false, u"Przelew nie został zapisany: %1"_s.arg(blad(e))}; // and nothing is printed
        }
    }
    m_baza.reset();
    if (drukuj) {
        platform::print::PrintDevice *drukarka = common::ProgramPrinter();
        if (!drukarka)
            return {false, common::basResource::LoadResString(80)};
        try {
            drukarka->setCopies(1);
            DrukujFormularz(*drukarka, f);
        } catch (const std::exception &e) {
            drukarka->killDoc();
            return {false, u"%1 %2"_s.arg(common::basResource::LoadResString(80), blad(e))};
        }
    }
    return {true, {}};
}

void clsSerwer::ZapiszPrzelew()
{
    const FormularzSerwera &f = m_formularz;
    Przelew p;
    p.RODZAJ = 1;
    p.BANKNR = 1;
    p.BANK_FIRMY = f.NazwaBankuZleceniodawcy;
    p.KONTO_FIRMY = f.KontoZleceniodawcy;
    p.KLIENT_NAZWA = f.NazwaOdbiorcy;
    p.KLIENT_ULICA = f.UlicaOdbiorcy;
    p.KLIENT_KOD = f.KodOdbiorcy;
    p.KLIENT_MIASTO = f.MiastoOdbiorcy;
    p.Klient_NIP = f.NipOdbiorcy;
    p.KLIENT_BANK = f.NazwaBankuOdbiorcy;
    p.KLIENT_KONTO = f.KontoOdbiorcy;
    p.ZA_DOKUMENT_NAZWA = f.TytulPrzelewu;
    p.WARTOSC = f.KwotaPrzelewu;
    p.DATA_DOKUMENTU = QDate::fromString(f.DataPrzelewu, u"dd-MM-yyyy"_s);
    p.DATA_SESJI = QDate::currentDate();
    przelewy::ZapiszPrzelew(*m_baza, p);
}

platform::shell::ServerResult clsSerwer::Obsluz(const platform::shell::ServerRequest &z)
{
    const auto argumenty = [&](qsizetype ile) {
        if (z.arguments.size() != ile)
            throw ServerError(Errors::BadRequest, u"Metoda %1 bierze %2 argumentów, podano %3."_s.arg(z.member)
                                                      .arg(ile)
                                                      .arg(z.arguments.size()));
    };
    const auto tekst = [&](int i) {
        if (!z.arguments.at(i).isString())
            throw ServerError(Errors::BadRequest, u"Argument metody %1 nie jest tekstem."_s.arg(z.member));
        return z.arguments.at(i).toString();
    };
    clsSerwer serwer;
    if (z.member == u"WystawPrzelew"_s) {
        argumenty(1);
        if (!z.arguments.at(0).isArray())
            throw ServerError(Errors::BadRequest, u"Parametry przelewu nie są zbiorem pozycji."_s);
        const Wynik w = serwer.WystawPrzelew(z.arguments.at(0).toArray());
        return {w.zapisany, w.powod};
    }
    if (z.member == u"OtworzBaze"_s) {
        argumenty(1);
        try {
            serwer.OtworzBaze(tekst(0));
        } catch (const platform::db::DbError &e) {
            throw ServerError(e.number(), e.text());
        }
        return {};
    }
    if (z.member == u"ZamknijBaze"_s) {
        argumenty(0);
        serwer.ZamknijBaze();
        return {};
    }
    if (z.member == u"UruchomZBaza"_s) {
        argumenty(1);
        return {serwer.UruchomZBaza(tekst(0)), {}};
    }
    throw ServerError(Errors::UnknownMember, u"Serwer programu Dadudude nie ma metody „%1”."_s.arg(z.member));
}

} // namespace przelewy
