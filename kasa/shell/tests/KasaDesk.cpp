// One desk of the kasa tests on several desks: the change of a stored row as its editor saves it,
// as a process of its own over a company file that another desk uses at the same time.
//
//   kasa_desk <company> <folder> <name> <editor> <id> <text>
//       reads what the editor shows for a change, writes <folder>/ready-<name> and waits for
//       <folder>/go, then saves it as read with <text> in one field, as the editor saves a change:
//         slip      slip <id>, the customer's name
//         customer  customer <id>, the street
//         tresc, operacja, kasy
//                   entry <id> of that dictionary, the name
//       (a customer or an entry of tresc or operacja with <text> "DELETE" is deleted as its list
//       deletes it, over the row as read; a slip or a report so, as the browser deletes it over
//       the text it showed)
//         report    cash report <id>, the number
//         kw        a new KW of <text> zł on desk <id>, asked about as its editor asks before the
//                   save (the clerk says yes when the desk would go below zero)
//         close     the balance close of desk <id> up to the date <text> (dd-mm-yyyy), asked about
//                   as its window asks before it
//         kp        a new KP of 10 zł on desk <id> dated <text> (dd-mm-yyyy), its number prepared as
//                   the slip editor shows it; a number given other than that one is said as the
//                   editor says it ("BOX ..."), the number stored as "NUMBER <number>/<suffix>"
//         company   the company's row (<id> not read), the name
//         settings  the settings with desk <id> chosen, the first number text
//         counter   the same, the desk's next KP number
//         numbertexts
//                   the number texts as the report's number asks for them (<id> not read): the
//                   first <text>, the second "X"; it waits while the first is asked
//
// Prints a refusal as "BOX <text>", then "SAVED" or "NOT SAVED".

#include "common/company/RecordInput.h"
#include "kasa/cash/Dokumenty.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Globals.h"
#include "kasa/shell/Ustawienia.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/DeskApplication.h"
#include "tests/support/Desks.h"

#include <QApplication>
#include <functional>

using namespace Qt::StringLiterals;
using testing_support::desks::say;

