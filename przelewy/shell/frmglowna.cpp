#include "przelewy/shell/frmglowna.h"

#include "common/print/PrintState.h"
#include "common/procedures/NieZbudowane.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/StatusStrip.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/reports/frmraport_kryteria.h"
#include "common/shell/Firma.h"
#include "interfaces/ICompanyList.h"
#include "interfaces/IHelpViewer.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"
#include "przelewy/core/Firma.h"
#include "przelewy/core/Globals.h"
#include "przelewy/reports/RaportyPrzelewow.h"
#include "przelewy/schema/frmImportFirm.h"
#include "przelewy/transfers/frmImport.h"
#include "przelewy/transfers/frmKontrahenci.h"
#include "przelewy/transfers/frmprzelew.h"
#include "przelewy/transfers/frmZbiorowka.h"
#include "przelewy/transfers/frmprzegladanie.h"
#include "przelewy/transfers/frmslzapl_term.h"
#include "przelewy/transfers/frmzap_term.h"
#include "przelewy/shell/MaleOkna.h"
#include "przelewy/shell/Program.h"
#include "przelewy/shell/frmUstawienia.h"
#include "przelewy/shell/frmfirma.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;
using platform::ui::tw;

namespace przelewy {

namespace {

// The windows that "Zamknij wszystkie" leaves open.
// Windows that "Zamknij wszystkie" leaves open.
const QStringList Zostaja = {u"frmstart"_s, u"frmglowna_img"_s};

// The menus and items shown only while a company is open.
const QStringList Robocze = {u"mnufirmadane"_s, u"mnuImportWin"_s, u"mnudokumenty"_s, u"mnuraport"_s,
                             u"mnuslownik"_s,   u"mnuustawbar"_s,  u"mnuokna"_s};

} // namespace

frmglowna::frmglowna(Uslugi uslugi, QWidget *parent) : QMainWindow(parent), m_uslugi(std::move(uslugi))
{
    setObjectName(u"frmglowna"_s);
    setWindowTitle(Program::NazwaProduktu());
    setMinimumSize(tw(3000), tw(3000));

    auto *centre = new QWidget(this);
    auto *column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_mdi = new QMdiArea(centre);
    m_mdi->setObjectName(u"obszar"_s);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    m_mdi->viewport()->setMouseTracking(true);
    m_mdi->viewport()->installEventFilter(this);
    column->addWidget(m_mdi, 1);
    status = new common::StatusStrip(centre);
    status->hide();
    column->addWidget(status);
    setCentralWidget(centre);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(u"StatusBar"_s);
    const QString teksty[] = {QString(), u"Orvat Welkarion Sp. z o.o. - WELKARION"_s};
    for (int i = 0; i < 2; ++i) {
        auto *label = new QLabel(teksty[i], bar);
        label->setObjectName(u"Panel%1"_s.arg(i + 1));
        m_panele.append(label);
        bar->addWidget(label, i == 0 ? 2 : 1);
    }
    setStatusBar(bar);
    StatusBar = bar;

    // the hint box and its timer; przelewy keeps hints switched off
    auto *zegar = new QTimer(this);
    zegar->setObjectName(u"zegar"_s);
    zegar->setInterval(500);
    connect(zegar, &QTimer::timeout, this, [] { common::basMsg::ZegarPodpowiedzi(); });
    auto *txtpomoc = new QLabel(this);
    txtpomoc->setObjectName(u"txtpomoc"_s);
    txtpomoc->setAutoFillBackground(true);
    QPalette yellow = txtpomoc->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    txtpomoc->setPalette(yellow);
    txtpomoc->hide();

    common::ProcedureState &procedury = common::procedures();
    procedury.ObszarOkien = m_mdi;
    procedury.PasekStatusu = status;
    procedury.ZamknijWszystkie = [this] { mnucloseall_Click(); };
    common::printState().previewHost = [this](QWidget *w) { platform::ui::addChild(m_mdi, w); };

    budujMenu();
    for (const QString &name : Robocze)
        ustaw(name, false);
}

frmglowna::~frmglowna()
{
    if (m_baza)
        zamknijBaze();
    common::ProcedureState &procedury = common::procedures();
    if (procedury.ZamknijWszystkie)
        procedury.ZamknijWszystkie = nullptr;
    common::printState().previewHost = nullptr;
}

QLabel *frmglowna::panel(int numer) const { return m_panele.value(numer - 1); }

// ---- menus ---------------------------------------------------------------------------------

void frmglowna::separator(QMenu *menu) { menu->addSeparator(); }

void frmglowna::budujMenu()
{
    QMenu *sys = dodajMenu(u"mnusystem"_s, u"System"_s);
    dodaj(sys, u"mnufirmabiz(0)"_s, u"Nowa firma"_s, [this] { mnufirmabiz_Click(0); });
    dodaj(sys, u"mnuopen(1)"_s, u"Otwórz firmę..."_s, [this] { mnufirmabiz_Click(1); });
    dodaj(sys, u"mnufirmadane"_s, u"Dane firmy"_s, [this] {
        PokazForme(new frmfirma({m_uslugi.firmy, [this] { LoadFirma(); }}));
    });
    dodaj(sys, u"mnuImportWin"_s, u"Import danych"_s, [this] { mnuImportWin_Click(); });
    dodaj(sys, u"mnuclosedb"_s, u"Zamknij firmę"_s, [this] { CloseDB(); });
    separator(sys);
    dodaj(sys, u"mnukoniec"_s, u"Koniec"_s, [this] { close(); });

    QMenu *dok = dodajMenu(u"mnudokumenty"_s, u"Dokumenty"_s);
    const QString rodzaje[] = {u"Dadudude Bankowe"_s,          u"Bankowy dowód wpłaty"_s, u"Przekaz pocztowy na konto"_s,
                               u"Przekaz imienny"_s,           u"Przelew na konto ZUS"_s, u"Przelew za podatki"_s};
    for (int i = 0; i < 6; ++i)
        dodaj(dok, u"mnuprzelewy(%1)"_s.arg(i), rodzaje[i], [this, i] { mnuprzelewy_Click(i); });
    separator(dok);
    dodaj(dok, u"mnuzbior"_s, u"Zbiorówka do przelewów"_s, [this] { PokazForme(new frmZbiorowka); });
    separator(dok);
    dodaj(dok, u"mnuzaplatyterm"_s, u"Zapłaty terminowe"_s,
          [this] { static_cast<frmzap_term *>(PokazForme(new frmzap_term))->PokazZaplaty(); });
    separator(dok);
    dodaj(dok, u"mnuimport"_s, u"Import z pliku"_s, [this] { PokazForme(new frmImport); });
    separator(dok);
    dodaj(dok, u"mnuprzeglad"_s, u"Przeglądanie/Korekta"_s, [this] { PokazForme(new frmprzegladanie); });

    QMenu *rap = dodajMenu(u"mnuraport"_s, u"Raporty"_s);
    const QString raporty[] = {u"Lista Przelewów bankowych"_s, u"Lista Bankowych dowodów wpłat"_s,
                               u"Lista Przekazów na konto"_s, u"Lista Przekazów imiennych"_s};
    for (int i = 0; i < 4; ++i)
        dodaj(rap, u"mnuraporty(%1)"_s.arg(i), raporty[i], [this, i] { OtworzRaport(i); });

    QMenu *slo = dodajMenu(u"mnuslownik"_s, u"Słowniki"_s);
    dodaj(slo, u"mnukontrahenci"_s, u"Kontrahenci"_s, [] { frmKontrahenci::PokazSlownik(); });
    dodaj(slo, u"mnuzaplat"_s, u"Zapłaty terminowe"_s, [this] { PokazForme(new frmslzapl_term); });

    dodaj(nullptr, u"mnuustawbar"_s, u"Ustawienia"_s, [this] { PokazForme(new frmUstawienia); });

    QMenu *okna = dodajMenu(u"mnuokna"_s, u"Okna"_s);
    QAction *st = dodaj(okna, u"mnustatus"_s, u"Status"_s, [this] { mnustatus_Click(); });
    st->setCheckable(true);
    separator(okna);
    dodaj(okna, u"mnuokno(0)"_s, u"Kaskada"_s, [this] { platform::ui::cascadeWindows(m_mdi, u"frmglowna_img"_s); });
    dodaj(okna, u"mnuokno(1)"_s, u"Uporządkuj ikony"_s, [this] { platform::ui::arrangeIcons(m_mdi); });
    separator(okna);
    dodaj(okna, u"mnucloseall"_s, u"Zamknij wszystkie"_s, [this] { mnucloseall_Click(); });
    dodaj(okna, u"mnuminall"_s, u"Zminimalizuj wszystkie"_s,
          [this] { platform::ui::minimiseWindows(m_mdi, u"frmglowna_img"_s); });
    QAction *jedno = dodaj(okna, u"mnujednookno"_s, u"Tylko jedno na raz"_s, {});
    jedno->setCheckable(true);
    jedno->setVisible(false);
    platform::ui::listWindowsIn(okna, m_mdi, u"frmglowna_img"_s);

    QMenu *pom = dodajMenu(u"mnupomoc"_s, u"Pomoc"_s);
    dodaj(pom, u"mnuspis"_s, u"Spis treści"_s, [this] { common::basMsg::Pomoc(this, u"Spis"_s); });
    dodaj(pom, u"mnuinternet"_s, u"Internet"_s, [this] { mnuinternet_Click(); });
    dodaj(pom, u"mnuhotline"_s, u"Gorąca linia"_s, [this] { PokazForme(new frmhotline); });
    separator(pom);
    dodaj(pom, u"mnuo"_s, u"Info"_s, [this] { PokazForme(new frmo); });
}

// ---- start and end ----------------------------------------------------------------------

void frmglowna::Form_Load()
{
    platform::ui::showMaximisedOnScreen(this);
    if (Program::Przelacznik(u"show_picture"_s))
        pokazTlo();
    status->lblmarka->setText(status->lblmarka->text() + QString::number(QDate::currentDate().year()));
    Program::WczytajCzcionki();
    try {
        if (std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr) {
            firmy->UstawKatalog(g().KatalogAplikacji);
            common::basMsg::Status(u"Archiwizacja"_s);
            if (const QString path = firmy->FirmaStartowa(); !path.isEmpty())
                OpenDb(QString(), path);
        }
    } catch (const std::exception &) {
        // the start goes on without a company
    }
    // without a company only the menus that need none
    if (!FirmaOtwarta())
        UkryjMenu(true);
}

void frmglowna::closeEvent(QCloseEvent *event)
{
    if (MsgBox(u"Zakończyć pracę?"_s, platform::ui::vbYesNo | platform::ui::vbQuestion, u"Koniec - Dadudude"_s)
        != platform::ui::vbYes) {
        event->ignore();
        return;
    }
    common::basForm::ZapiszPolozenie(this);
    mnucloseall_Click();
    CloseDB();
    event->accept();
    QCoreApplication::quit();
}

bool frmglowna::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::MouseMove)
        common::basMsg::UkryjPodpowiedz();
    return QMainWindow::eventFilter(watched, event);
}

