/*
 * Builds a company database for tests, with rows only in the settings and company tables. Small
 * helpers produce single column definitions, payee() a block of columns that two tables share, and
 * NowaFirma() puts them together table by table inside one transaction. Columns are appended in
 * the order the tables are to have them, so the order of the statements is part of the result.
 */
#include "przelewy/core/tests/support/FirmaTestowa.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::FieldDef;
using platform::db::FieldType;

namespace przelewy_test {

namespace {

// A size of 0 is passed for types without a length. An omitted def stays an invalid QVariant,
// which is how a column is given no default.
FieldDef field(const QString &name, FieldType type, int size = 0, const QVariant &def = {})
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.defaultValue = def;
    return f;
}

FieldDef text(const QString &name, int size, const QVariant &def = {}) { return field(name, FieldType::Text, size, def); }
// The last 0 is the default value, not a size: rows that leave such a column out get 0 instead of
// Null.
FieldDef whole(const QString &name, FieldType type = FieldType::Integer) { return field(name, type, 0, 0); }
FieldDef amount(const QString &name) { return field(name, FieldType::Currency, 0, 0); }
FieldDef flag(const QString &name, const QVariant &def = {}) { return field(name, FieldType::Boolean, 0, def); }
FieldDef date(const QString &name) { return field(name, FieldType::Date); }

FieldDef counter()
{
    FieldDef f = field(u"ID"_s, FieldType::Long);
    f.autoIncrement = true;
    return f;
}

// CYKLICZNE and PRZELEWY both take this block, so a change here alters both tables.
QList<FieldDef> payee()
{
    return {text(u"KLIENT_NAZWA"_s, 50), text(u"KLIENT_NAZWA1"_s, 50), text(u"KLIENT_ULICA"_s, 40),
            text(u"KLIENT_KOD"_s, 6),    text(u"KLIENT_MIASTO"_s, 30), text(u"KLIENT_BANK"_s, 50),
            text(u"KLIENT_KONTO"_s, 40), text(u"Klient_NIP"_s, 13),    text(u"ZA_DOKUMENT_NAZWA"_s, 150),
            amount(u"WARTOSC"_s)};
}

} // namespace

