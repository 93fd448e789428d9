// One desk of the transfer tests on several desks: the change of a stored row as its editor saves
// it, as a process of its own over a company file that another desk uses at the same time.
//
//   przelewy_transfer_desk <company> <folder> <name> <editor> <id> <text>
//       reads what the editor shows for a change, writes <folder>/ready-<name> and waits for
//       <folder>/go, then saves it as read with <text> in one field, as the editor saves a change:
//         transfer      transfer <id> corrected, the title ("DELETE": deleted as the browser
//                       deletes the row it listed)
//         counterparty  counterparty <id>, the street
//         payment       the recurring payment named <id>, the title
//       (a counterparty or a recurring payment with <text> "DELETE" is deleted as its window
//       deletes it, over the row as read)
//         company       the company's row (<id> not read), the name of bank 1
//         settings      the settings (<id> not read), the left margin
//         issue         the recurring payment named <id> issued as a new transfer for the
//                       month and year <text> ("3/2026")
//         new           a new bank transfer of <text> zł from company account <id>, asked about
//                       as its editor asks before the save (the clerk says yes to an account
//                       left below zero)
//         payfile       the payment file <id> listed; then its entry <text> (from 0) taken into the
//                       editor and out of the file, said as "TAKEN <payee>"
//         bankfile      the transfers <id> ("7:12.50,8:DELETE,...") corrected to the amount or
//                       deleted one after another, each followed by the home-banking file's write
//         banknew       <id> new bank transfers for the home-banking file one after another, each
//                       saved as the editor saves it (the file's record added by the save) and
//                       followed by the file's write; a save refused is said as "BOX <text>" and the
//                       desk goes on
//         bankstop      the work <text> on the home-banking file, the desk killing itself (kill -9)
//                       when the file's write reaches the step <id>: "new:<amount>" a new bank
//                       transfer for the file saved and the file written, "correct:<ID>:<amount>"
//                       that transfer corrected and the file written, "delete:<ID>" that
//                       transfer deleted and the file written, "open" the file written as the
//                       company's open writes it
//         bankpause     as bankstop, the desk pausing instead when the file's write reaches the
//                       step <id>: it writes <folder>/at-step and goes on once <folder>/on-step is
//                       there (what another program does meanwhile: the clerk takes the file)
//         bankloop      without end: a new bank transfer for the home-banking file, every other one
//                       followed by a correction of the one before, each save said as "SAVED new
//                       <ID>" or "SAVED correction <ID>" and followed by the file's write (the test
//                       kills the desk); nothing is refused it: a save refused or anything the write
//                       tells ends it
//         bankrace      without end, drawn at random from the seed <id>: a new bank transfer for the
//                       home-banking file (half of the changes), a correction of a transfer to
//                       another amount or its deletion (the desk's own last new transfer half the
//                       time, else any of the register but the imported ones, titled "FV Import"),
//                       the payee's account of a new one drawn from two, each followed by the file's
//                       write (the test kills the desk); each outcome recorded in
//                       <folder>/record-<name> as "<kind> stored <ID>", "<kind> refused <ID> <text>"
//                       (a correction or deletion of a transfer sent to the bank or gone, as the
//                       desk sees it right after the refusal) or "<kind> FAULT <ID> <text>" (any
//                       other refusal), the kind being "new", "correction" or "deletion"; what the
//                       file's write told as "write told 0 <text>" (a change after the file went to
//                       the bank, a record a killed desk may not have finished) or "write FAULT 0
//                       <text>" (anything else, or the write threw)
//         bankimport    without end, from <text> ms after the go: the company file <id> (the payee's card of
//         another
//                       account its counterparty 1) given transfers of this company's numbers at that
//                       moment (those a deletion is about to free from the home-banking file, the
//                       latest deleted, the latest given and the next ones), titled "FV Import",
//                       the payee at another account or at this company's at the card of the
//                       other, then imported as the import window copies it (its boxes as they
//                       come), its transfers of the time before taken out first (the test kills the
//                       desk); each recorded in <folder>/record-<name> as "import stored <transfers>
//                       <what it told>" or "import FAULT 0 <text>"
//
// Prints a refusal as "BOX <text>", then "SAVED" or "NOT SAVED".

