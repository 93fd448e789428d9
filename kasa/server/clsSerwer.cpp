/*
 * Serves the calls another program makes on the cash desks. Obsluz picks the member by name,
 * checks the number of arguments and packs the answer; the members check the values, then open the
 * company file named in the call. A payment travels through one DokumentSerwera, filled from the
 * items, completed in the transaction with number and id, and handed to the printout once the
 * database is closed. WystawPlatnosc gives its refusals back in its result, while the other
 * members throw ServerError, so the two kinds of failure reach the caller by different ways.
 */
#include "kasa/server/clsSerwer.h"

#include "interfaces/IKasaServer.h"
#include "interfaces/PaymentIdentityWire.h"
#include "interfaces/ServerItems.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/schema/PoprawBaze.h"
#include "common/print/PrintTarget.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/print/PrintDevice.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <cstdlib>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;
using platform::shell::ServerError;
namespace Errors = platform::shell::ServerErrors;

namespace kasa {

namespace {

// The slip's one line holds this much of its text.
constexpr int DlugoscTresci = 50;
// The kind of a document of magazyn ("FVS", "FVZK", ...) is at most this long.
constexpr int DlugoscRodzaju = 28;

// Tries the error types that carry their own text first and falls back to what(), read as UTF-8.
// That matches otworz, which puts its Polish report into a runtime_error through toStdString, also
// UTF-8.
QString opisBledu(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const platform::db::DbError *>(&e))
        return db->text();
    if (const auto *o = dynamic_cast<const OdmowaZapisu *>(&e))
        return o->tekst();
    if (const auto *m = dynamic_cast<const common::schema::MissingStructure *>(&e))
        return m->message();
    return QString::fromUtf8(e.what());
}

// The comparison is exact, so "fvs" in small letters gets the general wording. Each prefix ends
// with a space because trescPlatnosci joins the document straight after it.
QString prefiks(const QString &rodzajDokumentu)
{
    if (rodzajDokumentu == u"FVS"_s || rodzajDokumentu == u"RUS"_s)
        return u"Zapł. za f-rę VAT nr: "_s;
    if (rodzajDokumentu == u"PAS"_s)
        return u"Zapł. za paragon nr: "_s;
    return u"Zapł. za: "_s;
}

// The slip's line: the prefix and the paid document "<number> z dnia: dd-mm-yyyy". A long number
// keeps its whole self: the date is said shorter, and left out when even that does not fit.
QString trescPlatnosci(const QString &prefiks, const QString &dokument)
{
    // With the 22 characters of the "FVS" prefix, a 10-character number and its full date make 22
    // + 10 + 19 = 51, one too many; the form " z dd-mm-yyyy" makes 45 and is taken. A number over
    // 15 characters loses its date as well.
    QString tresc = prefiks + dokument;
    static const QRegularExpression zDnia(u"^(.*) z dnia: (\\d\\d-\\d\\d-\\d{4})$"_s);
    const QRegularExpressionMatch m = zDnia.match(dokument);
    // A text that does not end in the expected date cannot be shortened and goes back as it is,
    // even when too long; the caller measures the result again and refuses it.
    if (tresc.size() <= DlugoscTresci || !m.hasMatch())
        return tresc;
    for (const QString &krotsza : {m.captured(1) + u" z "_s + m.captured(2), m.captured(1)}) {
        tresc = prefiks + krotsza;
        if (tresc.size() <= DlugoscTresci)
            break;
    }
    // May still exceed DlugoscTresci: a 29-character number after the "FVS" prefix gives 51
    // without any date. The number is not cut here, since a shortened one would name another
    // document.
    return tresc;
}

// Why the paid document's kind (item 11) is none; "" when it is one.
QString zlyRodzajDokumentu(const QString &rodzaj)
{
    const QString co = u"Rodzaj zapłaconego dokumentu (pozycja 11)"_s;
    // Blank text is refused on its trimmed form, but the length and the characters below are
    // judged on the text as given, spaces included.
    if (rodzaj.trimmed().isEmpty())
        return u"Nie podano rodzaju zapłaconego dokumentu (pozycja 11)."_s;
    if (const auto za = pozycje::zaDlugi(rodzaj, co, DlugoscRodzaju))
        return *za;
    // A tab or a line break inside the kind is refused here, also at its ends, because the text is
    // not trimmed before this loop.
    for (const QChar c : rodzaj)
        if (c.category() == QChar::Other_Control)
            return co + u" zawiera znak sterujący."_s;
    return {};
}

// The name of a slip as messages and the print target show it: kind KP, number 17 and suffix X
// give "KP 17/X".
QString oznaczenie(const DokumentSerwera &d) { return u"%1 %2/%3"_s.arg(d.rodzaj).arg(d.numer).arg(d.sufiks); }

// The company file on the server's own connection, brought to the structure kasa works with
// (the payment column among it), as an open of the company in kasa would.
std::unique_ptr<platform::db::Database> otworz(platform::db::Workspace &obszar, const QString &plik)
{
    std::unique_ptr<platform::db::Database> db = common::schema::otworzPlikFirmy(plik, OpisPliku(), &obszar);
    // A structure that could not be brought up to date stops the call here, before a query relies
    // on a column that may not be there.
    if (const common::schema::UpgradeResult r = PoprawBaze(*db); !r.ok())
        throw std::runtime_error(common::schema::upgradeReport(r).toStdString());
    return db;
}

// The slip stored before for the payment of that key, into `d`; false when there is none.
bool juzWystawiony(platform::db::Database &db, const QString &klucz, DokumentSerwera &d)
{
    // The key is bound as a parameter; only the column name is joined into the text. Should
    // several slips carry the key, the one with the lowest ID answers, so repeated calls name the
    // same slip.
    const platform::db::RecordSet rs = db.query(
        u"SELECT ID, RODZAJ, NUMER, NUMER_R, NR_KASY FROM KPKW WHERE "_s + KolumnaPlatnosci + u" = ? ORDER BY ID LIMIT 1"_s,
        {klucz});
    if (rs.eof())
        return false;
    // Only the fields that identify the slip are replaced. Name, address, amount and date in `d`
    // stay those of the present request, so after a hit `d` is not a full copy of the stored slip.
    d.id = rs.getInt(0);
    d.rodzaj = rs.getString(1);
    d.numer = rs.getInt(2);
    d.sufiks = rs.isNull(3) ? QString() : rs.getString(3);
    d.kasa = rs.getInt(4);
    return true;
}

// Tests stand in for a server that dies between its commit and its answer.
void koniecPoZapisieWTestach()
{
    // The variable counts as set even with an empty value. _Exit runs no destructors and flushes
    // nothing, so the process ends as abruptly as a crash would, with code 3.
    if (qEnvironmentVariableIsSet("SUITE_SERVER_EXIT_AFTER_COMMIT"))
        std::_Exit(3);
}

// The slip through the server's printout on the program's printer or, on a machine without one,
// into the PDF file the user names, as the program's own print does: "" when it printed, else why not.
QString drukuj(const DokumentSerwera &d)
{
    // Asked before a target is chosen, so that the user is not made to name a PDF file for a
    // printout that cannot be drawn.
    if (common::printoutStatus(WydrukSerwera) != common::PrintoutStatus::Ready)
        return u"Wydruk dokumentu z serwera nie jest jeszcze zbudowany."_s;
    const common::PrintTarget cel = common::PrintTarget::choose(oznaczenie(d));
    platform::print::PrintDevice *drukarka = cel.device();
    if (!drukarka)
        return u"Nie wybrano pliku PDF, do którego miał trafić wydruk (na tym komputerze nie ma drukarki)."_s;
    common::PrintRequest r;
    r.NazwaWydruku = WydrukSerwera;
    r.ParametrWydruku = QString::number(d.id);
    // The printout gets its own copy of the slip, with the company block in it, because both
    // callers have closed their database by now. For a slip that was not stored the parameter
    // above is "0".
    r.snapshot = std::make_shared<DokumentSerwera>(d);
    try {
        drukarka->setCopies(1);
        common::WykonajWydruk(r, *drukarka);
        return {};
    } catch (const std::exception &e) {
        // The document may have been begun when the exception came, so it is dropped before the
        // reason goes back as text. The caller decides whether that is an error or a remark.
        drukarka->killDoc();
        return u"Nie ma zainstalowanej drukarki, lub jest uszkodzona. %1"_s.arg(opisBledu(e));
    }
}

// The company block of the printout, read before the file closes.
std::optional<Firma::Dane> daneFirmy(platform::db::Database &db)
{
    try {
        return Firma::CzytajDane(db);
    } catch (const std::exception &) {
        return std::nullopt; // the slip prints without it
    }
}

// Runs the work of a member on the company file: every failure goes back to the caller as a
// ServerError with its reason.
template <class F>
void jakoBladSerwera(F &&praca)
{
    // The order of the handlers matters: a ServerError raised inside the work keeps its own code,
    // a database error keeps its number, and whatever else derives from std::exception becomes
    // Failed with its text.
    try {
        praca();
    } catch (const ServerError &) {
        throw;
    } catch (const platform::db::DbError &e) {
        throw ServerError(e.number(), e.text());
    } catch (const std::exception &e) {
        throw ServerError(Errors::Failed, opisBledu(e));
    }
}

} // namespace

