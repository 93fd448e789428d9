// The company file of a program: where a name lies, the company's name, the open, the load
// steps and the close.
#include "common/shell/Firma.h"
#include "common/shell/StanProgramu.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace common::shell;

namespace {

class FirmaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        stan_.KatalogBaz = dir_.path() + u"/bazy/"_s;
        stan_.ObszarRoboczy = &ws_;
    }

    // A company file whose FIRMA table holds the names given, in that order.
    QString firma(const QStringList &nazwy = {})
    {
        const QString path = dir_.filePath(u"firma%1.mdb"_s.arg(++made_));
        auto db = platform::db::Database::open(path, platform::db::OpenMode::CreateIfMissing);
        db->execute(u"CREATE TABLE FIRMA (NAZWA TEXT)"_s);
        for (const QString &n : nazwy)
            db->execute(u"INSERT INTO FIRMA (NAZWA) VALUES (?)"_s, {n});
        return path;
    }

    QTemporaryDir dir_;
    platform::db::Workspace ws_;
    StanProgramu stan_;
    int made_ = 0;
};

TEST_F(FirmaTest, ABareNameLiesInTheDatabasesFolderAPathStaysAsGiven)
{
    const QString bazy = stan_.KatalogBaz;
    EXPECT_EQ(sciezkaBazy(bazy, u"firma1.mdb"_s), dir_.path() + u"/bazy/firma1.mdb"_s);
    EXPECT_EQ(sciezkaBazy(bazy, u"/dane/firma1.mdb"_s), u"/dane/firma1.mdb"_s);
    EXPECT_EQ(sciezkaBazy(bazy, u"C:\\dane\\firma1.mdb"_s), u"C:\\dane\\firma1.mdb"_s);
}

TEST_F(FirmaTest, TheCompanyNameAsStored)
{
    EXPECT_EQ(nazwaFirmy(*platform::db::Database::open(firma())), std::nullopt) << "a new company has no row";
    EXPECT_EQ(nazwaFirmy(*platform::db::Database::open(firma({u"Przedsiębiorstwo \"Żółw\" O'Brien"_s, u"B"_s}))),
              u"Przedsiębiorstwo \"Żółw\" O'Brien"_s);
    auto db = platform::db::Database::open(firma());
    db->execute(u"INSERT INTO FIRMA (NAZWA) VALUES (NULL)"_s);
    EXPECT_EQ(nazwaFirmy(*db), QString()) << "a row without a name";
}

TEST_F(FirmaTest, AnOpenFileIsTheProgramsDatabaseUntilItCloses)
{
    const QString path = firma({u"Alfa"_s});
    {
        OtwartaFirma otwarta(stan_);
        ASSERT_TRUE(otwarta.otworz(path));
        ASSERT_NE(otwarta.baza(), nullptr);
        EXPECT_EQ(stan_.BazaDanych, otwarta.baza());
        EXPECT_EQ(otwarta.wczytaj([](platform::db::Database &db) { EXPECT_EQ(nazwaFirmy(db), u"Alfa"_s); }),
                  QString());
        EXPECT_EQ(stan_.BazaDanych, otwarta.baza());
        otwarta.zamknij();
        EXPECT_EQ(stan_.BazaDanych, nullptr);
        ASSERT_TRUE(otwarta.otworz(path));
    }
    EXPECT_EQ(stan_.BazaDanych, nullptr) << "the end closes it";
}

TEST_F(FirmaTest, AFileThatIsNoDatabaseLeavesNothingOpenAndNoError)
{
    QFile junk(dir_.filePath(u"smieci.mdb"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    OtwartaFirma otwarta(stan_);
    ASSERT_TRUE(otwarta.otworz(firma()));
    for (const QString &path : {junk.fileName(), dir_.filePath(u"brak.mdb"_s)}) {
        EXPECT_FALSE(otwarta.otworz(path)) << path.toStdString();
        EXPECT_EQ(otwarta.baza(), nullptr);
        EXPECT_EQ(stan_.BazaDanych, nullptr) << "the one open before is closed";
        EXPECT_TRUE(ws_.errors().isEmpty());
    }
}

TEST_F(FirmaTest, AFailedLoadStepSaysWhyAndClosesTheFile)
{
    OtwartaFirma otwarta(stan_);
    ASSERT_TRUE(otwarta.otworz(firma({u"Alfa"_s})));
    const QString why = otwarta.wczytaj([](platform::db::Database &db) { db.execute(u"SELECT * FROM RK"_s); });
    EXPECT_TRUE(why.startsWith(u"Błąd numer "_s)) << why.toStdString();
    EXPECT_TRUE(why.contains(u"RK"_s)) << why.toStdString();
    EXPECT_EQ(otwarta.baza(), nullptr);
    EXPECT_EQ(stan_.BazaDanych, nullptr);
    EXPECT_TRUE(ws_.errors().isEmpty());

    ASSERT_TRUE(otwarta.otworz(firma({u"Alfa"_s})));
    EXPECT_EQ(otwarta.wczytaj([](platform::db::Database &) { throw std::runtime_error("Brak tabeli FIRMA"); }),
              u"Brak tabeli FIRMA"_s);
    EXPECT_EQ(stan_.BazaDanych, nullptr);
}

} // namespace
