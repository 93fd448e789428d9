#include "kasa/shell/frmglowna.h"

#include "common/print/PrintState.h"
#include "common/procedures/MaleOkna.h"
#include "common/procedures/NieZbudowane.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/schema/UpgradeRun.h"
#include "common/shell/Firma.h"
#include "interfaces/ICompanyList.h"
#include "interfaces/IHelpViewer.h"
#include "interfaces/ILogin.h"
#include "kasa/cash/basKasa.h"
#include "kasa/core/Firma.h"
#include "kasa/cash/Okna.h"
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
#include "platform/db/Workspace.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::MsgBox;
using platform::ui::tw;
using platform::ui::twRect;

namespace kasa {

namespace {

// The windows that "Zamknij wszystkie" leaves open.
// Windows that "Zamknij wszystkie" leaves open.
const QStringList Zostaja = {u"frmstart"_s, u"frmglowna_img"_s};

// The menus and items shown only while a company is open.
const QStringList Robocze = {u"mnufirmadane"_s,   u"mnudokumenty"_s, u"mnuraport"_s,   u"mnuslowniki"_s,
                             u"mnuoperacjebar"_s, u"mnuokna"_s,      u"mnuImportWin"_s};

} // namespace

frmglowna::frmglowna(Uslugi uslugi, QWidget *parent) : QMainWindow(parent), m_uslugi(std::move(uslugi))
{
    setObjectName(u"frmglowna"_s);
    setWindowTitle(Program::NazwaProduktu());
    setMinimumSize(tw(3000), tw(3000));
    Okna::Podlacz();
    PodlaczRaporty();

    auto *centre = new QWidget(this);
    auto *column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // the toolbar strip with its separator, button and hint box
    toolbar = make<QWidget>(centre, "toolbar");
    toolbar->setFixedHeight(tw(645));
    common::tlo(toolbar, QColor(192, 192, 192));
    toolbar->setMouseTracking(true);
    toolbar->installEventFilter(this);
    toolbar->hide();
    auto *fratoolbar = make<QFrame>(toolbar, "fratoolbar");
    fratoolbar->setFrameShape(QFrame::HLine);
    fratoolbar->setGeometry(0, 0, width(), tw(30));
    Command1 = make<QPushButton>(toolbar, "Command1");
    Command1->setGeometry(twRect(60, 90, 435, 405));
    Command1->setMouseTracking(true);
    Command1->installEventFilter(this);
    txtpomoc = make<QLabel>(toolbar, "txtpomoc");
    common::tlo(txtpomoc, Qt::yellow);
    txtpomoc->hide();
    column->addWidget(toolbar);

    m_mdi = new QMdiArea(centre);
    m_mdi->setObjectName(u"obszar"_s);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    m_mdi->viewport()->setMouseTracking(true);
    m_mdi->viewport()->installEventFilter(this);
    column->addWidget(m_mdi, 1);
    setCentralWidget(centre);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    const QString teksty[] = {QString(), QString(), QString(), u"Orvat WELKARION"_s};
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(teksty[i], StatusBar);
        label->setObjectName(u"Panel%1"_s.arg(i + 1));
        m_panele.append(label);
        StatusBar->addWidget(label, i == 0 ? 3 : 1);
    }
    setStatusBar(StatusBar);

    zegar = new QTimer(this);
    zegar->setObjectName(u"zegar"_s);
    zegar->setInterval(500);
    connect(zegar, &QTimer::timeout, this, [] { common::basMsg::ZegarPodpowiedzi(); });

    common::ProcedureState &procedury = common::procedures();
    procedury.ObszarOkien = m_mdi;
    procedury.PanelStatusu = panel(1);
    procedury.ZamknijWszystkie = [this] { mnucloseall_Click(); };
    common::printState().previewHost = [this](QWidget *w) { platform::ui::addChild(m_mdi, w); };

    budujMenu();
    for (const QString &name : Robocze)
        pokaz(name, false);
    ustawOchrone();
}

frmglowna::~frmglowna()
{
    zamknijBaze();
    common::ProcedureState &procedury = common::procedures();
    procedury.ZamknijWszystkie = nullptr;
    common::printState().previewHost = nullptr;
}

QLabel *frmglowna::panel(int numer) const { return m_panele.value(numer - 1); }

// ---- menus ---------------------------------------------------------------------------------

QAction *frmglowna::dodajPolecenie(QMenu *menu, const QString &nazwa, const QString &tytul,
                                   std::function<void()> przed)
{
    return dodaj(menu, nazwa, tytul, [this, nazwa, przed = std::move(przed)] {
        if (!Wejscia::WolnoUruchomic(nazwa))
            return;
        if (przed)
            przed();
        if (const std::function<void()> polecenie = g().Polecenia.value(nazwa))
            polecenie();
        else
            common::NieZbudowane(akcja(nazwa)->text());
    });
}

