// Repair of the open company database, and the "Admin" right of the three service tools.
#include "common/access/Access.h"
#include "magazyn/schema/Naprawa.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/frmBazaBezp.h"
#include "magazyn/schema/frmdel.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/ui/BusyPointer.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace magazyn;

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::Workspace;
using platform::ui::ScriptedUi;

namespace {

const QString Sukces = QString::fromUtf8(Naprawa::SuccessText);
const QString Blad = QString::fromUtf8(Naprawa::FailureText);

// The shell's company handling as the repair sees it: the company opens in the program's
// workspace and the open runs the structure upgrade.
class FirmaTestowa : public Naprawa::CompanyHost {
public:
    QString databasePath() const override { return sciezka; }
    void ZamknijFirme() override
    {
        ++zamkniecia;
        baza.reset();
        sciezka.clear();
    }
    bool openCompany(const QString &plik) override
    {
        ++otwarcia;
        try {
            baza = obszar.OpenDatabase(plik);
        } catch (const platform::db::DbError &) {
            return false;
        }
        if (!magazyn::PoprawBaze(*baza).ok)
            return false;
        sciezka = plik;
        return true;
    }

    Workspace obszar;
    std::unique_ptr<Database> baza;
    QString sciezka;
    int otwarcia = 0;
    int zamkniecia = 0;
};

class RepairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sciezka = magazyn_schema_test::CopyOfNewCompanyDb(katalog.path());
        ASSERT_TRUE(firma.openCompany(sciezka));
        firma.otwarcia = 0;
        // customers with Polish names, enough for several pages of rows
        firma.obszar.BeginTrans();
        for (int i = 1; i <= 200; ++i)
            firma.baza->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Żółć %1"_s.arg(i, 3, 10, QLatin1Char('0'))},
                                                  {u"MIASTO"_s, u"Łódź"_s}});
        // the last one goes: its number must never be given again
        ostatni = firma.baza->scalar(u"SELECT MAX(ID) FROM KONTRAHENCI"_s).toLongLong();
        firma.baza->remove(u"KONTRAHENCI"_s, u"ID"_s, ostatni);
        firma.obszar.CommitTrans();
        przed = Klienci(*firma.baza);
    }

    static QStringList Klienci(Database &db)
    {
        QStringList out;
        auto rs = db.query(u"SELECT ID, NAZWA, MIASTO FROM KONTRAHENCI ORDER BY ID"_s);
        for (; !rs.eof(); rs.next())
            out << u"%1|%2|%3"_s.arg(rs.getLong(0)).arg(rs.getString(1), rs.getString(2));
        return out;
    }

    QByteArray Plik() const
    {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList Obok(const QString &wzorzec) const
    {
        return QDir(katalog.path()).entryList({wzorzec}, QDir::Files);
    }

    QTemporaryDir katalogTymczasowy;
    QDir katalog{katalogTymczasowy.path()};
    QString sciezka;
    FirmaTestowa firma;
    QStringList przed;
    qint64 ostatni = 0;
};

TEST_F(RepairTest, UndamagedOpenCompanyIsCompactedAndOpenedAgainWithItsData)
{
    ScriptedUi::expectText(Sukces, platform::ui::vbOK);
    EXPECT_TRUE(Naprawa::repairCompany(firma, true));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    const auto &komunikat = ScriptedUi::log().first();
    EXPECT_EQ(komunikat.text, Sukces);
    EXPECT_EQ(komunikat.flags, platform::ui::vbInformation);
    EXPECT_EQ(komunikat.title, platform::ui::AppTitle());
    EXPECT_EQ(firma.zamkniecia, 1);
    EXPECT_EQ(firma.otwarcia, 1);
    ASSERT_TRUE(firma.baza);
    EXPECT_EQ(firma.databasePath(), sciezka);
    EXPECT_EQ(Klienci(*firma.baza), przed);
    EXPECT_TRUE(Obok(u"*.kopia-*"_s).isEmpty());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
}

TEST_F(RepairTest, WithNoCompanyOpenShowsTheFailureAndChangesNothing)
{
    firma.ZamknijFirme();
    firma.zamkniecia = 0;
    const QByteArray plik = Plik();

    ScriptedUi::expectText(Blad, platform::ui::vbOK);
    EXPECT_FALSE(Naprawa::repairCompany(firma, true));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().text, Blad);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbCritical);
    EXPECT_EQ(firma.zamkniecia, 0);
    EXPECT_EQ(firma.otwarcia, 0);
    EXPECT_EQ(Plik(), plik);
}

// Damage written over a closed file; the company counts as open on it.
enum class Wynik { Naprawiona, Odzyskana, Bez };
struct Uszkodzenie {
    const char *nazwa;
    // Root page hit: of an index of KONTRAHENCI or of the table itself; "" truncates the
    // file to half its size.
    const char *co;
    bool strona; // the whole page scribbled over; else only its count of fragmented bytes
    Wynik wynik;
};

class DamagedFileTest : public RepairTest, public ::testing::WithParamInterface<Uszkodzenie> {};

