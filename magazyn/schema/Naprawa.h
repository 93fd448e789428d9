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
    virtual QString SciezkaBazy() const = 0;
    // Closes the company: its windows, the database, the database service.
    virtual void ZamknijFirme() = 0;
    // The ordinary company open; false when the company did not open.
    virtual bool OtworzFirme(const QString &sciezka) = 0;
};

inline constexpr const char *TekstSukces = "Funkcja naprawy została wykonana bez błędu.";
inline constexpr const char *TekstBlad = "Wystąpił błąd podczas próby naprawy bazy !";
inline constexpr const char *TekstBrakUprawnien =
    "Nie posiadasz uprawnień do uruchomienia tej funkcji programu.";
inline constexpr const char *TytulBrakUprawnien = "Brak dostępu";

// The administrative tools need the "Admin" right: shows the refusal and returns false
// when it is not granted.
bool SprawdzPrawo(bool prawoAdmin);

// Result of the repair of a closed database file.
struct WynikPliku {
    bool ok = false;             // the file at the path is sound and compacted
    bool odbudowano = false;     // it was damaged and has been rebuilt without loss
    QString kopia;               // copy of the damaged original kept before it was replaced
    QString odzyskana;           // rebuilt copy left beside an unrepaired original
    QStringList opis;            // what was found, for the user
};

// Checks and compacts a closed database file. A damaged file whose tables all read
// back in full, and whose damage lay only in indexes or unused pages, is rebuilt into
// a fresh file that replaces it; the original is kept as a copy beside it. Any other
// damage leaves the original as it was and is described in `opis`.
WynikPliku NaprawPlik(const QString &sciezka);

// The menu command: right check, close, repair, reopen, message. True when the
// company is open again on the repaired file.
bool NaprawBaze(CompanyHost &host, bool prawoAdmin);

} // namespace magazyn::Naprawa
