// What the shell fills below it: printouts, the preview host, the database service with its
// after-save steps, and the change hooks of the cards.
#include "common/print/Drukuj.h"
#include "tests/support/CompanyFileCheck.h"
#include "common/print/PrintState.h"
#include "common/print/frmDrukPreview.h"
#include "components/fiscal/JournalDriver.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Zmiany.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/cDatabaseServer.h"
#include "magazyn/print/PrintSnapshots.h"
#include "interfaces/IKasaServer.h"
#include "magazyn/shell/ServiceWiring.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "support/ShellTestSupport.h"
#include "tests/support/ModalScript.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;
using namespace magazyn;
using namespace platform::ui;
using magazyn_shell_test::ShellTest;

namespace {

// Each test makes its own ServiceWiring on top of the shell fixture, because creating and
// destroying that object is what fills and empties the program-wide registries.
class ServiceWiringTest : public ShellTest {
protected:
    // Windows that the wiring wants shown are passed on to the main window. The caller owns the
    // result and must keep it while the hooks are needed, since its destruction takes them away
    // again.
    std::unique_ptr<ServiceWiring> polacz()
    {
        return std::make_unique<ServiceWiring>([this](QWidget *w) { okno().PokazOkno(w); });
    }
};

TEST_F(ServiceWiringTest, FillsTheRegistriesForTheRunAndEmptiesThemAfter)
{
    {
        // The inner block sets the lifetime: everything inside it is checked with the wiring
        // alive, and the closing brace destroys it.
        const auto w = polacz();
        // The global pointer leads to the server held by the wiring itself, not to a copy, which
        // is why it has to be cleared when the wiring goes.
        EXPECT_EQ(g().SerwerBazy, &w->serwer());
        const PoZapisie &kroki = w->serwer().poZapisie();
        // These are the steps a save can call afterwards: register, print, receipt and payments.
        // All four must be present before a document is saved.
        EXPECT_NE(kroki.rejestr, nullptr);
        EXPECT_NE(kroki.druk, nullptr);
        EXPECT_NE(kroki.paragon, nullptr);
        EXPECT_NE(kroki.platnosci, nullptr);
        EXPECT_EQ(common::printoutStatus(u"kontrahenci"_s), common::PrintoutStatus::Ready);
        EXPECT_EQ(common::printoutStatus(u"FVS"_s), common::PrintoutStatus::Ready);
        EXPECT_EQ(common::printoutStatus(u"przelew"_s), common::PrintoutStatus::Ready);
        for (const QString &name : {u"FVZ"_s, u"FVRR"_s, u"FVZK"_s, u"zamowienie"_s, u"ewidsprzedaz"_s, u"ewidzak"_s,
                                    u"ewidzakkor"_s, u"ewidsprz"_s, u"ewidsprzkor"_s})
            EXPECT_EQ(common::printoutStatus(name), common::PrintoutStatus::Ready) << name.toStdString();

        // Loading the preview is enough to make it turn up among the main window's windows,
        // because the wiring has supplied the preview host.
        common::frmDrukPreview::load(); // the preview opens among the working windows
        EXPECT_NE(okno().Okno(u"frmDrukPreview"_s), nullptr);
    }
    // The server has been destroyed by now, so a pointer or hook left behind would lead to a dead
    // object.
    EXPECT_EQ(g().SerwerBazy, nullptr);
    EXPECT_FALSE(common::printState().previewHost);
    EXPECT_FALSE(g().ZmianyTowarow);
    // The call must tolerate an empty hook; coming back from it without a crash is the whole
    // check.
    Zmiany::Towary(); // nothing is connected any more
}

TEST_F(ServiceWiringTest, TheTransferHandOffReachesPrzelewyThroughTheServersGiven)
{
    otworzFirme();
    // The parameter turns the transfer hand-off on; the company is opened first because the
    // setting is kept with it.
    basMain::SetParametr(u"wystaw_przelewy"_s, true);
    int utworzone = 0;
    // The first pass supplies a maker for the przelewy server and the second supplies none. Both
    // end in the same message, so only the counter tells whether the maker was asked.
    for (const bool przelewy : {true, false}) {
        SCOPED_TRACE(przelewy);
        PaymentServers programy;
        if (przelewy)
            programy.przelewy = [&]() -> std::unique_ptr<IPrzelewyServer> {
                ++utworzone;
                return nullptr; // the maker was asked; no program stands behind it here
            };
        // The wiring lives for one pass, so the one with the maker is gone before the one without
        // it is built.
        ServiceWiring w([this](QWidget *o) { okno().PokazOkno(o); }, programy);
        // The two boxes are queued in the order they appear: the question, answered with yes, and
        // then the notice that the program cannot be started.
        ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, vbYes);
        ScriptedUi::expectText(u"Nie można uruchomić programu Dadudude."_s, vbOK);
        w.serwer().poZapisie().platnosci->WystawDokumentPrzelewu(1, u"dokumenty_zakupu"_s, Currency::fromUnits(10), {},
                                                                 QDate(2025, 3, 4), u"przelew"_s);
        // Nothing pending means that both boxes really came up.
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }
    // One call over both passes: the pass with a maker asked it exactly once, and the other had
    // nothing to ask.
    EXPECT_EQ(utworzone, 1);
}

