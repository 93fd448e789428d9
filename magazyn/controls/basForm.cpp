/*
 * Window services for magazyn's forms: closing questions, list filling, amount parsing, placement,
 * captions and the busy pointer, largely thin layers over the common and platform code. An
 * editor's closeEvent path runs through MoznaZamknac to ZamknacBezZapisu, and a refusal travels
 * back to Qt by ignoring the event. PokazOkno opens and closes a busy request around its work, and
 * the count lives in g(), so the two calls must stay paired. currentRowPlace and startAtRow also
 * belong together: the place is taken before a list is refilled and handed back afterwards.
 */
#include "magazyn/controls/basForm.h"
#include "magazyn/controls/ListCurrentRow.h"

#include "common/procedures/basForm.h"
#include "common/procedures/basResource.h"

#include "common/checks/FieldChecks.h"
#include "magazyn/controls/FieldText.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"

#include <QAbstractButton>
#include <algorithm>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTreeWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace basForm {

void Klepsydra(int tryb) { common::basForm::Klepsydra(tryb, g().LicznikKlepsydry); }

bool ZamknacBezZapisu(Wpisane co)
{
    const QString wpisane = co == Wpisane::Naglowek ? u"danych kontrahenta"_s : u"pozycji"_s;
    // No is the default button, so a stray Enter keeps the window open with its typing.
    return platform::ui::MsgBox(u"Dokument nie został zapisany.\r\nZamknąć okno bez zapisania wpisanych %1?"_s.arg(wpisane),
                                platform::ui::vbYesNo | platform::ui::vbQuestion | platform::ui::vbDefaultButton2,
                                u"Niezapisany dokument"_s)
           == platform::ui::vbYes;
}

bool MoznaZamknac(QCloseEvent *event, Wpisane co)
{
    if (co == Wpisane::Nic || ZamknacBezZapisu(co))
        return true;
    // Ignoring the event is what keeps the window open; the returned false only informs the
    // caller.
    event->ignore();
    return false;
}

bool EscapeZamyka(QWidget *okno, const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    // The result is true even when the closeEvent refuses, since the key has been used either way.
    platform::ui::closeWindow(okno);
    return true;
}

void UstawTekstListy(QComboBox *lista, const QString &tekst)
{
    if (lista->isEditable()) {
        // Setting an equal text would still move the cursor to the end and drop the selection and
        // undo history.
        if (lista->currentText() != tekst)
            lista->setEditText(tekst);
        return;
    }
    if (lista->findText(tekst) < 0 && !tekst.isEmpty())
        lista->addItem(tekst);
    // Looked up again because the entry may just have been added; an empty text without an entry
    // gives -1, which leaves nothing chosen.
    lista->setCurrentIndex(lista->findText(tekst));
}

bool MoznaZamknac(QCloseEvent *event, bool niezapisane)
{
    return MoznaZamknac(event, niezapisane ? Wpisane::Pozycje : Wpisane::Nic);
}

