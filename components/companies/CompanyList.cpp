#include "components/companies/CompanyList.h"

#include "components/companies/CompanyDialogs.h"
#include "interfaces/IStrukturaBazy.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace platform::ui;

namespace components::companies {

namespace {

const QString kTitle = QStringLiteral("Lista firm");
constexpr int kMaxFileName = 50;

void removeDatabaseFiles(const QString &path)
{
    for (const char *tail : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(tail));
}

} // namespace

QString safeFileName(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += c.isLetterOrNumber() ? c : QLatin1Char('_');
    out.replace(QRegularExpression(QStringLiteral("_+")), QStringLiteral("_"));
    while (out.startsWith(QLatin1Char('_')))
        out.remove(0, 1);
    out.truncate(kMaxFileName);
    while (out.endsWith(QLatin1Char('_')))
        out.chop(1);
    if (out.isEmpty())
        return QStringLiteral("firma");
    // Device names that Windows will not take as file names.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (device.match(out).hasMatch())
        out += QLatin1Char('_');
    return out;
}

QString acceptableName(const CompanyStore &store, const QString &typed, const QString &exceptSuffix)
{
    const QString name = typed.trimmed();
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Podaj nazwę firmy."), vbExclamation, kTitle);
        return {};
    }
    const auto other = store.byName(name);
    if (other && other->suffix != exceptSuffix) {
        MsgBox(QStringLiteral("Firma o nazwie „%1” już jest na liście firm.").arg(name), vbExclamation, kTitle);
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
        MsgBox(QStringLiteral("Nie udało się zapisać nowej nazwy firmy na liście firm."), vbCritical, kTitle);
        return false;
    }
    return true;
}

CompanyList::CompanyList(Program program) : m_program(program), m_store(program) {}

void CompanyList::UstawKatalog(const QString &katalog)
{
    QString folder = katalog;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QDir suite(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    suite.cdUp(); // the program folder lies in the suite folder
    m_databases = suite.filePath(QStringLiteral("bazy"));
}

QString CompanyList::newDatabasePath(const QString &name) const
{
    const QString base = safeFileName(name);
    const QDir dir(m_databases);
    for (int n = 1;; ++n) {
        const QString file = n == 1 ? base : QStringLiteral("%1_%2").arg(base).arg(n);
        const QString path = dir.filePath(file + QStringLiteral(".mdb"));
        if (!QFileInfo::exists(path) && !m_store.byPath(path))
            return path;
    }
}

bool CompanyList::createCompany(const QString &name, qint32 warehouseMode, IStrukturaBazy &struktura, QString &path)
{
    if (m_databases.isEmpty() || !QDir().mkpath(m_databases)) {
        MsgBox(QStringLiteral("Nie można utworzyć folderu baz danych:\n%1").arg(m_databases), vbCritical, kTitle);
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
            problem = QStringLiteral("Plik bazy danych nie powstał.");
    } catch (const platform::db::DbError &e) {
        problem = QStringLiteral("Błąd numer %1: %2").arg(e.number()).arg(e.text());
    } catch (const std::exception &e) {
        problem = QString::fromUtf8(e.what());
    } catch (...) {
        problem = QStringLiteral("Nieznany błąd.");
    }
    if (problem.isEmpty() && !m_store.add(name, path))
        problem = QStringLiteral("Nie udało się zapisać firmy na liście firm.");
    if (!problem.isEmpty()) {
        removeDatabaseFiles(path);
        MsgBox(QStringLiteral("Nie udało się utworzyć firmy „%1”.\n%2").arg(name, problem), vbCritical, kTitle);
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

QString CompanyList::WybierzFirme()
{
    if (m_store.companies().isEmpty()) {
        MsgBox(QStringLiteral("Lista firm jest pusta. Utwórz nową firmę poleceniem „Nowa firma”."), vbInformation,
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

void CompanyList::ZmienNazweFirmy(const QString &baza, const QString &nazwa)
{
    const bool bare = !baza.contains(QLatin1Char('/')) && !baza.contains(QLatin1Char('\\'));
    const auto company = m_store.byPath(bare ? QDir(m_databases).filePath(baza) : baza);
    if (company)
        renameCompany(m_store, *company, nazwa);
}

} // namespace components::companies
