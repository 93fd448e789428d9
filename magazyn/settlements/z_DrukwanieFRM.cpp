/*
 * Prepares a layout form from a request and then prints it or opens it in a preview. dane finds or
 * creates the window, stores the request and starts Timer1; when it fires, Timer1_Timer fills
 * m_formularz and enables printing. Command1_Click works only from that filled form, so an empty
 * m_formularz means there is nothing to print yet. Closing deletes the window, and the preview
 * therefore gets its own copy of the form.
 */
#include "magazyn/settlements/z_DrukwanieFRM.h"

#include "magazyn/settlements/Failures.h"
#include "magazyn/settlements/ListView.h"
#include "magazyn/settlements/z_podglad_wyd.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/basMagazyn.h"
#include "magazyn/masterdata/Okna.h"

#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::twRect;

namespace magazyn {

z_DrukwanieFRM::z_DrukwanieFRM(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"z_DrukwanieFRM"_s);
    setWindowTitle(u"Opcje drukowania"_s);
    // Timer1 is a member, so it goes with the window and cannot fire after the deletion.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(twRect(0, 0, 3855, 1545).size());
    fillBackground(this, QColor(0x80, 0x80, 0x80));

    Check1 = make<QCheckBox>(this, "Check1", u"Podgląd przed wydrukiem"_s);
    Check1->setGeometry(twRect(120, 720, 2550, 255)); // its caption whole, clear of "Anuluj"
    Command1 = make<QPushButton>(this, "Command1", u"Drukuj"_s);
    Command1->setGeometry(twRect(2700, 120, 1035, 495));
    Command1->setEnabled(false);
    Command2 = make<QPushButton>(this, "Command2", u"Anuluj"_s);
    Command2->setGeometry(twRect(2700, 780, 1035, 435));
    bar1 = make<QProgressBar>(this, "bar1");
    bar1->setGeometry(twRect(60, 1260, 3735, 195));
    bar1->setRange(0, 100);
    bar1->setValue(0);
    bar1->setTextVisible(false);
    Timer1.setInterval(1000);
    // One request gives one fill; only dane starts the timer again.
    Timer1.setSingleShot(true);

    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(true); // Enter on a button presses it
}

z_DrukwanieFRM *z_DrukwanieFRM::dane(QWidget *wlasciciel, const LayoutRequest &zlecenie)
{
    z_DrukwanieFRM *w = OknoKlasy<z_DrukwanieFRM>();
    if (!w) {
        w = new z_DrukwanieFRM;
        PokazObok(wlasciciel, w);
        basMain::Centruj(w);
    } else {
        basMagazyn::AktywujForme(w);
    }
    // The window may still hold the form of an earlier request. Dropping it and disabling the
    // button keeps the old document from being printed while the new one waits.
    w->m_zlecenie = zlecenie;
    w->m_formularz.reset();
    w->Command1->setEnabled(false);
    w->bar1->setValue(0);
    // start() on a running timer begins the wait anew, so two requests 400 ms apart give a single
    // fill, 1000 ms after the second, from the second request.
    w->Timer1.start();
    return w;
}

void z_DrukwanieFRM::Timer1_Timer()
{
    Timer1.stop();
    bar1->setValue(50);
    try {
        m_formularz = wypelnij_formularz(companyDb(), m_zlecenie, dzisiaj());
    } catch (const platform::db::DbError &e) {
        // wypelnij_formularz threw before the assignment, so m_formularz is still empty, as dane
        // left it; only the bar has to be put back.
        bar1->setValue(0);
        reportDbFailure(u"Nie można przygotować wydruku."_s, e);
        return;
    } catch (const std::exception &e) {
        bar1->setValue(0);
        platform::ui::MsgBox(u"Nie można przygotować wydruku.\r\n"_s + QString::fromUtf8(e.what()),
                             platform::ui::vbCritical);
        return;
    }
    bar1->setValue(100);
    Command1->setEnabled(true);
    Command1->setFocus(); // the keys on "Drukuj", shown so, once there is something to print
    // Emptied again because drukuj_formularz reports its own progress on the same bar.
    bar1->setValue(0);
}

void z_DrukwanieFRM::Command1_Click()
{
    if (!m_formularz)
        return;
    // The preview takes its object name from the form's name, which is how an open preview of the
    // same layout is recognised below; previews of other layouts stay open.
    if (Check1->isChecked()) {
        // one preview of each layout: an open one gives way to the new printout
        for (QWidget *w : QApplication::allWidgets())
            if (auto *stary = qobject_cast<z_podglad_wyd *>(w); stary && stary->objectName() == m_formularz->name)
                ZamknijOkno(stary);
        // The form is passed by value, so the preview does not depend on this window, which closes
        // a few lines later.
        auto *podglad = new z_podglad_wyd(*m_formularz);
        podglad->setAttribute(Qt::WA_DeleteOnClose);
        PokazObok(this, podglad);
        basMain::Centruj(podglad);
        ZamknijOkno(this);
        return;
    }
    // When printing returns false the window stays with its form still filled, and "Drukuj" can be
    // pressed again without a new fill.
    if (drukuj_formularz(*m_formularz, [this](int v) { bar1->setValue(v); }))
        ZamknijOkno(this);
}

void z_DrukwanieFRM::Command2_Click()
{
    // Cancelling during the wait must also call off the fill that is still due.
    Timer1.stop();
    ZamknijOkno(this);
}

} // namespace magazyn
