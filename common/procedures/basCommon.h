#pragma once
// Plain procedures of przelewy and kasa: file test, Boolean and number conversions, record
// count, Null-safe text, empty record set, quote and space removal. Dates never become SQL
// text: they are bound parameters.

#include "common/checks/FieldChecks.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace platform::db {
class Database;
class RecordSet;
}

namespace common::basCommon {

// True when the file can be opened for reading; the path may stand between double quotes
// and end with one separator. A folder, a missing file or an empty path give false.
bool PlikIstnieje(const QString &sciezka);
// The trimmed text; when it begins and ends with a double quote, what stands between them.
QString UsunCudzyslowy(const QString &tekst);
// Booleans as the database's numbers: true 1, false 0; only 1 is true.
qint16 BoolNaInt(bool wartosc);
bool IntNaBool(qint16 wartosc);
// Number of rows the query gives.
qint32 IloscRekordow(platform::db::Database &db, const QString &sql, const QVariantList &parametry = {});
// "" for Null, else the value as text.
QString BezNull(const QVariant &wartosc);
// True when the record set holds no (further) row.
bool RcPusty(const platform::db::RecordSet &rs);
// The trimmed text with every blank removed, inner ones too.
using basSprawdz::UsunSpacje;

} // namespace common::basCommon
