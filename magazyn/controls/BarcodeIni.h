#pragma once
// BARCODE.ini, the barcode reader's control keys, in the private-profile layout:
//   [KOD_KONFIG]  ILOSC_STER=n, then 1..n = the control key codes (Windows virtual keys),
//                 start codes first, the last one the key that ends a scan;
//   [INI_INFO]    Utworzone = the day the file was made.
// And the learning step of the configurator: which keys of a sample scan are control keys.

#include <QDate>
#include <QList>
#include <QString>
#include <array>

namespace magazyn {

inline constexpr int MaxControlCodes = 20; // room of the control-code list
inline constexpr int MaxSampleKeys = 200;  // keys of one sample scan

// <folder>/BARCODE.ini
QString barcodeIniPath(const QString &programFolder);

// Writes the default file (codes 17, 74: Ctrl, then J) with the creation day; false when
// it could not be written.
bool writeDefaultBarcodeIni(const QString &path, const QDate &created);

// The control codes of the file into g().IloscSterujacych and g().KodySterujace; a missing
// key reads as 0. A count outside 0..20 is taken as none (the list has no room for it).
void loadControlCodes(const QString &path);

// Start-up: the default file when there is none, then the list from it.
void loadOrCreateBarcodeIni(const QString &programFolder, const QDate &today);

// Writes the count and the codes of the list (keys of earlier, longer lists stay, unread).
// False when the file could not be written.
bool saveControlCodes(const QString &path);

// Result of matching a sample scan against the code typed by hand.
struct ScanAnalysis {
    QString codeChars;      // the read characters that matched the typed code
    QList<int> startCodes;  // control keys before the first matching character
    QList<int> endCodes;    // control keys after it
    QList<int> controlCodes() const { return startCodes + endCodes; }
};

// Walks the keys read: a key whose character is the next character of the typed code is a
// code character, any other one a control key (a start code before the first match, an end
// code after it). Letters and case compare exactly.
ScanAnalysis analyseScan(const QList<int> &keysRead, const QString &typedCode);

// The character a key code stands for in the single-byte code page (Windows-1250).
QChar keyChar(int code);

} // namespace magazyn
