#include "platform/ui/Dialogs.h"
#include "platform/ui/ProgramLanguage.h"
#include "platform/ui/ScriptedUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <gtest/gtest.h>

#include "tests/support/LineBreaks.h"
#include "tests/support/QtPrint.h"

#include <functional>

using namespace platform::ui;
using namespace Qt::StringLiterals;

namespace {

// Real dialogs on the offscreen screen: the test acts on the dialog once it is shown.
class RealDialog : public ::testing::Test
{
protected:
    void SetUp() override { ScriptedUi::setActive(false); }

    template <class Dialog>
    void whenShown(std::function<void(Dialog *)> action)
    {
        int ticks = 0;
        QObject::disconnect(&timer, &QTimer::timeout, nullptr, nullptr);
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, action, ticks]() mutable {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<Dialog *>(modal)) {
                timer.stop();
                action(dialog);
            } else if (++ticks > 500 && modal) {
                timer.stop();
                ADD_FAILURE() << "the expected dialog did not show";
                modal->close();
            }
        });
        timer.start();
    }

    QTimer timer;
};

QAbstractButton *buttonWithCaption(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == caption)
            return b;
    return nullptr;
}

struct ClickCase
{
    int flags;
    const char *click;
    int answer;
    const char *defaultCaption;
    QMessageBox::Icon icon;
};

class RealMessageBox : public RealDialog, public ::testing::WithParamInterface<ClickCase>
{};

TEST_P(RealMessageBox, ButtonPressedGivesItsAnswer)
{
    const ClickCase c = GetParam();
    QString title, text, defaultCaption;
    QStringList captions;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton *b : box->buttons())
            captions.append(b->text());
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        QAbstractButton *b = buttonWithCaption(box, QString::fromUtf8(c.click));
        if (b)
            b->click();
        else
            box->close();
    });

    EXPECT_EQ(MsgBox(u"Zakończyć pracę ?\r\nNa pewno"_s, c.flags, u"KONIEC ?"_s), c.answer);
    EXPECT_EQ(title, u"KONIEC ?"_s);
    EXPECT_EQ(text, u"Zakończyć pracę ?\nNa pewno"_s);
    EXPECT_EQ(icon, c.icon);
    EXPECT_EQ(defaultCaption, QString::fromUtf8(c.defaultCaption));
    QStringList expected;
    for (int answer : ButtonsOf(c.flags))
        expected.append(ButtonCaption(answer));
    captions.sort();
    expected.sort();
    EXPECT_EQ(captions, expected);
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, RealMessageBox,
    ::testing::Values(
        ClickCase{vbYesNo | vbQuestion, "&Nie", vbNo, "&Tak", QMessageBox::Question},
        ClickCase{vbYesNo | vbQuestion | vbDefaultButton2, "&Tak", vbYes, "&Nie", QMessageBox::Question},
        ClickCase{vbAbortRetryIgnore | vbCritical | vbDefaultButton3, "&Ponów", vbRetry, "&Ignoruj",
                  QMessageBox::Critical},
        ClickCase{vbYesNoCancel | vbExclamation, "&Anuluj", vbCancel, "&Tak", QMessageBox::Warning},
        ClickCase{vbOKOnly | vbInformation | vbDefaultButton2, "&OK", vbOK, "&OK",
                  QMessageBox::Information}));

// A message's amounts stand whole on a line of the box, however its sentence wraps: the blanks
// grouping a figure's thousands and the one before "zł" do not break; other blanks do.
TEST_F(RealDialog, AMessagesAmountsNeverBreakOverTwoLines)
{
    const QString tekst = u"Dokument KP 1/ODR1/2026 na 300,00 zł wpisz sam w programie Duve, w kasie ODR1; "
                          "zapłacono 1 234 567,89 zł, a do zapłaty pozostało -12 345,00 zł z 2026 roku."_s;
    QString pokazany;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        if (auto *l = box->findChild<QLabel *>(u"qt_msgbox_label"_s))
            pokazany = l->text();
        box->buttons().first()->click();
    });
    MsgBox(tekst, vbOKOnly);
    ASSERT_FALSE(pokazany.isEmpty());
    EXPECT_EQ(QString(pokazany).replace(QChar(0x00A0), u' '), tekst) << "the same words";
    for (const char *kwota : {"300,00 zł", "1 234 567,89 zł", "-12 345,00 zł"}) {
        const QString zwykla = QString::fromUtf8(kwota);
        const qsizetype gdzie = QString(pokazany).replace(QChar(0x00A0), u' ').indexOf(zwykla);
        ASSERT_GE(gdzie, 0) << kwota;
        EXPECT_EQ(testing_support::widthSplitting(pokazany, pokazany.mid(gdzie, zwykla.size())), 0) << kwota;
    }
    EXPECT_TRUE(pokazany.contains(u"w programie Duve"_s)) << "a blank between words breaks as before";
}

