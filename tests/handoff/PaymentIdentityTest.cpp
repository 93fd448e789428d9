// A payment magazyn hands to kasa and przelewy through their programs is known by the paying
// company's own identifier and the paid document's kind, number, date and id: two companies whose
// files have the same name are two payers, a document deleted and issued again under the same id
// is another document, and the same payment handed again is still stored once.
#include "interfaces/KasaServerProxy.h"
#include "tests/support/CompanyFileCheck.h"
#include "interfaces/PrzelewyServerProxy.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/RekordyDokumentu.h"
#include "magazyn/core/basMain.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"
#include "magazyn/settlements/PaymentHandOff.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/settings/SettingsStore.h"
#include "platform/shell/ShellState.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;
using platform::ui::vbNo;
using platform::ui::vbOK;
using platform::ui::vbYes;

namespace {

const Currency Kwota = Currency::fromDecimalText(u"24.60"_s);

class PaymentIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::settings::SetConfigDir(dir.filePath(u"ustawienia"_s));
        kasa = dir.filePath(u"kasa.mdb"_s);
        kasa_test::NowaFirma(kasa);
        przelewy = dir.filePath(u"przelewy.mdb"_s);
        przelewy_test::NowaFirma(przelewy, {u"Hurtownia"_s});
        auto p = platform::db::Database::open(przelewy);
        p->execute(u"UPDATE FIRMA SET BANK_NAZWA1 = ?, BANK_KONTO1 = ?"_s, {u"Bank Jaworowy"_s, u"11-2222"_s});
    }
    void TearDown() override
    {
        zamknij();
        platform::settings::ResetForTests();
        platform::shell::ResetForTests();
    }

    // magazyn with a new company of the file `firma.mdb` in `folder`, handing to the two files.
    void otworz(const QString &folder)
    {
        zamknij();
        ASSERT_TRUE(QDir(dir.path()).mkpath(folder));
        magazyn::resetGlobals();
        ws = std::make_unique<platform::db::Workspace>();
        db = ws->OpenDatabase(magazyn_schema_test::NewCompanyDb(dir.filePath(folder)));
        magazyn::g().ObszarRoboczy = ws.get();
        magazyn::g().BazaDanych = db.get();
        magazyn::g().BiezacyMagazyn = 1;
        magazyn::g().NrKasyMagazynu = 1;
        magazyn::basMain::SetParametr(u"wystaw_kasa"_s, true);
        magazyn::basMain::SetParametr(u"baza_kasa"_s, kasa);
        magazyn::basMain::SetParametr(u"wystaw_przelewy"_s, true);
        magazyn::basMain::SetParametr(u"baza_przelewy"_s, przelewy);
        dostawca = qint32(db->insert(u"kontrahenci"_s,
                                     {{u"NAZWA"_s, u"Hurtownia"_s},
                                      {u"BANK_NAZWA"_s, u"Bank Odbiorcy"_s},
                                      {u"bank_konto"_s, u"33 4444"_s}}));
    }
    void zamknij()
    {
        magazyn::g().BazaDanych = nullptr;
        magazyn::g().ObszarRoboczy = nullptr;
        db.reset();
        ws.reset();
        magazyn::resetGlobals();
    }

    // The purchase invoice of id 5 paid with 24,60.
    void faktura(const QString &numer, QDate data)
    {
        db->execute(u"DELETE FROM dokumenty_zakupu WHERE ID = 5"_s);
        db->execute(u"DELETE FROM WPLATY_DOKUMENTOW WHERE DOKUMENT = 5"_s);
        db->insert(u"dokumenty_zakupu"_s,
                   {{u"ID"_s, 5},
                    {u"RODZAJ"_s, u"FVZ"_s},
                    {u"NR_ROZSZERZENIE"_s, numer},
                    {u"NR_DOKUMENTU_DOSTAWCY"_s, u"FA/"_s + numer},
                    {u"DATA_DOKUMENTU"_s, data},
                    {u"KLIENT_NAZWA"_s, u"Hurtownia"_s},
                    {u"NR_KLIENTA"_s, dostawca},
                    {u"ILE_ZAPLACONO"_s, QVariant::fromValue(Kwota)},
                    {u"LISTA_TOWAROWA"_s, 5}});
        magazyn::zapiszWplate(*db, u"dokumenty_zakupu"_s, 5, Kwota, data);
    }

    // The payment of invoice 5 handed as a KW and as a transfer; `juz`: each program says it was
    // stored before.
    void wystaw(bool juz = false)
    {
        magazyn::PaymentHandOff h(
            {[this] { return std::make_unique<KasaServerProxy>(QStringLiteral(KASA_PROGRAM), dir.path()); },
             [this] {
                 return std::make_unique<PrzelewyServerProxy>(QStringLiteral(PRZELEWY_PROGRAM), dir.path());
             }});
        ScriptedUi::expectText(u"Wystawić dokument płatności?"_s, vbYes);
        ScriptedUi::expectText(u"Czy wydrukować płatność?"_s, vbNo);
        if (juz)
            ScriptedUi::expectText(u"Ta płatność była już wystawiona w programie Duve"_s, vbOK);
        h.WystawDokumentPlatnosci(false, 5, u"dokumenty_zakupu"_s, Kwota, Kwota, QDate(2026, 1, 15), u"Gotówka"_s);
        ScriptedUi::expectText(u"Wystawić dokument przelewu?"_s, vbYes);
        ScriptedUi::expectText(u"Czy wydrukować przelew?"_s, vbNo);
        if (juz)
            ScriptedUi::expectText(u"Ta płatność była już wystawiona"_s, vbOK);
        h.WystawDokumentPrzelewu(5, u"dokumenty_zakupu"_s, Kwota, Kwota, QDate(2026, 1, 15), u"Przelew"_s);
        EXPECT_EQ(ScriptedUi::pending(), 0);
    }

    // Slips in kasa's file and transfers in przelewy's.
    std::pair<int, int> zapisane()
    {
        return {platform::db::Database::open(kasa)->scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt(),
                platform::db::Database::open(przelewy)->scalar(u"SELECT COUNT(*) FROM PRZELEWY"_s).toInt()};
    }

    QTemporaryDir dir;
    QString kasa, przelewy;
    std::unique_ptr<platform::db::Workspace> ws;
    std::unique_ptr<platform::db::Database> db;
    qint32 dostawca = 0;
};

