/*
 * Turns one automation call into a stored and printed payment. Obsluz checks the shape of the
 * arguments and hands them to a server object made for that request; WystawPrzelew checks the
 * items, opens the database and fills m_formularz from two sides, the company from FIRMA and the
 * other party from the items. m_wplata says which side is the payee. ZapiszPrzelew and the
 * printing both read that form, so it must be complete before either runs, and the save also needs
 * m_baza open. WystawPrzelew answers refusals as a Wynik, while opening, closing and starting the
 * window report by throwing.
 */
#include "przelewy/transfers/clsSerwer.h"

#include "common/print/PrintState.h"
#include "common/procedures/basResource.h"
#include "interfaces/PaymentIdentityWire.h"
#include "interfaces/ServerItems.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/print/PrintDevice.h"
#include "przelewy/core/Globals.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/transfers/basPrzelewy.h"

#include <cstdlib>

using namespace Qt::StringLiterals;
using platform::shell::ServerError;
namespace Errors = platform::shell::ServerErrors;

namespace przelewy {

clsSerwer::clsSerwer() = default;
clsSerwer::~clsSerwer() = default;

// The database goes before its workspace is replaced, because it was opened with a pointer to that
// workspace. If the opening throws, m_baza is left empty; if LoadBanki throws, it is still set,
// and the handlers in WystawPrzelew reset it.
void clsSerwer::OtworzBaze(const QString &nazwa)
{
    m_baza.reset();
    m_obszar = std::make_unique<platform::db::Workspace>();
    m_baza = common::schema::otworzPlikFirmy(nazwa, OpisPliku(), m_obszar.get());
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
    // UruchomOkno is a callable held in the globals and may be unset; this test turns that case
    // into an answer for the caller instead of a call through an empty function.
    if (!g().UruchomOkno)
        throw ServerError(Errors::Failed, u"Program nie może pokazać swojego okna."_s);
    return g().UruchomOkno(nazwaBazy);
}

namespace {

// DbError and MissingStructure carry their own text, so they are asked first. For the rest what()
// is read as UTF-8, which matches the runtime_error that WystawPrzelew builds with toStdString().
QString blad(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
        return db->text();
    if (const auto *m = dynamic_cast<const common::schema::MissingStructure *>(&e))
        return m->message();
    return QString::fromUtf8(e.what());
}

// Tests stand in for a server that dies between its commit and its answer.
void koniecPoZapisieWTestach()
{
    // _Exit ends the process at once with code 3: no destructors run and no answer goes out.
    if (qEnvironmentVariableIsSet("SUITE_SERVER_EXIT_AFTER_COMMIT"))
        std::_Exit(3);
}

const QString TytulPrzelewu = u"Zapłata za: "_s;

} // namespace

// The stages run in a fixed order: check, open and upgrade, read the company, add the other party,
// store, close, print. A refusal during the checks leaves m_formularz as the previous call filled
// it, though m_wplata may already have changed.
clsSerwer::Wynik clsSerwer::WystawPrzelew(const QJsonArray &p, const QJsonValue &tozsamosc)
{
    // every item is checked before anything is opened or written
    if (p.size() != 14 && p.size() != 15)
        return {false, u"Przekazano %1 pozycji zamiast 14."_s.arg(p.size())};
    // Items are indexed from 0 but named from 1 in the messages, so p.at(11) is refused as
    // position 12. A call of 14 items gets a default result in place of the 15th, which means an
    // outgoing transfer.
    const pozycje::Wynik<bool> zapisz = pozycje::logiczna(p.at(1), 2), drukuj = pozycje::logiczna(p.at(2), 3);
    const pozycje::Wynik<bool> wplata = p.size() == 15 ? pozycje::logiczna(p.at(14), 15) : pozycje::Wynik<bool>{};
    for (const pozycje::Wynik<bool> *b : {&zapisz, &drukuj, &wplata})
        if (!b->odmowa.isEmpty())
            return {false, b->odmowa};
    m_wplata = wplata.wartosc;
    QString teksty[15];
    // The array is indexed by the item's number from 1, hence 15 slots with slot 0 unused. Item 9
    // is left out, so its type is not checked either.
    for (int i : {4, 5, 6, 7, 8, 10, 13, 14}) {
        const std::optional<QString> t = pozycje::tekst(p.at(i - 1));
        if (!t)
            return {false, u"Pozycja %1 nie jest tekstem."_s.arg(i)};
        teksty[i] = *t;
    }
    // the transfer's columns and the payee's card
    const struct {
        int pozycja;
        const char *co;
        int ile;
    } dlugosci[] = {{4, "Nazwa odbiorcy", 50}, {5, "Ulica odbiorcy", 40}, {6, "Kod odbiorcy", 6},
                    {7, "Miasto odbiorcy", 30}, {8, "NIP odbiorcy", 13},  {13, "Bank odbiorcy", 50},
                    {14, "Konto odbiorcy", 40}};
    // The limits are those of the payee's columns, but they hold for a pay-in as well, where the
    // same items describe the payer.
    for (const auto &d : dlugosci)
        if (const auto za = pozycje::zaDlugi(teksty[d.pozycja], QString::fromUtf8(d.co), d.ile))
            return {false, *za};
    // The limit covers the prefix too: it takes 12 characters, which leaves 138 for item 10.
    if (const auto za = pozycje::zaDlugi(TytulPrzelewu + teksty[10], u"Tytuł przelewu"_s, 150))
        return {false, *za};
    const pozycje::Wynik<Currency> kwota = pozycje::kwotaPlatnosci(p.at(10), 11);
    if (!kwota.odmowa.isEmpty())
        return {false, kwota.odmowa};
    const std::optional<QDate> data = platform::shell::dateFromWire(p.at(11));
    if (!data)
        return {false, u"Pozycja 12 nie jest datą."_s};
    std::optional<QString> klucz;
    // Undefined means that the caller named no identity. klucz then stays empty, the search for an
    // earlier transfer is skipped, and the same call made twice stores two transfers.
    if (!tozsamosc.isUndefined()) {
        QString powod;
        const std::optional<TozsamoscPlatnosci> t = tozsamoscZDrutu(tozsamosc, powod);
        if (!t)
            return {false, powod};
        klucz = kluczPlatnosci(*t);
    }
    const pozycje::Wynik<QString> plik = pozycje::plikBazy(p.at(0), 1);
    if (!plik.odmowa.isEmpty())
        return {false, plik.odmowa};

    try {
        OtworzBaze(plik.wartosc);
        // The structure is brought up to date before FIRMA is read or a transfer is written. A
        // failed upgrade is thrown so that it ends in the handler below, which adds the file's
        // name.
        if (const common::schema::UpgradeResult r = PoprawStrukture(*m_baza); !r.ok())
            throw std::runtime_error(common::schema::upgradeReport(r).toStdString());
        const platform::db::RecordSet rs = m_baza->query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s);
        // A missing row or a missing column gives an empty text instead of an error.
        const auto pole = [&](QStringView kolumna) {
            const int i = rs.eof() ? -1 : rs.findColumn(kolumna);
            return i < 0 ? QString() : rs.getString(i);
        };
        FormularzSerwera &f = m_formularz;
        const QString ulica = pole(u"ULICA") + u' ' + pole(u"NR_DOMU") + u'/' + pole(u"NR_LOKALU");
        if (m_wplata) {
            // the company is paid: its name and its first account are the payee's
            f.NazwaOdbiorcy = pole(u"NAZWA");
            f.UlicaOdbiorcy = ulica;
            f.KodOdbiorcy = pole(u"KOD");
            f.MiastoOdbiorcy = pole(u"MIASTO");
            f.NipOdbiorcy = pole(u"firma_NIP");
            f.NazwaBankuOdbiorcy = pole(u"BANK_NAZWA1");
            f.KontoOdbiorcy = pole(u"BANK_KONTO1");
            // Only a pay-in is refused for a blank company account; an outgoing transfer takes the
            // account as it stands in FIRMA.
            if (f.KontoOdbiorcy.trimmed().isEmpty()) {
                m_baza.reset();
                return {false,
                        u"W danych firmy programu Dadudude nie ma konta bankowego, na które kontrahent mógłby "
                        "wpłacić. Formularz wpłaty nie został wystawiony."_s};
            }
        } else {
            f.NazwaZleceniodawcy = pole(u"NAZWA");
            f.UlicaZleceniodawcy = ulica;
            f.MiastoZleceniodawcy = pole(u"MIASTO");
            f.NazwaBankuZleceniodawcy = pole(u"BANK_NAZWA1");
            f.KontoZleceniodawcy = pole(u"BANK_KONTO1");
        }
    } catch (const common::schema::PlikFirmyError &e) {
        m_baza.reset();
        return {false, e.message()}; // it names the file and the cause
    } catch (const std::exception &e) {
        m_baza.reset();
        return {false, u"Nie można otworzyć bazy danych „%1”: %2"_s.arg(plik.wartosc, blad(e))};
    }
    FormularzSerwera &f = m_formularz;
    if (m_wplata) {
        // the other party pays: it is the one who orders the payment
        f.NazwaZleceniodawcy = teksty[4];
        f.UlicaZleceniodawcy = teksty[5];
        // The payer's code and town share one field. Trimming removes the joining space when one
        // of them is empty: no code and "Kielce" give "Kielce". Item 8 is not carried over in this
        // branch.
        f.MiastoZleceniodawcy = (teksty[6] + u' ' + teksty[7]).trimmed();
        f.NazwaBankuZleceniodawcy = teksty[13];
        f.KontoZleceniodawcy = teksty[14];
    } else {
        f.NazwaOdbiorcy = teksty[4];
        f.UlicaOdbiorcy = teksty[5];
        f.KodOdbiorcy = teksty[6];
        f.MiastoOdbiorcy = teksty[7];
        f.NipOdbiorcy = teksty[8];
        f.NazwaBankuOdbiorcy = teksty[13];
        f.KontoOdbiorcy = teksty[14];
    }
    f.TytulPrzelewu = TytulPrzelewu + teksty[10];
    // A half goes away from zero, so 12.345 becomes 12.35. The save and the print both use this
    // rounded amount.
    f.KwotaPrzelewu = kwota.wartosc.roundHalfAwayFromZero(2); // as the currency format shows it
    // ZapiszPrzelew parses this text back into a date with the same pattern, so the two patterns
    // must change together.
    f.DataPrzelewu = data->toString(u"dd-MM-yyyy"_s);

