#include "components/help/HelpViewer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using components::help::HelpViewer;
using platform::ui::ScriptedUi;

namespace {

class HelpViewerTest : public ::testing::Test {
protected:
    HelpViewerTest()
    {
        // A long page with two topics far apart.
        QString html = u"<html><head><title>Pomoc magazynu</title></head><body><h1>Spis</h1>"_s;
        for (const char *topic : {"Raporty", "Ustawienia"}) {
            for (int i = 0; i < 200; ++i)
                html += u"<p>Wiersz %1</p>"_s.arg(i);
            html += u"<h2><a name=\"%1\"></a>%1</h2>"_s.arg(QLatin1String(topic));
        }
        html += u"</body></html>"_s;
        QFile f(file());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html.toUtf8());
    }
    QString file() const { return dir.filePath(u"magazyn.htm"_s); }

    static QTextBrowser *browser(HelpViewer &viewer) { return viewer.window()->browser(); }
    static void press(HelpViewer &viewer, const char *name)
    {
        auto *b = viewer.window()->findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    QTemporaryDir dir;
};

TEST_F(HelpViewerTest, ShowsTheFileAtTheTopic)
{
    const struct {
        QString address;
        QString anchor;
    } cases[] = {
        {file(), QString()},
        {file() + u"#Raporty"_s, u"Raporty"_s},
        {dir.path() + u"\\magazyn.htm#Ustawienia"_s, u"Ustawienia"_s},
    };
    for (const auto &c : cases) {
        HelpViewer viewer;
        viewer.UstawDokument(c.address);
        viewer.UstawWlasciciela(nullptr);
        viewer.Pokaz();
        ASSERT_NE(viewer.window(), nullptr) << c.address.toStdString();
        EXPECT_TRUE(viewer.window()->isVisible());
        EXPECT_EQ(browser(viewer)->source().fragment(), c.anchor);
        EXPECT_EQ(browser(viewer)->source().toLocalFile(), file());
        EXPECT_EQ(browser(viewer)->verticalScrollBar()->value() > 0, !c.anchor.isEmpty()) << c.address.toStdString();
        viewer.window()->close();
    }
    EXPECT_TRUE(ScriptedUi::log().isEmpty());
}

TEST_F(HelpViewerTest, BackAndForwardMoveThroughTheTopicsSeen)
{
    HelpViewer viewer;
    viewer.UstawDokument(file() + u"#Raporty"_s);
    viewer.Pokaz();
    viewer.UstawDokument(file() + u"#Ustawienia"_s);
    viewer.Pokaz();
    ASSERT_EQ(browser(viewer)->source().fragment(), u"Ustawienia"_s);

    press(viewer, "cmdWstecz");
    EXPECT_EQ(browser(viewer)->source().fragment(), u"Raporty"_s);
    press(viewer, "cmdDalej");
    EXPECT_EQ(browser(viewer)->source().fragment(), u"Ustawienia"_s);
    viewer.window()->close();
}

TEST_F(HelpViewerTest, MissingFileIsReported)
{
    HelpViewer viewer;
    viewer.UstawDokument(dir.filePath(u"brak.htm#Raporty"_s));
    ScriptedUi::expectText(u"Nie znaleziono pliku pomocy"_s, platform::ui::vbOK);
    viewer.Pokaz();
    EXPECT_EQ(viewer.window(), nullptr);
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_TRUE(ScriptedUi::log()[0].text.contains(u"brak.htm"_s));
}

} // namespace
