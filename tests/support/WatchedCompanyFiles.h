#pragma once
// The company files the current test made, for the consistency check at its end
// (tests/support/CompanyFileCheck.h). The helpers that make company files in tests note each
// file here. A test's folder is usually gone by the time the test has ended, so each file also
// gets a hard link in a folder of the run's own: the check reads the file where it stands when
// it is still there, else the link (the last state the test left, without copying anything).

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <system_error>

namespace suite_test {

struct WatchedCompanyFile {
    QString path; // where the test made it
    QString link; // a hard link to it; empty when none could be made
};

namespace detail {

inline QList<WatchedCompanyFile> &watchedCompanyFiles()
{
    static QList<WatchedCompanyFile> files;
    return files;
}

inline QString linkFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? folder->path() : QString();
}

} // namespace detail

// Notes a company file just made, for the check at the end of the current test.
inline void WatchCompanyFile(const QString &path)
{
    auto &files = detail::watchedCompanyFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const WatchedCompanyFile &f : files)
        if (f.path == absolute)
            return;
    WatchedCompanyFile f{absolute, QString()};
    if (const QString folder = detail::linkFolder(); !folder.isEmpty()) {
        static int counter = 0;
        const QString link = QDir(folder).filePath(QStringLiteral("%1.db").arg(++counter));
        std::error_code error;
        std::filesystem::create_hard_link(absolute.toStdString(), link.toStdString(), error);
        if (!error)
            f.link = link;
    }
    files.append(f);
}

// The files noted since the last call, which forgets them (their links go once checked).
inline QList<WatchedCompanyFile> TakeWatchedCompanyFiles()
{
    QList<WatchedCompanyFile> files;
    files.swap(detail::watchedCompanyFiles());
    return files;
}

} // namespace suite_test
