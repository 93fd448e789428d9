/*
 * Carries the barcode reader's control codes between an ini file and the shared globals, and sorts
 * the keys of a sample scan. At start-up the file is made when missing and then read into g();
 * saving goes the other way, from g() to the file. The sorting works on its arguments alone and
 * leaves the globals as they are.
 */
#include "magazyn/controls/BarcodeIni.h"

#include "magazyn/core/Globals.h"
#include "platform/settings/PrivateProfile.h"
#include "platform/text/CodePage.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;
using platform::settings::GetPrivateProfileString;
using platform::settings::WritePrivateProfileString;

namespace magazyn {

namespace {

const QString Section = u"KOD_KONFIG"_s;
const QString CountKey = u"ILOSC_STER"_s;

// The longest leading number of the text (blanks first skipped), rounded to 16 bits; 0 when none.
int readCode(const QString &text)
{
    static const QRegularExpression number(u"^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"_s);
    const auto m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // Halves round away from zero, and the clamp keeps the later cast to qint16 exact: "17.5 x"
    // gives 18, "40000" gives 32767.
    const double v = std::round(m.captured(0).trimmed().toDouble());
    return int(std::clamp(v, -32768.0, 32767.0));
}

} // namespace

QString barcodeIniPath(const QString &programFolder) { return QDir(programFolder).filePath(u"BARCODE.ini"_s); }

bool writeDefaultBarcodeIni(const QString &path, const QDate &created)
{
    return WritePrivateProfileString(Section, CountKey, u"2"_s, path)
           && WritePrivateProfileString(Section, u"1"_s, u"17"_s, path)
           && WritePrivateProfileString(Section, u"2"_s, u"74"_s, path)
           && WritePrivateProfileString(u"INI_INFO"_s, u"Utworzone"_s, created.toString(u"dd-MM-yyyy"_s), path);
}

void loadControlCodes(const QString &path)
{
    Globals &s = g();
    // Cleared first, so a shorter list leaves no codes of the previous one behind.
    s.KodySterujace.fill(0);
    int n = readCode(GetPrivateProfileString(Section, CountKey, QString(), path));
    if (n < 0 || n > MaxControlCodes)
        n = 0;
    s.IloscSterujacych = qint16(n);
    // Codes are numbered from 1, in the file and in the array alike; element 0 stays 0.
    for (int k = 1; k <= n; ++k)
        s.KodySterujace[k] = qint16(readCode(GetPrivateProfileString(Section, QString::number(k), QString(), path)));
}

void loadOrCreateBarcodeIni(const QString &programFolder, const QDate &today)
{
    const QString path = barcodeIniPath(programFolder);
    if (!QFileInfo::exists(path))
        writeDefaultBarcodeIni(path, today);
    loadControlCodes(path);
}

bool saveControlCodes(const QString &path)
{
    const Globals &s = g();
    bool ok = WritePrivateProfileString(Section, CountKey, QString::number(s.IloscSterujacych), path);
    // Stops at the first failed write; the count is already stored by then.
    for (int k = 1; k <= s.IloscSterujacych && ok; ++k)
        ok = WritePrivateProfileString(Section, QString::number(k), QString::number(s.KodySterujace[k]), path);
    return ok;
}

QChar keyChar(int code)
{
    // Checked before the cast to a single byte, where 256 would turn into 0.
    if (code < 0 || code > 255)
        return {};
    const char byte = char(code);
    const auto r = platform::text::decode(QByteArrayView(&byte, 1), platform::text::CodePage::Windows1250);
    return r.text.isEmpty() ? QChar() : r.text.at(0);
}

ScanAnalysis analyseScan(const QList<int> &keysRead, const QString &typedCode)
{
    ScanAnalysis r;
    qsizetype next = 0;
    bool matched = false;
    // With "AB" typed, the keys 17, 65, 66, 13 give start code 17, the characters "AB" and end
    // code 13. A control key between two matches counts as an end code; when nothing matches, all
    // keys are start codes.
    for (const int code : keysRead) {
        const QChar c = keyChar(code);
        if (next < typedCode.size() && c == typedCode.at(next)) {
            r.codeChars += c;
            ++next;
            matched = true;
        } else {
            (matched ? r.endCodes : r.startCodes).append(code);
        }
    }
    return r;
}

} // namespace magazyn
