#pragma once
// What the document printouts read besides their own rows: the company record, the print
// settings and a warehouse, each read in full before anything is drawn.

#include "platform/text/Currency.h"

#include <QString>
#include <QVariant>

namespace platform::db {
class Database;
class RecordSet;
}

namespace magazyn {

// The company's own data (table firma) as the seller block prints it.
struct DaneFirmy {
    QString nazwa, nazwa1, ulica, nr_domu, nr_lokalu, kod, poczta, miasto;
    QString nip2, regon;
    bool nip_tmp = false;
    QString bank_nazwa, bank_konto, bank_nazwa2, bank_konto2;
    int druk_konto1 = 1;
    int druk_konto2 = 0;
    QString telefon, fax, BDO;
};

// The print switches of the settings row and the quantity decimals.
struct PrintSettings {
    bool print_druk_org_kop = true;
    bool print_druk_indeks = true;
    bool print_druk_linii = true;
    int MiejscaIlosci = 2;
};

// A warehouse row (magazyny).
struct Magazyn {
    QString NAZWA, ULICA, KOD, MIASTO;
};

// The first firma row; throws DbError when there is none.
DaneFirmy loadFirma(platform::db::Database &db);
// The switches of the open company's settings and the program's quantity decimals.
PrintSettings loadPrintSettings();
// The warehouse of that id; throws DbError when there is none.
Magazyn loadMagazyn(platform::db::Database &db, qint64 id);

// A Boolean setting of the open company counts as on only when it is true (-1).
bool isOn(const QString &setting);

// The row of `sql` (one "?" for the id); throws DbError naming `what` when there is none.
platform::db::RecordSet rowOf(platform::db::Database &db, const QString &sql, qint64 id, const QString &what);
// The printout's own document row, the same way; when there is none (the document was deleted
// meanwhile) the printout has nothing to print and says so, naming `what` and the id.
platform::db::RecordSet documentRow(platform::db::Database &db, const QString &sql, qint64 id,
                                    const QString &what);
// Ends a printout that has nothing to print: common::NothingToPrint with "Nie ma czego drukować: "
// and `why` ("dokument PW 8/2024 nie ma pozycji").
[[noreturn]] void nothingToPrint(const QString &why);
// A text column, Null as the empty text.
QString text(const platform::db::RecordSet &rs, QStringView column);
// The id a printout parameter stands for: its leading number, 0 without one.
qint64 idOf(const QString &parametr);

} // namespace magazyn