clsSerwer::Wynik clsSerwer::WystawPlatnosc(const QJsonArray &p, const QJsonValue &tozsamosc)
{
    Wynik w;
    // Writes the reason into `w` and returns a copy of it with `wynik` still false. It stays
    // usable until the slip is stored; from then on a reason accompanies a true result.
    const auto odmowa = [&](const QString &powod) {
        w.powod = powod;
        return w;
    };
    if (p.size() != 15)
        return odmowa(u"Przekazano %1 pozycji zamiast 15."_s.arg(p.size()));
    // Positions in the array count from 0, while the messages and the second argument count items
    // from 1, so item 2 is at(1).
    const pozycje::Wynik<bool> zapisz = pozycje::logiczna(p.at(1), 2), drukujTez = pozycje::logiczna(p.at(2), 3);
    for (const pozycje::Wynik<bool> *b : {&zapisz, &drukujTez})
        if (!b->odmowa.isEmpty())
            return odmowa(b->odmowa);
    // Indexed by item number, hence 16 places for 15 items: teksty[11] is item 11, read from
    // at(10). Places of items that are not texts stay empty.
    QString teksty[16];
    for (int i : {4, 6, 7, 8, 9, 10, 11, 12}) {
        const std::optional<QString> t = pozycje::tekst(p.at(i - 1));
        if (!t)
            return odmowa(u"Pozycja %1 nie jest tekstem."_s.arg(i));
        teksty[i] = *t;
    }
    DokumentSerwera &d = w.dokument;
    // The kind is normalised before the comparison, so " kp " is taken as "KP"; the refusal quotes
    // the text as it was given.
    d.rodzaj = teksty[4].trimmed().toUpper();
    if (d.rodzaj != u"KP"_s && d.rodzaj != u"KW"_s)
        return odmowa(u"Nieznany rodzaj dokumentu „%1”: tylko KP albo KW."_s.arg(teksty[4]));
    // the warehouse's own desk: kept by nobody here, but a desk all the same
    const pozycje::Wynik<qint32> kasaMagazynu =
        pozycje::liczbaZZakresu(p.at(4), u"Numer kasy magazynu (pozycja 5)"_s, PierwszaKasa, OstatniaKasa);
    if (!kasaMagazynu.odmowa.isEmpty())
        return odmowa(kasaMagazynu.odmowa);
    if (const QString zly = zlyRodzajDokumentu(teksty[11]); !zly.isEmpty())
        return odmowa(zly);
    if (teksty[6].size() > 100)
        return odmowa(u"Nazwa kontrahenta ma więcej niż 100 znaków."_s);
    // A name of 70 characters goes as 50 and 20 into the two name lines; up to 50 leaves the
    // second one empty. The check above keeps the second part within 50 too.
    d.nazwa = teksty[6].left(50);
    d.nazwa1 = teksty[6].mid(50);
    d.ulica = teksty[7];
    d.kod = teksty[8];
    d.miasto = teksty[9];
    d.nip = teksty[10];
    // The same customer record is measured here and later handed to IdKontrahenta, so what is
    // looked up is exactly what was checked.
    const Kontrahent klient{0, d.nazwa, d.nazwa1, d.ulica, d.kod, d.miasto, d.nip};
    if (const QString za = ZaDlugiePole(klient); !za.isEmpty())
        return odmowa(za);
    d.tresc = trescPlatnosci(prefiks(teksty[11]), teksty[12]);
    // Catches what trescPlatnosci could not shorten enough, before any file is opened.
    if (const auto za = pozycje::zaDlugi(d.tresc, u"Treść płatności „%1”"_s.arg(d.tresc), DlugoscTresci))
        return odmowa(*za + u" Numer zapłaconego dokumentu jest za długi."_s);
    const pozycje::Wynik<Currency> kwota = pozycje::kwotaPlatnosci(p.at(12), 13);
    if (!kwota.odmowa.isEmpty())
        return odmowa(kwota.odmowa);
    d.kwota = kwota.wartosc;
    const std::optional<QDate> data = platform::shell::dateFromWire(p.at(13));
    if (!data)
        return odmowa(u"Pozycja 14 nie jest datą."_s);
    d.data = *data;
    const pozycje::Wynik<qint32> kasa = pozycje::liczbaZZakresu(p.at(14), u"Numer kasy"_s, PierwszaKasa, OstatniaKasa);
    if (!kasa.odmowa.isEmpty())
        return odmowa(kasa.odmowa);
    d.kasa = kasa.wartosc;
    // Stays empty when the caller names no identity: then no earlier slip is looked for, and the
    // payment column is stored as NULL.
    std::optional<QString> klucz;
    if (!tozsamosc.isUndefined()) {
        QString powod;
        const std::optional<TozsamoscPlatnosci> t = tozsamoscZDrutu(tozsamosc, powod);
        // An identity that is given but cannot be read refuses the payment. Going on without it
        // would store a slip that a repeated call could not find.
        if (!t)
            return odmowa(powod);
        klucz = kluczPlatnosci(*t);
    }
    const pozycje::Wynik<QString> plik = pozycje::plikBazy(p.at(0), 1);
    if (!plik.odmowa.isEmpty())
        return odmowa(plik.odmowa);

    // Declared before the database opened with it, so that it is destroyed after it. Both live
    // outside the try block because the transaction and the company block below use the same
    // connection.
    platform::db::Workspace obszar;
    std::unique_ptr<platform::db::Database> db;
    QString nazwaKasy;
    try {
        db = otworz(obszar, plik.wartosc);
        // Gives the reads of this block one view of the file. It ends with the block, before the
        // writing transaction begins on the same connection.
        platform::db::ReadSnapshot odczyt(*db);
        auto rs = db->query(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {d.kasa});
        if (rs.eof())
            return odmowa(u"Nie ma kasy numer %1."_s.arg(d.kasa));
        nazwaKasy = rs.getString(0);
        // Lets go of the finished record set before further queries run on this connection.
        rs = {};
        // This suffix is final only for a slip that is printed without being stored; a stored one
        // gets its suffix anew inside the transaction.
        d.sufiks = basKasa::SufiksNazwy(*db, nazwaKasy, d.data.year());
        // a day the desk closed or reported takes no slip: refused before anything is asked (a
        // payment stored before is answered with its slip below)
        if (DokumentSerwera wystawiony; zapisz.wartosc && !(klucz && juzWystawiony(*db, *klucz, wystawiony)))
            basKasa::SprawdzOkres(*db, d.kasa, d.data, false);
    } catch (const OdmowaZapisu &e) {
        return odmowa(u"Dokument nie został zapisany: %1"_s.arg(e.tekst()));
    } catch (const common::schema::PlikFirmyError &e) {
        return odmowa(e.message()); // it names the file and the cause
    } catch (const std::exception &e) {
        return odmowa(u"Nie można otworzyć bazy danych „%1”: %2"_s.arg(plik.wartosc, opisBledu(e)));
    }

    if (zapisz.wartosc) {
        try {
            // The lookup, the number, the customer, the slip with its line and the balance belong
            // to one transaction. Leaving before commit(), by return or exception, must keep none
            // of them, or a number or balance would change without a slip.
            platform::db::Transaction t(*db);
            // the same payment handed over again finds its slip and stores nothing
            if (klucz && juzWystawiony(*db, *klucz, d)) {
                // A repeated payment counts as success and answers with the earlier slip, but
                // returns before the print step: `wydrukowany` stays false even when item 3 asked
                // for a print.
                w.wynik = true;
                w.juzWystawiony = true;
                w.powod = u"Ta płatność była już wystawiona w programie Duve jako %1; nie zapisano jej ponownie."_s.arg(
                    oznaczenie(d));
                return w;
            }
            // Asked again although the read above passed: another program may have closed the day
            // between that snapshot and this transaction.
            basKasa::SprawdzOkres(*db, d.kasa, d.data, false);
            d.sufiks = basKasa::Sufiks(*db, d.kasa, d.data.year()); // the desk's name as stored now
            d.numer = basKasa::ZajmijNumer(*db, d.rodzaj, d.kasa, d.data.year(), 0);
            const qint32 idKlienta = IdKontrahenta(*db, klient, true);
            // The id is needed at once, as the line in KPKW_LISTA points to its slip by KPKW_ID.
            d.id = qint32(db->insert(u"KPKW"_s,
                                     {{u"RODZAJ"_s, d.rodzaj},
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
                                      {u"DATA_DOKUMENTU"_s, d.data},
                                      {KolumnaPlatnosci, klucz ? QVariant(*klucz) : QVariant()}}));
            db->insert(u"KPKW_LISTA"_s,
                       {{u"KPKW_ID"_s, d.id},
                        {u"TRESC"_s, d.tresc},
                        {u"WARTOSC"_s, QVariant::fromValue(d.kwota.roundHalfAwayFromZero(2))},
                        {u"KONTO"_s, QString()}});
            // A KW takes money out, so its amount is negated: a KW of 120 changes the balance by
            // -120, a KP of 120 by +120.
            basKasa::ZwiekszStanKasy(*db, d.kasa, d.rodzaj == u"KW"_s ? -d.kwota : d.kwota);
            t.commit();
        } catch (const std::exception &e) {
            // The failure may come after the number and id were filled in. Obsluz takes a nonzero
            // id as the sign of a stored slip, so both are cleared before the refusal.
            d.id = 0;
            d.numer = 0;
            return odmowa(u"Dokument nie został zapisany: %1"_s.arg(opisBledu(e)));
        }
        // Placed after the commit and before the message and the print, the point where the slip
        // exists but the caller has no answer yet.
        koniecPoZapisieWTestach();
        // said once the slip is stored, naming it and its desk as kasa shows them
        if (d.rodzaj == u"KP"_s)
            platform::ui::MsgBox(u"Zapis dokumentu KP do kasy\r\n\r\nZapisano dokument %1 na %2 zł w kasie %3."_s.arg(
                                     oznaczenie(d), platform::text::formatMoney(d.kwota), nazwaKasy),
                                 platform::ui::vbOKOnly);
    }
    // Has to be read while the file is still open; the next statement closes it, so the message to
    // pick a PDF file or a slow printer does not hold the database.
    if (drukujTez.wartosc)
        d.firma = daneFirmy(*db);
    db.reset();
    w.wynik = true;
    if (drukujTez.wartosc) {
        const QString blad = drukuj(d);
        w.wydrukowany = blad.isEmpty();
        // A failed print does not undo the slip: `wynik` stays true and the reason tells the rest.
        // Only a nonzero id lets the text say that the document was stored.
        if (!w.wydrukowany)
            w.powod = d.id ? u"Dokument %1 został zapisany, ale nie wydrukowany: %2"_s.arg(oznaczenie(d), blad) : blad;
    }
    return w;
}