TEST_F(ServiceWiringTest, TheCompanyOpenAndCloseReachTheDatabaseService)
{
    // The wiring is made before a company is open, so the server has to learn of the opening
    // through the hooks.
    const auto w = polacz();
    otworzFirme();
    // The pointers are compared, so the service must work on the very connection of the program
    // and not on a second one to the same company.
    EXPECT_EQ(w->serwer().baza(), g().BazaDanych);
    okno().akcja(u"mnudbclose"_s)->trigger();
    EXPECT_EQ(w->serwer().baza(), nullptr);

    ScriptedUi::expectText(u"Nie można otworzyć firmy"_s, vbOK);
    // The path names a database that was never created. After the failed opening the service must
    // still hold no company.
    EXPECT_FALSE(okno().OpenDb(QString(), dir_.filePath(u"brak.mdb"_s)));
    EXPECT_EQ(w->serwer().baza(), nullptr);
}

TEST_F(ServiceWiringTest, GoodsAndCustomerChangesRaiseTheServiceFlags)
{
    const auto w = polacz();
    // Called before any company is open, this has to pass quietly.
    Zmiany::Kontrahenci(); // no company: nothing to follow
    const QString path = nowaFirma();
    // A second warehouse is added through a temporary connection before the main window opens the
    // company, so that there is another one to switch to.
    platform::db::Database::open(path)->insert(u"magazyny"_s, {{u"id"_s, 2}, {u"nazwa"_s, u"Sklep"_s}});
    ASSERT_TRUE(okno().OpenDb(QString(), path));
    cDatabaseServer &serwer = w->serwer();
    // Opening the company raises neither flag by itself; only the changes announced below do.
    EXPECT_FALSE(serwer.KontrahenciZmiany());
    EXPECT_FALSE(serwer.TowaryZmiany());

    Zmiany::Kontrahenci();
    EXPECT_TRUE(serwer.KontrahenciZmiany());
    Zmiany::Towary();
    EXPECT_TRUE(serwer.TowaryZmiany());

    // The number in the action's name is a position counted from zero: entry 1 is the second
    // warehouse, whose id is 2. Switching warehouses has to raise the goods flag without any call
    // to Zmiany::Towary here.
    okno().akcja(u"mnumagazynylst(1)"_s)->trigger(); // another warehouse: the goods list follows it
    EXPECT_EQ(g().BiezacyMagazyn, 2);
    EXPECT_TRUE(serwer.TowaryZmiany());
}