void frmglowna::pokazTlo()
{
    if (m_tlo)
        return;
    m_tlo = new frmglowna_img;
    platform::ui::addBackgroundWindow(m_mdi, m_tlo);
}

// ---- company ---------------------------------------------------------------------------------

bool frmglowna::FirmaOtwarta() const { return akcja(u"mnuokna"_s)->isVisible(); }

void frmglowna::zamknijBaze()
{
    if (g().BazaDanych == m_baza.get())
        g().BazaDanych = nullptr;
    m_baza.reset();
}

bool frmglowna::OpenDb(const QString &, const QString &nazwaBazy)
{
    using common::basMsg::Status;
    if (m_otwarto && FirmaOtwarta())
        zamknijBaze();
    Status(u"Ładuję firmę"_s, 10);
    const QString path = common::shell::sciezkaBazy(g().KatalogBaz, nazwaBazy);
    try {
        m_baza = g().ObszarRoboczy ? g().ObszarRoboczy->OpenDatabase(path) : platform::db::Database::open(path);
        m_baza->scalar(u"SELECT COUNT(*) FROM sqlite_master"_s); // a file that is no database fails here
    } catch (const std::exception &) {
        m_baza.reset();
        g().BazaDanych = nullptr;
        if (g().ObszarRoboczy)
            g().ObszarRoboczy->clearErrors();
        UkryjMenu(true);
        common::basMsg::UkryjStatus();
        setWindowTitle(windowTitle().left(8)); // no company's name over no company
        return false;
    }
    g().BazaDanych = m_baza.get();
    m_otwarto = true;
    QString problem;
    try {
        Status(u"Ładuję dodatki"_s, 40);
        basWELKARION::SekcjaFirmy(path);
        g().DataRobocza = QDate::currentDate();
        if (g().PoprawBaze)
            g().PoprawBaze(*m_baza);
        LoadFirma();
        Status(QString(), 50);
        if (g().LoadBanki)
            g().LoadBanki();
        frmprzelew::ZaladujEdytor();
        Status(QString(), 65);
        frmKontrahenci::PrzeladujSlownik(); // it reads the counterparties of this company
        Status(QString(), 70);
        Status(u"Sprawdzam terminowe"_s, 80);
        const QStringList terminowe = basPrint::SprawdzTerminowe(*m_baza, QDate::currentDate());
        Status(QString(), 100);
        UkryjMenu(false);
        common::basMsg::UkryjStatus();
        Firma::WczytajUstawieniaDruku(*m_baza);
        if (!terminowe.isEmpty())
            static_cast<frmzap_term *>(PokazForme(new frmzap_term))->DodajZaplaty(terminowe);
        return true;
    } catch (const platform::db::DbError &e) {
        problem = u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text());
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    }
    zamknijBaze();
    if (g().ObszarRoboczy)
        g().ObszarRoboczy->clearErrors();
    UkryjMenu(true);
    common::basMsg::UkryjStatus();
    setWindowTitle(windowTitle().left(8));
    MsgBox(u"Nie można otworzyć firmy:\r\n%1\r\n\r\n%2"_s.arg(path, problem), platform::ui::vbCritical,
           u"Otwórz firmę"_s);
    return false;
}