bool KlawiszEdytora(QEvent *event)
{
    // Qt sends ShortcutOverride before it looks for a shortcut; the key press that follows gets
    // false here and is left to the editor's own handler.
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    // Only Shift is masked out, so F5 and Shift+F5 are taken while Ctrl+F5 stays available to the
    // window's shortcuts.
    if (k->key() < Qt::Key_F1 || k->key() > Qt::Key_F12 || (k->modifiers() & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    event->accept();
    return true;
}

using common::basForm::StanNormalny;

void PokazOkno(QWidget *forma)
{
    Klepsydra(0);
    QWidget *ramka = platform::ui::frameOf(forma);
    if (StanNormalny(ramka)) // centred, and never left of or above the work area
        platform::ui::keepInWorkArea(forma, platform::ui::centredIn(platform::ui::workArea(forma), ramka->size()));
    if (FormaWidoczna(forma)) {
        if (ramka->windowState() & Qt::WindowMinimized) {
            ramka->showNormal();
        } else {
            ramka->raise();
            // raise() changes only the stacking; the MDI area must also be told which window is
            // active. The cast gives null for a frame that is no MDI subwindow.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(ramka); sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
        }
    } else {
        // Both need showing: a form hidden by itself stays hidden when only its frame is shown.
        forma->show();
        ramka->show();
    }
    Klepsydra(-1);
}

void WypelnijLata(QComboBox *lista, bool wybierz)
{
    lista->clear();
    // With a clock at 1990 the list holds just 1995, the current year is not found and nothing is
    // chosen.
    const int biezacy = QDate::currentDate().year();
    // up to the next year, so a year list never runs out
    for (int rok = 1995; rok <= std::max(biezacy + 1, 1995); ++rok)
        lista->addItem(QString::number(rok));
    lista->setCurrentIndex(wybierz ? lista->findText(QString::number(biezacy)) : -1);
}

void WypelnijMiesiace(QComboBox *lista, bool wybierz)
{
    lista->clear();
    for (int m = 1; m <= 12; ++m)
        lista->addItem(basSprawdz::NazwaMiesiaca(m));
    lista->setCurrentIndex(wybierz ? QDate::currentDate().month() - 1 : -1);
}

QString FormatLiczby(Currency wartosc, std::optional<int> miejsc)
{
    return platform::text::formatGrouped(wartosc, std::clamp(miejsc.value_or(2), 0, 4));
}

QString FormatLiczby(double wartosc, std::optional<int> miejsc)
{
    return platform::text::formatGrouped(wartosc, std::clamp(miejsc.value_or(2), 0, 4));
}

std::optional<Currency> KwotaZTekstu(QString &tekst)
{
    tekst = trimBlanks(tekst);
    if (tekst.isEmpty())
        return Currency();
    tekst = basSprawdz::UsunSpacje(tekst);
    if (const auto kwota = common::readNumber(tekst))
        return *kwota;
    // the other decimal separator
    QString zamiana = tekst;
    // Only the first separator is swapped, and a comma is looked for only when there is no point:
    // "1.234.5" becomes "1,234.5".
    if (const qsizetype kropka = zamiana.indexOf(u'.'); kropka >= 0)
        zamiana[kropka] = u',';
    else if (const qsizetype przecinek = zamiana.indexOf(u','); przecinek >= 0)
        zamiana[przecinek] = u'.';
    // Written back before the second reading, so the caller's text keeps the swapped separator
    // even when the result is nullopt.
    tekst = zamiana;
    return common::readNumber(zamiana);
}

Currency NaKwote(QString &tekst) { return KwotaZTekstu(tekst).value_or(Currency()); }

} // namespace basForm

void startAtFirstRow(QTreeWidget *lista) { startAtRow(lista, {}); }

// Tries the key, then the text, then the row number, and ends at the first row; among equal
// matches the topmost wins.
void startAtRow(QTreeWidget *lista, const RowPlace &biezacy)
{
    const int n = lista->topLevelItemCount();
    const auto znajdz = [lista, n](const auto &pasuje) -> QTreeWidgetItem * {
        for (int i = 0; i < n; ++i)
            if (pasuje(lista->topLevelItem(i)))
                return lista->topLevelItem(i);
        return nullptr;
    };
    QTreeWidgetItem *wiersz = nullptr;
    if (biezacy.key.isValid())
        wiersz = znajdz([&](const QTreeWidgetItem *w) { return w->data(0, Qt::UserRole) == biezacy.key; });
    if (!wiersz && !biezacy.text.isEmpty())
        wiersz = znajdz([&](const QTreeWidgetItem *w) { return w->text(0) == biezacy.text; });
    // Row 7 in a list shrunk to 5 rows gives min(7, 4) = 4, so the last row becomes current.
    if (!wiersz && biezacy.row >= 0 && n > 0)
        wiersz = lista->topLevelItem(std::min(biezacy.row, n - 1));
    // On an empty list this is null; the list then only gets the focus.
    if (!wiersz)
        wiersz = lista->topLevelItem(0);
    if (wiersz) {
        lista->setCurrentItem(wiersz);
        lista->scrollToItem(wiersz);
    }
    lista->setFocus();
}

RowPlace currentRowPlace(const QTreeWidget *lista)
{
    QTreeWidgetItem *w = lista->currentItem();
    if (!w)
        return {};
    // A child item has no top-level index and gives row -1, which makes startAtRow skip its search
    // by row.
    return {w->data(0, Qt::UserRole), w->text(0), lista->indexOfTopLevelItem(w)};
}

namespace basResource {

QString Napis(int numer) { return numer >= 1 && numer <= 8 ? common::basResource::LoadResString(numer) : QString(); }

namespace {

void caption(QWidget *okno, const char *nazwa, int numer)
{
    common::basResource::UstawNapis(okno, QString::fromLatin1(nazwa), numer);
}

} // namespace

// Only element 0 depends on the gender; the other captions are the same for every window.
void UstawNapisyTablicyPrzyciskow(QWidget *okno, bool rodzajMeski)
{
    caption(okno, "cmdco_0", rodzajMeski ? 6 : 5);
    caption(okno, "cmdco_1", 7);
    caption(okno, "cmdco_2", 8);
    caption(okno, "cmdok", 1);
    caption(okno, "cmdanuluj", 2);
    caption(okno, "cmdpomoc", 3);
    caption(okno, "cmdkoniec", 4);
}

} // namespace basResource

} // namespace magazyn
