/*
 * Builds the main window on the shared skeleton: the constructor hands the base its options and a
 * set of hooks, makes the status strip and then the menus. The base calls the hooks around its own
 * opening of a company, and the loading hook leads to wczytajFirme, which runs the load steps in a
 * fixed order and reveals the working menus near its end. A company just created leaves its path
 * and typed name in m_nowaFirma, which the next load uses up. The menu commands mostly open child
 * windows through PokazForme, and what follows is done on the window it returns.
 */
#include "przelewy/shell/frmglowna.h"

#include "common/print/PrintState.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/StatusStrip.h"
#include "common/procedures/basMsg.h"
#include "common/reports/frmraport_kryteria.h"
#include "interfaces/IHelpViewer.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/reports/RaportyPrzelewow.h"
#include "przelewy/schema/PoprawBaze.h"
#include "przelewy/schema/frmImportFirm.h"
#include "przelewy/shell/MaleOkna.h"
#include "przelewy/shell/Program.h"
#include "przelewy/shell/frmUstawienia.h"
#include "przelewy/shell/frmfirma.h"
#include "przelewy/transfers/PlikElixir.h"
#include "przelewy/transfers/frmImport.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmZbiorowka.h"
#include "przelewy/transfers/frmprzegladanie.h"
#include "przelewy/transfers/frmprzelew.h"
#include "przelewy/transfers/frmslzapl_term.h"
#include "przelewy/transfers/frmzap_term.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using common::shell::Pozycja;

