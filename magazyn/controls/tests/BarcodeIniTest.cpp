// BARCODE.ini written and read back, and the learning of control keys from a sample scan.
#include "magazyn/controls/BarcodeIni.h"

#include "magazyn/core/Globals.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison.
QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString &path, const QByteArray &content)
{
    QFile f(path);
    // ASSERT_TRUE leaves only this helper, not the calling test. Without the Text flag the \r\n of
    // the content reaches the disk unchanged.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QList<int> list()
{
    QList<int> codes;
    // The codes are counted from 1; element 0 of the array is not part of the list.
    for (int k = 1; k <= g().IloscSterujacych; ++k)
        codes << g().KodySterujace[k];
    return codes;
}

TEST(BarcodeIni, DefaultFileIsWrittenOnceAndRead)
{
    resetGlobals();
    QTemporaryDir dir;
    loadOrCreateBarcodeIni(dir.path(), QDate(2026, 12, 14));
    const QString path = barcodeIniPath(dir.path());
    EXPECT_EQ(bytes(path), QByteArray("[KOD_KONFIG]\r\nILOSC_STER=2\r\n1=17\r\n2=74\r\n\r\n"
                                      "[INI_INFO]\r\nUtworzone=14-12-2026\r\n"));
    EXPECT_EQ(list(), (QList<int>{17, 74}));

    // an existing file is not written again
    write(path, "[KOD_KONFIG]\r\nILOSC_STER= 1\r\n 1 = 13\r\n");
    // A second writing would show as the later date; the blanks around key and value also have to
    // be read over.
    loadOrCreateBarcodeIni(dir.path(), QDate(2027, 1, 1));
    EXPECT_EQ(bytes(path), QByteArray("[KOD_KONFIG]\r\nILOSC_STER= 1\r\n 1 = 13\r\n"));
    EXPECT_EQ(list(), QList<int>{13});
}

TEST(BarcodeIni, SavedListReadsBackByteForByte)
{
    resetGlobals();
    QTemporaryDir dir;
    const QString path = barcodeIniPath(dir.path());
    write(path, "; czytnik\r\n[KOD_KONFIG]\r\nILOSC_STER=4\r\n1=1\r\n2=2\r\n3=3\r\n4=4\r\n[INI_INFO]\r\nUtworzone=01-01-2020\r\n");
    // Three codes go over a stored list of four, so the count and keys 1 to 3 change while key 4,
    // the comment line and the other section must survive.
    g().IloscSterujacych = 3;
    g().KodySterujace[1] = 17;
    g().KodySterujace[2] = 66;
    g().KodySterujace[3] = 13;
    ASSERT_TRUE(saveControlCodes(path));
    // keys of the longer list stay, unread
    EXPECT_EQ(bytes(path), QByteArray("; czytnik\r\n[KOD_KONFIG]\r\nILOSC_STER=3\r\n1=17\r\n2=66\r\n3=13\r\n4=4\r\n"
                                      "[INI_INFO]\r\nUtworzone=01-01-2020\r\n"));
    // Emptied first, so that the codes compared below can only come from the file.
    resetGlobals();
    loadControlCodes(path);
    EXPECT_EQ(list(), (QList<int>{17, 66, 13}));
}

TEST(BarcodeIni, MissingCountOrKeysAndCountsOutOfRange)
{
    QTemporaryDir dir;
    const QString path = barcodeIniPath(dir.path());
    // The count decides what is read: without it, or at 21 or -1, the list is empty. A missing key
    // keeps its place as 0, trailing letters are dropped ("17x" is 17), and 74.6 is rounded to 75.
    struct {
        const char *file;
        QList<int> codes;
    } cases[] = {
        {"[KOD_KONFIG]\r\n1=17\r\n", {}},
        {"[KOD_KONFIG]\r\nILOSC_STER=\r\n", {}},
        {"[KOD_KONFIG]\r\nILOSC_STER=3\r\n1=17\r\n3=13\r\n", {17, 0, 13}},
        {"[KOD_KONFIG]\r\nILOSC_STER=21\r\n1=17\r\n", {}},
        {"[KOD_KONFIG]\r\nILOSC_STER=-1\r\n", {}},
        {"[KOD_KONFIG]\r\nILOSC_STER=2abc\r\n1=17x\r\n2=  74.6\r\n", {17, 75}},
    };
    for (const auto &c : cases) {
        // Without this, codes of the previous case could pass for those of a file that yields
        // none.
        resetGlobals();
        write(path, c.file);
        loadControlCodes(path);
        EXPECT_EQ(list(), c.codes) << c.file;
    }
}

// One scan: the key codes in order of arrival, the text they produced, and the expected split into
// codes before, codes after and characters of the barcode itself.
struct ScanCase {
    const char *name;
    QList<int> keys;
    const char *typed;
    QList<int> start, end;
    const char *codeChars;
};

TEST(AnalyseScan, ControlKeysAroundTheCode)
{
    QList<int> ean;
    // A digit's character code serves as its key code here: '5' is 53.
    for (const char c : QByteArray("5901234123457"))
        ean << c;
    // In the third case keys 65 and 66 do not equal the typed 'a' (97) and 'b' (98), so nothing
    // matches and all the keys count as start codes. In the last one 17 stands between '1' and
    // '2', yet is reported as an end code and both digits remain.
    const ScanCase cases[] = {
        {"EAN-13 and Enter", ean + QList<int>{13}, "5901234123457", {}, {13}, "5901234123457"},
        {"Ctrl B digits Enter", QList<int>{17, 66} + ean + QList<int>{13}, "5901234123457", {17, 66}, {13}, "5901234123457"},
        {"small letters typed", QList<int>{65, 66, 13}, "ab", {65, 66, 13}, {}, ""},
        {"a later match is still a code character", QList<int>{49, 17, 50}, "12", {}, {17}, "12"},
    };
    for (const auto &c : cases) {
        const ScanAnalysis r = analyseScan(c.keys, QString::fromLatin1(c.typed));
        EXPECT_EQ(r.startCodes, c.start) << c.name;
        EXPECT_EQ(r.endCodes, c.end) << c.name;
        EXPECT_EQ(r.codeChars, QString::fromLatin1(c.codeChars)) << c.name;
    }
}

} // namespace
