#pragma once
// Repair of the open company database ("Napraw baze").
//
// The company is closed, its file is checked and compacted (a damaged file is rebuilt
// into a fresh file when that loses nothing), and the company is opened again through
// the program's ordinary company open, which also runs the structure upgrade.

#include <QString>
#include <QStringList>

namespace magazyn::Naprawa {

// What the repair needs of the program's company handling.
class CompanyHost {
public:
    virtual ~CompanyHost() = default;
    // Path of the open company database; empty when no company is open.
    virtual QString databasePath() const = 0;
    // Closes the company: its windows, the database, the database service.
    virtual void ZamknijFirme() = 0;
    // The ordinary company open; false when the company did not open.
    virtual bool openCompany(const QString &path) = 0;
};

inline constexpr const char *SuccessText = "Funkcja naprawy została wykonana bez błędu.";
inline constexpr const char *FailureText = "Wystąpił błąd podczas próby naprawy bazy !";

// Result of the repair of a closed database file.
struct FileRepair {
    bool ok = false;      // the file at the path is sound and compacted
    bool rebuilt = false; // it was damaged and has been rebuilt without loss
    QString backup;       // copy of the damaged original kept before it was replaced
    QString recovered;    // rebuilt copy left beside an unrepaired original
    QStringList notes;    // what was found, for the user
};

// Checks and compacts a closed database file. A damaged file whose tables all read
// back in full, and whose damage lay only in indexes or unused pages, is rebuilt into
// a fresh file that replaces it; the original is kept as a copy beside it. Any other
// damage leaves the original as it was and is described in `notes`.
FileRepair repairFile(const QString &path);

// The menu command: right check, close, repair, reopen, message. True when the
// company is open again on the repaired file.
bool repairCompany(CompanyHost &host, bool adminRight);

} // namespace magazyn::Naprawa
