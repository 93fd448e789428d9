/*
 * Window handling shared by the cards: showing them beside their owner, laying out their buttons
 * and keys, moving between records and closing. PokazObok puts a window into the owner's MDI area
 * when it finds one, and ZamknijOkno closes it through the frame made there. UlozKarte builds the
 * buttons and passes the numbers 0 to 3 to the caller's callback, the same numbering
 * PozycjaPoRuchu turns into a list position. PoleOpuszczone takes the buttons UlozKarte returned.
 */
#include "magazyn/masterdata/Okna.h"

#include "common/procedures/KeyPreview.h"

#include "magazyn/core/basFInanse.h"
#include "magazyn/core/basMagazyn.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QWidget>

namespace magazyn {

void PokazObok(QWidget *wlasciciel, QWidget *okno)
{
    QMdiArea *area = nullptr;
    // The nearest subwindow above the owner decides the area. Failing that, the owner is itself
    // the area or contains it, as a main window does. With no area found, the window is shown on
    // its own.
    for (QWidget *w = wlasciciel; w && !area; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            area = sub->mdiArea();
    if (!area && wlasciciel)
        area = qobject_cast<QMdiArea *>(wlasciciel) ? qobject_cast<QMdiArea *>(wlasciciel)
                                                    : wlasciciel->findChild<QMdiArea *>();
    // A window already framed is not added again, so a repeated call only activates and raises it.
    if (area && !qobject_cast<QMdiSubWindow *>(okno->parentWidget())) {
        QMdiSubWindow *sub = area->addSubWindow(okno, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        // Qt marks a frame it creates here for deletion on close, which would destroy its content
        // too. Copying the window's own setting lets a window meant to be reused survive closing.
        sub->setAttribute(Qt::WA_DeleteOnClose, okno->testAttribute(Qt::WA_DeleteOnClose));
        platform::ui::keepFixedSizeNormal(sub);
    }
    basMagazyn::AktywujForme(okno);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(okno->parentWidget()))
        sub->show();
    okno->show();
    okno->raise();
    platform::ui::keepInWorkArea(okno);
}

// `karta` must not have a layout yet, since the main one is installed on it here. The click of
// cmdOk is not connected here, so saving is left to the caller.
CardButtons UlozKarte(QWidget *karta, QWidget *zakladki, const std::function<void(int)> &przejdz)
{
    CardButtons b{};
    b.cmdOk = new QPushButton(QStringLiteral("&OK"), karta);
    b.cmdOk->setObjectName(QStringLiteral("cmdOk"));
    b.cmdAnuluj = new QPushButton(QStringLiteral("&Anuluj"), karta);
    b.cmdAnuluj->setObjectName(QStringLiteral("cmdAnuluj"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(b.cmdOk);
    buttons->addWidget(b.cmdAnuluj);
    buttons->addStretch();
    auto *nav = new QHBoxLayout;
    const char *captions[] = {"<<", "<", ">", ">>"};
    const char *tips[] = {"Pierwszy", "Poprzedni", "Następny", "Ostatni"};
    QFont f(QStringLiteral("MS Sans Serif"), 12);
    f.setBold(true);
    for (int i = 0; i < 4; ++i) {
        b.cmdmove[i] = new QPushButton(QString::fromLatin1(captions[i]), karta);
        b.cmdmove[i]->setObjectName(QStringLiteral("cmdmove%1").arg(i));
        b.cmdmove[i]->setToolTip(QString::fromUtf8(tips[i]));
        b.cmdmove[i]->setFont(f);
        nav->addWidget(b.cmdmove[i]);
        // The callback is captured by copy because it outlives this call; `karta` as context ends
        // the connection when the card is destroyed.
        QObject::connect(b.cmdmove[i], &QPushButton::clicked, karta, [przejdz, i] { przejdz(i); });
    }
    nav->addStretch();
    auto *left = new QVBoxLayout;
    left->addWidget(zakladki);
    left->addLayout(nav);
    auto *main = new QHBoxLayout(karta);
    main->addLayout(left, 1);
    main->addLayout(buttons);
    QObject::connect(b.cmdAnuluj, &QPushButton::clicked, karta, [karta] { ZamknijOkno(karta); });
    // Esc presses Anuluj wherever the card's focus is (the card's own key, not a shortcut other
    // open windows' cancel buttons would share); Enter in a field of the card being edited presses
    // OK, as Alt+O does: the field is left first, so its own check runs before the save
    QPushButton *ok = b.cmdOk, *anuluj = b.cmdAnuluj;
    common::podgladKlawiszy(karta, [ok, anuluj](QKeyEvent *e) {
        // Enter on the numeric keypad carries KeypadModifier, so that one is let through; with
        // Shift, Ctrl or Alt the key is left to others.
        if (e->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (e->key() == Qt::Key_Escape && anuluj->isEnabled() && anuluj->isVisible()) {
            anuluj->click();
            return true;
        }
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        // An editable combo box holds a line edit as its child, so its Enter stays with the combo
        // box.
        auto *pole = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (!pole || qobject_cast<QComboBox *>(pole->parentWidget()) || !ok->isEnabled() || !ok->isVisible())
            return false;
        ok->setFocus(Qt::ShortcutFocusReason);
        // Focus events are delivered before setFocus returns. If a handler took the focus back or
        // disabled OK, nothing is clicked, yet the key still counts as handled.
        if (ok->hasFocus() && ok->isEnabled())
            ok->click();
        return true;
    });
    return b;
}

// True when the user really left the field. Switching windows or opening a popup does not count,
// nor does going to OK or Anuluj.
bool PoleOpuszczone(const QFocusEvent *event, const CardButtons &przyciski)
{
    const Qt::FocusReason r = event->reason();
    const QWidget *dokad = QApplication::focusWidget();
    return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason && dokad != przyciski.cmdOk
        && dokad != przyciski.cmdAnuluj;
}

int PozycjaPoRuchu(const QList<qint32> &ids, qint32 biezacy, int index)
{
    if (ids.isEmpty())
        return -1;
    // An ID not in the list gives -1, and both previous and next then lead to position 0. With
    // three IDs, next from position 2 stays at 2.
    const int pos = int(ids.indexOf(biezacy));
    const int last = int(ids.size()) - 1;
    switch (index) {
    case 0: return 0;
    case 1: return qMax(0, pos - 1);
    case 2: return pos < 0 ? 0 : qMin(last, pos + 1);
    default: return last;
    }
}

void ZamknijOkno(QWidget *okno)
{
    // Closing the frame also asks the card inside to close, and a card that refuses keeps its
    // frame open.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(okno->parentWidget()))
        sub->close();
    else
        okno->close();
}

void PokazBladZapisu(qint16 kod, const platform::db::DbError &e)
{
    basFInanse::Komunikat(kod);
    platform::ui::MsgBox(QStringLiteral("Błąd numer %1: %2").arg(e.number()).arg(e.text()), platform::ui::vbCritical);
}

} // namespace magazyn
