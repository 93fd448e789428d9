/*
 * Provides the services behind the single object that Okno() creates on first use; its own state
 * is the hourglass flag and the verdict of the last amount check. The clipboard commands find the
 * focused field's text through Selection and reach the clipboard through three virtual methods,
 * turning a refusal into a CWinError. Placement passes through the settings store in twips under
 * the form's objectName: WindowSave writes the five keys that WindowLoad reads back and fits into
 * the work area.
 */
#include "magazyn/controls/CWin.h"

#include "common/checks/FieldChecks.h"
#include "components/message/Message.h"
#include "magazyn/controls/FieldText.h"
#include "magazyn/controls/basForm.h"
#include "magazyn/core/Globals.h"
#include "platform/db/Workspace.h"
#include "platform/grid/ColumnWidths.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Mdi.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace {

using platform::ui::Twip;
// The cast makes this negative, -2147221504, so the first clipboard error, base plus 515, is
// -2147220989.
constexpr qint32 ObjectError = qint32(0x80040000u);

// The selection of the focused field, as far as a text field has one.
struct Selection {
    // At most one of the three pointers is set; with all null, text() is empty and replace() does
    // nothing.
    QLineEdit *line = nullptr;
    QTextEdit *rich = nullptr;
    QPlainTextEdit *plain = nullptr;

    static Selection focused()
    {
        Selection s;
        QWidget *w = QApplication::focusWidget();
        // A combo box is represented by its inner line edit. A non-editable one has none, so the
        // casts below get null and the selection stays empty.
        if (auto *c = qobject_cast<QComboBox *>(w))
            w = c->lineEdit();
        s.line = qobject_cast<QLineEdit *>(w);
        s.rich = qobject_cast<QTextEdit *>(w);
        s.plain = qobject_cast<QPlainTextEdit *>(w);
        return s;
    }
    QString text() const
    {
        if (line)
            return line->selectedText();
        if (rich)
            return rich->textCursor().selectedText();
        if (plain)
            return plain->textCursor().selectedText();
        return {};
    }
    void replace(const QString &t) const
    {
        // Inserting puts the text in place of the selection, or at the cursor when nothing is
        // selected. An empty string therefore just deletes the selection, which EditCut relies on.
        if (line)
            line->insert(t);
        else if (rich)
            rich->textCursor().insertText(t);
        else if (plain)
            plain->textCursor().insertText(t);
    }
};

const QString ClearFailed = u"Nie mogę skasować clipboard-u."_s;
const QString CopyFailed = u"Nie mogę skopiować tekstu z aktywnego obiektu do clipboard-u."_s;

// A stored number of twips in pixels; nullopt when nothing readable is stored.
std::optional<int> storedPixels(const QString &section, const QString &key)
{
    QString t = platform::settings::GetSetting(Aplikacja, section, key).trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::optional<int>(int(v / Twip)) : std::nullopt;
}

} // namespace