TEST_F(ServiceWiringTest, PrintAfterASaveGoesThroughThePrintEntry)
{
    const auto w = polacz();
    otworzFirme();
    platform::print::RecorderDevice drukarka;
    common::SetProgramPrinter(&drukarka);
    const QDate dzien(2024, 3, 15);
    // The scope covers the documents written straight to the tables. It is held in an optional so
    // that reset() can end it right after the last insert, before printing starts, and not at the
    // end of the test.
    std::optional<suite_test::StoredByHandScope> byHand(std::in_place, db(),
                                                        u"documents stored by hand as the printouts read them"_s);
    const qint64 pz = db().insert(u"dokumenty_zakupu"_s,
                                  {{u"RODZAJ"_s, u"FVZ"_s}, {u"NR_ROZSZERZENIE"_s, u"PZ/1/2024"_s},
                                   {u"NR_DOKUMENTU_DOSTAWCY"_s, u"F/1"_s}, {u"KLIENT_NAZWA"_s, u"Dostawca"_s},
                                   {u"DATA_DOKUMENTU"_s, dzien}, {u"DATA_TRANSAKCJI"_s, dzien}, {u"LISTA_TOWAROWA"_s, 1}});
    // This one shares its table with the PZ above but is marked by CZY_RR and numbered by NR_RR.
    // 40000 is above 32767, so reading it as a signed 16-bit number would spoil the title.
    const qint64 rr = db().insert(u"dokumenty_zakupu"_s,
                                  {{u"RODZAJ"_s, u"FVRR"_s}, {u"CZY_RR"_s, -1}, {u"NR_RR"_s, 40000},
                                   {u"KLIENT_NAZWA"_s, u"Rolnik"_s}, {u"DATA_DOKUMENTU"_s, dzien},
                                   {u"DATA_TRANSAKCJI"_s, dzien}, {u"LISTA_TOWAROWA"_s, 2}});
    const qint64 zamowienie = db().insert(u"dokumenty_zamowienia"_s,
                                          {{u"RODZAJ"_s, u"ZDD"_s}, {u"NR_ROZSZERZENIE"_s, u"ZDD/1/2024"_s},
                                           {u"KLIENT_NAZWA"_s, u"Dostawca"_s}, {u"DATA_DOKUMENTU"_s, dzien},
                                           {u"LISTA_TOWAROWA"_s, 3}});
    // Turns hundredths into a Currency, whose raw value counts ten-thousandths: kwota(1230) is raw
    // 123000, which is 12.30. Quantities use it too, so kwota(200) is 2.
    const auto kwota = [](int grosze) { return QVariant::fromValue(Currency::fromRaw(grosze * 100)); };
    // Lists 1 and 2 belong to the PZ and the RR invoice, and both get the same line: 2 kg at 10.00
    // net make 20.00, with 4.60 VAT and 24.60 gross. Without a line there would be nothing to
    // print.
    for (const int lista : {1, 2})
        db().insert(u"listy_towarowe_zakupu"_s,
                    {{u"NR_LISTY"_s, lista}, {u"NAZWA"_s, u"Towar"_s}, {u"INDEKS"_s, u"T1"_s}, {u"JM"_s, u"kg"_s},
                     {u"ILOSC"_s, kwota(200)}, {u"VAT_STAWKA"_s, u"23"_s}, {u"CENA_ZAKUPU_N"_s, kwota(1000)},
                     {u"CENA_ZAKUPU_B"_s, kwota(1230)}, {u"VAT_WARTOSC"_s, kwota(230)},
                     {u"W_CENA_ZAKUPU_N"_s, kwota(2000)}, {u"W_VAT_WARTOSC"_s, kwota(460)},
                     {u"W_CENA_ZAKUPU_B"_s, kwota(2460)}});
    db().insert(u"listy_towarowe_zamowienia"_s,
                {{u"NR_LISTY"_s, 3}, {u"NAZWA"_s, u"Towar"_s}, {u"INDEKS"_s, u"T1"_s}, {u"JM"_s, u"szt"_s},
                 {u"ILOSC"_s, kwota(200)}, {u"CENA_N"_s, kwota(1000)}, {u"VAT_STAWKA"_s, u"23"_s},
                 {u"W_CENA_N"_s, kwota(2000)}});
    byHand.reset();
    // The same RR invoice is asked for both as FVZ and as FVRR and must come out under the same
    // title, so the stored document decides the printout and not only the name given. The year in
    // that title agrees with the document date.
    const struct {
        QString wydruk;
        qint64 id;
        QString tytul;
    } przypadki[] = {{u"FVZ"_s, pz, u"Dokument PZ nr: PZ/1/2024"_s},
                     {u"FVZ"_s, rr, u"Faktura VAT RR nr: 40000/2024"_s},
                     {u"FVRR"_s, rr, u"Faktura VAT RR nr: 40000/2024"_s},
                     {u"zamowienie"_s, zamowienie, u"Zamówienie do dostawcy nr: ZDD/1/2024"_s}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tytul.toStdString());
        // The copies dialog opens inside Drukuj and blocks it, so the script has to be set up
        // first. It asks for one copy and turns the preview off, which leaves the text in the
        // recorder.
        testing_support::ModalScript script;
        script.on(u"frmPrintkopie"_s, [](QWidget *okno) {
            testing_support::type(okno, "txtkopie", u"1"_s);
            testing_support::child<QCheckBox>(okno, "chkpodglad")->setChecked(false);
            testing_support::click(okno, "cmdok");
        });
        // This is the entry a save uses, reached through the server's after-save steps and not by
        // calling the print module directly.
        w->serwer().poZapisie().druk->Drukuj(p.wydruk, qint32(p.id), 0);
        EXPECT_NE(drukarka.findText(p.tytul), nullptr);
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
    // The recorder is a local object, so the program must let go of it before it is destroyed.
    common::SetProgramPrinter(nullptr);
}

