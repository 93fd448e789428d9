#pragma once
// Private-profile INI files (BARCODE.ini and the like), read and written by the Windows rules:
//  - "[section]" lines open sections, "key=value" lines hold values, anything else (comments,
//    blank lines) is kept but never matches;
//  - section and key names are found without regard to case and to blanks around them, both in
//    the file and in the requested name; the first match wins;
//  - a value is read with blanks around it removed, and loses one pair of matching quotes
//    ("..." or '...') around it;
//  - a missing file, section or key reads as the default;
//  - a write replaces the key's line or adds "key=value" after the last line of its section
//    (a new section goes at the end of the file); every other byte of the file stays as it was;
//    a missing file is created.
// Files are read as UTF-8 when they are valid UTF-8, otherwise as Windows-1250; a write keeps
// the file's encoding. The file is replaced atomically, so a crash never leaves half a file.

#include <QString>

namespace platform::settings {

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &file);

// True when the file was written. Refused (false, file untouched): empty section or key names,
// names or values holding a line break, a key holding "=", a section holding "]", a value that
// the file's encoding cannot hold, a file that cannot be written.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &file);

} // namespace platform::settings
