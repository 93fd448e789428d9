/*
 * Gives each test a fresh temporary company database, points the program's globals at it and puts
 * a recorder in the printer's place, so printouts run through the program's own path and end as
 * lists of texts and lines. A test stores slips with dokument and linia, prints with drukuj, then
 * searches the last recorded document with tekst and kreska. The globals are shared by the whole
 * process, so they are reset both before and after each test. The searches need a document already
 * recorded.
 */
#pragma once
// A kasa company of the printouts' tests (made as the program makes one, with its own data in
// FIRMA), its slips and cash reports, the printouts entered and a recording printer.

#include "common/print/FormsEntry.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/procedures/ProcedureState.h"
#include "kasa/core/Globals.h"
#include "kasa/print/BasWydruki.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/Currency.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedUi.h"
#include "tests/support/CompanyFileCheck.h"
#include "tests/support/FieldDefaults.h"
#include "tests/support/QtPrint.h"

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace kasa_print_test {

using platform::print::Kind;
using platform::print::Primitive;
using platform::print::RecorderDevice;
namespace forms = common::forms::basPrint;

// Takes the amount as text with a decimal point, so "123.45" never passes through a double.
inline Currency kwota(const char *tekst) { return Currency::fromDecimalText(QString::fromLatin1(tekst)); }

class FirmaKasy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before anything is set up, because the globals may still hold what an earlier test
        // left in them.
        wyczysc();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("kasa.mdb"));
        kasa_test::NowaFirma(path, QStringLiteral("Kantor Żuraw"));
        db = ws.OpenDatabase(path);
        // A borrowed pointer: db keeps the ownership, and TearDown clears this one first.
        kasa::g().BazaDanych = db.get();
        // NAZWA1 is empty, so the printed company block has no second-name line; the layout tests
        // count on "Kantor Żuraw" standing first.
        db->execute(
            QStringLiteral("UPDATE FIRMA SET NAZWA = ?, NAZWA1 = ?, ULICA = ?, NR_DOMU = ?, NR_LOKALU = ?, "
                           "KOD = ?, MIASTO = ?, NIP = ?"),
            {QStringLiteral("Kantor Żuraw"), QString(), QStringLiteral("Polna"), QStringLiteral("12"),
             QStringLiteral("3"), QStringLiteral("00-001"), QStringLiteral("Radom"),
             QStringLiteral("123-456-78-90")});
        // Has to follow wyczysc, which resets the procedures and the print state.
        kasa::BasWydruki::ZarejestrujWydruki();
        // The program gets the address of the fixture's own recorder, so what it prints can be
        // read from drukarka.documents().
        common::SetProgramPrinter(&drukarka);
        common::printState().TrybDruku = 0;
    }
    void TearDown() override
    {
        // Cleared before db is destroyed, so the globals never point at a closed database.
        kasa::g().BazaDanych = nullptr;
        db.reset();
        wyczysc();
    }
    static void wyczysc()
    {
        kasa::resetGlobals();
        common::resetProcedures();
        common::resetPrintState();
        platform::ui::ScriptedUi::clear();
    }

    // A slip of that kind with `linie` lines "Pozycja 1", ... worth 1,00, 2,00, ... on accounts
    // "KONTO-1-ABCDEFGHIJ", ...; `inne` replaces or adds columns of the slip. It is stored by hand
    // as the printouts read it: apart from its desk's balance, its lines and its number's series.
    qint32 dokument(const QString &rodzaj, int linie, const platform::db::FieldValues &inne = {})
    {
        // WARTOSC is not the sum of the lines: three lines add up to 6,00 while the slip says
        // 123,45. A printed total therefore shows which of the two it was taken from.
        const platform::db::FieldValues v =
            withFields({{QStringLiteral("RODZAJ"), rodzaj},
                        {QStringLiteral("NUMER"), 7},
                        {QStringLiteral("NUMER_R"), QStringLiteral("K1/2026")},
                        {QStringLiteral("KLIENT_NAZWA"), QStringLiteral("Łucja Źdźbło")},
                        {QStringLiteral("KLIENT_NAZWA1"), QStringLiteral("i wspólnicy")},
                        {QStringLiteral("KLIENT_ULICA"), QStringLiteral("Krótka 1")},
                        {QStringLiteral("KLIENT_KOD"), QStringLiteral("30-001")},
                        {QStringLiteral("KLIENT_MIASTO"), QStringLiteral("Kraków")},
                        {QStringLiteral("KLIENT_NIP"), QStringLiteral("987-654-32-10")},
                        {QStringLiteral("WARTOSC"), QVariant::fromValue(kwota("123.45"))},
                        {QStringLiteral("DATA_DOKUMENTU"), QDate(2026, 3, 7)},
                        {QStringLiteral("NR_KASY"), 1}},
                       inne);
        const qint32 id = qint32(db->insert(QStringLiteral("KPKW"), v));
        suite_test::StoredByHand(QStringLiteral("KPKW"), id, QStringLiteral("a slip stored by hand as the printouts read it"));
        // Raw amounts count ten-thousandths, so i = 3 gives 30000, that is 3,00. With linie = 0
        // the slip has no lines at all.
        for (int i = 1; i <= linie; ++i)
            linia(id, QStringLiteral("Pozycja %1").arg(i), Currency::fromRaw(qint64(i) * 10000),
                  QStringLiteral("KONTO-%1-ABCDEFGHIJ").arg(i));
        return id;
    }
    // Takes variants so that a test can store Null in a column by passing QVariant().
    void linia(qint32 id, const QVariant &tresc, const QVariant &wartosc, const QVariant &konto)
    {
        db->insert(QStringLiteral("KPKW_LISTA"),
                   {{QStringLiteral("KPKW_ID"), id},
                    {QStringLiteral("TRESC"), tresc},
                    {QStringLiteral("WARTOSC"), wartosc},
                    {QStringLiteral("KONTO"), konto}});
    }
    void linia(qint32 id, const QString &tresc, Currency wartosc, const QString &konto)
    {
        linia(id, QVariant(tresc), QVariant::fromValue(wartosc), QVariant(konto));
    }
    // Changes only this test's database; the tests expect a second slip for 1 and a single one for
    // 0 and 2.
    void dwaNaStronie(int wartosc) { db->execute(QStringLiteral("UPDATE tWersja SET DwaNaStr = ?"), {wartosc}); }

    // The printout of that name, on the printer without the dialog.
    bool drukuj(const QString &nazwa, qint32 id)
    {
        return forms::Drukuj(nazwa, id, forms::Pionowo, forms::NaDrukarke, true);
    }
    // The texts of page n (from 1) of the last document, by their text.
    const Primitive *tekst(const QString &t, int strona = 1) const
    {
        // Gives the first match in drawing order, or nullptr when there is none; page 1 is index
        // 0.
        for (const Primitive &p : drukarka.documents().last().at(strona - 1).items)
            if (p.kind == Kind::Text && p.text == t)
                return &p;
        return nullptr;
    }
    bool kreska(QPointF od, QPointF doPunktu, int strona = 1) const
    {
        // The direction counts: a line recorded from doPunktu to od is not found.
        for (const Primitive &p : drukarka.documents().last().at(strona - 1).items)
            if (p.kind == Kind::Line && p.from == od && p.to == doPunktu)
                return true;
        return false;
    }

    // Declared before the workspace and the database, so it is destroyed after them and the folder
    // is removed last.
    QTemporaryDir dir;
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
    RecorderDevice drukarka;
};

} // namespace kasa_print_test