// Whatever a printout is asked for, a document without lines, a document deleted meanwhile or
// an empty list is said as such and reported as not printed.
TEST_F(ServiceWiringTest, EveryPrintoutWithNothingToPrintSaysSo)
{
    const auto w = polacz();
    otworzFirme();
    platform::print::RecorderDevice drukarka;
    common::SetProgramPrinter(&drukarka);
    const QDate dzien(2024, 3, 15);
    const auto dodaj = [this](const char *tabela, const platform::db::FieldValues &pola) {
        return db().insert(QString::fromLatin1(tabela), pola);
    };
    // Documents whose lists hold no line.
    const qint64 pw = dodaj("dok_mag_wew", {{u"RODZAJ"_s, u"PW"_s}, {u"NR_ROZSZERZENIE"_s, u"8/2024"_s},
                                            {u"DATA_DOKUMENTU"_s, dzien}, {u"LISTA_TOWAROWA"_s, 90}, {u"NR_MAGAZYNU"_s, 1}});
    const qint64 mm = dodaj("mm", {{u"NR_ROZSZERZENIE"_s, u"3/2024"_s}, {u"DATA_DOKUMENTU"_s, dzien},
                                   {u"LISTA_TOWAROWA"_s, 91}, {u"Z_MAGAZYNU"_s, 1}, {u"DO_MAGAZYNU"_s, 1}});
    const qint64 protokol = dodaj("protokol_zniszczenia", {{u"nazwa"_s, u"2/2024"_s}, {u"data_dokumentu"_s, dzien},
                                                           {u"lista_towarowa"_s, 92}, {u"nr_magazynu"_s, 1}});
    // List 93 has no rows in the sales lines table, so the header exists but there is nothing
    // under it. The documents around it are made the same way, each with a list number of its own.
    const qint64 faktura = dodaj("dokumenty_sprzedazy", {{u"RODZAJ"_s, u"FVS"_s}, {u"NR_ROZSZERZENIE"_s, u"4/2024"_s},
                                                         {u"DATA_DOKUMENTU"_s, dzien}, {u"LISTA_TOWAROWA"_s, 93},
                                                         {u"ZAPLACONY"_s, true}});
    const qint64 pz = dodaj("dokumenty_zakupu", {{u"RODZAJ"_s, u"FVZ"_s}, {u"NR_ROZSZERZENIE"_s, u"PZ/1/2024"_s},
                                                 {u"NR_DOKUMENTU_DOSTAWCY"_s, u"F/1"_s}, {u"KLIENT_NAZWA"_s, u"Dostawca"_s},
                                                 {u"DATA_DOKUMENTU"_s, dzien}, {u"DATA_TRANSAKCJI"_s, dzien},
                                                 {u"LISTA_TOWAROWA"_s, 94}});
    const qint64 rr = dodaj("dokumenty_zakupu", {{u"RODZAJ"_s, u"FVRR"_s}, {u"CZY_RR"_s, -1}, {u"NR_RR"_s, 7},
                                                 {u"KLIENT_NAZWA"_s, u"Rolnik"_s}, {u"DATA_DOKUMENTU"_s, dzien},
                                                 {u"DATA_TRANSAKCJI"_s, dzien}, {u"LISTA_TOWAROWA"_s, 95}});
    const qint64 zamowienie = dodaj("dokumenty_zamowienia", {{u"RODZAJ"_s, u"ZDD"_s}, {u"NR_ROZSZERZENIE"_s, u"ZDD/1/2024"_s},
                                                             {u"KLIENT_NAZWA"_s, u"Dostawca"_s}, {u"DATA_DOKUMENTU"_s, dzien},
                                                             {u"LISTA_TOWAROWA"_s, 96}});
    // The list of contractors must be empty for the "kontrahenci" case below.
    db().execute(u"DELETE FROM kontrahenci"_s);
    // An id that none of the inserted documents has, standing for one deleted between the request
    // and the printing.
    const qint64 usuniety = 4242;

    // These printouts take their content from a snapshot handed over with the request and not from
    // a stored document, so an empty snapshot is their way of having nothing to print.
    auto bo = std::make_shared<BilansOtwarciaSnapshot>();
    auto inwentura = std::make_shared<InwenturaSnapshot>();
    auto raport = std::make_shared<RaportSnapshot>();
    auto historia = std::make_shared<HistoriaSnapshot>();
    // One row is present, yet it holds headings only; the history printout must not take it for a
    // movement of goods.
    historia->cells = {{u"Data"_s, u"Dokument"_s, u"Ilość"_s}}; // the titles only
    auto etykiety = std::make_shared<EtykietySnapshot>();

    // For stored documents the id selects the record and the snapshot stays null. The reason names
    // the document found and not the printout asked for: FVZ with the RR invoice speaks of
    // "faktura VAT RR nr 7/2024", just as FVRR does.
    const struct {
        const char *wydruk;
        qint64 id;
        std::shared_ptr<const common::PrintSnapshot> snapshot;
        const char *powod; // the part after "Nie ma czego drukować: "
    } przypadki[] = {
        {"pwrw", pw, {}, "dokument PW nr 8/2024 nie ma pozycji"},
        {"mm", mm, {}, "dokument MM nr 3/2024 nie ma pozycji"},
        {"protokol zniszczenia", protokol, {}, "protokół 2/2024 nie ma pozycji"},
        {"FVS", faktura, {}, "dokument FVS nr 4/2024 nie ma pozycji"},
        {"FVZ", pz, {}, "dokument PZ nr PZ/1/2024 nie ma pozycji"},
        {"FVZ", rr, {}, "faktura VAT RR nr 7/2024 nie ma pozycji"},
        {"FVRR", rr, {}, "faktura VAT RR nr 7/2024 nie ma pozycji"},
        {"zamowienie", zamowienie, {}, "zamówienie ZDD nr ZDD/1/2024 nie ma pozycji"},
        {"pwrw", usuniety, {}, "nie znaleziono w bazie danych (dokument PW/RW, nr 4242)"},
        {"mm", usuniety, {}, "nie znaleziono w bazie danych (dokument MM, nr 4242)"},
        {"protokol zniszczenia", usuniety, {}, "nie znaleziono w bazie danych (protokół, nr 4242)"},
        {"nota_kor", usuniety, {}, "nie znaleziono w bazie danych (nota korygująca, nr 4242)"},
        {"FVS", usuniety, {}, "nie znaleziono w bazie danych (dokument sprzedaży, nr 4242)"},
        {"FVSK", usuniety, {}, "nie znaleziono w bazie danych (dokument sprzedaży, nr 4242)"},
        {"FVZ", usuniety, {}, "nie znaleziono w bazie danych (dokument zakupu, nr 4242)"},
        {"FVRR", usuniety, {}, "nie znaleziono w bazie danych (dokument zakupu, nr 4242)"},
        {"FVZK", usuniety, {}, "nie znaleziono w bazie danych (korekta zakupu, nr 4242)"},
        {"zamowienie", usuniety, {}, "nie znaleziono w bazie danych (zamówienie, nr 4242)"},
        {"przelew", usuniety, {}, "nie ma przelewu o numerze 4242"},
        {"kontrahenci", 1, {}, "lista kontrahentów jest pusta"},
        {"raport_bilanszaplat", 1, {}, "nie ma niezapłaconych dokumentów"},
        {"etykiety", 1, etykiety, "nie zaznaczono żadnego towaru do etykiet"},
        {"bo", 1, bo, "bilans otwarcia nie ma pozycji"},
        {"inwentura", 1, inwentura, "inwentura nie ma pozycji"},
        {"raport", 0, raport, "raport nie ma wierszy"},
        {"raport", 2, historia, "towar nie ma ruchów w historii"},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string(p.wydruk) + " " + p.powod);
        testing_support::ModalScript script;
        // Copies are left as the dialog proposes them; only the preview is turned off, so that the
        // request goes towards the printer.
        script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
            testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
            testing_support::click(dialog, "cmdok");
        });
        // The request is filled in by hand because some cases carry a snapshot. The id travels as
        // text.
        common::PrintRequest zadanie;
        zadanie.NazwaWydruku = QString::fromUtf8(p.wydruk);
        zadanie.ParametrWydruku = QString::number(p.id);
        zadanie.snapshot = p.snapshot;
        // Clearing the log on each pass lets the size check below count only the box of this
        // printout.
        ScriptedUi::clear();
        ScriptedUi::expectText(u"Nie ma czego drukować: "_s + QString::fromUtf8(p.powod), vbOK);
        // False tells the caller that nothing was printed; the message alone would not reach the
        // code that asked.
        EXPECT_FALSE(common::basPrint::Drukuj(zadanie, common::basPrint::NaDrukarke));
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_EQ(ScriptedUi::log().first().title, u"Brak danych"_s);
        // The recorder is shared by all passes, so an empty one here means that neither this case
        // nor an earlier one started a document, not even a blank page.
        EXPECT_TRUE(drukarka.documents().isEmpty());
    }
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
}