void frmglowna::budujMenu()
{
    // a command the user's right guards: asked again when it is chosen
    const auto chroniony = [this](const QString &name, std::function<void()> f) {
        return [name, f = std::move(f)] {
            if (Wejscia::WolnoUruchomic(name))
                f();
        };
    };

    QMenu *sys = dodajMenu(u"mnusystem"_s, u"System"_s);
    dodaj(sys, u"mnufirmabiz(0)"_s, u"Nowa firma"_s, [this] { mnufirmabiz_Click(0); });
    dodaj(sys, u"mnuopen(1)"_s, u"Otwórz firmę..."_s, [this] { mnufirmabiz_Click(1); });
    dodaj(sys, u"mnufirmadane"_s, u"Dane firmy"_s, chroniony(u"mnufirmadane"_s, [this] {
              PokazForme(new frmfirma({m_uslugi.firmy, [this] { LoadFirma(); }}));
          }));
    dodaj(sys, u"mnuImportWin"_s, u"Import danych"_s, chroniony(u"mnuImportWin"_s, [this] {
              PokazForme(new frmImportFirm([this] {
                  PrzeladujDane();
                  LoadFirma();
              }));
          }));
    dodaj(sys, u"mnuclosedb"_s, u"Zamknij firmę"_s, [this] {
        if (FirmaOtwarta())
            CloseDB();
    });
    sys->addSeparator();
    dodaj(sys, u"mnuochrona"_s, u"Ochrona"_s, chroniony(u"mnuochrona"_s, [this] { mnuochrona_Click(); }));
    dodaj(sys, u"mnuuser"_s, u"Zmień użytkownika"_s, [this] { mnuuser_Click(); });
    sys->addSeparator();
    dodaj(sys, u"mnukoniec"_s, u"Koniec"_s, [this] { close(); });

    QMenu *dok = dodajMenu(u"mnudokumenty"_s, u"Dokumenty"_s);
    const QString rodzaje[] = {u"KP - Duve przyjmie"_s, u"KW - Duve wyda"_s};
    for (int i = 0; i < 2; ++i)
        dodajPolecenie(dok, u"mnudok(%1)"_s.arg(i), rodzaje[i], [i] {
            g().BiezacyRodzaj = qint16(i);
            g().TrybEdytora = 0;
        });
    dodajPolecenie(dok, u"mnurapkas"_s, u"RK - Raport kasowy"_s);
    dok->addSeparator();
    dodajPolecenie(dok, u"mnuprzeglad"_s, u"Przeglądanie/Korekta"_s);

    QMenu *op = dodajMenu(u"mnuoperacjebar"_s, u"Operacje"_s);
    dodaj(op, u"mnuustaw"_s, u"Ustawienia"_s, chroniony(u"mnuustaw"_s, [this] { PokazForme(new frmUstawienia); }));
    dodajPolecenie(op, u"mnuBilansKasy"_s, u"Bilans kasy"_s);

    QMenu *rap = dodajMenu(u"mnuraport"_s, u"Raporty"_s);
    dodajPolecenie(rap, u"mnuraporty(0)"_s, u"Lista KP i KW"_s);
    dodajPolecenie(rap, u"mnuraporty(10)"_s, u"Raporty kasowe"_s);

    QMenu *slo = dodajMenu(u"mnuslowniki"_s, u"Słowniki"_s);
    dodajPolecenie(slo, u"mnukontrahenci"_s, u"Kontrahenci"_s);
    slo->addSeparator();
    const QString slowniki[] = {u"Kasy"_s, u"Operacje"_s, u"Treści"_s};
    for (int i = 0; i < 3; ++i)
        dodajPolecenie(slo, u"mnusl(%1)"_s.arg(i), slowniki[i]);

    QMenu *okna = dodajMenu(u"mnuokna"_s, u"Okna"_s);
    QAction *tb =
        dodaj(okna, u"mnutoolbar"_s, u"Toolbar"_s, [this] { przelacz(u"mnutoolbar"_s, toolbar, u"Toolbar"_s); });
    tb->setCheckable(true);
    tb->setVisible(false);
    QAction *st =
        dodaj(okna, u"mnustatus"_s, u"Status"_s, [this] { przelacz(u"mnustatus"_s, StatusBar, u"Status"_s); });
    st->setCheckable(true);
    QAction *jedno = dodaj(okna, u"mnujednookno"_s, u"Tylko jedno na raz"_s, [this] {
        common::procedures().JednoOkno = akcja(u"mnujednookno"_s)->isChecked();
        Program::UstawPrzelacznik(u"JednoOkno"_s, common::procedures().JednoOkno);
    });
    jedno->setCheckable(true);
    jedno->setVisible(false);
    okna->addSeparator();
    dodaj(okna, u"mnuokno(0)"_s, u"Kaskada"_s,
          [this] { platform::ui::cascadeWindows(m_mdi, u"frmglowna_img"_s); });
    dodaj(okna, u"mnuokno(1)"_s, u"Uporządkuj ikony"_s, [this] { platform::ui::arrangeIcons(m_mdi); });
    okna->addSeparator();
    dodaj(okna, u"mnucloseall"_s, u"Zamknij wszystkie"_s, [this] { mnucloseall_Click(); });
    dodaj(okna, u"mnuminall"_s, u"Zminimalizuj wszystkie"_s,
          [this] { platform::ui::minimiseWindows(m_mdi, u"frmglowna_img"_s); });
    platform::ui::listWindowsIn(okna, m_mdi, u"frmglowna_img"_s);

    QMenu *pom = dodajMenu(u"mnupomoc"_s, u"Pomoc"_s);
    dodaj(pom, u"mnuspis"_s, u"Spis treści"_s, [this] { mnuspis_Click(); });
    dodaj(pom, u"mnuszukaj"_s, u"Szukaj..."_s, [this] { mnuspis_Click(); });
    pom->addSeparator();
    dodaj(pom, u"mnuo"_s, u"Info"_s, [this] { PokazForme(new frmo); });
}