void NowaFirma(const QString &sciezka, const OpcjeFirmy &opcje)
{
    auto db = platform::db::Database::open(sciezka, platform::db::OpenMode::CreateIfMissing);
    platform::db::Transaction t(*db);

    QList<FieldDef> cykliczne = {counter(), text(u"NAZWA"_s, 25), whole(u"RODZAJ"_s), text(u"BANK_FIRMY"_s, 50),
                                 text(u"KONTO_FIRMY"_s, 40)};
    cykliczne += payee();
    for (int m = 1; m <= 12; ++m)
        cykliczne << flag(u"M%1"_s.arg(m));
    cykliczne << whole(u"DZIEN_PLATNOSCI"_s) << whole(u"DZIEN_ALARMU"_s) << whole(u"LASTWYSTAWM"_s);
    db->createTable(u"CYKLICZNE"_s, cykliczne,
                    {{u"DZIEN_ALARMU"_s, {u"DZIEN_ALARMU"_s}}, {u"DZIEN_PLATNOSCI"_s, {u"DZIEN_PLATNOSCI"_s}}});

    QList<FieldDef> firma = {text(u"NAZWA"_s, 50),    text(u"NAZWA1"_s, 50), text(u"ULICA"_s, 40),
                             text(u"NR_DOMU"_s, 10),  text(u"NR_LOKALU"_s, 10), text(u"KOD"_s, 6),
                             text(u"MIASTO"_s, 30)};
    // Adds the three columns of account n to firma, captured by reference, so each call extends
    // the table at its present end. Accounts above 10 carry placeholder defaults: a new row reads
    // "nazwa banku" in BANK_NAZWA11 but not in BANK_NAZWA10.
    const auto account = [&](int n) {
        const bool extra = n > 10;
        firma << text(u"BANK_NAZWA%1"_s.arg(n), 50, extra ? u"nazwa banku"_s : QString())
              << text(u"BANK_KONTO%1"_s.arg(n), 40, extra ? u"numer konta"_s : QString())
              << amount(u"STAN_KONTA%1"_s.arg(n));
    };
    // The accounts are split so that the tax number lands after account 3 and the short names and
    // identifiers after account 10. The three loops together give 40 accounts, 120 columns.
    for (int n = 1; n <= 3; ++n)
        account(n);
    firma << text(u"firma_NIP"_s, 13);
    for (int n = 4; n <= 10; ++n)
        account(n);
    firma << text(u"NAZWA_SKROCONA"_s, 50) << text(u"NAZWA_SKROCONACD"_s, 50) << whole(u"TYPIDENTZUS"_s)
          << text(u"IDENTZUS"_s, 14) << whole(u"TYPIDENTPOD"_s) << text(u"IDENTPOD"_s, 14);
    for (int n = 11; n <= 40; ++n)
        account(n);
    db->createTable(u"FIRMA"_s, firma);

    db->createTable(u"KONTRAHENCI"_s,
                    {counter(), text(u"NAZWA"_s, 50), text(u"NAZWA1"_s, 50), text(u"ULICA"_s, 40), text(u"KOD"_s, 6),
                     text(u"MIASTO"_s, 30), text(u"BANK_NAZWA"_s, 50), text(u"BANK_KONTO"_s, 40), text(u"NIP"_s, 13),
                     flag(u"WYBRANY"_s, false)},
                    {{u"NAZWA"_s, {u"NAZWA"_s}}});

    // No POD_ or ZUS_ columns are made here; CzytajPrzelew looks those up by name and takes a
    // missing column as no value.
    QList<FieldDef> przelewy = {counter(),
                                whole(u"RODZAJ"_s),
                                whole(u"BANKNR"_s),
                                text(u"BANK_FIRMY"_s, 50),
                                text(u"KONTO_FIRMY"_s, 40),
                                date(u"DATA_DOKUMENTU"_s),
                                whole(u"KLIENT_ID"_s, FieldType::Long)};
    przelewy += payee();
    przelewy << date(u"DATA_SESJI"_s);
    db->createTable(u"PRZELEWY"_s, przelewy,
                    {{u"DATA_DOKUMENTU"_s, {u"DATA_DOKUMENTU"_s}}, {u"KLIENT_ID"_s, {u"KLIENT_ID"_s}}});

    if (opcje.ustawienia) {
        // Eliksir is a whole number without a default, unlike the flags beside it, so a test can
        // store 2 or Null in it.
        db->createTable(u"Ustawienia"_s, {flag(u"Data"_s), flag(u"Wstawiany"_s), flag(u"Nowe"_s),
                                           flag(u"CzteryOdcinki"_s), flag(u"CzteryNaStronie"_s), flag(u"Szary"_s),
                                           field(u"Eliksir"_s, FieldType::Integer)});
        db->insert(u"Ustawienia"_s, {{u"Data"_s, true},
                                      {u"Wstawiany"_s, false},
                                      {u"Nowe"_s, false},
                                      {u"CzteryOdcinki"_s, true},
                                      {u"CzteryNaStronie"_s, false},
                                      {u"Szary"_s, false},
                                      {u"Eliksir"_s, 0}});
        db->createTable(u"Ustawienia2"_s, {whole(u"MargLewy"_s), whole(u"MargPrawy"_s)});
        db->insert(u"Ustawienia2"_s, {{u"MargLewy"_s, 0}, {u"MargPrawy"_s, 0}});
    }
    // Only NAZWA is given, so the other columns hold their defaults. With an empty nazwa the table
    // has no row, the case in which CzytajFirme ends the job.
    if (!opcje.nazwa.isEmpty())
        db->insert(u"FIRMA"_s, {{u"NAZWA"_s, opcje.nazwa}});
    t.commit();
}

} // namespace przelewy_test
