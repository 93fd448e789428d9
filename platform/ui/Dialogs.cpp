/*
 * Turns requests for messages, typed text, files and fonts into modal dialogs with Polish
 * captions. Each request is first written into a ShownDialog; then the shared UI state decides who
 * answers it: detail::answerScripted when a script is active, otherwise a Qt dialog run on the
 * spot. For a message the flags value travels through ButtonsOf to a list of answers, and that
 * list later translates the clicked button back into a result. The application title and the beep
 * counter live in the same shared state.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/UiState.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace platform::ui {

using detail::state;

namespace {

QString shownTitle(const QString &title)
{
    return title.isEmpty() ? AppTitle() : title;
}

// The pair goes first: with the steps swapped, "a\r\nb" would become "a\n\nb" and show an empty
// line. A lone "\r" counts as a break too.
QString plainBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// `text` with the blanks inside its amounts unbreakable: those grouping a figure's thousands and
// the one before "zł" after a figure, so "1 234,56 zł" never breaks over two lines of a box.
QString wholeAmounts(QString text)
{
    // a blank between digits that groups thousands ("1 234,56"), and the one before the currency
    // after a figure ("300,00 zł")
    static const QRegularExpression grouping(u"(?<=\\d) (?=\\d{3}(?!\\d))"_s);
    static const QRegularExpression currency(u"(?<=\\d) (?=zł)"_s);
    // Both patterns match the blank alone and merely look at its neighbours, so the digits stay
    // available for the next match: both blanks of "1 234 567" are replaced. The blank in "5 1234"
    // stays breakable, as four digits follow it.
    text.replace(grouping, QString(QChar(0x00A0)));
    text.replace(currency, QString(QChar(0x00A0)));
    return text;
}

// The text as a box shows it: its line breaks, and no line broken inside an amount.
QString shownText(const QString &text) { return plainBreaks(wholeAmounts(text)); }

QMessageBox::Icon iconOf(int flags)
{
    // The icon values share bits (48 is 16 + 32), so the masked field is compared as a whole and
    // not bit by bit. With flags 36 the mask leaves 32, the question icon, and the 4 is left to
    // ButtonsOf.
    switch (flags & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Qt arranges buttons by role according to the platform's style, so the order on screen may differ
// from the order in which they were added.
QMessageBox::ButtonRole roleOf(int answer)
{
    switch (answer) {
    case vbCancel:
    case vbAbort: return QMessageBox::RejectRole;
    case vbYes: return QMessageBox::YesRole;
    case vbNo: return QMessageBox::NoRole;
    default: return QMessageBox::AcceptRole;
    }
}

// `buttons` and `answers` run in parallel: the button at index i stands for the answer at index i.
// The default button, the escape button and the result all rely on this. `answers` must not be
// empty, since index 0 is the fallback for the default button.
int showMessageBox(const ShownDialog &d, const QList<int> &answers)
{
    QMessageBox box(iconOf(d.flags), d.title, shownText(d.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Without this Qt guesses the format, and a message containing something like tags could be
    // rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    QList<QPushButton *> buttons;
    for (int answer : answers)
        buttons.append(box.addButton(ButtonCaption(answer), roleOf(answer)));
    // Bits 8 and 9 hold the zero-based default button: 256 gives 1, 512 gives 2. An index past the
    // last button, such as 2 in a Yes/No box, falls back to the first.
    qsizetype defaultIndex = (d.flags >> 8) & 3;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    box.setDefaultButton(buttons.at(defaultIndex));
    if (const qsizetype cancel = answers.indexOf(vbCancel); cancel >= 0)
        box.setEscapeButton(buttons.at(cancel));
    box.exec();
    // A missing or foreign clicked button gives -1 here, and the result is then chosen by
    // harmlessAnswer from the same answers.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen >= 0 ? answers.at(chosen) : detail::harmlessAnswer(answers);
}

// "Opis|*.mdb;*.x|Inny|*.y" -> Qt name filters; each pattern also in small and capital letters,
// since file names here are matched with regard to case.
QStringList nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts are taken in pairs, so a description without patterns at the end is dropped. An empty
    // filter splits into one empty part and yields an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // The spelling as given comes first and repeats are skipped: "*.Mdb" gives three
            // patterns, "*.mdb" only two.
            for (const QString &variant : {p.trimmed(), p.trimmed().toLower(), p.trimmed().toUpper()})
                if (!patterns.contains(variant))
                    patterns.append(variant);
        }
        result.append(u"%1 (%2)"_s.arg(parts.at(i), patterns.join(QLatin1Char(' '))));
    }
    return result;
}

QString fileDialog(const FileDialog &dialog, DialogKind kind)
{
    ShownDialog d;
    d.kind = kind;
    d.text = dialog.filter;
    d.title = shownTitle(dialog.title);
    // This joined path is what a script sees as the proposal; the Qt dialog below gets folder and
    // name separately.
    d.defaultText = dialog.folder.isEmpty() ? dialog.fileName
                                            : QDir(dialog.folder).filePath(dialog.fileName);
    if (state().scripted) {
        detail::answerScripted(d);
        return d.answerText;
    }
    QFileDialog box(QApplication::activeWindow(), d.title, dialog.folder);
    box.setAcceptMode(kind == DialogKind::SaveFile ? QFileDialog::AcceptSave
                                                   : QFileDialog::AcceptOpen);
    // `mustExist` counts only when opening; a save dialog has to accept a name that does not exist
    // yet.
    box.setFileMode(kind == DialogKind::OpenFile && dialog.mustExist ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
    const QStringList filters = nameFilters(dialog.filter);
    if (!filters.isEmpty()) {
        box.setNameFilters(filters);
        // The filter index is one-based and is clamped: with two filters, 0 and 1 select the
        // first, 2 and 5 the second.
        box.selectNameFilter(filters.at(qBound(0, dialog.filterIndex - 1, int(filters.size()) - 1)));
    }
    if (!dialog.fileName.isEmpty())
        box.selectFile(dialog.fileName);
    // Qt's own dialog speaks the program's language whether or not Qt's translations are installed
    box.setLabelText(QFileDialog::LookIn, u"Szukaj w:"_s);
    box.setLabelText(QFileDialog::FileName, u"Nazwa pliku:"_s);
    box.setLabelText(QFileDialog::FileType, u"Pliki typu:"_s);
    box.setLabelText(QFileDialog::Accept, kind == DialogKind::SaveFile ? u"&Zapisz"_s : u"&Otwórz"_s);
    box.setLabelText(QFileDialog::Reject, u"Anuluj"_s);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return {};
    return box.selectedFiles().first();
}

} // namespace

void SetAppTitle(const QString &title) { state().appTitle = title; }

// The fallback is looked up at each call and not stored, so a later change of the application name
// shows up here.
QString AppTitle()
{
    const QString &title = state().appTitle;
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

// The ampersand marks the letter that presses the button together with Alt.
QString ButtonCaption(int answer)
{
    switch (answer) {
    case vbOK: return u"&OK"_s;
    case vbCancel: return u"&Anuluj"_s;
    case vbAbort: return u"&Przerwij"_s;
    case vbRetry: return u"&Ponów"_s;
    case vbIgnore: return u"&Ignoruj"_s;
    case vbYes: return u"&Tak"_s;
    case vbNo: return u"&Nie"_s;
    default: return {};
    }
}

// The low three bits are one number, not separate switches: 3 means Yes/No/Cancel. The values 6
// and 7 have no case and give a lone OK.
QList<int> ButtonsOf(int flags)
{
    switch (flags & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

namespace {

// What would stand over a box or stay half-drawn behind it: an open menu closes and a splash
// screen steps aside (it stays over every other window).
void clearTheWayForBox()
{
    // Closing one menu may uncover its parent menu, hence the loop. The limit of ten keeps a popup
    // that refuses to close from holding the program here forever.
    for (int left = 10; left > 0 && QApplication::activePopupWidget(); --left)
        QApplication::activePopupWidget()->close();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen)
            w->hide();
}

} // namespace

// Open menus and splash screens are cleared even when a script answers, so both paths leave the
// same windows behind. A splash screen hidden here is not shown again afterwards.
int MsgBox(const QString &text, int flags, const QString &title)
{
    clearTheWayForBox();
    ShownDialog d;
    d.kind = DialogKind::Message;
    d.text = text;
    d.title = shownTitle(title);
    d.flags = flags;
    const QList<int> answers = ButtonsOf(flags);
    if (state().scripted) {
        detail::answerScripted(d, answers);
        return d.answer;
    }
    return showMessageBox(d, answers);
}

// Cancelling and confirming an empty field both give empty text, so a caller testing for emptiness
// cannot tell them apart.
QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    clearTheWayForBox();
    ShownDialog d;
    d.kind = DialogKind::Input;
    d.text = prompt;
    d.title = shownTitle(title);
    d.defaultText = defaultText;
    if (state().scripted) {
        detail::answerScripted(d);
        return d.answerText;
    }
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(d.title);
    box.setLabelText(shownText(prompt));
    box.setTextValue(defaultText);
    box.setOkButtonText(ButtonCaption(vbOK));
    box.setCancelButtonText(ButtonCaption(vbCancel));
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

QString GetOpenFileName(const FileDialog &dialog) { return fileDialog(dialog, DialogKind::OpenFile); }

QString GetSaveFileName(const FileDialog &dialog) { return fileDialog(dialog, DialogKind::SaveFile); }

QString ChooseFontName(const QString &title, const QString &currentName)
{
    ShownDialog d;
    d.kind = DialogKind::Font;
    d.title = shownTitle(title);
    d.defaultText = currentName;
    if (state().scripted) {
        detail::answerScripted(d);
        return d.answerText;
    }
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(currentName), QApplication::activeWindow(),
                                            d.title);
    // Only the family is passed on; a size or style picked in the dialog is dropped.
    return ok ? font.family() : QString();
}

// Counts before sounding, and does so whether or not a script is active.
void Beep()
{
    ++state().beeps;
    QApplication::beep();
}

int BeepCount() { return state().beeps; }

} // namespace platform::ui
