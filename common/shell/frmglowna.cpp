/*
 * Runs the main window from three sets of data: OpisOkna for texts and rules, Uslugi for outside
 * components and Wtyczki for the program's own steps. The constructor builds the client area and
 * status bar and puts hooks holding `this` into the shared procedure and print states. Menus must
 * be built before Form_Load, because the actions "mnuokna" and "mnustatus" are looked up by name
 * and used without a null test. Companies change through OtworzFirme and CloseDB, and no separate
 * flag records an open one: the visibility of "mnuokna" stands for it.
 */
#include "common/shell/frmglowna.h"

#include "common/print/PrintState.h"
#include "common/procedures/MaleOkna.h"
#include "common/procedures/NieZbudowane.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/shell/Przelaczniki.h"
#include "common/shell/StanProgramu.h"
#include "interfaces/ICompanyList.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/MdiKeys.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::MsgBox;
using platform::ui::tw;

namespace common::shell {

namespace {

// The windows that "Zamknij wszystkie" leaves open.
const QStringList Zostaja = {u"frmstart"_s, u"frmglowna_img"_s};
// The background window's object name, which must match its entry in Zostaja; otherwise closing
// all windows would take the background too.
const QString Tlo = u"frmglowna_img"_s;

} // namespace

// m_firma is made from *m_opis.stan, so `stan` must not be null and m_opis must stay declared
// before m_firma. The parameter `opis` is already moved from here; the body reads m_opis.
frmglowna::frmglowna(OpisOkna opis, Uslugi uslugi, QWidget *parent)
    : QMainWindow(parent), m_opis(std::move(opis)), m_uslugi(std::move(uslugi)), m_firma(*m_opis.stan)
{
    setObjectName(u"frmglowna"_s);
    setWindowTitle(m_opis.produkt);
    setMinimumSize(tw(3000), tw(3000));

    auto *centre = new QWidget(this);
    m_kolumna = new QVBoxLayout(centre);
    m_kolumna->setContentsMargins(0, 0, 0, 0);
    m_kolumna->setSpacing(0);
    m_mdi = new QMdiArea(centre);
    m_mdi->setObjectName(u"obszar"_s);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    // a window opened while a maximised one is active opens at its own size
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // Without tracking, mouse moves arrive only while a button is held, and eventFilter could not
    // hide the hint on a plain move. The filter sits on the viewport because that is the widget
    // receiving the area's mouse events.
    m_mdi->viewport()->setMouseTracking(true);
    m_mdi->viewport()->installEventFilter(this);
    // The stretch of 1 gives the working area the height left over by strips that a program adds
    // to the column without a stretch.
    m_kolumna->addWidget(m_mdi, 1);
    setCentralWidget(centre);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(u"StatusBar"_s);
    for (const Panel &p : std::as_const(m_opis.panele)) {
        auto *label = new QLabel(p.tekst, StatusBar);
        // The size is read before the append, so the first label is "Panel1", matching the numbers
        // panel() takes.
        label->setObjectName(u"Panel%1"_s.arg(m_panele.size() + 1));
        m_panele.append(label);
        StatusBar->addWidget(label, p.rozciagniecie);
    }
    setStatusBar(StatusBar);

    // the hint box and its timer
    zegar = new QTimer(this);
    zegar->setObjectName(u"zegar"_s);
    // Sets the interval alone; the constructor leaves the timer stopped.
    zegar->setInterval(500);
    connect(zegar, &QTimer::timeout, this, [] { common::basMsg::ZegarPodpowiedzi(); });
    txtpomoc = new QLabel(this);
    txtpomoc->setObjectName(u"txtpomoc"_s);
    common::tlo(txtpomoc, Qt::yellow);
    txtpomoc->hide();

    common::ProcedureState &procedury = common::procedures();
    procedury.ObszarOkien = m_mdi;
    // This hook and previewHost capture `this`; the destructor clears both so that neither is
    // called on a destroyed window.
    procedury.ZamknijWszystkie = [this] { mnucloseall_Click(); };
    common::printState().previewHost = [this](QWidget *w) { platform::ui::addChild(m_mdi, w); };
    platform::ui::keysOfMainWindow(this, m_mdi);
}

frmglowna::~frmglowna()
{
    // Closes the company explicitly, while the workspace still exists: Uruchomienie destroys the
    // window before the workspace.
    m_firma.zamknij();
    common::procedures().ZamknijWszystkie = nullptr;
    common::printState().previewHost = nullptr;
}

// A number outside the panels gives null, not a failure: panel(0) asks for index -1 and gets
// nullptr.
QLabel *frmglowna::panel(int numer) const { return m_panele.value(numer - 1); }

// ---- menus ---------------------------------------------------------------------------------

QMenu *frmglowna::dodajMenu(const QString &nazwa, const QString &tytul, const QList<Pozycja> &pozycje)
{
    QMenu *m = m_menu.dodajMenu(nazwa, tytul);
    for (const Pozycja &p : pozycje)
        dodaj(m, p);
    return m;
}

QAction *frmglowna::dodaj(QMenu *menu, const Pozycja &p)
{
    // The flags are bits and combine: SeparatorPrzed | Ukryta is 5, which adds a separator and
    // hides the item but leaves it not checkable. An item put straight on the menu bar gets no
    // separator.
    if (menu && (p.flagi & Pozycja::SeparatorPrzed))
        menu->addSeparator();
    QAction *a = m_menu.dodaj(menu, p.nazwa, p.tytul, p.akcja);
    if (p.flagi & Pozycja::Zaznaczana)
        a->setCheckable(true);
    if (p.flagi & Pozycja::Ukryta)
        a->setVisible(false);
    return a;
}

std::function<void()> frmglowna::chroniony(const QString &nazwa, std::function<void()> f) const
{
    // The right is asked at each choice and m_wtyczki is read through `this`, so plug-ins set
    // after the menus were built still count. Without a `wolno` step the command is allowed. Name
    // and command are held by value because the action outlives this call.
    return [this, nazwa, f = std::move(f)] {
        if (!m_wtyczki.wolno || m_wtyczki.wolno(nazwa))
            f();
    };
}

void frmglowna::menuSystem(const QList<Pozycja> &przedKoncem)
{
    QMenu *sys = dodajMenu(u"mnusystem"_s, u"&System"_s,
                           {{u"mnufirmabiz(0)"_s, u"&Nowa firma"_s, [this] { mnufirmabiz_Click(0); }},
                            {u"mnuopen(1)"_s, u"&Otwórz firmę..."_s, [this] { mnufirmabiz_Click(1); }},
                            {u"mnufirmadane"_s, u"&Dane firmy"_s,
                             chroniony(u"mnufirmadane"_s,
                                       [this] {
                                           // Without this plug-in the item stays in the menu and
                                           // does nothing.
                                           if (m_wtyczki.daneFirmy)
                                               PokazForme(m_wtyczki.daneFirmy());
                                       })},
                            {u"mnuImportWin"_s, u"&Import danych"_s,
                             chroniony(u"mnuImportWin"_s,
                                       [this] {
                                           if (m_wtyczki.importDanych)
                                               PokazForme(m_wtyczki.importDanych());
                                       })},
                            {u"mnuclosedb"_s, u"&Zamknij firmę"_s, [this] {
                                 // With zamknijTylkoOtwarta off, CloseDB runs even without a
                                 // company, including the poZamknieciu step.
                                 if (!m_opis.zamknijTylkoOtwarta || FirmaOtwarta())
                                     CloseDB();
                             }}});
    for (const Pozycja &p : przedKoncem)
        dodaj(sys, p);
    // close() leads to closeEvent, so this item asks the same end question as the window's close
    // button.
    dodaj(sys, {u"mnukoniec"_s, u"&Koniec"_s, [this] { close(); }, Pozycja::SeparatorPrzed});
}

void frmglowna::menuOkna(const QList<Pozycja> &przed, const QList<Pozycja> &po)
{
    QMenu *okna = dodajMenu(u"mnuokna"_s, u"&Okna"_s, przed);
    okna->addSeparator();
    dodaj(okna, {u"mnuokno(0)"_s, u"&Kaskada"_s, [this] { platform::ui::cascadeWindows(m_mdi, Tlo); }});
    dodaj(okna, {u"mnuokno(1)"_s, u"&Uporządkuj ikony"_s, [this] { platform::ui::arrangeIcons(m_mdi); }});
    dodaj(okna,
          {u"mnucloseall"_s, u"&Zamknij wszystkie"_s, [this] { mnucloseall_Click(); }, Pozycja::SeparatorPrzed});
    dodaj(okna,
          {u"mnuminall"_s, u"Z&minimalizuj wszystkie"_s, [this] { platform::ui::minimiseWindows(m_mdi, Tlo); }});
    for (const Pozycja &p : po)
        dodaj(okna, p);
    // Comes after the program's last items, once the fixed part of the menu is complete.
    platform::ui::listWindowsIn(okna, m_mdi, Tlo);
}

void frmglowna::ukryjRobocze()
{
    // Touches just the menus. Unlike UkryjMenu it runs no poMenu step, leaves panel 1 and the
    // status bar alone and does not show the window.
    for (const QString &name : std::as_const(m_opis.robocze))
        pokaz(name, false);
}

// ---- start and end ----------------------------------------------------------------------

void frmglowna::Form_Load()
{
    // Placement, background and the program's switches come before the company, so its load steps
    // find the window already set up.
    if (m_wtyczki.polozenie)
        m_wtyczki.polozenie();
    if (przelacznik(m_opis.produkt, u"show_picture"_s))
        pokazTlo();
    if (m_wtyczki.poLoad)
        m_wtyczki.poLoad();
    try {
        // An empty factory or an empty start-up path means a start without a company. A file that
        // cannot be opened is reported by OpenDb; the catch below covers exceptions, such as one
        // from the company list.
        if (std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr) {
            firmy->UstawKatalog(m_opis.stan->KatalogAplikacji);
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
    // Any answer but Yes ignores the event, and nothing has been saved or closed by then.
    if (MsgBox(u"Zakończyć pracę?"_s, platform::ui::vbYesNo | platform::ui::vbQuestion, m_opis.tytulKonca)
        != platform::ui::vbYes) {
        event->ignore();
        return;
    }
    // The position is saved first, while the window and the company are still as the user left
    // them.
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
    // The move is passed on, so hiding the hint does not take the event from the area.
    return QMainWindow::eventFilter(watched, event);
}

void frmglowna::pokazTlo()
{
    // m_tlo is a QPointer and turns null when the background window is deleted, so a later call
    // can make a new one.
    if (m_tlo)
        return;
    m_tlo = new common::frmglowna_img;
    platform::ui::addBackgroundWindow(m_mdi, m_tlo);
}

// ---- company ---------------------------------------------------------------------------------

bool frmglowna::FirmaOtwarta() const { return akcja(u"mnuokna"_s)->isVisible(); }

void frmglowna::odmowa()
{
    UkryjMenu(true);
    if (m_wtyczki.poNieudanym)
        m_wtyczki.poNieudanym();
    // Set after the poNieudanym step, so a caption that step may set does not remain.
    setWindowTitle(m_opis.produkt); // no company's name over no company
}

bool frmglowna::OpenDb(const QString &, const QString &nazwaBazy)
{
    if (OtworzFirme(nazwaBazy))
        return true;
    // Both texts go into a single arg call, so a "%2" inside the path is not mistaken for the
    // second placeholder.
    MsgBox(u"Nie można otworzyć firmy:\r\n%1\r\n\r\n%2"_s.arg(sciezkaBazy(m_opis.stan->KatalogBaz, nazwaBazy),
                                                                 m_powodOtwarcia),
           platform::ui::vbCritical, u"Otwórz firmę"_s);
    return false;
}

// Does not itself close the working windows of the previous company; mnufirmabiz_Click and
// UruchomZBaza call CloseDB first for that.
bool frmglowna::OtworzFirme(const QString &nazwaBazy)
{
    if (m_wtyczki.przed)
        m_wtyczki.przed();
    const QString path = sciezkaBazy(m_opis.stan->KatalogBaz, nazwaBazy);
    // The reason doubles as the result: empty means open. A failed otworz skips the load steps and
    // gives its own reason, which must therefore not be empty; otherwise the outcome of wczytaj
    // decides.
    m_powodOtwarcia = !m_firma.otworz(path, m_opis.plik) ? m_firma.powod()
                                                          : m_firma.wczytaj([&](platform::db::Database &db) {
                                                                if (m_wtyczki.wczytaj)
                                                                    m_wtyczki.wczytaj(db, path);
                                                            });
    // Success neither shows the working menus nor sets the caption here; UkryjMenu(false) and
    // LoadFirma do that.
    if (m_powodOtwarcia.isEmpty())
        return true;
    odmowa();
    return false;
}

void frmglowna::CloseDB()
{
    // Windows close before the file, so they can still reach the database while closing. The
    // poZamknieciu step also runs before m_firma.zamknij, so it must not assume that baza() is
    // already null.
    mnucloseall_Click();
    if (m_wtyczki.poZamknieciu)
        m_wtyczki.poZamknieciu();
    m_firma.zamknij();
    UkryjMenu(true);
    setWindowTitle(m_opis.produkt);
}

void frmglowna::LoadFirma()
{
    if (!baza())
        return;
    try {
        const std::optional<QString> nazwa = nazwaFirmy(*baza());
        // Product "Kasa" with the name "Alfa" gives "Kasa - [Alfa]". When no name is found,
        // podpisBezWiersza gives "Kasa - []"; without it the caption stays unchanged.
        if (nazwa || m_opis.podpisBezWiersza)
            setWindowTitle(m_opis.produkt + u" - ["_s + nazwa.value_or(QString()) + u']');
    } catch (const platform::db::DbError &) {
        // the caption stays as it was
    }
}

void frmglowna::UkryjMenu(bool ukryj)
{
    for (const QString &name : std::as_const(m_opis.robocze))
        pokaz(name, !ukryj);
    // A text set here requires at least one panel in m_opis.panele, since panel(1) is used without
    // a null test.
    if (!m_opis.tekstBezFirmy.isEmpty()) {
        if (ukryj)
            panel(1)->setText(m_opis.tekstBezFirmy);
        else
            panel(1)->clear();
    }
    if (m_wtyczki.poMenu)
        m_wtyczki.poMenu(!ukryj);
    // Read from the settings at every call, so a stored change takes effect at the next open or
    // close of a company. The menu's check mark is brought into line with it below.
    const bool widoczny = przelacznik(m_opis.produkt, u"Status"_s);
    StatusBar->setVisible(widoczny);
    // Also makes the window visible when a start without a company reaches this through Form_Load.
    show();
    akcja(u"mnustatus"_s)->setChecked(widoczny);
}

// The open company is closed only once another is chosen or made: a choice given up keeps it.
void frmglowna::mnufirmabiz_Click(int indeks)
{
    std::unique_ptr<ICompanyList> firmy = m_uslugi.firmy ? m_uslugi.firmy() : nullptr;
    if (!firmy)
        return;
    firmy->UstawKatalog(m_opis.stan->KatalogAplikacji);
    QString path;
    if (indeks == 0) {
        std::unique_ptr<IStrukturaBazy> struktura = m_wtyczki.nowaStruktura ? m_wtyczki.nowaStruktura() : nullptr;
        // Returns before CloseDB, so the open company stays when no structure is available.
        if (!struktura) {
            common::NieZbudowane(u"Nowa firma"_s);
            return;
        }
        path = firmy->NowaFirma({u"Firma standardowa"_s}, *struktura);
    } else {
        path = firmy->WybierzFirme();
    }
    // An empty path means that no company was chosen or made.
    if (path.isEmpty())
        return;
    CloseDB();
    // The former company is already closed, so a failure here leaves the window without one after
    // OpenDb's message.
    OpenDb(QString(), path);
}

// ---- windows ----------------------------------------------------------------------------------

QWidget *frmglowna::Okno(const QString &nazwa) const { return platform::ui::childNamed(m_mdi, nazwa); }

// Takes over `okno`, which must be a newly made window and not null: it is deleted when a window
// of the same object name is open. Callers must go on with the returned pointer, as their own may
// be gone.
QWidget *frmglowna::PokazForme(QWidget *okno)
{
    if (common::procedures().JednoOkno) {
        // No lookup by name is needed on this path, since the earlier window of that name is
        // closed along with the others.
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

} // namespace common::shell