DzienKasy clsSerwer::SprawdzDzien(const QJsonArray &a)
{
    const pozycje::Wynik<QString> plik = pozycje::plikBazy(a.at(0), 1);
    const pozycje::Wynik<qint32> kasa = pozycje::liczbaZZakresu(a.at(1), u"Numer kasy"_s, PierwszaKasa, OstatniaKasa);
    const std::optional<QDate> dzien = platform::shell::dateFromWire(a.at(2));
    // The first refusal in the order of the arguments is reported; the values are used only after
    // this loop, when both are known to be good.
    for (const QString &nie : {plik.odmowa, kasa.odmowa})
        if (!nie.isEmpty())
            throw ServerError(Errors::BadRequest, nie);
    if (!dzien || !dzien->isValid())
        throw ServerError(Errors::BadRequest, u"Argument 3 nie jest datą."_s);
    // Lives outside the lambda, which fills it by reference, so the answer outlasts the database
    // opened inside.
    DzienKasy odpowiedz;
    jakoBladSerwera([&] {
        platform::db::Workspace obszar;
        const std::unique_ptr<platform::db::Database> db = otworz(obszar, plik.wartosc);
        platform::db::ReadSnapshot odczyt(*db);
        auto rs = db->query(u"SELECT NAZWA FROM KASY WHERE ID = ?"_s, {kasa.wartosc});
        if (rs.eof())
            throw ServerError(Errors::Failed, u"Nie ma kasy numer %1."_s.arg(kasa.wartosc));
        odpowiedz.nazwaKasy = rs.isNull(0) ? QString() : rs.getString(0).trimmed();
        rs = {};
        // A day the desk does not take is an answer here, not a failure. Without this inner
        // handler jakoBladSerwera would turn the refusal into a ServerError and the first possible
        // day would be lost.
        try {
            basKasa::SprawdzOkres(*db, kasa.wartosc, *dzien, false);
        } catch (const OdmowaZapisu &e) {
            odpowiedz.odmowa = OdmowaDnia{e.tekst(), basKasa::PierwszyDzien(*db, kasa.wartosc, *dzien)};
        }
    });
    return odpowiedz;
}

