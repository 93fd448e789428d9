#pragma once
// The company files a program must refuse, made from a good one of the program, and the check
// that a refused file was not written to. Each program's open (its main window and its
// automation server) goes through the same table: a file cut in half, one of which only the
// header is left, a text file, a read-only file, a file a newer version of the program wrote, and
// the good file itself.

#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace tests {

enum class RodzajPliku { Dobry, Uciety, SamNaglowek, Tekstowy, TylkoDoOdczytu, Nowszy };

struct PrzypadekPliku {
    RodzajPliku rodzaj;
    const char *nazwa;
    const char *przyczyna; // words the message holds beside the file's name; none for the good file
};

// The table; the program's name completes "nie jest bazą danych programu".
inline const PrzypadekPliku PrzypadkiPlikow[] = {
    {RodzajPliku::Dobry, "dobry", nullptr},
    {RodzajPliku::Uciety, "uciety", "jest uszkodzony"},
    {RodzajPliku::SamNaglowek, "sam_naglowek", "jest uszkodzony"},
    {RodzajPliku::Tekstowy, "tekstowy", "nie jest bazą danych programu"},
    {RodzajPliku::TylkoDoOdczytu, "tylko_do_odczytu", "jest tylko do odczytu"},
    {RodzajPliku::Nowszy, "nowszy", "zapisała nowsza wersja programu"},
};

inline void PrintTo(const PrzypadekPliku &p, std::ostream *os) { *os << p.nazwa; }
inline std::string nazwaPrzypadku(const ::testing::TestParamInfo<PrzypadekPliku> &p) { return p.param.nazwa; }

// What shows that a file was written: its bytes, its time of change and its journal.
struct StanPliku {
    QByteArray bajty;
    QDateTime zmiana;
    bool dziennik = false;
    bool operator==(const StanPliku &) const = default;
};

inline StanPliku stanPliku(const QString &sciezka)
{
    QFile f(sciezka);
    StanPliku s;
    if (f.open(QIODevice::ReadOnly))
        s.bajty = f.readAll();
    s.zmiana = QFileInfo(sciezka).lastModified().toUTC();
    s.dziennik = QFileInfo::exists(sciezka + QStringLiteral("-journal"));
    return s;
}

// Makes `sciezka` a file of that kind from the good company file `wzor`; `nowsza` marks an open
// database as written by a newer version of the program. The file's time of change is set far
// back, so that any write shows.
inline void zrobPlik(const QString &wzor, const QString &sciezka, RodzajPliku rodzaj,
                     const std::function<void(platform::db::Database &)> &nowsza)
{
    QFile::remove(sciezka);
    ASSERT_TRUE(QFile::copy(wzor, sciezka));
    QFile f(sciezka);
    ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser));
    switch (rodzaj) {
    case RodzajPliku::Dobry: break;
    case RodzajPliku::Uciety: ASSERT_TRUE(f.resize(f.size() / 2)); break;
    case RodzajPliku::SamNaglowek: ASSERT_TRUE(f.resize(100)); break;
    case RodzajPliku::Tekstowy:
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Firma testowa;ul. Krótka 1;00-950 Warszawa\r\n");
        f.close();
        break;
    case RodzajPliku::TylkoDoOdczytu:
        ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup
                                     | QFileDevice::ReadOther));
        break;
    case RodzajPliku::Nowszy: nowsza(*platform::db::Database::open(sciezka)); break;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::UTC),
                              QFileDevice::FileModificationTime));
    f.close();
}

// The message of a refused file names it and the cause; that of a newer file the program and
// both versions, the file's and the highest the program knows.
inline void sprawdzKomunikat(const QString &tekst, const QString &sciezka, const PrzypadekPliku &p,
                             const QString &program, qint64 znanaWersja)
{
    if (p.rodzaj == RodzajPliku::Nowszy) {
        EXPECT_TRUE(tekst.contains(QStringLiteral("wersję %1,").arg(znanaWersja + 1))) << tekst.toStdString();
        EXPECT_TRUE(tekst.contains(QStringLiteral("wersje do %1.").arg(znanaWersja))) << tekst.toStdString();
    }
    EXPECT_TRUE(tekst.contains(sciezka)) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QString::fromUtf8(p.przyczyna))) << tekst.toStdString();
    if (p.rodzaj == RodzajPliku::Tekstowy || p.rodzaj == RodzajPliku::Nowszy) {
        EXPECT_TRUE(tekst.contains(program)) << tekst.toStdString();
    }
}

// A program's company open on the file of that case (`otworz`: true when it opened): the good
// file opens; any other is refused with one box "Nie można otworzyć firmy" that names the file
// and the cause, and its bytes, time of change and journal stay as they were.
inline void sprawdzOtwarcie(const QString &sciezka, const PrzypadekPliku &p, const QString &program,
                            qint64 znanaWersja, const std::function<bool()> &otworz)
{
    using platform::ui::ScriptedUi;
    if (p.rodzaj == RodzajPliku::Dobry) {
        EXPECT_TRUE(otworz());
        return;
    }
    const StanPliku przed = stanPliku(sciezka);
    ScriptedUi::expectText(QStringLiteral("Nie można otworzyć firmy"), platform::ui::vbOK);
    EXPECT_FALSE(otworz());
    ASSERT_EQ(ScriptedUi::log().size(), 1);
    sprawdzKomunikat(ScriptedUi::log().at(0).text, sciezka, p, program, znanaWersja);
    EXPECT_TRUE(stanPliku(sciezka) == przed) << "the file was written to";
}

// The main window of kasa or przelewy on the file of that case made from `wzor`: it opens, or it
// is refused as sprawdzOtwarcie says and the window stays without a company under its program's title.
template <class Okno>
void sprawdzOknoGlowne(Okno &okno, const QString &wzor, const QString &sciezka, const PrzypadekPliku &p,
                       const QString &program, qint64 znanaWersja,
                       const std::function<void(platform::db::Database &)> &nowsza)
{
    zrobPlik(wzor, sciezka, p.rodzaj, nowsza);
    sprawdzOtwarcie(sciezka, p, program, znanaWersja, [&] { return okno.OpenDb(QString(), sciezka); });
    EXPECT_EQ(okno.FirmaOtwarta(), p.rodzaj == RodzajPliku::Dobry);
    if (p.rodzaj != RodzajPliku::Dobry) {
        EXPECT_EQ(okno.windowTitle(), program);
    }
}

// The same for an automation server's call (`wywolaj`: its result and its reason): the good file
// takes the payment; any other is answered false with a reason that names the file and the
// cause, and is left as it was.
inline void sprawdzSerwer(const QString &sciezka, const PrzypadekPliku &p, const QString &program,
                          qint64 znanaWersja, const std::function<std::pair<bool, QString>()> &wywolaj)
{
    const StanPliku przed = stanPliku(sciezka);
    const auto [wynik, powod] = wywolaj();
    if (p.rodzaj == RodzajPliku::Dobry) {
        EXPECT_TRUE(wynik) << powod.toStdString();
        return;
    }
    EXPECT_FALSE(wynik);
    sprawdzKomunikat(powod, sciezka, p, program, znanaWersja);
    EXPECT_TRUE(stanPliku(sciezka) == przed) << "the file was written to";
}

} // namespace tests