// what() carries the description as UTF-8, while description() returns the QString unchanged.
CWinError::CWinError(qint32 number, const QString &description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

CWin::~CWin()
{
    // Qt keeps override cursors on a stack, so the one pushed by Mouse has to be popped before
    // this object goes.
    if (m_hourglass)
        QApplication::restoreOverrideCursor();
}

void CWin::Mouse(int jak)
{
    const bool hourglass = jak != -1;
    // Only a change of state touches the cursor stack. Two hourglass calls followed by one
    // Mouse(-1) make one push and one pop, so the normal pointer comes back.
    if (hourglass == m_hourglass)
        return;
    if (hourglass)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
    m_hourglass = hourglass;
}

void CWin::ShowError(platform::db::Workspace *obszar)
{
    // If the program's workspace is null as well, the box still appears, with empty text.
    if (!obszar)
        obszar = g().ObszarRoboczy;
    QString tekst;
    if (obszar) {
        for (const auto &e : obszar->errors())
            tekst += u"Błąd numer "_s + QString::number(e.number) + u": "_s + e.text + u'\r';
        // shown once: the next failure lists only its own errors
        obszar->clearErrors();
    }
    platform::ui::MsgBox(tekst, platform::ui::vbCritical);
}

void CWin::EnterTab(int &KeyAscii)
{
    if (KeyAscii != 13)
        return;
    // The event is posted, not sent, so the Tab is handled after the current key has been
    // processed. The queue takes ownership, which is why it is allocated with new.
    if (QWidget *w = QApplication::focusWidget())
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    KeyAscii = 0;
}

// False has several meanings: an empty field, a type other than "CUR", or text that is not an
// amount. Only the last sets BladLF to -1; for another type with a filled field BladLF keeps its
// earlier value.
bool CWin::SprObiekt(QWidget *Obiekt, const QString &Typ)
{
    const QString t = trimBlanks(fieldText(Obiekt));
    if (t.isEmpty()) {
        BladLF = 0;
        return false;
    }
    if (Typ.toUpper() != u"CUR"_s)
        return false;
    const QString bezSpacji = DelSpc(t);
    if (common::readNumber(bezSpacji)) {
        BladLF = 0;
        return true;
    }
    BladLF = -1;
    SetFoc(Obiekt);
    components::message::Message().Pokaz(bezSpacji + u" - nie jest kwotą"_s);
    return false;
}

QString CWin::DelSpc(const QString &tekst) { return common::basSprawdz::UsunSpacje(tekst); }

void CWin::SetFoc(QWidget *Obiekt)
{
    // isVisible() is also false while the enclosing window is hidden, so a call made before the
    // form is shown has no effect.
    if (Obiekt && Obiekt->isEnabled() && Obiekt->isVisible())
        basForm::Zaznacz(Obiekt);
}

void CWin::WindowLoad(QWidget *Forma)
{
    QWidget *okno = platform::ui::frameOf(Forma);
    const QString sekcja = Forma->objectName();
    // The current geometry is the fallback for each value separately, so one missing key does not
    // discard the others.
    const QRect biezace = okno->geometry();
    int left = storedPixels(sekcja, u"LEFT"_s).value_or(biezace.x());
    int top = storedPixels(sekcja, u"TOP"_s).value_or(biezace.y());
    int width = storedPixels(sekcja, u"WIDTH"_s).value_or(biezace.width());
    int height = storedPixels(sekcja, u"HEIGHT"_s).value_or(biezace.height());
    bool ok = false;
    const int stan = platform::settings::GetSetting(Aplikacja, sekcja, u"WindowState"_s).trimmed().toInt(&ok);
    const int state = ok ? stan : (okno->isMaximized() ? 2 : 0);

    // kept inside the work area: the MDI area for a child, the screen for a window of its own
    const QRect obszar = platform::ui::workArea(Forma);
    // A window wider than the area is cut to the area's width and must then start at its left edge
    // to fit.
    if (obszar.width() < width) {
        width = obszar.width();
        left = obszar.left();
    }
    if (obszar.height() < height) {
        height = obszar.height();
        top = obszar.top();
    }
    // QRect::right() is left + width - 1, hence the + 1. In an area from 0 to 1919, a window at
    // 1500 with width 500 would end at 2000, beyond 1920, so it moves to 0 and keeps its width.
    if (left < obszar.left() || left + width > obszar.right() + 1)
        left = obszar.left();
    if (top < obszar.top() || top + height > obszar.bottom() + 1)
        top = obszar.top();

    // A stored 1, minimised, opens as a normal window. Numbers other than 0, 1 and 2 leave the
    // window as it is.
    if (state == 0 || state == 1) {
        okno->setWindowState(Qt::WindowNoState);
        okno->setGeometry(left, top, width, height);
    } else if (state == 2) {
        // The rectangle is set before maximising so that it serves as the size the window returns
        // to when restored.
        okno->setGeometry(left, top, width, height);
        okno->setWindowState(Qt::WindowMaximized);
    }
}

void CWin::WindowSave(QWidget *Forma)
{
    QWidget *okno = platform::ui::frameOf(Forma);
    // Returning before the first save leaves the placement stored earlier intact.
    if (okno->isMinimized())
        return;
    const QString sekcja = Forma->objectName();
    const QRect r = okno->geometry();
    const auto save = [&](const QString &key, int value) {
        platform::settings::SaveSetting(Aplikacja, sekcja, key, QString::number(value));
    };
    // Twip is the number of twips in a pixel; storing whole multiples lets storedPixels divide
    // back to the same pixel count.
    save(u"LEFT"_s, r.x() * Twip);
    save(u"TOP"_s, r.y() * Twip);
    save(u"WIDTH"_s, r.width() * Twip);
    save(u"HEIGHT"_s, r.height() * Twip);
    save(u"WindowState"_s, okno->isMaximized() ? 2 : 0);
}

void CWin::OnTop(QWidget *frmTop, bool bSetOnTop)
{
    // Read before the flag changes, since afterwards isVisible() would be false for a window that
    // had been showing. A hidden window stays hidden.
    const bool shown = frmTop->isVisible();
    frmTop->setWindowFlag(Qt::WindowStaysOnTopHint, bSetOnTop);
    if (shown)
        frmTop->show(); // a changed flag hides the window
}

void CWin::Center(QWidget *Forma)
{
    QWidget *okno = platform::ui::frameOf(Forma);
    platform::ui::keepInWorkArea(Forma, platform::ui::centredIn(platform::ui::workArea(Forma), okno->size()));
}

void CWin::EditCopy()
{
    if (!clearClipboard())
        throw CWinError(ObjectError + 515, ClearFailed);
    // With nothing selected the text is empty, which is not an error: the clipboard simply ends up
    // empty.
    if (!putOnClipboard(Selection::focused().text()))
        throw CWinError(ObjectError + 516, CopyFailed);
}

void CWin::EditCut()
{
    if (!clearClipboard())
        throw CWinError(ObjectError + 515, ClearFailed);
    // Captured once, so the field that is read is also the one that is emptied.
    const Selection s = Selection::focused();
    // the text leaves the field only once it is safe on the clipboard
    if (!putOnClipboard(s.text()))
        throw CWinError(ObjectError + 516, CopyFailed);
    s.replace(QString());
}

void CWin::EditPaste()
{
    const auto text = clipboardText();
    // Only a missing clipboard throws. An empty one yields an empty string, and pasting that
    // removes the selection.
    if (!text)
        throw CWinError(ObjectError + 517, u"Nie mogę wkleić tekstu do aktywnego obiektu z clipboard-u."_s);
    Selection::focused().replace(*text);
}

void CWin::LvWidthSave(const QString &NazwaListy, const QHeaderView *LV)
{
    platform::grid::saveColumnWidths(Aplikacja, NazwaListy, LV);
}

void CWin::LvWidthLoad(const QString &NazwaListy, QHeaderView *LV)
{
    platform::grid::loadColumnWidths(Aplikacja, NazwaListy, LV);
}

bool CWin::clearClipboard()
{
    QClipboard *c = QGuiApplication::clipboard();
    if (!c)
        return false;
    c->clear();
    return true;
}

bool CWin::putOnClipboard(const QString &text)
{
    QClipboard *c = QGuiApplication::clipboard();
    if (!c)
        return false;
    c->setText(text);
    // setText() reports no result, so reading the text back is how a failed write is noticed.
    return c->text() == text;
}

std::optional<QString> CWin::clipboardText()
{
    const QClipboard *c = QGuiApplication::clipboard();
    return c ? std::optional<QString>(c->text()) : std::nullopt;
}

CWin &Okno()
{
    // g().Okno owns the object; the returned reference is valid only while it is held there.
    if (!g().Okno)
        g().Okno = std::make_shared<CWin>();
    return *g().Okno;
}

} // namespace magazyn