void clsSerwer::ZwiekszStanKasyS(const QJsonArray &a)
{
    const pozycje::Wynik<QString> plik = pozycje::plikBazy(a.at(0), 1);
    const pozycje::Wynik<qint32> kasa = pozycje::liczbaZZakresu(a.at(1), u"Numer kasy"_s, PierwszaKasa, OstatniaKasa);
    const std::optional<Currency> kwota = platform::shell::amountFromWire(a.at(2));
    for (const QString &nie : {plik.odmowa, kasa.odmowa})
        if (!nie.isEmpty())
            throw ServerError(Errors::BadRequest, nie);
    if (!kwota)
        throw ServerError(Errors::BadRequest, u"Argument 3 nie jest kwotą."_s);
    // Compares the amount with its rounded self: 12.30 passes, while 12.345 differs from its
    // rounding and is refused rather than silently rounded.
    if (kwota->roundHalfAwayFromZero(2) != *kwota)
        throw ServerError(Errors::BadRequest, u"Kwota %1 ma więcej niż dwa miejsca po przecinku."_s.arg(kwota->toPlainString()));
    jakoBladSerwera([&] {
        platform::db::Workspace obszar;
        const std::unique_ptr<platform::db::Database> db = otworz(obszar, plik.wartosc);
        // Holds the check that the desk exists and the change of its balance together, so the desk
        // cannot pass the check and be gone at the update.
        platform::db::Transaction t(*db);
        if (db->scalar(u"SELECT COUNT(*) FROM KASY WHERE ID = ?"_s, {kasa.wartosc}).toInt() == 0)
            throw ServerError(Errors::Failed, u"Nie ma kasy numer %1."_s.arg(kasa.wartosc));
        basKasa::ZwiekszStanKasy(*db, kasa.wartosc, *kwota);
        t.commit();
    });
}

