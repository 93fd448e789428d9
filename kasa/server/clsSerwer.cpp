#include "kasa/server/clsSerwer.h"

#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/print/PrintDevice.h"
#include "platform/ui/Dialogs.h"

#include <QJsonObject>
#include <memory>

using namespace Qt::StringLiterals;
using platform::shell::ServerError;
namespace Errors = platform::shell::ServerErrors;

namespace kasa {

namespace {

// A text item; Null is the empty text, anything else but a text is refused.
std::optional<QString> tekstPozycji(const QJsonValue &v)
{
    if (v.isNull())
        return QString();
    if (v.isString())
        return v.toString();
    return std::nullopt;
}

QString opisBledu(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
        return db->text();
    if (const auto *o = dynamic_cast<const OdmowaZapisu *>(&e))
        return o->tekst();
    return QString::fromUtf8(e.what());
}

QString prefiks(const QString &rodzajDokumentu)
{
    if (rodzajDokumentu == u"FVS"_s || rodzajDokumentu == u"RUS"_s)
        return u"Zapł. za f-rę VAT nr: "_s;
    if (rodzajDokumentu == u"PAS"_s)
        return u"Zapł. za paragon nr: "_s;
    return u"Zapł. za: "_s;
}

} // namespace

clsSerwer::Wynik clsSerwer::WystawPlatnosc(const QJsonArray &p)
{
    Wynik w;
    const auto odmowa = [&](const QString &powod) {
        w.powod = powod;
        return w;
    };
    if (p.size() != 15)
        return odmowa(u"Przekazano %1 pozycji zamiast 15."_s.arg(p.size()));
    if (!p.at(0).isString() || p.at(0).toString().isEmpty())
        return odmowa(u"Pozycja 1 nie jest ścieżką bazy danych."_s);
    QString teksty[16];
    for (int i : {4, 6, 7, 8, 9, 10, 11, 12}) {
        const std::optional<QString> t = tekstPozycji(p.at(i - 1));
        if (!t)
            return odmowa(u"Pozycja %1 nie jest tekstem."_s.arg(i));
        teksty[i] = *t;
    }
    DokumentSerwera &d = w.dokument;
    d.rodzaj = teksty[4].trimmed().toUpper();
    if (d.rodzaj != u"KP"_s && d.rodzaj != u"KW"_s)
        return odmowa(u"Nieznany rodzaj dokumentu „%1”: tylko KP albo KW."_s.arg(teksty[4]));
    if (!p.at(4).isDouble())
        return odmowa(u"Pozycja 5 nie jest liczbą."_s);
    if (teksty[6].size() > 100)
        return odmowa(u"Nazwa kontrahenta ma więcej niż 100 znaków."_s);
    d.nazwa = teksty[6].left(50);
    d.nazwa1 = teksty[6].mid(50);
    d.ulica = teksty[7];
    d.kod = teksty[8];
    d.miasto = teksty[9];
    d.nip = teksty[10];
    const Kontrahent klient{0, d.nazwa, d.nazwa1, d.ulica, d.kod, d.miasto, d.nip};
    if (const QString za = ZaDlugiePole(klient); !za.isEmpty())
        return odmowa(za);
    d.tresc = prefiks(teksty[11]) + teksty[12];
    const std::optional<Currency> kwota = platform::shell::amountFromWire(p.at(12));
    if (!kwota)
        return odmowa(u"Pozycja 13 nie jest kwotą."_s);
    d.kwota = *kwota;
    const std::optional<QDate> data = platform::shell::dateFromWire(p.at(13));
    if (!data)
        return odmowa(u"Pozycja 14 nie jest datą."_s);
    d.data = *data;
    const double kasa = p.at(14).toDouble(-1);
    if (!p.at(14).isDouble() || kasa != double(qint64(kasa)) || kasa < 1 || kasa > 400)
        return odmowa(u"Pozycja 15 nie jest numerem kasy."_s);
    d.kasa = qint16(kasa);
    const QString plik = p.at(0).toString();
    const bool zapisz = p.at(1) == QJsonValue(true);
    const bool drukuj = p.at(2) == QJsonValue(true);

    platform::db::Workspace obszar;
    std::unique_ptr<platform::db::Database> db;
    QString nazwaKasy;
    try {
        db = obszar.OpenDatabase(plik, platform::db::OpenMode::Existing);
        auto rs = db->query(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {d.kasa});
        if (rs.eof())
            return odmowa(u"Nie ma kasy numer %1."_s.arg(d.kasa));
        nazwaKasy = rs.getString(0);
        rs = {};
        d.sufiks = basKasa::SufiksNazwy(*db, nazwaKasy, d.data.year());
    } catch (const std::exception &e) {
        return odmowa(u"Nie można otworzyć bazy danych „%1”: %2"_s.arg(plik, opisBledu(e)));
    }

    if (zapisz) {
        if (d.rodzaj == u"KP"_s)
            platform::ui::MsgBox(u"Zapis dokumentu KP do kasy"_s, platform::ui::vbOKOnly);
        try {
            platform::db::Transaction t(*db);
            d.numer = basKasa::ZajmijNumer(*db, d.rodzaj, d.kasa, 0);
            const qint32 idKlienta = IdKontrahenta(*db, klient, true);
            d.id = qint32(db->insert(u"KPKW"_s, {{u"RODZAJ"_s, d.rodzaj},
                                                  {u"NUMER"_s, d.numer},
                                                  {u"NUMER_R"_s, d.sufiks},
                                                  {u"KLIENT_ID"_s, idKlienta},
                                                  {u"KLIENT_NAZWA"_s, d.nazwa},
                                                  {u"KLIENT_NAZWA1"_s, d.nazwa1},
                                                  {u"KLIENT_ULICA"_s, d.ulica},
                                                  {u"KLIENT_KOD"_s, d.kod},
                                                  {u"KLIENT_MIASTO"_s, d.miasto},
                                                  {u"KLIENT_NIP"_s, d.nip},
                                                  {u"OPERACJA"_s, QString()},
                                                  {u"NR_KASY"_s, d.kasa},
                                                  {u"WARTOSC"_s, QVariant::fromValue(d.kwota)},
                                                  {u"DATA_DOKUMENTU"_s, d.data}}));
            db->insert(u"KPKW_LISTA"_s, {{u"KPKW_ID"_s, d.id},
                                         {u"TRESC"_s, d.tresc.left(50)},
                                         {u"WARTOSC"_s, QVariant::fromValue(d.kwota.roundHalfAwayFromZero(2))},
                                         {u"KONTO"_s, QString()}});
            basKasa::ZwiekszStanKasy(*db, d.kasa, d.rodzaj == u"KW"_s ? -d.kwota : d.kwota);
            t.commit();
        } catch (const std::exception &e) {
            d.id = 0;
            d.numer = 0;
            return odmowa(u"Dokument nie został zapisany: %1"_s.arg(opisBledu(e)));
        }
    }
    db.reset();
    w.wynik = true;
    if (drukuj) {
        platform::print::PrintDevice *drukarka = common::ProgramPrinter();
        if (common::printoutStatus(WydrukSerwera) != common::PrintoutStatus::Ready) {
            w.powod = u"Wydruk dokumentu z serwera nie jest jeszcze zbudowany."_s;
        } else if (!drukarka) {
            w.powod = u"Nie ma zainstalowanej drukarki, lub jest uszkodzona."_s;
        } else {
            common::PrintRequest r;
            r.NazwaWydruku = WydrukSerwera;
            r.ParametrWydruku = QString::number(d.id);
            r.snapshot = std::make_shared<DokumentSerwera>(d);
            try {
                drukarka->setCopies(1);
                common::WykonajWydruk(r, *drukarka);
                w.wydrukowany = true;
            } catch (const std::exception &e) {
                drukarka->killDoc();
                w.powod = u"Nie ma zainstalowanej drukarki, lub jest uszkodzona. %1"_s.arg(opisBledu(e));
            }
        }
    }
    return w;
}

platform::shell::ServerResult clsSerwer::Obsluz(const platform::shell::ServerRequest &z, const Okno &okno)
{
    const auto argumenty = [&](qsizetype ile) {
        if (z.arguments.size() != ile)
            throw ServerError(Errors::BadRequest, u"Metoda %1 bierze %2 argumentów, podano %3."_s.arg(z.member)
                                                      .arg(ile)
                                                      .arg(z.arguments.size()));
    };
    if (z.member == u"WystawPlatnosc"_s) {
        argumenty(1);
        if (!z.arguments.at(0).isArray())
            throw ServerError(Errors::BadRequest, u"Parametry płatności nie są zbiorem pozycji."_s);
        const Wynik w = WystawPlatnosc(z.arguments.at(0).toArray());
        const QJsonObject odpowiedz{{u"wynik"_s, w.wynik},
                                    {u"rodzaj"_s, w.dokument.id ? w.dokument.rodzaj : QString()},
                                    {u"numer"_s, w.dokument.id ? w.dokument.numer : 0},
                                    {u"sufiks"_s, w.dokument.id ? w.dokument.sufiks : QString()},
                                    {u"wydrukowany"_s, w.wydrukowany}};
        return {odpowiedz, w.powod};
    }
    if (z.member == u"UruchomZBaza"_s) {
        argumenty(1);
        if (!z.arguments.at(0).isString())
            throw ServerError(Errors::BadRequest, u"Argument metody UruchomZBaza nie jest tekstem."_s);
        if (!okno)
            throw ServerError(Errors::Failed, u"Program nie może pokazać swojego okna."_s);
        return {okno(z.arguments.at(0).toString()), {}};
    }
    throw ServerError(Errors::UnknownMember, u"Serwer programu Duve nie ma metody „%1”."_s.arg(z.member));
}

} // namespace kasa
