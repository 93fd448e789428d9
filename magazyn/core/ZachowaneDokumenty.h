#pragma once
// The sales documents a collective invoice took out of the register live on as the rows the
// invoice keeps (ZRODLA_ZBIORCZE.WIERSZ) until the invoice is deleted and puts them back. They
// are documents all the same: their numbers stay taken in their series, and a receipt stays in
// the tax records of its own month whatever invoice is made from it later.

#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace magazyn::ZachowaneDokumenty {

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

} // namespace magazyn::ZachowaneDokumenty