// ---- start and end ----------------------------------------------------------------------

void frmglowna::Form_Load()
{
    common::basForm::OdtworzPolozenie(this);
    show();
    if (Program::Przelacznik(u"show_picture"_s))
        pokazTlo();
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
    try {
        if (std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr) {
            firmy->UstawKatalog(g().KatalogAplikacji);
            if (const QString path = firmy->FirmaStartowa(); !path.isEmpty())
                OpenDb(QString(), path);
        }
    } catch (const std::exception &) {
        // the start goes on without a company
    }
    if (!FirmaOtwarta())
        UkryjMenu(true);
}

void frmglowna::closeEvent(QCloseEvent *event)
{
    if (MsgBox(u"Zakończyć pracę?"_s, platform::ui::vbYesNo | platform::ui::vbQuestion, u"Koniec"_s)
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
    if (event->type() == QEvent::MouseMove) {
        if (watched == Command1)
            common::basMsg::PokazPodpowiedz(this, Command1, u"Przycisk"_s);
        else if (watched == m_mdi->viewport() || watched == toolbar)
            common::basMsg::UkryjPodpowiedz();
    }
    if (watched == toolbar && event->type() == QEvent::Resize)
        if (auto *line = toolbar->findChild<QFrame *>(u"fratoolbar"_s))
            line->resize(toolbar->width(), line->height());
    return QMainWindow::eventFilter(watched, event);
}

void frmglowna::pokazTlo()
{
    if (m_tlo)
        return;
    m_tlo = new frmglowna_img;
    platform::ui::addBackgroundWindow(m_mdi, m_tlo);
}

void frmglowna::przelacz(const QString &nazwa, QWidget *co, const QString &klucz)
{
    const bool wlaczony = akcja(nazwa)->isChecked();
    co->setVisible(wlaczony);
    Program::UstawPrzelacznik(klucz, wlaczony);
}

void frmglowna::mnuspis_Click()
{
    std::unique_ptr<IHelpViewer> viewer = m_uslugi.pomoc ? m_uslugi.pomoc() : nullptr;
    if (!viewer)
        return;
    viewer->UstawDokument(QDir(g().KatalogAplikacji).filePath(Program::PlikPomocy()));
    viewer->UstawWlasciciela(this);
    viewer->Pokaz();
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
    zamknijBaze();
    const QString path = common::shell::sciezkaBazy(g().KatalogBaz, nazwaBazy);
    try {
        m_baza = g().ObszarRoboczy ? g().ObszarRoboczy->OpenDatabase(path) : platform::db::Database::open(path);
        m_baza->scalar(u"SELECT COUNT(*) FROM sqlite_master"_s); // a file that is no database fails here
    } catch (const std::exception &) {
        m_baza.reset();
        if (g().ObszarRoboczy)
            g().ObszarRoboczy->clearErrors();
        UkryjMenu(true);
        toolbar->hide();
        return false;
    }
    g().BazaDanych = m_baza.get();
    QString problem;
    try {
        Firma::SekcjaFirmy(path);
        UkryjMenu(false);
        if (const UpgradeResult r = PoprawBaze(*m_baza); !r.ok())
            throw std::runtime_error(common::schema::upgradeReport(r).toStdString());
        LoadFirma();
        PrzeladujDane();
        m_baza->execute(u"UPDATE KPKW SET NR_KASY = 1 WHERE NR_KASY = 0"_s);
        g().DwaNaStr = Firma::DwaNaStr(*m_baza);
        toolbar->setVisible(Program::Przelacznik(u"Toolbar"_s, false));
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
    toolbar->hide();
    setWindowTitle(windowTitle().left(4));
    MsgBox(u"Nie można otworzyć firmy:\r\n%1\r\n\r\n%2"_s.arg(path, problem), platform::ui::vbCritical,
           u"Otwórz firmę"_s);
    return false;
}

void frmglowna::PrzeladujDane()
{
    if (!m_baza)
        return;
    basKasa::LoadKasy(*m_baza);
    basKasa::LoadTresci(*m_baza);
    basKasa::LoadOperacje(*m_baza);
    for (const std::function<void()> &krok : std::as_const(g().PoOtwarciuFirmy))
        krok();
}

void frmglowna::CloseDB()
{
    mnucloseall_Click();
    toolbar->hide();
    zamknijBaze();
    UkryjMenu(true);
    setWindowTitle(windowTitle().left(4));
}

void frmglowna::LoadFirma()
{
    if (!m_baza)
        return;
    try {
        auto rs = m_baza->query(u"SELECT NAZWA FROM FIRMA ORDER BY rowid LIMIT 1"_s);
        if (!rs.eof())
            setWindowTitle(windowTitle().left(4) + u" - ["_s + rs.getString(0) + u']');
    } catch (const platform::db::DbError &) {
        // the caption stays as it was
    }
}

void frmglowna::UkryjMenu(bool jak)
{
    for (const QString &name : Robocze)
        pokaz(name, !jak);
    ustawOchrone();
    if (!jak) {
        common::PrintState &druk = common::printState();
        druk.TrybDruku = Firma::TrybDrukuFirmy(Firma::Ustawienie(u"drukowac"_s),
                                               Firma::TrybDrukuUzytkownika(Program::Ustawienie(u"DrukujNa"_s)));
        akcja(u"mnutoolbar"_s)->setChecked(Program::Przelacznik(u"Toolbar"_s, false));
    }
    const bool widoczny = Program::Przelacznik(u"Status"_s);
    StatusBar->setVisible(widoczny);
    show();
    akcja(u"mnustatus"_s)->setChecked(widoczny);
}

void frmglowna::ustawOchrone()
{
    const bool firma = FirmaOtwarta();
    akcja(u"mnuochrona"_s)->setEnabled(firma && Prawa::Ma(Prawo::Admin));
    akcja(u"mnuuser"_s)->setEnabled(firma);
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
        clsStrukturaBazy struktura;
        path = firmy->NowaFirma({u"Firma standardowa"_s}, struktura);
    } else {
        path = firmy->WybierzFirme();
    }
    if (!path.isEmpty())
        OpenDb(QString(), path);
}

// ---- user ---------------------------------------------------------------------------------

void frmglowna::Zaloguj()
{
    g().Uzytkownik.clear();
    if (std::unique_ptr<ILogin> login = m_uslugi.login ? m_uslugi.login() : nullptr) {
        login->UstawAplikacje(Program::NazwaProduktu());
        g().Uzytkownik = login->Zaloguj();
    }
}

void frmglowna::SprLogowanie(const QString &uzytkownik)
{
    panel(3)->setText(g().Uzytkownik);
    QList<bool> prawa;
    if (!uzytkownik.isEmpty())
        if (std::unique_ptr<ILogin> login = m_uslugi.login ? m_uslugi.login() : nullptr) {
            login->UstawAplikacje(Program::NazwaProduktu());
            login->PobierzPrawa(uzytkownik, prawa);
        }
    Prawa::UstawPrawa(uzytkownik, prawa);
    for (const QString &name : Wejscia::Strzezone())
        akcja(name)->setEnabled(Prawa::Ma(*Wejscia::PrawoPolecenia(name)));
    akcja(u"mnuokna"_s)->setEnabled(true);
    ustawOchrone();
}

void frmglowna::mnuochrona_Click()
{
    if (std::unique_ptr<ILogin> login = m_uslugi.login ? m_uslugi.login() : nullptr) {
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
    SprLogowanie(g().Uzytkownik);
}

// ---- windows ----------------------------------------------------------------------------------

QWidget *frmglowna::Okno(const QString &nazwa) const { return platform::ui::childNamed(m_mdi, nazwa); }

QWidget *frmglowna::PokazForme(QWidget *okno)
{
    if (common::procedures().JednoOkno) {
        mnucloseall_Click(); // that window too: it opens anew
    } else if (QWidget *open = Okno(okno->objectName())) {
        delete okno;
        okno = open;
    }
    common::basForm::WstawOkno(okno);
    common::basForm::PokazForme(okno, false);
    return okno;
}

void frmglowna::mnucloseall_Click() { platform::ui::closeChildren(m_mdi, Zostaja); }

void frmglowna::mnuzamknijall_Click() { mnucloseall_Click(); }

} // namespace kasa