TEST_F(ServiceWiringTest, APreviewOfNothingClosesAgain)
{
    const auto w = polacz();
    otworzFirme();
    // The document exists, but no row is stored for its list 7, so the printout finds the header
    // and then no lines.
    const qint64 pw = db().insert(u"dok_mag_wew"_s, {{u"RODZAJ"_s, u"RW"_s}, {u"NR_ROZSZERZENIE"_s, u"1/2024"_s},
                                                      {u"LISTA_TOWAROWA"_s, 7}, {u"NR_MAGAZYNU"_s, 1}});
    testing_support::ModalScript script;
    // The preview box is left untouched here, unlike in the tests that print to the recorder, and
    // the dialog is only confirmed.
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) { testing_support::click(dialog, "cmdok"); });
    ScriptedUi::expectText(u"Nie ma czego drukować: dokument RW nr 1/2024 nie ma pozycji."_s, vbOK);
    EXPECT_FALSE(common::basPrint::Drukuj(u"pwrw"_s, pw));
    // The preview is deleted through a deferred event, which has to be carried out by hand before
    // the checks; until then the window could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(common::frmDrukPreview::instance(), nullptr);
    EXPECT_EQ(okno().Okno(u"frmDrukPreview"_s), nullptr);
}

TEST_F(ServiceWiringTest, ASalesCorrectionPrintsAfterItsSave)
{
    const auto w = polacz();
    otworzFirme();
    platform::print::RecorderDevice drukarka;
    common::SetProgramPrinter(&drukarka);
    const QDate dzien(2024, 5, 6);
    const qint64 faktura = db().insert(u"dokumenty_sprzedazy"_s,
                                       {{u"rodzaj"_s, u"FVS"_s},
                                        {u"lista_towarowa"_s, 71},
                                        {u"nr_rozszerzenie"_s, u"FV/1/2024"_s},
                                        {u"data_dokumentu"_s, dzien}});
    // The correction points to its invoice through korekta_do_dokumentu and has a goods list of
    // its own, 72 beside 71, so the printout has both states to show.
    const qint64 korekta = db().insert(u"dokumenty_sprzedazy"_s,
                                       {{u"rodzaj"_s, u"FVSK"_s},
                                        {u"lista_towarowa"_s, 72},
                                        {u"korekta_do_dokumentu"_s, faktura},
                                        {u"data_dokumentu"_s, dzien}});
    // One line in each list keeps either side of the correction from being empty.
    for (const int lista : {71, 72})
        db().insert(u"listy_towarowe_sprzedazy"_s, {{u"nr_listy"_s, lista}, {u"nazwa"_s, u"Towar"_s}});
    testing_support::ModalScript script;
    script.on(u"frmPrintkopie"_s, [](QWidget *dialog) {
        testing_support::type(dialog, "txtkopie", u"1"_s);
        testing_support::child<QCheckBox>(dialog, "chkpodglad")->setChecked(false);
        testing_support::click(dialog, "cmdok");
    });
    // The printout is asked for as FVS although the stored document is an FVSK, so the correction
    // has to be recognised from the document itself.
    w->serwer().poZapisie().druk->Drukuj(u"FVS"_s, qint32(korekta), 0);
    EXPECT_TRUE(ScriptedUi::log().isEmpty()) << "no box: the correction printout is built";
    // The correction takes two pages but must stay one print job.
    ASSERT_EQ(drukarka.documents().size(), 1);
    EXPECT_EQ(drukarka.pageCount(), 2);
    EXPECT_NE(drukarka.findText(u"Stan obecny: "_s, 2), nullptr);
    common::SetProgramPrinter(static_cast<platform::print::PrintDevice *>(nullptr));
}