TEST_F(PaymentIdentityTest, TwoCompaniesOfOneFileNameAreTwoPayers)
{
    suite_test::WaiveCompanyFileRule(u"payments.handed-over"_s, u"one document handed over again by hand, to another company or as issued anew under its id"_s);
    for (const QString &folder : {u"biuro"_s, u"sklep"_s}) {
        SCOPED_TRACE(folder.toStdString());
        otworz(folder);
        faktura(u"1/01/2026"_s, QDate(2026, 1, 5)); // the same number, date, id and amount in both
        wystaw();
    }
    EXPECT_EQ(zapisane(), std::pair(2, 2));
    wystaw(true); // the second company's payment again: stored once
    EXPECT_EQ(zapisane(), std::pair(2, 2));
}

TEST_F(PaymentIdentityTest, ADocumentIssuedAgainUnderItsIdIsAnotherPayment)
{
    suite_test::WaiveCompanyFileRule(u"payments.handed-over"_s, u"one document handed over again by hand, to another company or as issued anew under its id"_s);
    otworz(u"biuro"_s);
    faktura(u"1/01/2026"_s, QDate(2026, 1, 5));
    wystaw();
    faktura(u"2/01/2026"_s, QDate(2026, 1, 12)); // deleted, and another document takes its id
    wystaw();
    EXPECT_EQ(zapisane(), std::pair(2, 2));
    wystaw(true);
    EXPECT_EQ(zapisane(), std::pair(2, 2));
}

} // namespace
