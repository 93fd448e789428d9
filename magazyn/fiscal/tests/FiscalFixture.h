/*
 * Lets a test store sales documents by hand, run the fiscal code over them and read back the calls
 * the driver received. SetUp opens the database and publishes it through the global BazaDanych,
 * and dokument and ustaw then write to it directly, without the sales editor. The driver is built
 * on the first use of drukarka, and wywolania and wpisy go through it too, so ustawienia must be
 * filled in before the first of these calls. The database and the journal both start from the one
 * temporary folder, which has to outlive them.
 */
#pragma once
// A fresh company as the program's open database, saved sales documents written straight into
// their tables, and the journal driver in the test folder.

#include "components/fiscal/JournalDriver.h"
#include "tests/support/CompanyFileCheck.h"
#include "magazyn/core/Globals.h"
#include "magazyn/schema/tests/support/SchemaTestSupport.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Currency.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace magazyn::test {

// A stored line: nazwa and usluga_nazwa Null when not given.
struct Linia {
    // The quantity and price are kept as bare pointers, so pass string literals or text that
    // outlives the line.
    Linia(std::optional<QString> n, QString u = {}, const char *q = "1", const char *c = "1",
          QString s = QStringLiteral("23"))
        : nazwa(std::move(n)), usluga(std::move(u)), ilosc(q), cena(c), stawka(std::move(s))
    { }
    std::optional<QString> nazwa;
    QString usluga;
    const char *ilosc;
    const char *cena;
    QString stawka;
};

class FiscalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals are reset first, because the database pointer set below must survive into
        // the test.
        resetGlobals();
        db = platform::db::Database::open(magazyn_schema_test::CopyOfNewCompanyDb(dir.path()));
        g().BazaDanych = db.get();
    }
    void TearDown() override
    {
        // The global is a bare pointer to a database that db owns. It is cleared here because db
        // itself is destroyed only after TearDown.
        g().BazaDanych = nullptr;
        resetGlobals();
    }

    static Currency kwota(const char *t) { return Currency::fromDecimalText(QString::fromLatin1(t)); }

    // A saved sales document of `linie`; returns its id.
    qint32 dokument(const QList<Linia> &linie, const char *brutto = "10", const char *zaplacono = "10",
                    const QString &rodzaj = QStringLiteral("PAS"))
    {
        // One number ties the document to its lines: it goes into NR_LISTY of the lines and
        // LISTA_TOWAROWA of the document, and also serves as NUMER. The first document of a test
        // gets 1.
        const qint32 lista = ++ostatniaLista;
        const suite_test::StoredByHandScope byHand(
            *db, QStringLiteral("a receipt stored by hand with its gross total alone, as the fiscal printout reads it"));
        platform::db::Transaction t(*db);
        for (const Linia &l : linie) {
            platform::db::FieldValues v = {
                {QStringLiteral("NR_LISTY"), lista},
                {QStringLiteral("ILOSC"), QVariant::fromValue(kwota(l.ilosc))},
                {QStringLiteral("CENA_SPRZEDAZY_B"), QVariant::fromValue(kwota(l.cena))},
                {QStringLiteral("VAT_STAWKA"), l.stawka}};
            if (!l.usluga.isEmpty())
                v.append({QStringLiteral("USLUGA_nazwa"), l.usluga});
            if (l.nazwa)
                v.append({QStringLiteral("NAZWA"), *l.nazwa});
            db->insert(QStringLiteral("listy_towarowe_sprzedazy"), v);
        }
        // The gross and paid amounts are stored as given and not summed from the lines, so a test
        // that needs them to agree must pass matching values.
        const qint64 id = db->insert(QStringLiteral("dokumenty_sprzedazy"),
                                     {{QStringLiteral("RODZAJ"), rodzaj},
                                      {QStringLiteral("NUMER"), lista},
                                      {QStringLiteral("LISTA_TOWAROWA"), lista},
                                      {QStringLiteral("WARTOSC_BRUTTO"), QVariant::fromValue(kwota(brutto))},
                                      {QStringLiteral("ILE_ZAPLACONO"), QVariant::fromValue(kwota(zaplacono))}});
        t.commit();
        return qint32(id);
    }

    void ustaw(const QString &kolumna, const QVariant &wartosc)
    {
        // The column name is joined into the statement because only values can be bound. There is
        // no WHERE, so the value goes into every row of the table.
        db->execute(QStringLiteral("UPDATE tParametry SET ") + kolumna + QStringLiteral(" = ?"), {wartosc});
    }

    // The journal driver of the test folder, made on first use with `ustawienia`.
    components::fiscal::JournalDriver &drukarka()
    {
        if (!sterownik)
            sterownik = std::make_unique<components::fiscal::JournalDriver>(
                ustawienia, components::fiscal::journalFile(dir.path()));
        return *sterownik;
    }

    // The journal as "call result" texts.
    QStringList wywolania()
    {
        QStringList w;
        for (const auto &e : drukarka().journal())
            w << e.call + u' ' + QString::number(e.result);
        return w;
    }
    // The journal's entries of one call.
    QList<components::fiscal::JournalEntry> wpisy(const QString &call)
    {
        QList<components::fiscal::JournalEntry> w;
        for (const auto &e : drukarka().journal())
            if (e.call == call)
                w.append(e);
        return w;
    }

    // Members are destroyed in reverse order: the driver and the database go before the folder is
    // removed.
    QTemporaryDir dir;
    std::unique_ptr<platform::db::Database> db;
    components::fiscal::DriverSettings ustawienia;
    std::unique_ptr<components::fiscal::JournalDriver> sterownik;
    qint32 ostatniaLista = 0;
};

} // namespace magazyn::test