void frmglowna::CloseDB()
{
    mnucloseall_Click();
    if (FirmaOtwarta() || m_baza)
        zamknijBaze();
    UkryjMenu(true);
    setWindowTitle(windowTitle().left(8));
}

void frmglowna::LoadFirma()
{
    if (!m_baza)
        return;
    try {
        setWindowTitle(windowTitle().left(8) + u" - ["_s + common::shell::nazwaFirmy(*m_baza).value_or(QString()) + u']');
    } catch (const platform::db::DbError &) {
        // the caption stays as it was
    }
}

void frmglowna::UkryjMenu(bool ukryj)
{
    for (const QString &name : Robocze)
        ustaw(name, !ukryj);
    if (ukryj) {
        panel(1)->setText(u"Nie została otworzona żadna firma"_s);
    } else {
        common::printState().TrybDruku = Firma::TrybDruku(basWELKARION::Ustawienie(u"drukowac"_s));
        show();
        panel(1)->clear();
    }
    const bool widoczny = Program::Przelacznik(u"status"_s);
    StatusBar->setVisible(widoczny);
    show();
    akcja(u"mnustatus"_s)->setChecked(widoczny);
}

void frmglowna::mnufirmabiz_Click(int indeks)
{
    CloseDB();
    std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr;
    if (!firmy)
        return;
    firmy->UstawKatalog(g().KatalogAplikacji);
    QString path;
    if (indeks == 0) {
        std::unique_ptr<IStrukturaBazy> struktura = g().NowaStruktura ? g().NowaStruktura() : nullptr;
        if (!struktura) {
            common::NieZbudowane(u"Nowa firma"_s);
            return;
        }
        path = firmy->NowaFirma({u"Firma standardowa"_s}, *struktura);
    } else {
        path = firmy->WybierzFirme();
    }
    if (!path.isEmpty())
        OpenDb(QString(), path);
}

