/*
 * Gives the printing tests a fresh company database and a recording printer for each test, and
 * turns recorded pages into values that are easy to compare. A test normally inserts a transfer,
 * prints it by name and takes a page of the recorded document, whose texts can then be searched
 * whole or row by row. Global settings, registered procedures and print state are shared by the
 * process, so they are reset both before and after each test. Positions are compared exactly,
 * without any tolerance.
 */
#pragma once
// A company of the printouts' tests (made as the program makes one, with its address and short
// names), its transfers, the four printouts entered and a recording printer; helpers that read a
// drawn part back by its rows of cells and its vertical texts.

#include "common/print/FormsEntry.h"
#include "common/print/PrintState.h"
#include "common/print/basPrint.h"
#include "common/procedures/ProcedureState.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "platform/print/RecorderDevice.h"
#include "platform/text/Currency.h"
#include "przelewy/core/Globals.h"
#include "przelewy/print/WykonajWydruk.h"
#include "przelewy/schema/tests/support/FirmaTestowa.h"
#include "przelewy/transfers/Wydruki.h"
#include "tests/support/FieldDefaults.h"
#include "tests/support/QtPrint.h"

#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace przelewy_print_test {

using platform::print::Kind;
using platform::print::Primitive;
using platform::print::RecorderDevice;

// The text uses a decimal point whatever the printout shows: 1234.5 here is printed as 1234,50.
inline Currency kwota(const char *tekst) { return Currency::fromDecimalText(QString::fromLatin1(tekst)); }

// The texts of one page, read back.
struct Strona {
    // A copy of the page's items in drawing order, so a page read back does not change when more
    // is printed.
    QList<Primitive> elementy;

    QList<Primitive> teksty() const
    {
        QList<Primitive> t;
        for (const Primitive &p : elementy)
            if (p.kind == Kind::Text)
                t.append(p);
        return t;
    }
    // Single characters on the line y, left to right: a value set in cells.
    QList<Primitive> komorki(double y) const
    {
        QList<Primitive> k;
        for (const Primitive &p : teksty())
            if (p.from.y() == y && p.text.size() == 1)
                k.append(p);
        // Cells may be drawn in any order, so they are sorted by position before they are read as
        // a value.
        std::sort(k.begin(), k.end(),
                  [](const Primitive &a, const Primitive &b) { return a.from.x() < b.from.x(); });
        return k;
    }
    // Only characters that were drawn are joined, so a cell left empty leaves no gap in the
    // result. A line without cells gives an empty text.
    QString komorkiTekstem(double y) const
    {
        QString s;
        for (const Primitive &p : komorki(y))
            s += p.text;
        return s;
    }
    // The characters written downwards at x, top to bottom.
    QString pionowo(double x) const
    {
        // A column is recognised by its exact x and by texts of one character; longer texts that
        // start at the same x are passed over.
        QList<Primitive> k;
        for (const Primitive &p : teksty())
            if (p.from.x() == x && p.text.size() == 1)
                k.append(p);
        std::sort(k.begin(), k.end(),
                  [](const Primitive &a, const Primitive &b) { return a.from.y() < b.from.y(); });
        QString s;
        for (const Primitive &p : k)
            s += p.text;
        return s;
    }
    // Finds the first text that matches in full, not in part, or returns null. The pointer leads
    // into this object's own list, so keep the Strona in a variable if the result is used beyond
    // the same statement.
    const Primitive *tekst(const QString &t) const
    {
        for (const Primitive &p : elementy)
            if (p.kind == Kind::Text && p.text == t)
                return &p;
        return nullptr;
    }
    // Both end points must match exactly and in this order; a line drawn the other way round is
    // not found.
    bool ma(Kind kind, QPointF od, QPointF doPunktu) const
    {
        return std::any_of(elementy.begin(), elementy.end(),
                           [&](const Primitive &p) { return p.kind == kind && p.from == od && p.to == doPunktu; });
    }
};