    // Stays 0 when no save was asked for; the print step reads it to choose its answer.
    qint32 zapisany = 0;
    if (zapisz.wartosc) {
        try {
            // The search for the key, the insert and the writing of the key share one transaction,
            // so a transfer is not committed without its key.
            platform::db::Transaction t(*m_baza);
            // the same payment handed over again finds its transfer and stores nothing
            if (klucz) {
                const platform::db::RecordSet juz = m_baza->query(
                    u"SELECT ID, DATA_DOKUMENTU FROM PRZELEWY WHERE ID_PLATNOSCI = ? ORDER BY ID LIMIT 1"_s, {*klucz});
                if (!juz.eof()) {
                    const QString opis = u"Ta płatność była już wystawiona w programie Dadudude jako przelew nr %1 "
                                         "z dnia %2; nie zapisano jej ponownie."_s.arg(juz.getInt(0))
                                             .arg(juz.isNull(1) ? QString() : juz.getDate(1).toString(u"dd-MM-yyyy"_s));
                    m_baza.reset();
                    return {true, opis};
                }
            }
            zapisany = ZapiszPrzelew();
            if (klucz)
                m_baza->execute(u"UPDATE PRZELEWY SET ID_PLATNOSCI = ? WHERE ID = ?"_s, {*klucz, zapisany});
            t.commit();
        } catch (const std::exception &e) {
            m_baza.reset();
            return {false, u"Przelew nie został zapisany: %1"_s.arg(blad(e))}; // and nothing is printed
        }
        koniecPoZapisieWTestach();
    }
    m_baza.reset();
    if (drukuj.wartosc) {
        // a transfer stored stays stored: a print that fails after it is said beside the success
        const auto niewydrukowany = [&](const QString &powod) -> Wynik {
            // Without a save the failed print is the whole result, so the answer is false; with
            // one, a false could make the caller send the payment again.
            if (!zapisany)
                return {false, powod};
            return {true, u"Przelew nr %1 został zapisany, ale nie wydrukowany: %2"_s.arg(zapisany).arg(powod)};
        };
        platform::print::PrintDevice *drukarka = common::ProgramPrinter();
        if (!drukarka)
            return niewydrukowany(common::basResource::LoadResString(80));
        try {
            drukarka->setCopies(1);
            DrukujFormularz(*drukarka, f);
        } catch (const std::exception &e) {
            // The form may have failed part-way, so the document begun is abandoned before the
            // answer is given.
            drukarka->killDoc();
            return niewydrukowany(u"%1 %2"_s.arg(common::basResource::LoadResString(80), blad(e)));
        }
    }
    return {true, {}};
}

