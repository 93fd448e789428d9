/*
 * Builds the cash program's main window on the shared shell, which calls back into it through a
 * table of hooks for opening, closing and loading a company. A chosen menu command first passes
 * the rights check, then runs a function looked up in the global command table, so the windows
 * themselves stay decoupled from the menus. Opening a company upgrades its database before
 * anything is read from it, then fills the global dictionaries. Login state lives in
 * g().Uzytkownik, and the rights derived from it enable or disable the menu items.
 */
#include "kasa/shell/frmglowna.h"

#include "common/print/PrintState.h"
#include "common/procedures/MaleOkna.h"
#include "common/procedures/NieZbudowane.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/schema/UpgradeRun.h"
#include "interfaces/IHelpViewer.h"
#include "interfaces/ILogin.h"
#include "kasa/cash/Okna.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Firma.h"
#include "kasa/core/Globals.h"
#include "kasa/core/Prawa.h"
#include "kasa/reports/RaportyKasy.h"
#include "kasa/schema/PoprawBaze.h"
#include "kasa/schema/clsStrukturaBazy.h"
#include "kasa/schema/frmImportFirm.h"
#include "kasa/shell/MaleOkna.h"
#include "kasa/shell/Program.h"
#include "kasa/shell/Wejscia.h"
#include "kasa/shell/frmUstawienia.h"
#include "kasa/shell/frmfirma.h"
#include "platform/db/Database.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using Wpis = common::shell::Pozycja; // kasa::Pozycja is a dictionary entry
using platform::ui::make;
using platform::ui::tw;
using platform::ui::twRect;

