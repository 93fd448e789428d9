/*
 * Keeps a program's start-up settings as texts. The readers all go through ustawienie, so the
 * section name for reading stands in one place; ustawPrzelacznik must write to that same section.
 */
#include "common/shell/Przelaczniki.h"

#include "platform/settings/SettingsStore.h"

using namespace Qt::StringLiterals;

namespace common::shell {

QString ustawienie(const QString &aplikacja, const QString &klucz, const QString &domyslna)
{
    return platform::settings::GetSetting(aplikacja, u"Load"_s, klucz, domyslna);
}

bool przelacznik(const QString &aplikacja, const QString &klucz, bool brak)
{
    const QString v = ustawienie(aplikacja, klucz, brak ? u"True"_s : u"False"_s);
    // " false " gives false, while "0" or an empty stored text gives true.
    return v.trimmed().compare(u"False"_s, Qt::CaseInsensitive) != 0;
}

bool ustawPrzelacznik(const QString &aplikacja, const QString &klucz, bool wartosc)
{
    return platform::settings::SaveSetting(aplikacja, u"Load"_s, klucz, wartosc ? u"True"_s : u"False"_s);
}

int zapisanaDrukarka(const QString &aplikacja)
{
    bool ok = false;
    const int stored = ustawienie(aplikacja, u"Drukarka"_s, u"-1"_s).toInt(&ok);
    // A text such as "abc" gives the same -1 as a missing setting.
    return ok ? stored : -1;
}

} // namespace common::shell
