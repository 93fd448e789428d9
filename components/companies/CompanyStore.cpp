/*
 * Keeps each company as two linked settings: a list entry that maps the prefixed name to a suffix,
 * and a section under that suffix that holds the database path. Lookups go through companies(),
 * which reads the settings at each call, so the object caches no list. add() holds the settings
 * lock from its name check to its last write.
 */
#include "components/companies/CompanyStore.h"

#include "platform/settings/SettingsStore.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace platform::settings;

namespace components::companies {

namespace {
const QString kApp = u"WelkarM"_s;
const QString kList = u"ListaFirm"_s;
const QString kStartup = u"FirmaStartowa"_s;
const QString kPath = u"Baza"_s;
} // namespace

QString cleanPath(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // An empty path stays empty instead of turning into the current directory; a relative one is
    // resolved against that directory.
    return p.isEmpty() ? p : QFileInfo(p).absoluteFilePath();
}

CompanyStore::CompanyStore(Program program)
{
    switch (program) {
    case Program::Magazyn: m_prefix = u"Mg"_s; break;
    case Program::Przelewy: m_prefix = u"Pl"_s; break;
    case Program::Kasa: m_prefix = u"Ks"_s; break;
    }
    m_sectionPrefix = u'S' + m_prefix.toLower();
}

QList<Company> CompanyStore::companies() const
{
    QList<Company> out;
    for (const auto &[key, suffix] : GetAllSettings(kApp, kList)) {
        // For magazyn, "MgAlfa" passes and gives the name "Alfa"; a bare "Mg" has no name and is
        // skipped.
        if (!key.startsWith(m_prefix, Qt::CaseInsensitive) || key.size() == m_prefix.size())
            continue;
        const QString path = GetSetting(kApp, m_sectionPrefix + suffix, kPath);
        // A list entry without a path in its section is left out, so the lookups do not find it
        // either.
        if (!path.isEmpty())
            out.append({key.mid(m_prefix.size()), path, suffix});
    }
    // Polish collation puts "Ącki" before "Beta"; a comparison by character code would put it
    // after.
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(out.begin(), out.end(),
              [&](const Company &a, const Company &b) { return collator.compare(a.name, b.name) < 0; });
    return out;
}

std::optional<Company> CompanyStore::byName(const QString &name) const
{
    for (const Company &c : companies())
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

std::optional<Company> CompanyStore::byPath(const QString &path) const
{
    const QString wanted = cleanPath(path);
    for (const Company &c : companies())
        if (cleanPath(c.path) == wanted)
            return c;
    return std::nullopt;
}

QString CompanyStore::sectionOf(const QString &path) const
{
    const auto company = byPath(path);
    return m_sectionPrefix + (company ? company->suffix : QString());
}

bool CompanyStore::add(const QString &name, const QString &path)
{
    // Another program adding a company at the same moment must not get the same number.
    const SettingsLock lock(kApp);
    if (!lock.locked() || byName(name))
        return false;
    int next = 1;
    // Suffixes 1 and 3 give 4: the gap at 2 is not filled. A suffix that is not a number counts as
    // 0.
    for (const Company &c : companies())
        next = std::max(next, c.suffix.toInt() + 1);
    while (!GetSetting(kApp, m_sectionPrefix + QString::number(next), kPath).isEmpty())
        ++next; // a section left behind by an earlier list
    const QString suffix = QString::number(next);
    // The company's section first: the list key is what makes the company known.
    if (SaveSetting(kApp, m_sectionPrefix + suffix, kPath, path) && SaveSetting(kApp, kList, m_prefix + name, suffix))
        return true;
    // Either write may have failed, so both are undone, the list key first, so that no listed
    // company points at a removed section.
    DeleteSetting(kApp, kList, m_prefix + name);
    DeleteSetting(kApp, m_sectionPrefix + suffix);
    return false;
}

bool CompanyStore::rename(const Company &company, const QString &newName)
{
    // In one write, so a change of letter case alone is kept too.
    return RenameSetting(kApp, kList, m_prefix + company.name, m_prefix + newName);
}

QString CompanyStore::startupSuffix() const { return GetSetting(kApp, kStartup, m_prefix); }

bool CompanyStore::setStartup(const QString &suffix)
{
    return suffix.isEmpty() ? DeleteSetting(kApp, kStartup, m_prefix) : SaveSetting(kApp, kStartup, m_prefix, suffix);
}

} // namespace components::companies