namespace {

// Reads the row the editor shows; the save of it with the text, which throws OdmowaZapisu or
// gives a refusal's text ("" when saved). Nothing when there is no such row.
using Zapis = std::function<QString(const QString &)>;

// The save of the row `w` as read, with `zmien(copy, text, w)` changing a copy and storing it.
template <class Wiersz, class Zmien>
Zapis zmiana(const std::optional<Wiersz> &w, const Zmien &zmien)
{
    if (!w)
        return {};
    return [w, zmien](const QString &t) {
        Wiersz kopia = *w;
        zmien(kopia, t, *w);
        return QString();
    };
}

Zapis wczytaj(platform::db::Database &db, const QString &edytor, qint32 id, const QString &tekst)
{
    using namespace kasa;
    const std::optional<QString> wPrzegladaniu = TekstPrzegladania(db, edytor == u"report"_s, id);
    if (edytor == u"slip"_s)
        return zmiana(WczytajKpKw(db, id), [&db, id, wPrzegladaniu](KpKw &d, const QString &t, const KpKw &w) {
            if (t == u"DELETE"_s) {
                basKasa::UsunKpKw(db, id, true, &*wPrzegladaniu);
                return;
            }
            d.klient.nazwa = t;
            ZapiszKpKw(db, d, id, &w);
        });
    if (edytor == u"customer"_s)
        return zmiana(WczytajKontrahenta(db, id), [&db, id](Kontrahent &k, const QString &t, const Kontrahent &w) {
            if (t == u"DELETE"_s)
                return UsunKontrahenta(db, id, &w);
            k.ulica = t;
            ZapiszKontrahenta(db, k, id, &w);
        });
    if (edytor == u"report"_s)
        return zmiana(WczytajRaport(db, id), [&db, id, wPrzegladaniu](RaportKasowy &r, const QString &t,
                                                                  const RaportKasowy &w) {
            if (t == u"DELETE"_s) {
                basKasa::UsunRK(db, id, &*wPrzegladaniu);
                return;
            }
            r.numer = t.toInt();
            ZapiszRaport(db, r, id, &w);
        });
    if (edytor == u"kw"_s) {
        KpKw d;
        d.rodzaj = u"KW"_s;
        d.kasa = qint16(id);
        d.data = QDate::currentDate();
        d.klient.nazwa = u"Odbiorca B"_s;
        d.pozycje = {{u"Wypłata"_s, Currency::fromDecimalText(tekst), {}}};
        const bool zgoda = StanPoZapisie(db, d) < Currency();
        return [&db, d, zgoda](const QString &) {
            ZapiszKpKw(db, d, std::nullopt, nullptr, zgoda);
            return QString();
        };
    }
    if (edytor == u"kp"_s) {
        KpKw d;
        d.kasa = qint16(id);
        d.data = QDate::fromString(tekst, u"dd-MM-yyyy"_s);
        d.klient.nazwa = u"Wpłacający B"_s;
        d.pozycje = {{u"Wpłata"_s, Currency::fromDecimalText(u"10"_s), {}}};
        const basKasa::NumerKasowy n = basKasa::LoadRozNumeru(db, d.kasa, d.rodzaj, d.data);
        d.numer = n.numer;
        d.sufiks = n.sufiks;
        return [&db, d](const QString &) {
            const ZapisanyKpKw w = ZapiszKpKw(db, d);
            if (const std::optional<QString> inny = InnyNumerNizPokazany(d, w))
                say(u"BOX "_s + *inny);
            say(u"NUMBER %1/%2"_s.arg(w.numer).arg(w.sufiks));
            return QString();
        };
    }
    if (edytor == u"close"_s) {
        const QDate dzien = QDate::fromString(tekst, u"dd-MM-yyyy"_s);
        const ZakresBilansu widziany = ZakresZamkniecia(db, id, dzien);
        return [&db, id, dzien, widziany](const QString &) {
            WykonajBilans(db, id, dzien, &widziany);
            return QString();
        };
    }
    if (edytor == u"numbertexts"_s)
        return [&db](const QString &t) { return basKasa::ZmienRozNumeru(db) ? QString() : u"(not stored)"_s; };
    if (edytor == u"settings"_s || edytor == u"counter"_s) {
        Ustawienia::Stan w = Ustawienia::Wczytaj(db);
        w.kasa = id;
        w.numery = Ustawienia::NumeryKasy(db, id);
        return [&db, w, licznik = edytor == u"counter"_s](const QString &t) mutable {
            Ustawienia::Stan s = w;
            (licznik ? s.numery[0] : s.nrR1) = t;
            Ustawienia::Zapisz(db, s, &w);
            return QString();
        };
    }
    if (edytor == u"company"_s) {
        platform::db::FieldValues w =
            common::RowValues(db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s));
        return [&db, w](const QString &t) mutable {
            QList<common::InputField> pola;
            for (const char *kolumna : {"NAZWA", "ULICA", "MIASTO", "NIP"})
                for (const auto &[nazwa, wartosc] : w)
                    if (nazwa.compare(QLatin1StringView(kolumna), Qt::CaseInsensitive) == 0)
                        pola << common::InputField{nazwa,
                                                   nazwa.left(1) + nazwa.mid(1).toLower() + u':',
                                                   common::InputField::Text,
                                                   wartosc.toString(),
                                                   {}};
            pola[0].text = t;
            return common::StoreFieldsInFirstRow(db, u"FIRMA"_s, pola, &w).error;
        };
    }
    auto rs = db.query(u"SELECT NAZWA FROM %1 WHERE ID = ?"_s.arg(TabelaSlownika(edytor)), {id});
    return zmiana(rs.eof() ? std::nullopt : std::optional(rs.getString(0)),
                  [&db, edytor, id](QString &, const QString &t, const QString &w) {
                      if (t == u"DELETE"_s)
                          return UsunPozycjeSlownika(db, edytor, id, w);
                      ZapiszPozycjeSlownika(db, edytor, t, id, &w);
                  });
}

} // namespace

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7)
        return 2;
    kasa::resetGlobals();
    platform::settings::SetConfigDir(a[2]); // the user's settings a save writes stay in the folder
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db = ws.OpenDatabase(a[1]);
    kasa::g().BazaDanych = db.get();
    kasa::basKasa::LoadKasy(*db);
    const Zapis zapisz = wczytaj(*db, a[4], a[5].toInt(), a[6]);
    if (!zapisz)
        return 2;
    if (a[4] == u"numbertexts"_s) {
        // the texts are read when asked for: the desk waits while the first question is up
        platform::ui::ScriptedUi::expectInputText({}, a[6],
                                                  [&a] { testing_support::desks::waitForTheOthers(a[2], a[3]); });
        platform::ui::ScriptedUi::expectInput(u"X"_s);
    } else {
        testing_support::desks::waitForTheOthers(a[2], a[3]);
    }
    QString odmowa;
    try {
        odmowa = zapisz(a[6]);
    } catch (const kasa::OdmowaZapisu &e) {
        odmowa = e.tekst();
    }
    if (odmowa.isEmpty()) {
        say(u"SAVED"_s);
    } else {
        say(u"BOX "_s + odmowa.replace(u"\r\n"_s, u" | "_s));
        say(u"NOT SAVED"_s);
    }
    kasa::resetGlobals();
    return 0;
}