// The receipt goes to the driver of the suite folder. A port that does not open, like a driver
// that cannot be loaded, is a failure, so the save offers to try again.
TEST_F(ServiceWiringTest, TheFiscalReceiptGoesToTheDriverOfTheSuiteFolder)
{
    // With an empty Ports entry the driver loads but has no port to open, and it still writes its
    // journal. With Missing=1 there is no driver, hence no journal. The save sees the same failure
    // in both cases.
    const struct {
        const char *ustawienia;
        bool dziennik;
    } cases[] = {{"[Driver]\nPorts=\n", true}, {"[Driver]\nMissing=1\n", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ustawienia);
        // A new folder for each pass keeps the journal of the first case from being found in the
        // second.
        QTemporaryDir suite;
        // The program folder is set before the wiring is made and the receipt is sent, because the
        // driver's settings are looked for there. It ends with a slash.
        g().KatalogProgramu = suite.path() + u'/';
        QFile ini(components::fiscal::settingsFile(suite.path()));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(c.ustawienia);
        // Closing flushes the settings to disk before the driver comes to read them.
        ini.close();
        const auto w = polacz();
        ScriptedUi::expectText(u"Błąd podczas otwarcia portu"_s, vbOK);
        EXPECT_FALSE(w->serwer().poZapisie().paragon->DrukujParagon(5));
        QFile dziennik(components::fiscal::journalFile(suite.path()));
        // Opening for reading doesn't create a file, so the result of open() tells whether the
        // driver has written a journal.
        EXPECT_EQ(dziennik.open(QIODevice::ReadOnly), c.dziennik);
        if (c.dziennik) {
            // The journal records the attempt with its result, here port 1 answered with 0, which
            // shows that the call got as far as the driver.
            EXPECT_TRUE(QString::fromUtf8(dziennik.readAll()).contains(u"DfConnect port=1 -> 0"_s));
        }
    }
}

