#pragma once
// The sales documents a collective invoice took out of the register live on as the rows the
// invoice keeps (ZRODLA_ZBIORCZE.WIERSZ) until the invoice is deleted and puts them back. They
// are documents all the same: their numbers stay taken in their series, and a receipt stays in
// the tax records of its own month whatever invoice is made from it later.

#include "platform/text/Currency.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn::ZachowaneDokumenty {

// The columns of dokumenty_sprzedazy a kept row holds as columns of ZRODLA_ZBIORCZE too, written
// with the row kept whole, so that a number's series finds kept rows by its indexes.
QStringList KolumnyWlasne();

// A SELECT of `kolumny` (columns of dokumenty_sprzedazy, in that order and under those names)
// over the kept rows, one for each document out of the register, each typed as the table's
// column ("NAME [CURRENCY]"), so that a RecordSet reads it as it reads the table; a column a
// kept row lacks reads Null; `warunek`, when given, picks the rows by those columns. Empty when
// the company file keeps no such rows. Without `typowane` the columns keep their plain names, for a
// query that reads them by name.
QString wybierz(platform::db::Database &db, const QStringList &kolumny, const QString &warunek = QString(),
                bool typowane = true);

// A table expression for a FROM clause: `kolumny` of every sales document, those in the register
// and those kept by collective invoices.
QString wszystkie(platform::db::Database &db, const QStringList &kolumny);

// Whether a sales kind is a tax document: every kind but the pro forma invoice, the delivery
// note and their corrections.
bool dokumentPodatkowy(const QString &rodzaj);

// The amounts of one VAT rate of a document.
struct KwotyStawki {
    QString stawka; // the slot's rate text, trimmed, letters in lower case: "23", "8", "0", "zw", "np"
    Currency netto, vat, brutto;
};
// Adds `s` to the rate of `stawki` it names (a new rate at the end), signed by `znak`.
void dodajStawke(QList<KwotyStawki> &stawki, const KwotyStawki &s, int znak = 1);

// What the sources of a collective carry of its amounts, by rate, as the sources stored them:
// the receipts and the other tax documents; a source that is no tax document (a delivery note)
// carries nothing, its goods being taxed with the collective. `wWalucieLubMarza` names the first
// source whose amounts are in a foreign currency or a margin, which no rate of the collective can
// repeat.
struct KwotyZrodel {
    QList<KwotyStawki> paragony, faktury;
    QString wWalucieLubMarza;
};
// Of the collectives `zbiorcze`, by id; a collective without sources is left out.
QHash<qint32, KwotyZrodel> kwotyZrodelZbiorczych(platform::db::Database &db, const QList<qint32> &zbiorcze);
// Of the sales documents `zrodla` (in the register or kept by a collective invoice).
KwotyZrodel kwotyZrodel(platform::db::Database &db, const QList<qint32> &zrodla);

} // namespace magazyn::ZachowaneDokumenty
