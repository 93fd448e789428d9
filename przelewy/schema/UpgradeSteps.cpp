// The steps of the structure upgrade.
#include "przelewy/schema/UpgradeSteps.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;
using platform::db::quoteIdentifier;

namespace przelewy::upgrade {

using common::schema::numField;
using common::schema::textField;
using platform::db::FieldDef;
using platform::db::FieldType;
using platform::db::FieldValues;

void Context::settingsRow(const QString &table, const FieldValues &row, const FieldValues &fills)
{
    const QString t = quoteIdentifier(table);
    if (added(table) || !m_db.scalar(u"SELECT COUNT(*) FROM "_s + t).toLongLong()) {
        m_db.execute(u"DELETE FROM "_s + t);
        m_db.insert(table, row);
        return;
    }
    m_db.execute(u"DELETE FROM %1 WHERE rowid <> (SELECT MIN(rowid) FROM %1)"_s.arg(t));
    for (const auto &[column, value] : fills)
        fillNullRows(table, column, value);
}

namespace {

const QString Firma = u"FIRMA"_s;
const QString Przelewy = u"PRZELEWY"_s;
const QString Ustawienia = u"Ustawienia"_s;

FieldDef flag(const char *name) { return numField(name, FieldType::Boolean); }
FieldDef whole(const char *name) { return numField(name, FieldType::Integer, 0); }

// The accounts n of the company row, each bank name, number and balance.
void addAccounts(Context &c, int from, int to, const QVariant &bank, const QVariant &number)
{
    QList<FieldDef> fields;
    for (int n = from; n <= to; ++n) {
        const QByteArray i = QByteArray::number(n);
        fields << textField(("BANK_NAZWA" + i).constData(), 50, bank)
               << textField(("BANK_KONTO" + i).constData(), 40, number)
               << numField(("STAN_KONTA" + i).constData(), FieldType::Currency, 0);
    }
    c.addFields(Firma, fields);
}

void step1(Context &c)
{
    c.addField(u"Cykliczne"_s, textField("Klient_NIP", 13));
    c.addField(u"przelewy"_s, textField("Klient_NIP", 13));
    c.addField(u"kontrahenci"_s, textField("NIP", 13));
    c.addField(u"firma"_s, textField("firma_NIP", 13));
}

void step2(Context &c)
{
    const FieldDef fields[] = {flag("Data"), flag("Wstawiany"), flag("Nowe"), flag("CzteryOdcinki"),
                               flag("CzteryNaStronie")};
    c.createTable(Ustawienia, fields);
    if (!c.db().scalar(u"SELECT COUNT(*) FROM Ustawienia"_s).toLongLong())
        c.db().insert(Ustawienia,
                      {{u"Data"_s, true},
                       {u"Wstawiany"_s, false},
                       {u"Nowe"_s, false},
                       {u"CzteryOdcinki"_s, true},
                       {u"CzteryNaStronie"_s, true}});
}

void step3(Context &c)
{
    const FieldDef fields[] = {whole("MargLewy"), whole("MargPrawy")};
    c.createTable(u"Ustawienia2"_s, fields);
    if (!c.db().scalar(u"SELECT COUNT(*) FROM Ustawienia2"_s).toLongLong())
        c.db().insert(u"Ustawienia2"_s, {{u"MargLewy"_s, 0}, {u"MargPrawy"_s, 0}});
}

void step4(Context &c) { addAccounts(c, 4, 10, {}, {}); }

// The default settings row as far as the columns of step `upTo` reach (5 or 8).
FieldValues defaultSettings(int upTo)
{
    FieldValues row{{u"Data"_s, true},          {u"Wstawiany"_s, false},       {u"Nowe"_s, false},
                    {u"CzteryOdcinki"_s, true}, {u"CzteryNaStronie"_s, false}, {u"Szary"_s, false}};
    if (upTo >= 8)
        row.append({u"Eliksir"_s, 0});
    return row;
}

void step5(Context &c)
{
    c.addField(Ustawienia, flag("Szary"));
    c.settingsRow(Ustawienia, defaultSettings(5), {{u"Szary"_s, false}});
}

void step6(Context &c)
{
    const FieldDef fields[] = {whole("ZUS_NrRachunku"),
                               whole("ZUS_TypWplaty"),
                               whole("ZUS_Rok"),
                               whole("ZUS_Miesiac"),
                               textField("ZUS_NrDeklaracji", 2),
                               whole("ZUS_CzyZus"),
                               whole("POD_Rok"),
                               whole("POD_TypOkresu"),
                               textField("POD_NrOkresu", 4),
                               textField("POD_Symbol", 10),
                               textField("POD_Identyfikacja", 50),
                               whole("POD_CzyPodatki")};
    c.addFields(Przelewy, fields);
    c.fillNullRows(Przelewy, u"ZUS_CzyZus"_s, 0);
    c.fillNullRows(Przelewy, u"POD_CzyPodatki"_s, 0);
}

void step7(Context &c)
{
    const FieldDef fields[] = {textField("NAZWA_SKROCONA", 50),
                               textField("NAZWA_SKROCONACD", 50),
                               whole("TYPIDENTZUS"),
                               textField("IDENTZUS", 14),
                               whole("TYPIDENTPOD"),
                               textField("IDENTPOD", 14)};
    c.addFields(Firma, fields);
    c.fillNullRows(Firma, u"TYPIDENTZUS"_s, 0);
    c.fillNullRows(Firma, u"TYPIDENTPOD"_s, 0);
}

void step8(Context &c)
{
    c.addField(Ustawienia, numField("Eliksir", FieldType::Integer));
    c.settingsRow(Ustawienia, defaultSettings(8), {{u"Szary"_s, false}, {u"Eliksir"_s, 0}});
}

void step9(Context &c) { addAccounts(c, 11, 40, u"nazwa banku"_s, u"numer konta"_s); }

// The payment of another program that a transfer was issued for, so that the same payment handed
// over again is recognised; Null for the transfers made in przelewy.
void step10(Context &c)
{
    FieldDef f = textField("ID_PLATNOSCI", 255);
    f.required = false;
    c.addField(Przelewy, f);
    c.db().createIndex(Przelewy, {u"ID_PLATNOSCI"_s, {u"ID_PLATNOSCI"_s}});
}

// The recurring payment a transfer was issued from and the month it was marked issued for, so
// that the mark goes when the transfer is deleted; Null for every other transfer.
void step11(Context &c)
{
    const FieldDef fields[] = {numField("ID_CYKLICZNEJ", FieldType::Long),
                               numField("MIESIAC_CYKLICZNEJ", FieldType::Integer)};
    c.addFields(Przelewy, fields);
}

// The year of the month a recurring payment's transfer was issued for, so that a payment issued
// in March is due again next March; an earlier transfer takes the year of its date.
void step12(Context &c)
{
    c.addField(Przelewy, numField("ROK_CYKLICZNEJ", FieldType::Integer));
    c.db().execute(u"UPDATE PRZELEWY SET ROK_CYKLICZNEJ = CAST(substr(DATA_DOKUMENTU, 1, 4) AS INTEGER) "
                   "WHERE ID_CYKLICZNEJ IS NOT NULL AND ROK_CYKLICZNEJ IS NULL AND DATA_DOKUMENTU IS NOT NULL"_s);
}

// A recurring payment's transfers are looked up by the payment (is it issued for this month?), at
// every company open for each payment due: their index.
void step13(Context &c) { c.db().createIndex(Przelewy, {u"ID_CYKLICZNEJ"_s, {u"ID_CYKLICZNEJ"_s}}); }

// What the home-banking file beside the company file holds, decided inside each save's
// transaction: per transfer whether the file holds it (0 not yet, 1 it does, 2 sent: the file
// that held it was taken away to the bank), what a new file about to take its place holds of it
// (W_NOWYM, Null when none is waiting), and whether the file no longer shows it as stored (the
// mark the new file takes over in NOWY_ZMIENIONY until it is in place).
void step14(Context &c)
{
    const FieldDef fields[] = {numField("ID_PRZELEWU", FieldType::Long), whole("W_PLIKU"),
                               numField("W_NOWYM", FieldType::Integer), numField("DO_ZAPISU", FieldType::Boolean, false),
                               numField("NOWY_ZMIENIONY", FieldType::Boolean, false)};
    c.createTable(u"PLIK_BANKOWY"_s, fields);
    c.db().createIndex(u"PLIK_BANKOWY"_s, {u"ID_PRZELEWU"_s, {u"ID_PRZELEWU"_s}, false, true});
}

// What the company file knows of the home-banking file as a whole, so that a save adds its
// record to the end of the file in place of writing it anew: the length the file has once the
// last write is done, the payer its records name, and the addition last decided (the length
// before it, its first transfer and its number; DOPISANE_OD Null when none waits to be
// confirmed). The transfers still to be written and those a new file holds are looked up by
// their indexes.
void step15(Context &c)
{
    const FieldDef fields[] = {numField("DLUGOSC", FieldType::Long), numField("ZLECENIODAWCA", FieldType::Memo),
                               numField("DOPISANE_OD", FieldType::Long), numField("PIERWSZY_DOPISANY", FieldType::Long),
                               numField("GENERACJA", FieldType::Long, 0)};
    c.createTable(u"PLIK_BANKOWY_STAN"_s, fields);
    c.db().createIndex(u"PLIK_BANKOWY"_s, {u"DO_ZAPISU"_s, {u"DO_ZAPISU"_s}});
    c.db().createIndex(u"PLIK_BANKOWY"_s, {u"W_NOWYM"_s, {u"W_NOWYM"_s}});
}

// One place for each transfer the home-banking file knows of, in place of the marks it was read
// from (STAN: 0 waiting to be written, 1 outside the file, 2 in it, 3 in it and to be shown anew,
// 4 sent to the bank, 5 sent and changed since, the clerk not yet told, which the next write
// tells; NOWY the same for the new file of a whole write, Null when none is waiting), and the
// file checked by its bytes: the digest of the file as written (SKROT, which a record added to its
// end continues without reading the file), of the file before the addition last decided
// (SKROT_PRZED), and the length and digest of a new file until it is in place (NOWY_DLUGOSC,
// NOWY_SKROT). A file written before digests were kept is written anew by the next write.
void step16(Context &c)
{
    const QString plik = u"PLIK_BANKOWY"_s;
    const FieldDef miejsca[] = {numField("STAN", FieldType::Integer, 0), numField("NOWY", FieldType::Integer)};
    c.addFields(plik, miejsca);
    if (c.db().fieldExists(plik, u"W_PLIKU"_s)) {
        c.db().execute(u"UPDATE PLIK_BANKOWY SET "
                       "STAN = CASE WHEN W_PLIKU = 2 THEN (CASE WHEN DO_ZAPISU OR NOWY_ZMIENIONY THEN 5 ELSE 4 END) "
                       "WHEN W_PLIKU = 1 THEN "
                       "(CASE WHEN DO_ZAPISU OR NOWY_ZMIENIONY THEN 3 ELSE 2 END) "
                       "ELSE (CASE WHEN DO_ZAPISU OR NOWY_ZMIENIONY THEN 0 ELSE 1 END) END, "
                       "NOWY = CASE WHEN W_NOWYM IS NULL THEN NULL WHEN W_NOWYM = 1 THEN "
                       "(CASE WHEN DO_ZAPISU THEN 3 ELSE 2 END) ELSE (CASE WHEN DO_ZAPISU THEN 0 ELSE 1 END) END"_s);
        for (const QString &kolumna : {u"W_PLIKU"_s, u"W_NOWYM"_s, u"DO_ZAPISU"_s, u"NOWY_ZMIENIONY"_s})
            c.db().dropField(plik, kolumna);
    }
    c.fillNullRows(plik, u"STAN"_s, 0);
    c.db().createIndex(plik, {u"STAN"_s, {u"STAN"_s}});
    c.db().createIndex(plik, {u"NOWY"_s, {u"NOWY"_s}});
    const FieldDef skroty[] = {textField("SKROT", 160), textField("SKROT_PRZED", 160),
                               numField("NOWY_DLUGOSC", FieldType::Long), textField("NOWY_SKROT", 160)};
    c.addFields(u"PLIK_BANKOWY_STAN"_s, skroty);
}

// The marker "Dadudude" of step 6 is the transfers' table. A step whose marker names an index
// ("index:NAME") runs while the table has no index of that name.
constexpr Step kSteps[] = {
    {1, "Cykliczne", "Klient_NIP", step1}, {2, "Ustawienia", "Data", step2},
    {3, "Ustawienia2", "MargLewy", step3}, {4, "FIRMA", "BANK_NAZWA4", step4},
    {5, "Ustawienia", "Szary", step5},     {6, "PRZELEWY", "ZUS_NrRachunku", step6},
    {7, "FIRMA", "NAZWA_SKROCONA", step7}, {8, "Ustawienia", "Eliksir", step8},
    {9, "FIRMA", "BANK_NAZWA11", step9},   {10, "PRZELEWY", "ID_PLATNOSCI", step10},
    {11, "PRZELEWY", "MIESIAC_CYKLICZNEJ", step11}, {12, "PRZELEWY", "ROK_CYKLICZNEJ", step12},
    {13, "PRZELEWY", "index:ID_CYKLICZNEJ", step13}, {14, "PLIK_BANKOWY", "ID_PRZELEWU", step14},
    {15, "PLIK_BANKOWY_STAN", "GENERACJA", step15}, {16, "PLIK_BANKOWY", "STAN", step16},
};

} // namespace

std::span<const Step> steps() { return kSteps; }

} // namespace przelewy::upgrade