class FirmaWydrukow : public ::testing::Test {
protected:
    // The order matters: the state is cleared first, then the company file is made, opened and
    // published in the globals, and only then are the printouts and the printer registered, since
    // an earlier reset would be undone by a later one and a later reset would wipe the setup.
    void SetUp() override
    {
        wyczysc();
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("firma.mdb"));
        przelewy_test::NowaFirma(path, {QStringLiteral("Hurtownia Żółw")});
        db = ws.OpenDatabase(path);
        // The globals only borrow the database; the fixture's pointer owns it.
        przelewy::g().BazaDanych = db.get();
        db->execute(QStringLiteral("UPDATE FIRMA SET NAZWA1 = ?, ULICA = ?, NR_DOMU = ?, NR_LOKALU = ?, KOD = ?, "
                                   "MIASTO = ?, firma_NIP = ?, NAZWA_SKROCONA = ?, NAZWA_SKROCONACD = ?, "
                                   "TYPIDENTZUS = ?, IDENTZUS = ?, TYPIDENTPOD = ?, IDENTPOD = ?"),
                    {QStringLiteral("sp. z o.o."), QStringLiteral("Długa"), QStringLiteral("5"), QString(),
                     QStringLiteral("00-950"), QStringLiteral("Łódź"), QStringLiteral("123-456-78-90"),
                     QStringLiteral("ŻÓŁW"), QString(), 0, QStringLiteral("012345678"), 0,
                     QStringLiteral("1234567890")});
        przelewy::basWydruki::ZarejestrujWydruki();
        common::SetProgramPrinter(&drukarka);
        common::printState().TrybDruku = 0;
        przelewy::UstawieniaDruku &u = przelewy::g().UstawieniaDruku;
        u.CzteryOdcinki = 1; // the company's defaults: four parts, two pages
        u.CzteryNaStronie = 0;
    }
    void TearDown() override
    {
        // The database is closed while its workspace and temporary folder still exist, as those go
        // only with the fixture itself.
        db.reset();
        wyczysc();
    }
    static void wyczysc()
    {
        przelewy::resetGlobals();
        common::resetProcedures();
        common::resetPrintState();
    }

    // A transfer of that kind with the given columns over a filled-in one.
    qint32 przelew(int rodzaj, const platform::db::FieldValues &inne = {})
    {
        // The given columns replace those of the same name below. An empty QVariant stores NULL,
        // which is how the tests make a row without an amount, a date or a code.
        const platform::db::FieldValues v =
            withFields({{QStringLiteral("RODZAJ"), rodzaj},
                        {QStringLiteral("BANKNR"), 1},
                        {QStringLiteral("BANK_FIRMY"), QStringLiteral("Bank Jaworowy")},
                        {QStringLiteral("KONTO_FIRMY"), QStringLiteral("11112222333344445555666677")},
                        {QStringLiteral("DATA_DOKUMENTU"), QDate(2025, 3, 7)},
                        {QStringLiteral("KLIENT_NAZWA"), QStringLiteral("Jan O'Brien")},
                        {QStringLiteral("KLIENT_ULICA"), QStringLiteral("Krótka 1")},
                        {QStringLiteral("KLIENT_KOD"), QStringLiteral("30-001")},
                        {QStringLiteral("KLIENT_MIASTO"), QStringLiteral("Kraków")},
                        {QStringLiteral("KLIENT_BANK"), QStringLiteral("Bank Grabowy")},
                        {QStringLiteral("KLIENT_KONTO"), QStringLiteral("99888877776666555544443333")},
                        {QStringLiteral("ZA_DOKUMENT_NAZWA"), QStringLiteral("Faktura 12/2025")},
                        {QStringLiteral("WARTOSC"), QVariant::fromValue(kwota("1234.5"))}},
                       inne);
        return qint32(db->insert(QStringLiteral("PRZELEWY"), v));
    }

    // The printout of that name for the transfer, without the copies dialog.
    bool drukuj(const QString &nazwa, qint32 id, bool bezKwoty = false,
                int tryb = common::forms::basPrint::NaDrukarke)
    {
        // Each print gets its own options object, so BezKwoty does not carry over from one call to
        // the next.
        auto opcje = std::make_shared<przelewy::OpcjeWydrukuPrzelewu>();
        opcje->BezKwoty = bezKwoty;
        // Portrait is passed for every printout, yet the layout tests expect landscape pages from
        // this same call: the chosen layout decides the direction.
        return common::forms::basPrint::Drukuj(nazwa, id, common::forms::basPrint::Pionowo, tryb, true, opcje);
    }

    // Page n (from 1) of document k (from 0) the printer received.
    Strona strona(int dokument, int n) const { return {drukarka.documents().at(dokument).at(n - 1).items}; }

    // Members are destroyed from the last to the first, so the folder, declared first, is removed
    // only after the database and the workspace are gone. Keep this order.
    QTemporaryDir dir;
    platform::db::Workspace ws;
    std::unique_ptr<platform::db::Database> db;
    RecorderDevice drukarka;
};

} // namespace przelewy_print_test