namespace kasa {

namespace {

// The menus and items shown only while a company is open.
const QStringList Robocze = {u"mnufirmadane"_s,   u"mnudokumenty"_s, u"mnuraport"_s,   u"mnuslowniki"_s,
                             u"mnuoperacjebar"_s, u"mnuokna"_s,      u"mnuImportWin"_s};

} // namespace

// The order matters: the toolbar is created before the hooks that show and hide it can run, and
// the menus are built before ukryjRobocze and ustawOchrone, because ustawOchrone finds its items
// by name through akcja.
frmglowna::frmglowna(Uslugi uslugi, QWidget *parent)
    : common::shell::frmglowna({.stan = &g(),
                                .produkt = Program::NazwaProduktu(),
                                .tytulKonca = u"Koniec"_s,
                                .panele = {{{}, 3}, {{}, 1}, {{}, 1}, {u"Orvat WELKARION"_s, 1}},
                                .robocze = Robocze,
                                .plik = OpisPliku()},
                               std::move(uslugi), parent)
{
    Okna::Podlacz();
    PodlaczRaporty();
    budujToolbar();
    common::procedures().PanelStatusu = panel(1);

    ustawWtyczki(
        {.wczytaj = [this](platform::db::Database &db, const QString &sciezka) { wczytajFirme(db, sciezka); },
         .poNieudanym = [this] { toolbar->hide(); },
         .poZamknieciu = [this] { toolbar->hide(); },
         .poMenu = [this](bool zFirma) { poMenu(zFirma); },
         .nowaStruktura = [] { return std::make_unique<clsStrukturaBazy>(); },
         .daneFirmy =
             [this] {
                 // The callback lets the company form refresh what LoadFirma shows without knowing
                 // this window.
                 return new frmfirma({this->uslugi().firmy, [this] { LoadFirma(); }});
             },
         .importDanych =
             [this] {
                 // An import can replace dictionaries as well as company data, so the caches are
                 // reloaded before LoadFirma runs.
                 return new frmImportFirm([this] {
                     PrzeladujDane();
                     LoadFirma();
                 });
             },
         .wolno = &Wejscia::WolnoUruchomic,
         .polozenie =
             [this] {
                 common::basForm::OdtworzPolozenie(this);
                 show();
             },
         .poLoad =
             [this] {
                 // Restores the saved switches at start. Ticks are set with setChecked, which does
                 // not emit triggered, so the stored values are not written back. The toolbar and
                 // single-window mode default to off when nothing is stored.
                 const bool pasek = Program::Przelacznik(u"Toolbar"_s, false);
                 akcja(u"mnutoolbar"_s)->setChecked(pasek);
                 toolbar->setVisible(pasek);
                 akcja(u"mnustatus"_s)->setChecked(Program::Przelacznik(u"Status"_s));
                 const bool jedno = Program::Przelacznik(u"JednoOkno"_s, false);
                 akcja(u"mnujednookno"_s)->setChecked(jedno);
                 common::procedures().JednoOkno = jedno;
                 Program::WczytajUstawienia();
                 g().ZrodloWyboruKontrahenta = 0;
                 g().OdswiezKontrahentow = false;
             }});
    budujMenu();
    ukryjRobocze();
    ustawOchrone();
}

// the toolbar strip with its separator, button and hint box, above the working windows
void frmglowna::budujToolbar()
{
    toolbar = make<QWidget>(centralWidget(), "toolbar");
    toolbar->setFixedHeight(tw(645));
    common::tlo(toolbar, QColor(192, 192, 192));
    // Without mouse tracking Qt sends move events only while a button is held, and the hint logic
    // in eventFilter would not react to plain hovering.
    toolbar->setMouseTracking(true);
    toolbar->installEventFilter(this);
    toolbar->hide();
    auto *fratoolbar = make<QFrame>(toolbar, "fratoolbar");
    fratoolbar->setFrameShape(QFrame::HLine);
    // The width here is only a starting value; eventFilter stretches the line whenever the strip
    // is resized.
    fratoolbar->setGeometry(0, 0, width(), tw(30));
    Command1 = make<QPushButton>(toolbar, "Command1");
    Command1->setGeometry(twRect(60, 90, 435, 405));
    Command1->setMouseTracking(true);
    Command1->installEventFilter(this);
    txtpomoc->setParent(toolbar);
    txtpomoc->hide();
    kolumna()->insertWidget(0, toolbar);
}

// ---- menus ---------------------------------------------------------------------------------

Wpis frmglowna::polecenie(const QString &nazwa, const QString &tytul, std::function<void()> przed, int flagi)
{
    // Wraps a command so that everything is decided when it is chosen, not when the menu is built:
    // the right is asked first, then przed prepares the global state, then the function is looked
    // up. A refused right therefore leaves that state untouched.
    return {nazwa, tytul,
            [this, nazwa, przed = std::move(przed)] {
                if (!Wejscia::WolnoUruchomic(nazwa))
                    return;
                if (przed)
                    przed();
                // A name with no entry yields an empty std::function, which tests false and leads
                // to the message. The mnemonic mark is stripped for it, so "&Bilans kasy" is
                // passed as "Bilans kasy".
                if (const std::function<void()> polecenie = g().Polecenia.value(nazwa))
                    polecenie();
                else
                    common::NieZbudowane(akcja(nazwa)->text().remove(u'&'));
            },
            flagi};
}

void frmglowna::budujMenu()
{
    // a command the user's right guards: asked again when it is chosen
    const auto chroniony = [](const QString &name, std::function<void()> f) {
        return [name, f = std::move(f)] {
            if (Wejscia::WolnoUruchomic(name))
                f();
        };
    };
    const int sep = Wpis::SeparatorPrzed;

    menuSystem({{u"mnuochrona"_s, u"O&chrona"_s, chroniony(u"mnuochrona"_s, [this] { mnuochrona_Click(); }), sep},
                {u"mnuuser"_s, u"Zmień &użytkownika"_s, [this] { mnuuser_Click(); }}});

    const QString rodzaje[] = {u"&KP - Duve przyjmie"_s, u"K&W - Duve wyda"_s};
    QMenu *dok = dodajMenu(u"mnudokumenty"_s, u"&Dokumenty"_s);
    // Both items lead to the slip editor and differ only in the state set beforehand: mnudok(0)
    // sets BiezacyRodzaj to 0 for KP, mnudok(1) to 1 for KW. TrybEdytora is reset to 0 so that a
    // mode left by an earlier change or viewing does not carry over to a new slip.
    for (int i = 0; i < 2; ++i)
        dodaj(dok, polecenie(u"mnudok(%1)"_s.arg(i), rodzaje[i], [i] {
                  g().BiezacyRodzaj = qint16(i);
                  g().TrybEdytora = 0;
              }));
    dodaj(dok, polecenie(u"mnurapkas"_s, u"&RK - Raport kasowy"_s));
    dodaj(dok, polecenie(u"mnuprzeglad"_s, u"&Przeglądanie/Korekta"_s, {}, sep));

    dodajMenu(
        u"mnuoperacjebar"_s, u"Op&eracje"_s,
        {{u"mnuustaw"_s, u"&Ustawienia"_s, chroniony(u"mnuustaw"_s, [this] { PokazForme(new frmUstawienia); })},
         polecenie(u"mnuBilansKasy"_s, u"&Bilans kasy"_s)});

    dodajMenu(
        u"mnuraport"_s, u"&Raporty"_s,
        {polecenie(u"mnuraporty(0)"_s, u"&Lista KP i KW"_s), polecenie(u"mnuraporty(10)"_s, u"&Raporty kasowe"_s)});

    QMenu *slo = dodajMenu(u"mnuslowniki"_s, u"Sło&wniki"_s, {polecenie(u"mnukontrahenci"_s, u"&Kontrahenci"_s)});
    const QString slowniki[] = {u"K&asy"_s, u"&Operacje"_s, u"&Treści"_s};
    // Builds mnusl(0) to mnusl(2); only the first gets a separator, which sets these three apart
    // from the customers item.
    for (int i = 0; i < 3; ++i)
        dodaj(slo, polecenie(u"mnusl(%1)"_s.arg(i), slowniki[i], {}, i == 0 ? sep : 0));

    const int ukryta = Wpis::Zaznaczana | Wpis::Ukryta;
    menuOkna(
        {{u"mnutoolbar"_s, u"&Toolbar"_s, [this] { przelacz(u"mnutoolbar"_s, toolbar, u"Toolbar"_s); }, ukryta},
         {u"mnustatus"_s, u"&Status"_s, [this] { przelacz(u"mnustatus"_s, StatusBar, u"Status"_s); },
          Wpis::Zaznaczana},
         {u"mnujednookno"_s, u"Tylko &jedno na raz"_s,
          [this] {
              // Qt flips a checkable action before it emits triggered, so isChecked already gives
              // the new state.
              common::procedures().JednoOkno = akcja(u"mnujednookno"_s)->isChecked();
              Program::UstawPrzelacznik(u"JednoOkno"_s, common::procedures().JednoOkno);
          },
          ukryta}},
        {});

    dodajMenu(u"mnupomoc"_s, u"&Pomoc"_s,
              {{u"mnuspis"_s, u"&Spis treści"_s, [this] { mnuspis_Click(); }},
               {u"mnuszukaj"_s, u"S&zukaj..."_s, [this] { mnuspis_Click(); }},
               {u"mnuo"_s, u"&Info"_s, [this] { PokazForme(new frmo(opisMalychOkien())); }, sep}});
}

// ---- start and end ----------------------------------------------------------------------

bool frmglowna::eventFilter(QObject *watched, QEvent *event)
{
    // The button shows the hint and the bare strip around it hides it, so the hint disappears as
    // the pointer moves off the button onto the strip.
    if (event->type() == QEvent::MouseMove) {
        if (watched == Command1)
            common::basMsg::PokazPodpowiedz(this, Command1, u"Przycisk"_s);
        else if (watched == toolbar)
            common::basMsg::UkryjPodpowiedz();
    }
    if (watched == toolbar && event->type() == QEvent::Resize)
        if (auto *line = toolbar->findChild<QFrame *>(u"fratoolbar"_s))
            line->resize(toolbar->width(), line->height());
    // Events are observed, not consumed: the base class still decides what happens to them.
    return common::shell::frmglowna::eventFilter(watched, event);
}

// Makes the widget follow the item's tick and stores that state under klucz, where the next start
// reads it.
void frmglowna::przelacz(const QString &nazwa, QWidget *co, const QString &klucz)
{
    const bool wlaczony = akcja(nazwa)->isChecked();
    co->setVisible(wlaczony);
    Program::UstawPrzelacznik(klucz, wlaczony);
}

void frmglowna::mnuspis_Click()
{
    // The help service is optional: both a missing factory and a factory returning null end the
    // command silently.
    std::unique_ptr<IHelpViewer> viewer = uslugi().pomoc ? uslugi().pomoc() : nullptr;
    if (!viewer)
        return;
    viewer->UstawDokument(QDir(g().KatalogAplikacji).filePath(Program::PlikPomocy()));
    viewer->UstawWlasciciela(this);
    viewer->Pokaz();
}

// ---- company ---------------------------------------------------------------------------------

void frmglowna::wczytajFirme(platform::db::Database &db, const QString &sciezka)
{
    // These steps depend on their order. The upgrade comes before the dictionaries are read, since
    // they may need the new structure, and a failed upgrade throws, so none of the later steps
    // touches the database.
    Firma::SekcjaFirmy(sciezka);
    UkryjMenu(false);
    if (const UpgradeResult r = PoprawBaze(db); !r.ok())
        throw std::runtime_error(common::schema::upgradeReport(r).toStdString());
    LoadFirma();
    PrzeladujDane();
    // Runs at each open and is harmless to repeat: once slips with desk 0 have become desk 1, the
    // condition matches nothing.
    db.execute(u"UPDATE KPKW SET NR_KASY = 1 WHERE NR_KASY = 0"_s);
    g().DwaNaStr = Firma::DwaNaStr(db);
    toolbar->setVisible(Program::Przelacznik(u"Toolbar"_s, false));
}

void frmglowna::PrzeladujDane()
{
    // With no company open there is nothing to read, and the current caches are left as they are.
    if (!baza())
        return;
    basKasa::LoadKasy(*baza());
    basKasa::LoadTresci(*baza());
    basKasa::LoadOperacje(*baza());
    // The registered steps run last, so they can rely on the desks, texts and operations just
    // loaded. They also run after an import, not only after an open, and must therefore tolerate
    // being repeated.
    for (const std::function<void()> &krok : std::as_const(g().PoOtwarciuFirmy))
        krok();
}

void frmglowna::poMenu(bool zFirma)
{
    ustawOchrone();
    if (zFirma) {
        common::PrintState &druk = common::printState();
        // The user's own DrukujNa setting is converted first and handed to the company's rule
        // together with the company's "drukowac" setting, which yields the mode used for printing.
        druk.TrybDruku = Firma::TrybDrukuFirmy(Firma::Ustawienie(u"drukowac"_s),
                                               Firma::TrybDrukuUzytkownika(Program::Ustawienie(u"DrukujNa"_s)));
        // The hooks for a closed or refused company hide the strip without changing the stored
        // switch, so the tick is taken from that switch again.
        akcja(u"mnutoolbar"_s)->setChecked(Program::Przelacznik(u"Toolbar"_s, false));
    }
}

// User administration needs both an open company and the Admin right, while changing the user
// needs only the company. Called again after each menu change and login, since either can alter
// the answer.
void frmglowna::ustawOchrone()
{
    const bool firma = FirmaOtwarta();
    akcja(u"mnuochrona"_s)->setEnabled(firma && Prawa::Ma(Prawo::Admin));
    akcja(u"mnuuser"_s)->setEnabled(firma);
}

// ---- user ---------------------------------------------------------------------------------

void frmglowna::Zaloguj()
{
    // Cleared before the login so that without a login service the previous user does not remain
    // signed in.
    g().Uzytkownik.clear();
    if (std::unique_ptr<ILogin> login = uslugi().login ? uslugi().login() : nullptr) {
        login->UstawAplikacje(Program::NazwaProduktu());
        g().Uzytkownik = login->Zaloguj();
    }
}

// The status bar shows g().Uzytkownik rather than the parameter, so a caller sets the global
// first, as mnuuser_Click does.
void frmglowna::SprLogowanie(const QString &uzytkownik)
{
    panel(3)->setText(g().Uzytkownik);
    QList<bool> prawa;
    if (!uzytkownik.isEmpty())
        if (std::unique_ptr<ILogin> login = uslugi().login ? uslugi().login() : nullptr) {
            login->UstawAplikacje(Program::NazwaProduktu());
            login->PobierzPrawa(uzytkownik, prawa);
        }
    // Reached even with an empty name or no login service; the empty list then replaces the rights
    // of the previous user instead of leaving them in force.
    Prawa::UstawPrawa(uzytkownik, prawa);
    // The dereference relies on a rule: every name Strzezone returns must have a right in
    // PrawoPolecenia and an action in this menu.
    for (const QString &name : Wejscia::Strzezone())
        akcja(name)->setEnabled(Prawa::Ma(*Wejscia::PrawoPolecenia(name)));
    akcja(u"mnuokna"_s)->setEnabled(true);
    // Comes after the loop so that the company condition has the last word on its two items.
    ustawOchrone();
}

void frmglowna::mnuochrona_Click()
{
    if (std::unique_ptr<ILogin> login = uslugi().login ? uslugi().login() : nullptr) {
        login->UstawAplikacje(Program::NazwaProduktu());
        login->AdministrujUzytkownikami(g().Uzytkownik, Prawa::ListaPraw());
    }
}

void frmglowna::mnuuser_Click()
{
    if (!FirmaOtwarta())
        return;
    mnuzamknijall_Click();
    Zaloguj();
    // Runs even when the login was abandoned: an empty name then brings an empty rights list, not
    // the earlier user's.
    SprLogowanie(g().Uzytkownik);
}

} // namespace kasa