void clsSerwer::DrukujKpKw(const QJsonArray &a)
{
    const pozycje::Wynik<QString> plik = pozycje::plikBazy(a.at(0), 1);
    const std::optional<QString> rodzaj = pozycje::tekst(a.at(1));
    const pozycje::Wynik<qint32> kasa = pozycje::liczbaZZakresu(a.at(2), u"Numer kasy"_s, PierwszaKasa, OstatniaKasa);
    // Starts at 1, since 0 is the number of a slip that was not stored.
    const pozycje::Wynik<qint32> numer =
        pozycje::liczbaZZakresu(a.at(3), u"Numer dokumentu"_s, 1, std::numeric_limits<qint32>::max());
    const std::optional<QString> sufiks = pozycje::tekst(a.at(4));
    for (const QString &nie : {plik.odmowa, kasa.odmowa, numer.odmowa})
        if (!nie.isEmpty())
            throw ServerError(Errors::BadRequest, nie);
    // An argument that is not a text becomes an empty kind and is refused by the same comparison
    // as a wrong one.
    const QString kp = rodzaj ? rodzaj->trimmed().toUpper() : QString();
    if (kp != u"KP"_s && kp != u"KW"_s)
        throw ServerError(Errors::BadRequest, u"Argument 2 nie jest rodzajem dokumentu KP albo KW."_s);
    if (!sufiks)
        throw ServerError(Errors::BadRequest, u"Argument 5 nie jest tekstem."_s);

    DokumentSerwera d;
    jakoBladSerwera([&] {
        platform::db::Workspace obszar;
        const std::unique_ptr<platform::db::Database> db = otworz(obszar, plik.wartosc);
        // COALESCE lets an empty suffix in the call find a slip whose suffix is stored as NULL.
        // The suffix is compared as given, without trimming, unlike the kind.
        auto rs = db->query(u"SELECT ID, RODZAJ, NUMER, NUMER_R, NR_KASY, KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, "
                            "KLIENT_KOD, KLIENT_MIASTO, KLIENT_NIP, WARTOSC, DATA_DOKUMENTU FROM KPKW "
                            "WHERE RODZAJ = ? AND NR_KASY = ? AND NUMER = ? AND COALESCE(NUMER_R, '') = ? "
                            "ORDER BY ID LIMIT 1"_s,
                            {kp, kasa.wartosc, numer.wartosc, *sufiks});
        if (rs.eof())
            throw ServerError(Errors::Failed, u"Nie ma dokumentu %1 %2/%3 w kasie numer %4."_s.arg(kp)
                                                  .arg(numer.wartosc)
                                                  .arg(*sufiks)
                                                  .arg(kasa.wartosc));
        // Columns that may be NULL are read as empty text, so an incomplete old slip can still be
        // printed.
        const auto tekst = [&](int i) { return rs.isNull(i) ? QString() : rs.getString(i); };
        d.id = rs.getInt(0);
        d.rodzaj = rs.getString(1);
        d.numer = rs.getInt(2);
        d.sufiks = tekst(3);
        d.kasa = rs.getInt(4);
        d.nazwa = tekst(5);
        d.nazwa1 = tekst(6);
        d.ulica = tekst(7);
        d.kod = tekst(8);
        d.miasto = tekst(9);
        d.nip = tekst(10);
        d.kwota = rs.isNull(11) ? Currency() : rs.getCurrency(11);
        d.data = rs.isNull(12) ? QDate() : rs.getDate(12);
        rs = {};
        // Takes the line with the lowest ID only; a slip with several lines prints the text of its
        // first one.
        d.tresc = db->scalar(u"SELECT TRESC FROM KPKW_LISTA WHERE KPKW_ID = ? ORDER BY ID LIMIT 1"_s, {d.id}).toString();
        d.firma = daneFirmy(*db);
    });
    // Runs after the lambda has ended and with it the connection. Here a failed print is the
    // failure of the whole call, so it is thrown, unlike in WystawPlatnosc.
    if (const QString blad = drukuj(d); !blad.isEmpty())
        throw ServerError(Errors::Failed, blad);
}

