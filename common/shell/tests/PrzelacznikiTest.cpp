// The start-up settings of section "Load": switches read and stored under the program's own
// application, and the stored printer.
#include "common/shell/Przelaczniki.h"
#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace common::shell;
using platform::settings::SaveSetting;

namespace {

TEST(Przelaczniki, OnUnlessStoredAsFalseAndTheDefaultWhenMissing)
{
    const QString app = u"Przelaczniki1"_s;
    EXPECT_TRUE(przelacznik(app, u"status"_s));
    EXPECT_FALSE(przelacznik(app, u"Toolbar"_s, false));
    const struct {
        const char *stored;
        bool on;
    } cases[] = {{"False", false}, {"false", false}, {" FALSE ", false}, {"True", true},
                 {"0", true},      {"", true},       {"Nie", true}};
    for (const auto &c : cases) {
        SaveSetting(app, u"Load"_s, u"kom_roz"_s, QString::fromUtf8(c.stored));
        EXPECT_EQ(przelacznik(app, u"kom_roz"_s, false), c.on) << c.stored;
    }
}

TEST(Przelaczniki, StoredAsTrueOrFalseUnderTheKeyAsSpelledAndReadInAnyCase)
{
    const QString app = u"Przelaczniki2"_s;
    EXPECT_TRUE(ustawPrzelacznik(app, u"Status"_s, false));
    EXPECT_TRUE(ustawPrzelacznik(app, u"JednoOkno"_s, true));
    EXPECT_FALSE(przelacznik(app, u"status"_s));
    EXPECT_EQ(ustawienie(app, u"JednoOkno"_s), u"True"_s);
    QStringList stored;
    for (const auto &[key, value] : platform::settings::GetAllSettings(app, u"Load"_s))
        stored << key + u'=' + value;
    EXPECT_EQ(stored, (QStringList{u"JednoOkno=True"_s, u"Status=False"_s}));
    EXPECT_EQ(ustawienie(u"Przelaczniki3"_s, u"Status"_s, u"brak"_s), u"brak"_s) << "each program its own";
}

TEST(Przelaczniki, TheStoredPrinterOrNone)
{
    const QString app = u"Przelaczniki4"_s;
    EXPECT_EQ(zapisanaDrukarka(app), -1);
    for (const auto &[stored, position] : {std::pair{"3", 3}, {"0", 0}, {"x", -1}, {"", -1}}) {
        SaveSetting(app, u"Load"_s, u"Drukarka"_s, QString::fromLatin1(stored));
        EXPECT_EQ(zapisanaDrukarka(app), position) << stored;
    }
}

} // namespace