// ---- commands ---------------------------------------------------------------------------------

void frmglowna::mnuprzelewy_Click(int indeks)
{
    frmprzelew::NowyPrzelew(indeks + 1);
}

void frmglowna::mnuImportWin_Click()
{
    PokazForme(new frmImportFirm([this] {
        frmKontrahenci::PrzeladujSlownik();
        LoadFirma();
    }));
}

void frmglowna::OtworzRaport(int rodzaj)
{
    // the one dialog: loaded at the first list, shown again (without its load step) later
    auto *okno = qobject_cast<common::frmraport_kryteria *>(
        PokazForme(new common::frmraport_kryteria(std::make_shared<RaportyPrzelewow>())));
    okno->InitRaport(qint16(rodzaj));
}

void frmglowna::mnustatus_Click()
{
    // the check mark and the strip change each on their own
    status->setVisible(!status->isVisible());
    Program::UstawPrzelacznik(u"Status"_s, akcja(u"mnustatus"_s)->isChecked());
}

void frmglowna::mnuinternet_Click()
{
    std::unique_ptr<IHelpViewer> viewer = m_uslugi.pomoc ? m_uslugi.pomoc() : nullptr;
    if (!viewer)
        return;
    viewer->UstawDokument(u"http://www.welkarion.pl"_s);
    viewer->UstawWlasciciela(this);
    viewer->Pokaz();
}

// ---- windows ----------------------------------------------------------------------------------

QWidget *frmglowna::Okno(const QString &nazwa) const { return platform::ui::childNamed(m_mdi, nazwa); }

QWidget *frmglowna::PokazForme(QWidget *okno)
{
    if (QWidget *open = Okno(okno->objectName())) {
        delete okno;
        okno = open;
    } else {
        common::basForm::WstawOkno(okno);
    }
    common::basForm::PokazForme(okno);
    return okno;
}

void frmglowna::mnucloseall_Click() { platform::ui::closeChildren(m_mdi, Zostaja); }

void frmglowna::mnuzamknijall_Click() { mnucloseall_Click(); }

} // namespace przelewy