TEST_F(RealDialog, EscapeAnswersCancel)
{
    whenShown<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox(u"Zapisać zmiany?"_s, vbYesNoCancel), vbCancel);
}

TEST_F(RealDialog, InputBoxGivesTypedTextOrEmptyOnCancel)
{
    QString label, shownDefault;
    whenShown<QInputDialog>([&](QInputDialog *box) {
        label = box->labelText();
        shownDefault = box->textValue();
        box->setTextValue(u"2024"_s);
        box->accept();
    });
    EXPECT_EQ(InputBox(u"Wprowadź rok na potrzeby JPK"_s, u"Wybór roku"_s, u"2023"_s), u"2024"_s);
    EXPECT_EQ(label, u"Wprowadź rok na potrzeby JPK"_s);
    EXPECT_EQ(shownDefault, u"2023"_s);

    whenShown<QInputDialog>([](QInputDialog *box) { box->reject(); });
    EXPECT_EQ(InputBox(u"Numer kolejnego pliku"_s, {}, u"0"_s), QString());
}

// What a save dialog shows: its visible captions and buttons, and the headers of its file list.
struct FileDialogTexts
{
    QStringList captions;
    QStringList headers;
};

// `whenShown` runs its action on the dialog once it shows.
FileDialogTexts shownSaveDialog(const std::function<void(std::function<void(QFileDialog *)>)> &whenShown)
{
    FileDialogTexts shown;
    whenShown([&shown](QFileDialog *box) {
        for (const QLabel *label : box->findChildren<QLabel *>())
            if (label->isVisible())
                shown.captions.append(label->text());
        for (const QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->isVisible() && !button->text().isEmpty())
                shown.captions.append(button->text());
        for (const QTreeView *view : box->findChildren<QTreeView *>())
            for (int c = 0; c < view->header()->count(); ++c)
                shown.headers.append(view->model()->headerData(c, Qt::Horizontal).toString());
        box->reject();
    });
    FileDialog dialog;
    dialog.title = u"Zapisz wydruk do pliku PDF"_s;
    dialog.folder = QDir::tempPath();
    dialog.fileName = u"wydruk.pdf"_s;
    dialog.filter = u"Pliki PDF (*.pdf)|*.pdf"_s;
    EXPECT_EQ(GetSaveFileName(dialog), QString());
    return shown;
}

// The file dialog speaks Polish: its captions always, the rest of it with Qt's own translation.
TEST_F(RealDialog, TheFileDialogSpeaksPolish)
{
    const auto shown = [this](std::function<void(QFileDialog *)> action) { whenShown<QFileDialog>(std::move(action)); };
    const FileDialogTexts bare = shownSaveDialog(shown);
    for (const QString &polish : {u"Szukaj w:"_s, u"Nazwa pliku:"_s, u"Pliki typu:"_s, u"&Zapisz"_s, u"Anuluj"_s})
        EXPECT_TRUE(bare.captions.contains(polish)) << polish.toStdString() << " in " << bare.captions.join(u'|').toStdString();
    for (const QString &english : {u"Look in:"_s, u"File name:"_s, u"Files of type:"_s, u"&Save"_s, u"Cancel"_s})
        EXPECT_FALSE(bare.captions.contains(english)) << english.toStdString();

    QTranslator *qt = SetProgramLanguage(*QCoreApplication::instance());
    if (!qt)
        GTEST_SKIP() << "Qt's translations are not installed (scripts/deps.sh installs qt6-translations-l10n)";
    const FileDialogTexts translated = shownSaveDialog(shown);
    QCoreApplication::removeTranslator(qt);
    delete qt;
    EXPECT_FALSE(translated.headers.isEmpty());
    for (const QString &english : {u"Name"_s, u"Size"_s, u"Type"_s, u"Date Modified"_s})
        EXPECT_FALSE(translated.headers.contains(english)) << translated.headers.join(u'|').toStdString();
}

} // namespace