platform::shell::ServerResult clsSerwer::Obsluz(const platform::shell::ServerRequest &z, const Okno &okno)
{
    // Has to come before a branch reads its arguments. For a member with a range, the message
    // names the upper bound.
    const auto argumenty = [&](qsizetype od, qsizetype do_) {
        if (z.arguments.size() < od || z.arguments.size() > do_)
            throw ServerError(
                Errors::BadRequest,
                u"Metoda %1 bierze %2 argumentów, podano %3."_s.arg(z.member).arg(do_).arg(z.arguments.size()));
    };
    if (z.member == u"WystawPlatnosc"_s) {
        argumenty(1, 2); // the items, and the payment's identity when the caller names it
        if (!z.arguments.at(0).isArray())
            throw ServerError(Errors::BadRequest, u"Parametry płatności nie są zbiorem pozycji."_s);
        // With a single argument at(1) lies past the end and QJsonArray gives Undefined, which
        // WystawPlatnosc reads as no identity.
        const Wynik w = WystawPlatnosc(z.arguments.at(0).toArray(), z.arguments.at(1));
        // Kind, number and suffix are filled only for a slip that has an id. After a refusal or a
        // print without storing they go out empty or 0, so the caller cannot take them for a
        // stored document.
        const QJsonObject odpowiedz{{u"wynik"_s, w.wynik},
                                    {u"rodzaj"_s, w.dokument.id ? w.dokument.rodzaj : QString()},
                                    {u"numer"_s, w.dokument.id ? w.dokument.numer : 0},
                                    {u"sufiks"_s, w.dokument.id ? w.dokument.sufiks : QString()},
                                    {u"wydrukowany"_s, w.wydrukowany},
                                    {u"juzWystawiony"_s, w.juzWystawiony}};
        return {odpowiedz, w.powod};
    }
    if (z.member == u"SprawdzDzien"_s) {
        argumenty(3, 3);
        const DzienKasy d = SprawdzDzien(z.arguments);
        const std::optional<OdmowaDnia> &o = d.odmowa;
        // When the day is accepted there is no first day to offer, and a null date is passed to
        // wireDate in its place.
        return {QJsonObject{{u"przyjmuje"_s, !o},
                            {u"powod"_s, o ? o->powod : QString()},
                            {u"dzien"_s, platform::shell::wireDate(o ? o->pierwszyDzien : QDate())},
                            {u"nazwa"_s, d.nazwaKasy}},
                {}};
    }
    if (z.member == u"ZwiekszStanKasyS"_s) {
        argumenty(3, 3);
        ZwiekszStanKasyS(z.arguments);
        return {};
    }
    // Accepted with an empty result, so that a caller that still uses it does not meet the unknown
    // member error below.
    if (z.member == u"LoadRozNumeru"_s) {
        argumenty(0, 0);
        return {};
    }
    if (z.member == u"DrukujKpKw"_s) {
        argumenty(5, 5);
        DrukujKpKw(z.arguments);
        return {true, {}};
    }
    if (z.member == u"UruchomZBaza"_s) {
        argumenty(1, 1);
        if (!z.arguments.at(0).isString())
            throw ServerError(Errors::BadRequest, u"Argument metody UruchomZBaza nie jest tekstem."_s);
        // An empty std::function tests as false; calling it would throw bad_function_call instead
        // of giving the caller a reason.
        if (!okno)
            throw ServerError(Errors::Failed, u"Program nie może pokazać swojego okna."_s);
        return {okno(z.arguments.at(0).toString()), {}};
    }
    throw ServerError(Errors::UnknownMember, u"Serwer programu Duve nie ma metody „%1”."_s.arg(z.member));
}

} // namespace kasa