// The cash hand-off's server is kasa as this build made it: it answers for itself, here naming the
// company file that is not there.
TEST_F(ServiceWiringTest, TheCashHandOffReachesKasa)
{
    // The caller owns the server. The null check stops the test before the pointer is used.
    const std::unique_ptr<IKasaServer> kasa = basMagazyn::SerwerKasy(dir_.path());
    ASSERT_NE(kasa, nullptr);
    ParametryPlatnosci p;
    // Everything else in the request is filled in, so the absent database is what the server has
    // to complain about.
    p.baza = dir_.filePath(u"brak.mdb"_s);
    p.zapisz = true;
    p.rodzaj = u"KP"_s;
    p.nazwa = u"Hurtownia"_s;
    p.rodzajDokumentu = u"FVS"_s;
    p.kwota = Currency::fromUnits(10);
    p.data = QDate(2024, 5, 6);
    EXPECT_FALSE(kasa->WystawPlatnosc(p));
    // The reason is read from the same server after the failed call and must name the full path
    // that was asked for.
    EXPECT_TRUE(kasa->Powod().contains(u"Nie ma pliku bazy danych „%1”."_s.arg(p.baza))) << kasa->Powod().toStdString();
}

// The hand-offs are wired without the programs' servers: a payment that would be handed over
// asks, then says that the program cannot be started; any other payment passes without a word.
TEST_F(ServiceWiringTest, PaymentHandOffsSpeakOnlyWhenTheyWouldHandOver)
{
    // A hand-off needs an amount above zero, the fitting form of payment and its setting switched
    // on. So 100 in "Gotówka" asks, while 0, -5, "Przelew" or a switched-off setting stays silent.
    // Cash is recognised regardless of case and of the accent, and an empty form doesn't count as
    // a transfer.
    const struct {
        const char *name;
        bool przelew;       // transfer to przelewy, else cash slip to kasa
        qint64 kwota;       // in units
        const char *forma;
        bool ustawienie;    // wystaw_przelewy / wystaw_kasa
        bool komunikat;
    } cases[] = {
        {"cash", false, 100, "Gotówka", true, true},
        {"cash in capitals without the accent", false, 100, "GOTOWKA", true, true},
        {"cash of nothing", false, 0, "Gotówka", true, false},
        {"cash returned", false, -5, "Gotówka", true, false},
        {"cash paid by transfer", false, 100, "Przelew", true, false},
        {"cash not wanted", false, 100, "Gotówka", false, false},
        {"transfer", true, 100, "Przelew", true, true},
        {"transfer without a form", true, 100, "", true, false},
        {"transfer of nothing", true, 0, "Przelew", true, false},
        {"transfer paid in cash", true, 100, "Gotówka", true, false},
        {"transfer not wanted", true, 100, "Przelew", false, false},
    };
    const auto w = polacz();
    otworzFirme();
    // The reference points into the server owned by w, so it is valid only while w lives, which
    // here is the whole loop.
    IPlatnosci &platnosci = *w->serwer().poZapisie().platnosci;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The log keeps growing from case to case, so its size is noted first and only the
        // difference is judged.
        const qsizetype shown = ScriptedUi::log().size();
        // Only the setting of the hand-off under test is written, and anew for each case, so a
        // value left by an earlier case cannot decide this one.
        basMain::SetParametr(c.przelew ? u"wystaw_przelewy"_s : u"wystaw_kasa"_s, c.ustawienie);
        // Expectations are queued only for the cases that should speak: first the question, then
        // the notice that the program cannot be started.
        if (c.komunikat) {
            ScriptedUi::expectText(c.przelew ? u"Wystawić dokument przelewu?"_s : u"Wystawić dokument płatności?"_s,
                                   vbYes);
            ScriptedUi::expectText(c.przelew ? u"Nie można uruchomić programu Dadudude"_s
                                             : u"Nie można uruchomić programu Duve"_s,
                                   vbOK);
        }
        const Currency kwota = Currency::fromUnits(c.kwota);
        if (c.przelew)
            platnosci.WystawDokumentPrzelewu(1, u"dokumenty_zakupu"_s, kwota, {}, QDate(2024, 5, 6),
                                             QString::fromUtf8(c.forma));
        else
            platnosci.WystawDokumentPlatnosci(true, 1, u"dokumenty_sprzedazy"_s, kwota, {}, QDate(2024, 5, 6),
                                              QString::fromUtf8(c.forma));
        // Two boxes are the question and the notice; zero means that the payment passed without a
        // word.
        EXPECT_EQ(ScriptedUi::log().size() - shown, c.komunikat ? 2 : 0);
    }
}

} // namespace
