#include "components/companies/CompanyList.h"

#include "components/companies/CompanyDialogs.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace components::companies {

namespace {

const QString kTitle = u"Lista firm"_s;
constexpr int kMaxFileName = 50;
// A lock older than this is taken over even from a program on another computer.
constexpr int kLockStaleMs = 5 * 60 * 1000;

void removeDatabaseFiles(const QString &path)
{
    for (const QString &tail : {u""_s, u"-journal"_s, u"-wal"_s, u"-shm"_s})
        QFile::remove(path + tail);
}

// The table only a company file of the program holds.
QString tableOfProgram(Program program)
{
    switch (program) {
    case Program::Magazyn: return u"TOWARY"_s;
    case Program::Przelewy: return u"PRZELEWY"_s;
    case Program::Kasa: return u"KPKW"_s;
    }
    return {};
}

// True when the file is a company database the program made. A magazyn file carries a table
// named PRZELEWY too (its transfers handed over): a file with goods is magazyn's alone.
bool madeBy(const QString &path, Program program)
{
    try {
        const auto db = platform::db::Database::open(path, platform::db::OpenMode::ReadOnly);
        return db->tableExists(tableOfProgram(program))
            && (program == Program::Magazyn || !db->tableExists(tableOfProgram(Program::Magazyn)));
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QString safeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += c.isLetterOrNumber() ? c : u'_';
    out.replace(QRegularExpression(u"_+"_s), u"_"_s);
    while (out.startsWith(u'_'))
        out.remove(0, 1);
    out.truncate(kMaxFileName);
    while (out.endsWith(u'_'))
        out.chop(1);
    if (out.isEmpty())
        return u"firma"_s;
    // Device names that Windows will not take as file names.
    static const QRegularExpression device(u"^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(out).hasMatch())
        out += u'_';
    return out;
}

QString acceptableName(const CompanyStore &store, const QString &typed, const QString &exceptSuffix)
{
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        MsgBox(u"Podaj nazwę firmy."_s, vbExclamation, kTitle);
        return {};
    }
    const auto other = store.byName(name);
    if (other && other->suffix != exceptSuffix) {
        MsgBox(u"Firma o nazwie „%1” już jest na liście firm."_s.arg(name), vbExclamation, kTitle);
        return {};
    }
    return name;
}

bool renameCompany(CompanyStore &store, const Company &company, const QString &typed)
{
    const QString name = acceptableName(store, typed, company.suffix);
    if (name.isEmpty())
        return false;
    if (name == company.name)
        return true;
    if (!store.rename(company, name)) {
        MsgBox(u"Nie udało się zapisać nowej nazwy firmy na liście firm."_s, vbCritical, kTitle);
        return false;
    }
    return true;
}

CompanyList::CompanyList(Program program) : m_program(program), m_store(program) {}

void CompanyList::UstawKatalog(const QString &katalog)
{
    QString folder = katalog;
    folder.replace(u'\\', u'/');
    QDir suite(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    suite.cdUp(); // the program folder lies in the suite folder
    m_databases = suite.filePath(u"bazy"_s);
}

QString CompanyList::creationLockPath() const
{
    return QFileInfo(m_databases).dir().filePath(u"firmy.lock"_s); // in the suite folder
}

QString CompanyList::newDatabasePath(const QString &name) const
{
    const QString base = safeFileName(name);
    const QDir dir(m_databases);
    for (int n = 1;; ++n) {
        const QString file = n == 1 ? base : u"%1_%2"_s.arg(base).arg(n);
        const QString path = dir.filePath(file + u".mdb"_s);
        if (!QFileInfo::exists(path) && !m_store.byPath(path))
            return path;
    }
}

bool CompanyList::createCompany(const QString &name, qint32 warehouseMode, IStrukturaBazy &struktura, QString &path)
{
    if (m_databases.isEmpty() || !QDir().mkpath(m_databases)) {
        MsgBox(u"Nie można utworzyć folderu baz danych:\n%1"_s.arg(m_databases), vbCritical, kTitle);
        return false;
    }
    // Programs creating companies here take turns, so each one chooses a name no other is
    // building and, on failure, removes only the file it made itself.
    QLockFile lock(creationLockPath());
    lock.setStaleLockTime(kLockStaleMs);
    if (!lock.tryLock(m_lockWaitMs)) {
        MsgBox(u"Inny program tworzy teraz nową firmę. Spróbuj ponownie za chwilę."_s, vbExclamation, kTitle);
        return false;
    }
    path = newDatabasePath(name);
    QString problem;
    try {
        QString argPath = path;
        QString argName = name;
        qint32 argMode = warehouseMode;
        struktura.CreateDatabase(argPath, argName, argMode);
        if (!QFileInfo::exists(path))
            problem = u"Plik bazy danych nie powstał."_s;
    } catch (const platform::db::DbError &e) {
        problem = u"Błąd numer %1: %2"_s.arg(e.number()).arg(e.text());
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    } catch (...) {
        problem = u"Nieznany błąd."_s;
    }
    if (problem.isEmpty() && !m_store.add(name, path))
        problem = u"Nie udało się zapisać firmy na liście firm."_s;
    if (!problem.isEmpty()) {
        removeDatabaseFiles(path);
        lock.unlock(); // not held while the message waits
        MsgBox(u"Nie udało się utworzyć firmy „%1”.\n%2"_s.arg(name, problem), vbCritical, kTitle);
        return false;
    }
    if (FirmaStartowa().isEmpty())
        m_store.setStartup(m_store.byPath(path)->suffix); // the first company opens at start-up
    return true;
}

QString CompanyList::NowaFirma(const QStringList &szablony, IStrukturaBazy &struktura)
{
    QString path;
    NewCompanyDialog dialog(szablony, m_program == Program::Magazyn);
    dialog.setCreate([&](const QString &typed, qint32 mode) {
        const QString name = acceptableName(m_store, typed);
        return !name.isEmpty() && createCompany(name, mode, struktura, path);
    });
    return dialog.exec() == QDialog::Accepted ? path : QString();
}

void CompanyList::addFilesOfTheFolder()
{
    if (m_databases.isEmpty())
        return;
    const QFileInfoList files = QDir(m_databases).entryInfoList({u"*.mdb"_s}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        if (m_store.byPath(path) || !madeBy(path, m_program))
            continue;
        // the company under the name its file was made from
        QString name = file.completeBaseName().replace(u'_', u' ').trimmed();
        if (name.isEmpty() || m_store.byName(name))
            name = file.fileName();
        m_store.add(name, path);
    }
}

QString CompanyList::WybierzFirme()
{
    addFilesOfTheFolder();
    if (m_store.companies().isEmpty()) {
        MsgBox(u"Lista firm jest pusta. Utwórz nową firmę poleceniem „Nowa firma”."_s, vbInformation,
               kTitle);
        return {};
    }
    ChooseCompanyDialog dialog(m_store);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : QString();
}

QString CompanyList::FirmaStartowa()
{
    const QString suffix = m_store.startupSuffix();
    if (suffix.isEmpty())
        return {};
    for (const Company &c : m_store.companies())
        if (c.suffix == suffix)
            return c.path;
    return {};
}

bool CompanyList::ZmienNazweFirmy(const QString &baza, const QString &nazwa)
{
    const bool bare = !baza.contains(u'/') && !baza.contains(u'\\');
    const auto company = m_store.byPath(bare ? QDir(m_databases).filePath(baza) : baza);
    return !company || renameCompany(m_store, *company, nazwa);
}

} // namespace components::companies