#include "common/company/RecordInput.h"
#include "common/procedures/basForm.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/settings/SettingsStore.h"
#include "przelewy/core/Globals.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/shell/Ustawienia.h"
#include "przelewy/transfers/ImportPlatnosci.h"
#include "przelewy/transfers/Kontrahenci.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/Przelew.h"
#include "przelewy/transfers/Rejestr.h"
#include "przelewy/transfers/ZaplatyTerminowe.h"
#include "przelewy/transfers/basPrzelewy.h"
#include "tests/support/DeskApplication.h"
#include "tests/support/Desks.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <csignal>
#include <functional>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;
using common::InputField;
using testing_support::desks::say;

namespace {

// The save of the row the editor shows, with the text: a refusal's text, "" when saved (or
// OdmowaZapisu thrown). Nothing when there is no such row.
using Zapis = std::function<QString(const QString &)>;

InputField tekst(const char *kolumna, const QString &wartosc)
{
    return {QString::fromLatin1(kolumna), QString::fromLatin1(kolumna), InputField::Text, wartosc, {}};
}

Zapis wczytaj(platform::db::Database &db, const QString &edytor, const QString &id, const QString &kwota,
              const QString &folder, const QString &nazwa)
{
    using namespace przelewy;
    if (edytor == u"new"_s) {
        Przelew p;
        p.BANKNR = qint16(id.toInt());
        p.BANK_FIRMY = u"Bank %1"_s.arg(id);
        p.KLIENT_NAZWA = u"Odbiorca B"_s;
        p.WARTOSC = Currency::fromDecimalText(kwota);
        p.DATA_DOKUMENTU = QDate::currentDate();
        ZapisPrzelewu zapis;
        const std::optional<Currency> po = StanKontaPoZapisie(db, p);
        zapis.ponizejZera = po && *po < Currency();
        return [&db, p, zapis](const QString &) mutable {
            ZapiszPrzelew(db, p, zapis);
            return QString();
        };
    }
    if (edytor == u"transfer"_s) {
        const std::optional<Przelew> w = CzytajPrzelew(db, id.toInt());
        const std::optional<Rejestr::Wiersz> wListie = Rejestr::Czytaj(db, id.toInt());
        if (!w || !wListie)
            return {};
        return [&db, w, wListie](const QString &t) {
            if (t == u"DELETE"_s) {
                Rejestr::Usun(db, *wListie);
                return QString();
            }
            Przelew p = *w;
            p.ZA_DOKUMENT_NAZWA = t;
            ZapisPrzelewu zapis;
            zapis.poprawiany = w->ID;
            ZapiszPrzelew(db, p, zapis, &*w);
            return QString();
        };
    }
    if (edytor == u"counterparty"_s) {
        const std::optional<Kontrahenci::Kontrahent> w = Kontrahenci::Czytaj(db, id.toInt());
        if (!w)
            return {};
        return [&db, w](const QString &t) {
            if (t == u"DELETE"_s)
                return Kontrahenci::Usun(db, w->ID, &*w);
            const QList<InputField> pola{tekst("NAZWA", w->NAZWA),
                                         tekst("NAZWA1", w->NAZWA1),
                                         tekst("ULICA", t),
                                         tekst("KOD", w->KOD),
                                         tekst("MIASTO", w->MIASTO),
                                         tekst("NIP", w->NIP),
                                         tekst("BANK_NAZWA", w->BANK_NAZWA),
                                         tekst("BANK_KONTO", w->BANK_KONTO)};
            return Kontrahenci::Zapisz(db, w->ID, pola, &*w).blad;
        };
    }
    if (edytor == u"payment"_s) {
        const std::optional<ZaplatyTerminowe::Zaplata> w = ZaplatyTerminowe::Czytaj(db, id);
        if (!w)
            return {};
        return [&db, w](const QString &t) {
            if (t == u"DELETE"_s)
                return ZaplatyTerminowe::Usun(db, w->NAZWA, &*w);
            QList<InputField> pola{tekst("NAZWA", w->NAZWA), {u"RODZAJ"_s, {}, InputField::Value, {}, w->RODZAJ}};
            for (int m = 0; m < 12; ++m)
                pola << InputField{u"M%1"_s.arg(m + 1), {}, InputField::Value, {}, w->M[std::size_t(m)]};
            pola
                << InputField{u"DZIEN_PLATNOSCI"_s, {}, InputField::Whole, QString::number(w->DZIEN_PLATNOSCI), {}}
                << InputField{u"DZIEN_ALARMU"_s, {}, InputField::Whole, QString::number(w->DZIEN_ALARMU), {}}
                << tekst("BANK_FIRMY", w->BANK_FIRMY) << tekst("KONTO_FIRMY", w->KONTO_FIRMY)
                << tekst("KLIENT_NAZWA", w->KLIENT_NAZWA) << tekst("KLIENT_KONTO", w->KLIENT_KONTO)
                << tekst("ZA_DOKUMENT_NAZWA", t)
                << InputField{u"WARTOSC"_s,
                              {},
                              InputField::Amount,
                              common::basForm::KwotaTekst(QVariant::fromValue(w->WARTOSC)).remove(u" zł"_s),
                              {}};
            const ZaplatyTerminowe::Zapis z = ZaplatyTerminowe::Zapisz(db, w->NAZWA, pola, &*w);
            return z.zapisana ? QString() : z.blad;
        };
    }
    if (edytor == u"issue"_s) {
        const std::optional<ZaplatyTerminowe::Zaplata> w = ZaplatyTerminowe::Czytaj(db, id);
        if (!w)
            return {};
        return [&db, w](const QString &t) {
            Przelew p;
            p.RODZAJ = w->RODZAJ;
            p.BANK_FIRMY = w->BANK_FIRMY;
            p.KONTO_FIRMY = w->KONTO_FIRMY;
            p.KLIENT_NAZWA = w->KLIENT_NAZWA;
            p.KLIENT_BANK = w->KLIENT_BANK;
            p.KLIENT_KONTO = w->KLIENT_KONTO;
            p.ZA_DOKUMENT_NAZWA = w->ZA_DOKUMENT_NAZWA;
            p.WARTOSC = w->WARTOSC;
            p.DATA_DOKUMENTU = QDate::currentDate();
            ZapisPrzelewu zapis;
            zapis.zaplataTerminowa = w->NAZWA;
            zapis.miesiac = t.section(u'/', 0, 0).toInt();
            zapis.rok = t.section(u'/', 1, 1).toInt();
            ZapiszPrzelew(db, p, zapis);
            return QString();
        };
    }
    if (edytor == u"bankfile"_s) {
        return [&db, id](const QString &) {
            QStringList uwagi;
            for (const QString &zmiana : id.split(u',')) {
                const qint32 nr = zmiana.section(u':', 0, 0).toInt();
                const QString nowa = zmiana.section(u':', 1);
                if (nowa == u"DELETE"_s) {
                    basPrzelewy::UsunPrzelew(db, nr);
                } else {
                    Przelew p = *CzytajPrzelew(db, nr);
                    p.WARTOSC = Currency::fromDecimalText(nowa);
                    ZapisPrzelewu zapis;
                    zapis.poprawiany = nr;
                    ZapiszPrzelew(db, p, zapis);
                }
                if (const QString uwaga = PlikElixir::Zapisz(db); !uwaga.isEmpty())
                    uwagi << uwaga;
            }
            return uwagi.join(u" | "_s);
        };
    }
    if (edytor == u"bankstop"_s || edytor == u"bankpause"_s) {
        if (edytor == u"bankstop"_s)
            przelewy::g().KrokPlikuBankowego = [id](const char *krok) {
                if (QString::fromLatin1(krok) == id)
                    ::kill(::getpid(), SIGKILL);
            };
        return [&db](const QString &t) {
            const QStringList czesci = t.split(u':');
            if (czesci[0] == u"new"_s || czesci[0] == u"correct"_s) {
                const bool nowy = czesci[0] == u"new"_s;
                Przelew p = *CzytajPrzelew(db, nowy ? 1 : czesci[1].toInt());
                p.WARTOSC = Currency::fromDecimalText(czesci.last());
                ZapisPrzelewu zapis;
                zapis.doPliku = nowy;
                if (!nowy)
                    zapis.poprawiany = p.ID;
                ZapiszPrzelew(db, p, zapis);
            } else if (czesci[0] == u"delete"_s) {
                basPrzelewy::UsunPrzelew(db, czesci[1].toInt());
            }
            return PlikElixir::Zapisz(db);
        };
    }
    if (edytor == u"bankrace"_s) {
        const auto wynik = std::make_shared<testing_support::desks::Record>(folder, nazwa);
        return [&db, id, wynik](const QString &) {
            db.execute(u"PRAGMA synchronous = OFF"_s); // a desk killed, not the machine: the disk keeps all
            QRandomGenerator los(id.toUInt());
            const Przelew wzor = *CzytajPrzelew(db, 1);
            qint32 ostatni = 0; // the desk's last new transfer
            for (;;) {
                const int co = los.bounded(10);
                const QString rodzaj = co < 5 ? u"new"_s : co < 8 ? u"correction"_s : u"deletion"_s;
                qint32 nr = 0;
                try {
                    if (co < 5) {
                        Przelew p = wzor;
                        p.WARTOSC = Currency::fromRaw(std::int64_t(los.bounded(1, 500000)) * 100);
                        if (los.bounded(2) == 0) // the same payee at its other account
                            p.KLIENT_KONTO = u"61 1090 1014 0000 0712 1981 0001"_s;
                        ZapisPrzelewu zapis;
                        zapis.doPliku = true;
                        ZapiszPrzelew(db, p, zapis);
                        nr = ostatni = p.ID;
                    } else {
                        // half the time the desk's own last new transfer (most likely still in the
                        // current file), else any of the register (most likely sent by now)
                        if (ostatni != 0 && los.bounded(2) == 0) {
                            nr = ostatni;
                        } else {
                            const QString wlasne =
                                u"FROM PRZELEWY WHERE ID > 1 AND ZA_DOKUMENT_NAZWA IS NOT 'FV Import'"_s;
                            const int innych = db.scalar(u"SELECT COUNT(*) "_s + wlasne).toInt();
                            if (innych == 0)
                                continue;
                            const QVariant wybrany = db.scalar(
                                u"SELECT ID %1 ORDER BY ID LIMIT 1 OFFSET ?"_s.arg(wlasne), {los.bounded(innych)});
                            if (!wybrany.isValid())
                                continue; // deleted meanwhile by another desk
                            nr = wybrany.toInt();
                        }
                        if (co < 8) {
                            const std::optional<Przelew> w = CzytajPrzelew(db, nr);
                            if (!w)
                                continue;
                            Przelew p = *w;
                            p.WARTOSC = Currency::fromRaw(std::int64_t(los.bounded(1, 500000)) * 100);
                            ZapisPrzelewu zapis;
                            zapis.poprawiany = p.ID;
                            ZapiszPrzelew(db, p, zapis);
                        } else {
                            basPrzelewy::UsunPrzelew(db, nr);
                        }
                    }
                    wynik->add(u"%1 stored %2"_s.arg(rodzaj).arg(nr));
                } catch (const std::exception &e) {
                    // a correction or a deletion of a transfer sent to the bank or gone is refused by
                    // any sound program; any other refusal is a fault
                    bool wyslanyLubUsuniety = false;
                    QString tekst = QString::fromUtf8(e.what());
                    try {
                        if (co >= 5) {
                            const platform::db::ReadSnapshot teraz(db);
                            wyslanyLubUsuniety = !CzytajPrzelew(db, nr) || PlikElixir::WyslanyDoBanku(db, nr);
                        }
                    } catch (const std::exception &f) {
                        tekst += u" (and its check: "_s + QString::fromUtf8(f.what()) + u")"_s;
                    }
                    wynik->add(u"%1 %2 %3 %4"_s.arg(rodzaj, wyslanyLubUsuniety ? u"refused"_s : u"FAULT"_s)
                                   .arg(nr)
                                   .arg(tekst));
                }
                // the file's write tells a change that came after the file went to the bank, or a
                // record a killed desk may not have finished; anything else it tells is a fault
                try {
                    for (const QString &uwaga : PlikElixir::Zapisz(db).split(u"\r\n"_s, Qt::SkipEmptyParts)) {
                        const bool wolno = uwaga.contains(u"był już w pliku wysłanym do banku"_s)
                            || uwaga.contains(u"mógł nie trafić do pliku wysłanego do banku"_s);
                        wynik->add(u"write %1 0 %2"_s.arg(wolno ? u"told"_s : u"FAULT"_s, uwaga));
                    }
                } catch (const std::exception &e) {
                    wynik->add(u"write FAULT 0 "_s + QString::fromUtf8(e.what()));
                }
            }
            return QString();
        };
    }
    if (edytor == u"bankimport"_s) {
        const auto wynik = std::make_shared<testing_support::desks::Record>(folder, nazwa);
        return [&db, id, wynik](const QString &t) -> QString {
            QThread::msleep(t.toULong());
            const std::unique_ptr<platform::db::Database> zrodlo = platform::db::Database::open(id);
            QRandomGenerator los(t.toUInt());
            for (;;) {
                try {
                    zrodlo->execute(u"DELETE FROM PRZELEWY"_s);
                    // the other company's numbers, as this company's stand at this moment: those a
                    // deletion is about to free from the file, the latest deleted, the latest given
                    // and the next ones
                    QList<qint64> numery;
                    for (auto rs = db.query(
                             u"SELECT ID_PRZELEWU FROM PLIK_BANKOWY WHERE ID_PRZELEWU NOT IN (SELECT ID FROM "
                             "PRZELEWY) UNION SELECT n FROM (WITH RECURSIVE k(n) AS (SELECT MAX(ID) FROM "
                             "PRZELEWY UNION ALL SELECT n - 1 FROM k WHERE n > 2) SELECT n FROM k WHERE n "
                             "NOT IN (SELECT ID FROM PRZELEWY) LIMIT 3) UNION SELECT m + k FROM (SELECT "
                             "MAX(ID) AS m FROM PRZELEWY), (SELECT -1 AS k UNION SELECT 0 UNION SELECT 1 "
                             "UNION SELECT 2) ORDER BY 1"_s);
                         !rs.eof(); rs.next())
                        if (rs.value(0).toLongLong() > 1)
                            numery << rs.value(0).toLongLong();
                    // the payee of this company's transfers at this company's account and at another,
                    // each at the other company's card of the other account
                    const Przelew wzor = *CzytajPrzelew(db, 1);
                    for (int k = 0; k < numery.size(); ++k)
                        zrodlo->insert(u"PRZELEWY"_s,
                                       {{u"ID"_s, numery[k]},
                                        {u"RODZAJ"_s, wzor.RODZAJ},
                                        {u"BANKNR"_s, wzor.BANKNR},
                                        {u"KONTO_FIRMY"_s, wzor.KONTO_FIRMY},
                                        {u"KLIENT_ID"_s, 1},
                                        {u"KLIENT_NAZWA"_s, wzor.KLIENT_NAZWA},
                                        {u"KLIENT_KONTO"_s,
                                         k % 2 == 0 ? u"10 2030 0000 0000 0000 0000 0099"_s : wzor.KLIENT_KONTO},
                                        {u"ZA_DOKUMENT_NAZWA"_s, u"FV Import"_s},
                                        {u"DATA_DOKUMENTU"_s, wzor.DATA_DOKUMENTU},
                                        {u"WARTOSC"_s,
                                         QVariant::fromValue(
                                             Currency::fromRaw(std::int64_t(los.bounded(1, 500000)) * 100))}});
                    wynik->add(u"import stored %1 "_s.arg(numery.size())
                               + przelewy_test::Importuj(db, *zrodlo).join(u" | "_s));
                } catch (const std::exception &e) {
                    wynik->add(u"import FAULT 0 "_s + QString::fromUtf8(e.what()));
                }
            }
        };
    }
    if (edytor == u"banknew"_s) {
        return [&db, id](const QString &) {
            const Przelew wzor = *CzytajPrzelew(db, 1);
            QStringList odmowy;
            for (int i = 1; i <= id.toInt(); ++i) {
                Przelew p = wzor;
                p.WARTOSC = Currency::fromDecimalText(QString::number(i));
                ZapisPrzelewu zapis;
                zapis.doPliku = true;
                try {
                    ZapiszPrzelew(db, p, zapis);
                    if (const QString uwaga = PlikElixir::Zapisz(db); !uwaga.isEmpty())
                        odmowy << uwaga;
                } catch (const std::exception &e) {
                    odmowy << QString::fromUtf8(e.what());
                }
            }
            return odmowy.join(u" | "_s);
        };
    }
    if (edytor == u"bankloop"_s) {
        return [&db](const QString &) {
            Przelew wzor = *CzytajPrzelew(db, 1);
            try {
                for (int i = 1;; ++i) {
                    Przelew p = wzor;
                    p.WARTOSC = Currency::fromDecimalText(QString::number(i));
                    ZapisPrzelewu zapis;
                    zapis.doPliku = true;
                    ZapiszPrzelew(db, p, zapis);
                    say(u"SAVED new %1"_s.arg(p.ID));
                    if (const QString uwaga = PlikElixir::Zapisz(db); !uwaga.isEmpty())
                        return uwaga;
                    if (i % 2 == 0) {
                        Przelew poprzedni = *CzytajPrzelew(db, p.ID - 1);
                        poprzedni.WARTOSC = poprzedni.WARTOSC + Currency::fromDecimalText(u"0.01"_s);
                        ZapisPrzelewu korekta;
                        korekta.poprawiany = poprzedni.ID;
                        ZapiszPrzelew(db, poprzedni, korekta);
                        say(u"SAVED correction %1"_s.arg(poprzedni.ID));
                        if (const QString uwaga = PlikElixir::Zapisz(db); !uwaga.isEmpty())
                            return uwaga;
                    }
                }
            } catch (const std::exception &e) {
                return QString::fromUtf8(e.what());
            }
        };
    }
    if (edytor == u"payfile"_s) {
        QList<ImportPlatnosci::Rekord> rekordy;
        ImportPlatnosci::Czytaj(id, rekordy);
        return [id, rekordy](const QString &t) {
            const int k = t.toInt();
            if (k < 0 || k >= rekordy.size())
                return u"no entry %1"_s.arg(k);
            std::array<QString, 10> w;
            const ImportPlatnosci::Stan stan = ImportPlatnosci::Wez(id, rekordy[k], true, &w);
            if (stan != ImportPlatnosci::Stan::Dobrze)
                return ImportPlatnosci::Komunikat(stan, id);
            say(u"TAKEN "_s + w[0]);
            return QString();
        };
    }
    if (edytor == u"settings"_s) {
        Ustawienia::Stan w = Ustawienia::Wczytaj(db);
        return [&db, w](const QString &t) mutable {
            Ustawienia::Stan s = w;
            s.marginesy[0] = t;
            Ustawienia::Zapisz(db, s, &w);
            return QString();
        };
    }
    if (edytor == u"company"_s) {
        platform::db::FieldValues w =
            common::RowValues(db.query(u"SELECT * FROM FIRMA ORDER BY rowid LIMIT 1"_s));
        return [&db, w](const QString &t) mutable {
            QList<InputField> pola{{u"BANK_NAZWA1"_s, u"Nazwa banku 1:"_s, InputField::Text, t, {}},
                                   {u"BANK_KONTO1"_s, u"Konto 1"_s, InputField::Text, {}, {}}};
            for (const auto &[kolumna, wartosc] : w)
                if (kolumna.compare(u"BANK_KONTO1"_s, Qt::CaseInsensitive) == 0)
                    pola[1].text = wartosc.toString();
            return common::StoreFieldsInFirstRow(db, u"FIRMA"_s, pola, &w).error;
        };
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 7)
        return 2;
    przelewy::resetGlobals();
    platform::settings::SetConfigDir(a[2]); // the user's settings a save writes stay in the folder
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db = ws.OpenDatabase(a[1]);
    przelewy::g().BazaDanych = db.get();
    const Zapis zapisz = wczytaj(*db, a[4], a[5], a[6], a[2], a[3]);
    if (!zapisz)
        return 2;
    if (a[4] == u"bankpause"_s)
        przelewy::g().KrokPlikuBankowego = [krok = a[5], folder = QDir(a[2])](const char *k) {
            if (QString::fromLatin1(k) != krok)
                return;
            QFile na(folder.filePath(u"at-step"_s));
            na.open(QIODevice::WriteOnly);
            na.close();
            QElapsedTimer t;
            t.start();
            while (!QFile::exists(folder.filePath(u"on-step"_s)) && t.elapsed() < 20000)
                QThread::msleep(2);
        };
    testing_support::desks::waitForTheOthers(a[2], a[3]);
    QString odmowa;
    try {
        odmowa = zapisz(a[6]);
    } catch (const przelewy::OdmowaZapisu &e) {
        odmowa = e.tekst();
    }
    if (odmowa.isEmpty()) {
        say(u"SAVED"_s);
    } else {
        say(u"BOX "_s + odmowa.replace(u"\r\n"_s, u" | "_s));
        say(u"NOT SAVED"_s);
    }
    przelewy::resetGlobals();
    return 0;
}
