/*
 * Lets the user choose which kinds of company data to delete, asks four questions in a row, and
 * passes the choice to deleteData, which returns a list of errors. An empty list counts as
 * success: callbacks from the context then bring the program up to date and the window closes.
 * With errors the window stays open and the callbacks are not run. Goods and customers can be
 * ticked only while documents is ticked, a rule kept by the click handler of that box.
 */
#include "magazyn/schema/frmdel.h"

#include "common/access/Access.h"
#include "components/help/HelpViewer.h"
#include "magazyn/schema/DataDeletion.h"
#include "platform/db/Database.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using platform::ui::make;
using platform::ui::tw;

namespace magazyn {

frmdel *frmdel::create(bool adminRight, const Context &context, QWidget *parent)
{
    // Without the right no window is made, so the caller must be ready for null.
    if (!common::checkRight(adminRight))
        return nullptr;
    return new frmdel(context, parent);
}

frmdel::frmdel(const Context &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(u"frmdel"_s);
    setWindowTitle(u"Kasowanie danych"_s);
    setFixedSize(tw(4200), tw(3630));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // left: the options
    auto *left = new QVBoxLayout;
    left->setContentsMargins(8, 8, 8, 8);
    chkdokumenty = make<QCheckBox>(this, "chkdokumenty", u"Dokumenty"_s);
    lblUwaga = make<QLabel>(this, "lblUwaga",
                            u"UWAGA! Program kasuje dokumenty zakupu i sprzedaży wraz z płatnościami, "
                            "dokumenty magazynowe, noty korygujące, zamówienia i noty odsetkowe. "_s);
    lblUwaga->setWordWrap(true);
    lblUwaga->setAlignment(Qt::AlignCenter);
    lblUwaga->setStyleSheet(u"color: #800000; font-weight: bold;"_s);
    chktowary = make<QCheckBox>(this, "chktowary", u"Towary"_s);
    // Disabled from the start because documents starts unticked; chkdokumenty_Click enables this
    // box and the customers box. The counters box depends on neither and stays enabled.
    chktowary->setEnabled(false);
    chkkontrahenci = make<QCheckBox>(this, "chkkontrahenci", u"Kontrahenci"_s);
    chkkontrahenci->setEnabled(false);
    chknumer = make<QCheckBox>(this, "chknumer", u"Numeracja dokumentów"_s);
    for (QWidget *w : std::initializer_list<QWidget *>{chkdokumenty, lblUwaga, chktowary, chkkontrahenci, chknumer})
        left->addWidget(w);
    left->addStretch();
    layout->addLayout(left, 1);

    // right: the red button panel
    auto *panel = make<QWidget>(this, "Panel");
    panel->setFixedWidth(tw(1515));
    // A plain child widget does not paint its own background, so without this the red set in the
    // palette would not show.
    panel->setAutoFillBackground(true);
    QPalette colours = panel->palette();
    colours.setColor(QPalette::Window, Qt::red);
    panel->setPalette(colours);
    auto *right = new QVBoxLayout(panel);
    right->setContentsMargins(6, 8, 6, 8);
    cmdok = make<QPushButton>(panel, "cmdok", u"&OK"_s);
    cmdanuluj = make<QPushButton>(panel, "cmdanuluj", u"&Anuluj"_s);
    cmdpomoc = make<QPushButton>(panel, "cmdpomoc", u"&Pomoc"_s);
    for (QPushButton *b : {cmdok, cmdanuluj, cmdpomoc}) {
        b->setAutoDefault(false);
        right->addWidget(b);
    }
    right->addStretch();
    layout->addWidget(panel);

    connect(chkdokumenty, &QCheckBox::clicked, this, &frmdel::chkdokumenty_Click);
    connect(cmdok, &QPushButton::clicked, this, &frmdel::cmdok_Click);
    connect(cmdanuluj, &QPushButton::clicked, this, &frmdel::cmdanuluj_Click);
    connect(cmdpomoc, &QPushButton::clicked, this, &frmdel::cmdpomoc_Click);
}

void frmdel::keyPressEvent(QKeyEvent *event)
{
    // Esc presses Anuluj
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through the button keeps one path for the key and the mouse. Esc with a modifier
        // held is passed on to QWidget.
        cmdanuluj->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmdel::chkdokumenty_Click()
{
    const bool ticked = chkdokumenty->isChecked();
    for (QCheckBox *c : {chktowary, chkkontrahenci}) {
        c->setEnabled(ticked);
        // Disabling a box does not untick it, and cmdok_Click reads isChecked without looking at
        // the enabled state. If documents and goods were ticked and documents then cleared, a tick
        // left on goods would still ask for its deletion.
        if (!ticked)
            c->setChecked(false);
    }
}

void frmdel::cmdok_Click()
{
    using namespace platform::ui;
    // Filled by position, so the order of the boxes must follow the order of the fields in
    // DeletionOptions.
    const DeletionOptions options{chkdokumenty->isChecked(), chktowary->isChecked(), chkkontrahenci->isChecked(),
                                  chknumer->isChecked()};
    if (!options.documents && !options.goods && !options.customers && !options.counters) {
        MsgBox(u"Nie zaznaczyłeś żadnej opcji"_s, vbInformation, u"Brak danych"_s);
        return;
    }
    const QString questions[] = {
        u"Jesteś pewien że chcesz kasować dane ?"_s,
        u"Uważaj operacja ta jest nieodwracalna !\rKontynuować ?"_s,
        u"Uważaj kasujesz dane z wszystkich magazynów!"_s,
        u"To już ostatnia możliwość wycofania się z kasowania.\rKontynuować ?"_s,
    };
    // The questions are the same whatever was ticked. Any answer but Yes returns before deleteData
    // is reached, with the window open and the ticks kept, so the user can change the choice and
    // start again.
    for (const QString &question : questions) {
        Beep();
        if (MsgBox(question, vbExclamation | vbYesNo, u"Uwaga"_s) != vbYes)
            return;
    }

    QStringList errors;
    // A null or closed database goes into the same list as errors from deleteData, so both end in
    // the one message below and leave the window open.
    if (!m_context.database || !m_context.database->isOpen()) {
        errors << u"Nie została otworzona żadna firma"_s;
    } else {
        // The busy pointer lives only in this block and is gone before a message box opens.
        BusyPointer busy;
        errors = deleteData(*m_context.database, options);
    }
    if (!errors.isEmpty()) {
        MsgBox(u"Błąd podczas kasowania danych. Żadne dane nie zostały skasowane.\n"_s + errors.join(u'\n'),
               vbCritical);
        return;
    }
    QString warning;
    {
        BusyPointer busy;
        // Committed: what follows only brings the program's state in line.
        try {
            // Runs only when the counters were deleted, and ahead of refreshAll, so the windows
            // are refreshed after the warehouse has been selected again. Either callback may be
            // empty and is then skipped.
            if (options.counters && m_context.reselectWarehouse)
                m_context.reselectWarehouse();
            if (m_context.refreshAll)
                m_context.refreshAll();
        } catch (const std::exception &e) {
            // The data is already gone, so a failure here is a warning and not an error. An
            // exception from the first callback also skips refreshAll.
            warning = u"Dane skasowano, ale nie udało się odświeżyć okien programu:\n%1"_s.arg(
                QString::fromUtf8(e.what()));
        }
    }
    if (!warning.isEmpty())
        MsgBox(warning, vbExclamation);
    // Reached with or without the warning, since the deletion itself succeeded.
    closeWindow(this);
}

void frmdel::cmdanuluj_Click()
{
    platform::ui::closeWindow(this);
}

void frmdel::cmdpomoc_Click()
{
    components::help::HelpViewer help;
    // filePath only joins the folder and the name; it does not check that the help file exists.
    help.UstawDokument(QDir(m_context.programFolder).filePath(u"magazyn.htm"_s));
    help.UstawWlasciciela(this);
    help.Pokaz();
}

} // namespace magazyn
