// One desk of the hand-off tests with a desk that stops: a save of the purchase or sales editor as a
// process of its own, its cash payment handed to kasa (kasa's server run in this process, writing
// kasa's file as the program does), its transfer to the real przelewy program (its company file
// "przelewy.mdb" beside kasa's, when there is one), and the desk's next start. Driven from the
// command line:
//
//   magazyn_handoff_desk <company> <kasa> <name> zakup <net> <paid>
//       a new cash purchase of one line at <net> net, 23 %, paid <paid>, of goods of its own
//   magazyn_handoff_desk <company> <kasa> <name> przelew <net> <paid>
//       the same purchase paid by transfer
//   magazyn_handoff_desk <company> <kasa> <name> zmiana <id> <net>
//       the stored cash purchase <id> with its line at <net> net, the lot's price updated; asked
//       whether the rest was paid now, Yes
//   magazyn_handoff_desk <company> <kasa> <name> sprzedaz <code> <quantity>
//       a cash sale of <quantity> of the goods <code>
//   magazyn_handoff_desk <company> <kasa> <name> start
//       the desk starting again: what it left due is finished
//
// The desk is itself by <name> (a desk that starts again under the same name is the one that
// stopped). Each hand-off is issued and not printed; with SUITE_DESK_EXIT_BEFORE_HANDOFF set the
// desk stops after its save's commit, before kasa stores the slip or przelewy the transfer. Prints each box shown besides
// the scripted ones as "BOX <text>", then "SAVED" or "NOT SAVED" ("DONE" after a start).

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/settlements/PaymentHandOff.h"

#include "interfaces/PrzelewyServerProxy.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/ScriptedUi.h"

#include "tests/handoff/KasaWProcesie.h"
#include "tests/handoff/PurchaseForms.h"
#include "tests/support/DeskApplication.h"
#include "tests/support/MagazynDesk.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace magazyn;
using platform::ui::ScriptedUi;
using testing_support::desks::say;

int main(int argc, char **argv)
{
    testing_support::desks::DeskApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5)
        return 2;
    const QString &dzialanie = a[4];

    testing_support::desks::MagazynDesk firma(a[1], 1);
    std::unique_ptr<platform::db::Database> &db = firma.db;
    Globals &s = g();
    s.PlatnikVat = 1;
    s.CenyOdNetto = s.KierunekCenDokumentu = true;
    s.BiezacyMagazyn = 1;
    s.NrKasyMagazynu = 1;
    s.Stanowisko = u"stanowisko "_s + a[3];
    basMain::SetParametr(u"wystaw_kasa"_s, true);
    basMain::SetParametr(u"baza_kasa"_s, a[2]);
    cDatabaseServer serwer;
    serwer.BazaOpen(*db);
    const QString folder = QFileInfo(a[2]).absolutePath(), przelewy = folder + u"/przelewy.mdb"_s;
    basMain::SetParametr(u"wystaw_przelewy"_s, QFileInfo::exists(przelewy));
    basMain::SetParametr(u"baza_przelewy"_s, przelewy);
    PaymentHandOff przekazanie({[] { return std::make_unique<test::KasaWProcesie>(); },
                                [folder] {
                                    return std::make_unique<PrzelewyServerProxy>(QStringLiteral(PRZELEWY_PROGRAM),
                                                                                 folder);
                                }});
    PoZapisie kroki = serwer.poZapisie();
    kroki.platnosci = &przekazanie;
    serwer.setPoZapisie(kroki);
    s.SerwerBazy = &serwer;
    Liczniki::UstawMagazyn(1);

    const auto wystaw = [](bool kp) {
        ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, platform::ui::vbYes);
        ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, platform::ui::vbNo);
        if (kp)
            ScriptedUi::expectText(u"Zapis dokumentu KP do kasy"_s, platform::ui::vbOK);
    };
    const qint32 dostawca =
        db->scalar(u"SELECT MIN(ID) AS \"m [INTEGER]\" FROM kontrahenci WHERE NAZWA='Hurtownia'"_s).toInt();
    bool zapisany = false;
    if ((dzialanie == u"zakup"_s || dzialanie == u"przelew"_s) && a.size() >= 7) {
        const bool przelew = dzialanie == u"przelew"_s;
        if (przelew) {
            ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, platform::ui::vbYes);
            ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, platform::ui::vbNo);
        } else {
            wystaw(false);
        }
        // goods of their own, whose lot takes the line's price unasked
        zapisany = savePurchase(serwer, test::formaZakupu(dostawca, przelew ? u"Przelew"_s : u"Gotówka"_s, "1",
                                                          a[5].toUtf8().constData(), a[6],
                                                          u"N"_s + QString(a[5]).remove(u',')));
    } else if (dzialanie == u"zmiana"_s && a.size() >= 7) {
        const qint32 id = a[5].toInt();
        platform::db::RecordSet rs =
            db->query(u"SELECT d.NUMER, d.NR_ROZSZERZENIE, d.ILE_ZAPLACONO, l.INDEKS FROM dokumenty_zakupu d JOIN "
                      "listy_towarowe_zakupu l ON l.NR_LISTY = d.LISTA_TOWAROWA WHERE d.ID=?"_s,
                      {id});
        if (rs.eof())
            return 2;
        PurchaseForm f =
            test::formaJako(test::formaZakupu(dostawca, u"Gotówka"_s, "1", a[6].toUtf8().constData(),
                                              platform::text::formatMoney(rs.getCurrency(2)), rs.getString(3)),
                            2, id);
        f.Numer = rs.getInt(0);
        f.NumerPelny = rs.getString(1);
        f.naglowek = basDokumenty::WczytajNaglowek(*db, u"dokumenty_zakupu"_s, id);
        // the line's new price is the lot's new price, as the clerk agrees
        ScriptedUi::expectText(u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                               platform::ui::vbOK);
        ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
        ScriptedUi::expectText(u"zapłacono teraz?"_s, platform::ui::vbYes);
        wystaw(false);
        zapisany = savePurchase(serwer, f);
    } else if (dzialanie == u"sprzedaz"_s && a.size() >= 7) {
        SalesEditor e;
        MemorySalesLines lines;
        e.TypDokumentu = 1;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = u"Gotówka"_s;
        e.txtPlatnosc = u"7"_s;
        e.txtKontrahent[0] = u"Odbiorca"_s;
        const qint32 towar =
            db->scalar(u"SELECT MIN(ID) AS \"m [INTEGER]\" FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s, {a[5]})
                .toInt();
        lines.setLine(0);
        if (!e.WybranoTowar(towar, lines))
            return 2;
        lines.ColSet(SalesColumn::Ilosc, a[6]);
        e.AfterColUpdate(SalesColumn::Ilosc, lines);
        e.AfterUpdate(lines);
        wystaw(true);
        zapisany = WystawDokument(e, lines) == WynikWystawienia::Zapisany;
    } else if (dzialanie == u"start"_s) {
        // what it says, and kasa's box for each KP it stores meanwhile, is said to the test
        przekazanie.DokonczNalezne();
        say(u"DONE"_s);
    } else {
        return 2;
    }
    if (dzialanie != u"start"_s)
        say(zapisany ? u"SAVED"_s : u"NOT SAVED"_s);
    serwer.BazaClose();
    resetGlobals();
    return 0;
}