namespace przelewy {

namespace {

// The menus and items shown only while a company is open.
const QStringList Robocze = {u"mnufirmadane"_s, u"mnuImportWin"_s, u"mnudokumenty"_s, u"mnuraport"_s,
                             u"mnuslownik"_s,   u"mnuustawbar"_s,  u"mnuokna"_s};

// The structure of a new company that also tells the name typed for it once the file is made.
class NazwanaStruktura final : public IStrukturaBazy {
public:
    // Takes over the wrapped structure; the callback is kept for as long as this object lives, so
    // whatever it captures must live as long.
    NazwanaStruktura(std::unique_ptr<IStrukturaBazy> struktura, std::function<void(const QString &, const QString &)> zrobiona)
        : m_struktura(std::move(struktura)), m_zrobiona(std::move(zrobiona))
    {
    }
    // The path and name are passed on by reference, so the inner call may change them.
    void CreateDatabase(QString &path, QString &companyName, qint32 &number) override
    {
        m_struktura->CreateDatabase(path, companyName, number);
        // Told after the creation, with the values as the inner call left them; if that call
        // throws, no name is remembered.
        m_zrobiona(path, companyName);
    }

private:
    std::unique_ptr<IStrukturaBazy> m_struktura;
    std::function<void(const QString &, const QString &)> m_zrobiona;
};

} // namespace

frmglowna::frmglowna(Uslugi uslugi, QWidget *parent)
    : common::shell::frmglowna({.stan = &g(),
                                .produkt = Program::NazwaProduktu(),
                                .tytulKonca = u"Koniec - Dadudude"_s,
                                .panele = {{{}, 2}, {u"Orvat Welkarion Sp. z o.o. - WELKARION"_s, 1}},
                                .robocze = Robocze,
                                .tekstBezFirmy = u"Nie została otworzona żadna firma"_s,
                                .podpisBezWiersza = true,
                                .zamknijTylkoOtwarta = false,
                                .plik = OpisPliku()},
                               std::move(uslugi), parent)
{
    // The strip exists before the hooks are set and before the base can call them, since poLoad
    // writes to its label. The central widget owns it, and the shared procedure state below holds
    // only a plain pointer.
    status = new common::StatusStrip(centralWidget());
    status->hide();
    kolumna()->addWidget(status);
    common::procedures().PasekStatusu = status;

    // The hooks run later, at the base's moments, and capture this window, so they are valid only
    // while it exists.
    ustawWtyczki(
        {.przed = [] { common::basMsg::Status(u"Ładuję firmę"_s, 10); },
         .wczytaj = [this](platform::db::Database &db, const QString &sciezka) { wczytajFirme(db, sciezka); },
         .poNieudanym = [] { common::basMsg::UkryjStatus(); },
         .poMenu =
             [this](bool zFirma) {
                 // The stored print mode is applied only when a company is open; without one the
                 // hook does nothing.
                 if (zFirma) {
                     common::printState().TrybDruku = Firma::TrybDruku(basWELKARION::Ustawienie(u"drukowac"_s));
                     show();
                 }
             },
         .nowaStruktura = [this]() -> std::unique_ptr<IStrukturaBazy> {
             // The structure maker is optional: with none set the base gets null and must cope
             // with having no structure.
             if (!g().NowaStruktura)
                 return nullptr;
             // The wrapper reports into m_nowaFirma, replacing an earlier entry, so of two
             // companies made in a row only the second is remembered.
             return std::make_unique<NazwanaStruktura>(g().NowaStruktura(), [this](const QString &s, const QString &n) {
                 m_nowaFirma = NowaFirma{s, n};
             });
         },
         .daneFirmy =
             [this] {
                 return new frmfirma({this->uslugi().firmy, [this] { LoadFirma(); }});
             },
         .importDanych =
             [this] {
                 // After an import the dictionary is reloaded before the company data is loaded
                 // again.
                 return new frmImportFirm([this] {
                     frmKontrahenci::PrzeladujSlownik();
                     LoadFirma();
                 });
             },
         .polozenie =
             [this] {
                 show();
                 platform::ui::showMaximisedOnScreen(this);
             },
         .poLoad =
             [this] {
                 // Appends the year to whatever the label already holds, so this hook must run
                 // once per window: a second run would add the year again.
                 status->lblmarka->setText(status->lblmarka->text()
                                           + QString::number(QDate::currentDate().year()));
                 Program::WczytajCzcionki();
                 common::basMsg::Status(u"Archiwizacja"_s);
             }});
    // The menus must exist before the working ones can be hidden; wczytajFirme shows them again.
    budujMenu();
    ukryjRobocze();
}

// ---- menus ---------------------------------------------------------------------------------

void frmglowna::budujMenu()
{
    menuSystem({});

    QMenu *dok = dodajMenu(u"mnudokumenty"_s, u"&Dokumenty"_s);
    const QString rodzaje[] = {u"&Dadudude Bankowe"_s, u"&Bankowy dowód wpłaty"_s, u"Przekaz pocztowy na &konto"_s,
                               u"Przekaz &imienny"_s,  u"Przelew na konto &ZUS"_s, u"Przelew za &podatki"_s};
    // Each handler captures its own copy of i. The index counts from 0 and the kinds from 1, so
    // "mnuprzelewy(1)" starts a transfer of kind 2.
    for (int i = 0; i < 6; ++i)
        dodaj(dok, {u"mnuprzelewy(%1)"_s.arg(i), rodzaje[i], [this, i] { mnuprzelewy_Click(i); }});
    const int sep = Pozycja::SeparatorPrzed;
    dodaj(dok, {u"mnuzbior"_s, u"Zbi&orówka do przelewów"_s, [this] { PokazForme(new frmZbiorowka); }, sep});
    // PokazZaplaty is called on the window PokazForme returns, which need not be the one just made
    // when one is already loaded.
    dodaj(dok,
          {u"mnuzaplatyterm"_s, u"Zapłaty &terminowe"_s,
           [this] { static_cast<frmzap_term *>(PokazForme(new frmzap_term))->PokazZaplaty(); }, sep});
    dodaj(dok, {u"mnuimport"_s, u"I&mport z pliku"_s, [this] { PokazForme(new frmImport); }, sep});
    dodaj(dok, {u"mnuprzeglad"_s, u"P&rzeglądanie/Korekta"_s, [this] { PokazForme(new frmprzegladanie); }, sep});

    QMenu *rap = dodajMenu(u"mnuraport"_s, u"&Raporty"_s);
    const QString raporty[] = {u"Lista Przelewów &bankowych"_s, u"Lista Bankowych &dowodów wpłat"_s,
                               u"Lista Przekazów na &konto"_s, u"Lista Przekazów &imiennych"_s};
    // Here the index is passed on as it is, without the shift by one made for transfers:
    // "mnuraporty(2)" asks for list 2, which shows transfers of kind 3.
    for (int i = 0; i < 4; ++i)
        dodaj(rap, {u"mnuraporty(%1)"_s.arg(i), raporty[i], [this, i] { OtworzRaport(i); }});

    dodajMenu(u"mnuslownik"_s, u"Sło&wniki"_s,
              {{u"mnukontrahenci"_s, u"&Kontrahenci"_s, [] { frmKontrahenci::PokazSlownik(); }},
               {u"mnuzaplat"_s, u"&Zapłaty terminowe"_s, [this] { PokazForme(new frmslzapl_term); }}});

    dodaj(nullptr, {u"mnuustawbar"_s, u"&Ustawienia"_s, [this] { PokazForme(new frmUstawienia); }});

    // The second item is hidden and has no handler.
    menuOkna({{u"mnustatus"_s, u"&Status"_s, [this] { mnustatus_Click(); }, Pozycja::Zaznaczana}},
             {{u"mnujednookno"_s, u"Tylko &jedno na raz"_s, {}, Pozycja::Zaznaczana | Pozycja::Ukryta}});

    dodajMenu(u"mnupomoc"_s, u"&Pomoc"_s,
              {{u"mnuspis"_s, u"&Spis treści"_s, [this] { common::basMsg::Pomoc(this, u"Spis"_s); }},
               {u"mnuinternet"_s, u"I&nternet"_s, [this] { mnuinternet_Click(); }},
               {u"mnuhotline"_s, u"&Gorąca linia"_s, [this] { PokazForme(new frmhotline); }},
               {u"mnuo"_s, u"&Info"_s, [this] { PokazForme(new frmo(opisMalychOkien())); }, sep}});
}

// ---- company ---------------------------------------------------------------------------------

void frmglowna::wczytajFirme(platform::db::Database &db, const QString &sciezka)
{
    using common::basMsg::Status;
    Status(u"Ładuję dodatki"_s, 40);
    // The settings section follows the company's path, so it is chosen before the later steps run.
    basWELKARION::SekcjaFirmy(sciezka);
    g().DataRobocza = QDate::currentDate();
    // The upgrade comes before anything reads or writes the company's tables here, the new
    // company's row included.
    if (g().PoprawBaze)
        g().PoprawBaze(db);
    // a company just made gets its row with the name typed for it, the defaults of the
    // structure the upgrade completed in the other columns
    if (m_nowaFirma && m_nowaFirma->sciezka == sciezka)
        Firma::ZalozWiersz(db, m_nowaFirma->nazwa);
    // Cleared whatever the path was, so the name serves only the first load that gets this far.
    // After making company A and opening B, A's name is gone.
    m_nowaFirma.reset();
    // Runs after ZalozWiersz, so a new company's row is already there to be loaded.
    LoadFirma();
    Status(QString(), 50);
    if (g().LoadBanki)
        g().LoadBanki();
    // what a desk stopped in the middle of a save left undone in the home-banking file
    if (const QString uwaga = PlikElixir::Zapisz(db); !uwaga.isEmpty())
        platform::ui::MsgBox(uwaga, platform::ui::vbExclamation);
    frmprzelew::ZaladujEdytor();
    Status(QString(), 65);
    frmKontrahenci::PrzeladujSlownik(); // it reads the counterparties of this company
    Status(QString(), 70);
    Status(u"Sprawdzam terminowe"_s, 80);
    // Collected here but shown as the last step, when the menus are back, the strip is hidden and
    // the print settings are read. An empty list opens no window.
    const QStringList terminowe = basPrint::SprawdzTerminowe(db, QDate::currentDate());
    Status(QString(), 100);
    UkryjMenu(false);
    common::basMsg::UkryjStatus();
    Firma::WczytajUstawieniaDruku(db);
    if (!terminowe.isEmpty())
        static_cast<frmzap_term *>(PokazForme(new frmzap_term))->DodajZaplaty(terminowe);
}

// ---- commands ---------------------------------------------------------------------------------

void frmglowna::mnuprzelewy_Click(int indeks) { frmprzelew::NowyPrzelew(indeks + 1); }

void frmglowna::OtworzRaport(int rodzaj)
{
    // the one dialog: loaded at the first list, shown again (without its load step) later
    auto *okno = qobject_cast<common::frmraport_kryteria *>(
        PokazForme(new common::frmraport_kryteria(std::make_shared<RaportyPrzelewow>())));
    // Set at every choice, because a dialog kept from an earlier list must be switched to the list
    // asked for now.
    okno->InitRaport(qint16(rodzaj));
}

void frmglowna::mnustatus_Click()
{
    // the check mark and the strip change each on their own
    status->setVisible(!status->isVisible());
    // Qt toggles a checkable action before it emits triggered, so isChecked() already gives the
    // new state, and that is what gets stored.
    Program::UstawPrzelacznik(u"Status"_s, akcja(u"mnustatus"_s)->isChecked());
}

void frmglowna::mnuinternet_Click()
{
    // Both the factory and the viewer it returns may be missing; in either case the command does
    // nothing.
    std::unique_ptr<IHelpViewer> viewer = uslugi().pomoc ? uslugi().pomoc() : nullptr;
    if (!viewer)
        return;
    // The document and the owner are set before the viewer is shown. The viewer object is
    // destroyed when this method returns, so nothing may keep a pointer to it.
    viewer->UstawDokument(u"http://www.welkarion.pl"_s);
    viewer->UstawWlasciciela(this);
    viewer->Pokaz();
}

} // namespace przelewy
