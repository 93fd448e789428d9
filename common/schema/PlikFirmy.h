#pragma once
// The open of a company file for work, shared by the three programs' company opens and their
// automation servers. Every open writes (the structure upgrade, counters), so a file the
// program cannot work on is refused with its reason before a byte of it is written: a missing
// file, a file that is no SQLite database, a damaged one (cut short, only its header left, pages
// that do not read), a database without the program's base tables, one whose structure version
// a newer version of the program wrote (not opened, not even read-only: the newer structure may
// mean what this program cannot read right), and a read-only file.

#include "common/schema/BaseStructure.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

namespace platform::db {
class Database;
class Workspace;
} // namespace platform::db

namespace common::schema {

// What a program knows of its company files.
struct OpisPlikuFirmy {
    QString program{};                    // the program's name in the messages ("" : no check of the structure)
    std::span<const BaseTable> tabele{};  // its base tables
    qint64 wersja = 0;                    // the highest structure version it knows
    // The structure version stored in a file that has the base tables; none when the file
    // carries no version. It may throw when the stored version cannot be read.
    std::function<std::optional<qint64>(platform::db::Database &)> wersjaPliku{};
};

// A company file the program will not open, with the reason (naming the file) in Polish.
class PlikFirmyError : public std::runtime_error {
public:
    explicit PlikFirmyError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The company file opened for work in `obszar` (on its own without one). Throws PlikFirmyError
// with the reason; nothing of a refused file is written.
std::unique_ptr<platform::db::Database> otworzPlikFirmy(const QString &sciezka, const OpisPlikuFirmy &opis,
                                                        platform::db::Workspace *obszar = nullptr);

} // namespace common::schema