// Builds the record from the form, not from the call's items, so that what is stored agrees with
// what is printed. m_baza must be open, and the caller owns the transaction and adds the payment's
// key.
qint32 clsSerwer::ZapiszPrzelew()
{
    const FormularzSerwera &f = m_formularz;
    Przelew p;
    // a pay-in form is paid at the bank into the payee's account: the save charges no account
    p.RODZAJ = m_wplata ? 2 : 1;
    // Number 1 goes with the BANK_NAZWA1 and BANK_KONTO1 columns read from FIRMA. It is set for a
    // pay-in too, where the two fields below hold the payer's bank and account.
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
    return przelewy::ZapiszPrzelew(*m_baza, p).id;
}

platform::shell::ServerResult clsSerwer::Obsluz(const platform::shell::ServerRequest &z)
{
    // With the default -1 the upper limit falls back to `ile`: argumenty(1) takes exactly one
    // argument, argumenty(1, 2) one or two. It must run before an argument is read by its index.
    const auto argumenty = [&](qsizetype ile, qsizetype najwyzej = -1) {
        if (z.arguments.size() < ile || z.arguments.size() > std::max(ile, najwyzej))
            throw ServerError(Errors::BadRequest, u"Metoda %1 bierze %2 argumentów, podano %3."_s.arg(z.member)
                                                      .arg(std::max(ile, najwyzej))
                                                      .arg(z.arguments.size()));
    };
    const auto tekst = [&](int i) {
        if (!z.arguments.at(i).isString())
            throw ServerError(Errors::BadRequest, u"Argument metody %1 nie jest tekstem."_s.arg(z.member));
        return z.arguments.at(i).toString();
    };
    clsSerwer serwer;
    if (z.member == u"WystawPrzelew"_s) {
        argumenty(1, 2); // the items, and the payment's identity when the caller names it
        if (!z.arguments.at(0).isArray())
            throw ServerError(Errors::BadRequest, u"Parametry przelewu nie są zbiorem pozycji."_s);
        // When one argument came, at(1) has to yield Undefined, as QJsonArray does past its end;
        // WystawPrzelew takes that as no identity.
        const Wynik w = serwer.WystawPrzelew(z.arguments.at(0).toArray(), z.arguments.at(1));
        return {w.zapisany, w.powod};
    }
    if (z.member == u"OtworzBaze"_s) {
        argumenty(1);
        // Only a database error is translated, keeping its number and text; other exceptions go on
        // to the caller of Obsluz unchanged.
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
    // Member names are compared with regard to case, so a name in other letters ends here as well.
    throw ServerError(Errors::UnknownMember, u"Serwer programu Dadudude nie ma metody „%1”."_s.arg(z.member));
}

} // namespace przelewy
