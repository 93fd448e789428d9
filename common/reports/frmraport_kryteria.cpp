/*
 * Collects the criteria of a report and starts it. InitRaport chooses the kind and shows the tabs
 * that kind uses; cmdok_Click then checks the typed dates, gathers the choices into a
 * KryteriaRaportu, hides this window and hands them to the single frmraport, made here if none is
 * open. Tabs are addressed by position, and whether a tab is enabled also decides which
 * descriptions go into the criteria.
 */
#include "common/reports/frmraport_kryteria.h"

#include "common/procedures/KeyPreview.h"
#include "common/procedures/ProcedureState.h"
#include "common/procedures/basForm.h"
#include "common/procedures/basMsg.h"
#include "common/reports/DateField.h"
#include "common/reports/PeriodFrame.h"
#include "common/reports/ReportWindows.h"
#include "common/reports/frmraport.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using platform::ui::controlArray;
using platform::ui::make;
using platform::ui::tw;
using platform::ui::TwipsPerPixel;
using platform::ui::twRect;

namespace common {

namespace {

constexpr int StripHeight = 600; // twips
constexpr int ButtonSize = 500;

// While it lives, the frames of the windows named refuse to close: the main window's
// close-all passes them over.
class ZostajaOtwarte : public QObject {
public:
    // Null entries are skipped, so a report window that is not open yet may be passed. Qt takes
    // the filter off when this object is destroyed, which ends the refusal.
    explicit ZostajaOtwarte(std::initializer_list<QWidget *> okna)
    {
        for (QWidget *okno : okna)
            if (okno)
                basForm::Ramka(okno)->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        // Both steps are needed: a close event starts out accepted, so swallowing it without
        // ignore would still let the frame close.
        event->ignore();
        return true;
    }
};

} // namespace

frmraport_kryteria::frmraport_kryteria(std::shared_ptr<RaportyProgramu> raporty, QWidget *parent)
    : ReportCriteriaWindow(parent), m_raporty(std::move(raporty))
{
    resize(tw(7230), tw(5265));

    pasek = make<QFrame>(this, "pasek");
    pasek->setAutoFillBackground(true);
    QPalette grey = pasek->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    pasek->setPalette(grey);
    for (QPushButton *b : {cmdOk, cmdAnuluj, cmdPOmoc, cmdKoniec}) {
        b->setParent(pasek);
        b->setText(QString()); // picture buttons: the tool-tip names them
        b->resize(tw(ButtonSize), tw(ButtonSize));
        b->setIconSize(QSize(tw(ButtonSize) - 8, tw(ButtonSize) - 8));
    }

    // The order of the addTab calls below is relied on elsewhere: SQLKontrahenci asks about tab 1,
    // SqlDatyOpis and datyPoprawne use tab 2, and the flags from zakladki follow the same
    // positions.
    auto *dokumenty = new QWidget;
    const QString wszystkie[] = {u"Wszystkie"_s};
    controlArray(dokumenty, "opttowary", wszystkie, opttowary, 240, 240, 360, 3000);
    opttowary[0]->setChecked(true);
    kryteria->addTab(dokumenty, u"&Dokumenty"_s);

    auto *kontrahenci = new QWidget;
    const QString wszyscy[] = {u"Wszyscy"_s};
    controlArray(kontrahenci, "optkontrahenci", wszyscy, optkontrahenci, 240, 240, 360, 3000);
    optkontrahenci[0]->setChecked(true);
    kryteria->addTab(kontrahenci, u"&Kontrahenci"_s);

    auto *okresTab = new QWidget;
    okres->setParent(okresTab);
    okres->setGeometry(twRect(120, 120, 5520, 2280));
    okres->przepisujDaty = false; // the fields keep what was typed
    kryteria->addTab(okresTab, u"&Okres"_s);

    kryteria->addTab(new QWidget, u"&Obroty"_s);
    kryteria->addTab(new QWidget, u"&Inne"_s);

    // OK is the window's default (Enter runs it, the base's keys)
    cmdOk->setDefault(true);
}

void frmraport_kryteria::resizeEvent(QResizeEvent *event)
{
    ReportCriteriaWindow::resizeEvent(event);
    // The layout is worked out in twips. At a width of 7230 the right-hand buttons start at 6170
    // and 6670 and end 60 short of the edge, and top is (600 - 500) / 2 = 50. The max calls keep a
    // very small window from giving negative positions or sizes.
    const int w = width() * TwipsPerPixel;
    const int h = height() * TwipsPerPixel;
    pasek->setGeometry(twRect(0, 0, w, StripHeight));
    const int top = (StripHeight - ButtonSize) / 2;
    cmdOk->move(tw(60), tw(top));
    cmdAnuluj->move(tw(60 + ButtonSize), tw(top));
    cmdPOmoc->move(tw(std::max(w - 60 - 2 * ButtonSize, 0)), tw(top));
    cmdKoniec->move(tw(std::max(w - 60 - ButtonSize, 0)), tw(top));
    kryteria->setGeometry(twRect(60, StripHeight + 60, std::max(w - 120, 0), std::max(h - StripHeight - 120, 0)));
}

void frmraport_kryteria::showEvent(QShowEvent *event)
{
    ReportCriteriaWindow::showEvent(event);
    if (m_zaladowany)
        return;
    m_zaladowany = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    Form_Load();
}

void frmraport_kryteria::Form_Load()
{
    m_raporty->UstawOkno(this, 7230, 5265);
    repaint();
    DomyslneKryteria();
}

void frmraport_kryteria::DomyslneKryteria() { okres->fillDefaults(m_raporty->dzisiaj()); }

void frmraport_kryteria::InitRaport(qint16 Ktory)
{
    WybranyRaport = Ktory;
    for (int i = 0; i < kryteria->count(); ++i)
        kryteria->setTabEnabled(i, true);
    opttowary[0]->setChecked(true);
    optkontrahenci[0]->setChecked(true);
    okres->reset();
    if (const auto z = m_raporty->zakladki(Ktory)) {
        for (int i = 0; i < kryteria->count(); ++i) {
            // wlaczone must have an entry for each tab. The enabled state set here is what the
            // description methods read later.
            kryteria->setTabEnabled(i, z->wlaczone.at(i));
            kryteria->setTabVisible(i, z->wlaczone.at(i));
        }
        // Chosen after the loop, because hiding the current tab makes Qt move to another one.
        kryteria->setCurrentIndex(z->biezaca);
    }
}

SqlFragment frmraport_kryteria::SqlDaty(const QString &NazwaPola) const
{
    return okres->value().condition(NazwaPola);
}

QString frmraport_kryteria::SqlDatyOpis() const
{
    return kryteria->isTabEnabled(2) ? okres->value().description() : QString();
}

QString frmraport_kryteria::SQLKontrahenci() const { return kryteria->isTabEnabled(1) ? u"wszyscy"_s : QString(); }

KryteriaRaportu frmraport_kryteria::kryteriaRaportu() const
{
    KryteriaRaportu k;
    k.rodzaj = WybranyRaport;
    k.okres = okres->value();
    k.SqlDatyOpis = SqlDatyOpis();
    k.SQLKontrahenci = SQLKontrahenci();
    k.SqlDokumentySprzedazyOpis = SqlDokumentySprzedazyOpis();
    return k;
}

bool frmraport_kryteria::datyPoprawne()
{
    // Typed dates matter only for the day range; a year or a month passes unchecked.
    if (!okres->optdaty[ReportPeriod::Dzien]->isChecked())
        return true;
    for (QLineEdit *pole : {okres->txtdata_od, okres->txtdata_do}) {
        const QString tekst = pole->text().trimmed();
        if (!platform::text::parseDate(tekst)) {
            showNotADate(tekst);
            // The period tab comes forward before the field is marked, so the user sees which date
            // failed; checking stops at the first bad one.
            kryteria->setCurrentIndex(2);
            basForm::Zaznacz(pole);
            return false;
        }
    }
    return true;
}

void frmraport_kryteria::cmdok_Click()
{
    if (!m_raporty->zakladki(WybranyRaport))
        return; // a kind without a list starts nothing
    if (!datyPoprawne())
        return;
    const KryteriaRaportu k = kryteriaRaportu();
    // Falls back to the shared area when this dialog has no MDI frame; if that is null too,
    // showInArea opens the report on its own.
    QMdiArea *area = mdiAreaOf(this);
    if (!area)
        area = procedures().ObszarOkien;
    hideWindow(this);
    // Looked up before the other windows are closed, so that an open report window can be spared
    // and used again.
    auto *okno = platform::ui::theWindow<frmraport>();
    if (procedures().JednoOkno && procedures().ZamknijWszystkie) {
        // the other child windows close before the report is made; this dialog stays loaded
        // and an open report window takes the new report
        ZostajaOtwarte zostaja{this, okno};
        // Runs while zostaja is alive; the end of this block lifts the protection, so both windows
        // can be closed normally afterwards.
        procedures().ZamknijWszystkie();
    }
    if (!okno)
        okno = new frmraport(m_raporty);
    showInArea(area, okno);
    okno->repaint();
    // Must come before FillRaport, which fills by the kind and criteria stored here.
    okno->InitRaport(WybranyRaport, k);
    okno->FillRaport();
    basForm::PokazForme(okno, false);
}

void frmraport_kryteria::cmdpomoc_Click() { basMsg::Pomoc(this, u"raporty"_s); }

} // namespace common