TEST_P(DamagedFileTest, IsRebuiltWithoutLossOrReportedAndLeftAsItWas)
{
    const Uszkodzenie u = GetParam();
    qint64 strona = 0, rozmiarStrony = 0;
    if (*u.co) {
        const QString sql = u"SELECT rootpage FROM sqlite_master WHERE type = ? AND tbl_name = 'KONTRAHENCI' "
                            "ORDER BY name LIMIT 1"_s;
        strona = firma.baza->scalar(sql, {QString::fromLatin1(u.co)}).toLongLong();
        rozmiarStrony = firma.baza->scalar(u"PRAGMA page_size"_s).toLongLong();
        ASSERT_GT(strona, 1);
    }
    firma.ZamknijFirme();
    firma.zamkniecia = 0;
    ASSERT_FALSE(QFile::exists(sciezka + u"-wal"_s));
    {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        if (strona > 0 && u.strona) {
            f.seek((strona - 1) * rozmiarStrony);
            f.write(QByteArray(int(rozmiarStrony), '\x5a'));
        } else if (strona > 0) {
            f.seek((strona - 1) * rozmiarStrony + 7);
            f.write(QByteArray(1, '\x21'));
        } else {
            ASSERT_TRUE(f.resize(f.size() / 2));
        }
    }
    ASSERT_FALSE(Database::integrityCheck(sciezka).ok);
    const QByteArray uszkodzony = Plik();
    firma.sciezka = sciezka; // the company was open on the damaged file

    if (u.wynik == Wynik::Naprawiona) {
        ScriptedUi::expectText(Sukces, platform::ui::vbOK);
        EXPECT_TRUE(Naprawa::repairCompany(firma, true));
        ASSERT_TRUE(firma.baza);
        EXPECT_EQ(Klienci(*firma.baza), przed);
        EXPECT_TRUE(firma.baza->integrityCheck().ok);
        EXPECT_EQ(firma.baza->insert(u"KONTRAHENCI"_s, {{u"NAZWA"_s, u"Nowy"_s}}), ostatni + 1);
        // the damaged original is kept beside the database
        const QStringList kopie = Obok(u"firma.mdb.kopia-*"_s);
        ASSERT_EQ(kopie.size(), 1);
        QFile kopia(katalog.filePath(kopie.first()));
        ASSERT_TRUE(kopia.open(QIODevice::ReadOnly));
        EXPECT_EQ(kopia.readAll(), uszkodzony);
    } else {
        ScriptedUi::expectText(Blad, platform::ui::vbOK);
        EXPECT_FALSE(Naprawa::repairCompany(firma, true));
        ASSERT_EQ(ScriptedUi::log().size(), 1);
        EXPECT_TRUE(ScriptedUi::log().first().text.startsWith(Blad));
        EXPECT_TRUE(ScriptedUi::log().first().text.contains(u"uszkodzony"_s));
        EXPECT_EQ(firma.otwarcia, 0);
        EXPECT_FALSE(firma.baza);
        EXPECT_EQ(Plik(), uszkodzony);
        // rows that could be read are offered in a file of their own, never put in place
        const QStringList odzyskane = Obok(u"firma.mdb.odzyskana-*"_s);
        ASSERT_EQ(odzyskane.size(), u.wynik == Wynik::Odzyskana ? 1 : 0);
        if (u.wynik == Wynik::Odzyskana) {
            EXPECT_TRUE(ScriptedUi::log().first().text.contains(odzyskane.first()));
            auto odzyskana = Database::open(katalog.filePath(odzyskane.first()));
            EXPECT_EQ(Klienci(*odzyskana), przed);
        }
    }
    EXPECT_TRUE(Obok(u"*.naprawa-*"_s).isEmpty());
    EXPECT_EQ(platform::ui::BusyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest,
                         ::testing::Values(Uszkodzenie{"IndexPage", "index", true, Wynik::Naprawiona},
                                           Uszkodzenie{"TablePage", "table", true, Wynik::Bez},
                                           Uszkodzenie{"TablePageHeader", "table", false, Wynik::Odzyskana},
                                           Uszkodzenie{"Truncated", "", true, Wynik::Bez}),
                         [](const auto &p) { return std::string(p.param.nazwa); });

// The three service tools refuse without the "Admin" right and do nothing.
struct Narzedzie {
    const char *nazwa;
    std::function<bool(FirmaTestowa &, bool)> uruchom; // true when the tool ran or opened
};

class AccessTest : public RepairTest, public ::testing::WithParamInterface<Narzedzie> {};

TEST_P(AccessTest, RefusesWithoutTheAdminRight)
{
    ScriptedUi::expectText(QString::fromUtf8(common::NoRightText), platform::ui::vbOK);
    EXPECT_FALSE(GetParam().uruchom(firma, false));

    ASSERT_EQ(ScriptedUi::log().size(), 1);
    EXPECT_EQ(ScriptedUi::log().first().text, u"Nie posiadasz uprawnień do uruchomienia tej funkcji programu."_s);
    EXPECT_EQ(ScriptedUi::log().first().title, u"Brak dostępu"_s);
    EXPECT_EQ(ScriptedUi::log().first().flags, platform::ui::vbExclamation);
    EXPECT_EQ(firma.zamkniecia, 0);
    ASSERT_TRUE(firma.baza);
    EXPECT_EQ(Klienci(*firma.baza), przed);
}

INSTANTIATE_TEST_SUITE_P(
    Tools, AccessTest,
    ::testing::Values(
        Narzedzie{"Repair", [](FirmaTestowa &f, bool prawo) { return Naprawa::repairCompany(f, prawo); }},
        Narzedzie{"DeleteData",
                  [](FirmaTestowa &f, bool prawo) {
                      frmdel::Context k;
                      k.workspace = &f.obszar;
                      k.database = f.baza.get();
                      std::unique_ptr<frmdel> okno(frmdel::create(prawo, k));
                      return okno != nullptr;
                  }},
        Narzedzie{"TableEditor",
                  [](FirmaTestowa &f, bool prawo) {
                      std::unique_ptr<frmBazaBezp> okno(frmBazaBezp::Utworz(prawo, f.baza.get()));
                      return okno != nullptr;
                  }}),
    [](const auto &p) { return std::string(p.param.nazwa); });

} // namespace
