#pragma once
// Record-set and list helpers around the open company database, and the table of the
// six current VAT rates.

#include "platform/text/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QComboBox;
class QTableWidget;

namespace platform::db {
class RecordSet;
}

namespace magazyn::Module1 {

// ---- VAT-rate slots: 0 the list position of the standard rate, 1..6 the rate texts ----
// Text of the slot; empty when the argument is not a number 0..6.
QString GetStawkaVat(const QVariant &slot);
// Stores the text when the argument is a number 0..6; otherwise nothing.
void SetStawkaVat(const QVariant &slot, const QString &tekst);
// Slots 1..6 into the combo, the standard rate selected: the slot whose number slot 0 holds
// (the settings' "Nr standardowej stawki", 1..6).
void FillStawkiVat(QComboBox *combo);

// ---- values ------------------------------------------------------------------------
// True when the record set has no current row.
bool RcPusty(const platform::db::RecordSet &rs);
// Null (and an empty value) gives ""; any other value its Polish text form.
QString BezNull(const QVariant &wartosc);
// An amount in the plain form with "." ("1234.5", "100", "-0.25").
QString KwotaSql(Currency kwota);
// The leading number of a text, read as common::leadingValue reads it ("12abc" 12, "" 0,
// "2.5" 2.5, "2,5" 2); a number as it is.
double LiczbaZPoczatku(const QVariant &wartosc);
// That number rounded to a whole one, halves away from zero (as a position or count is read
// from a stored setting); none when a 32-bit number cannot hold it.
std::optional<qint32> CalkowitaZPoczatku(const QVariant &wartosc);

// ---- dictionary tables (columns id and nazwa) ----------------------------------------
// Name of the row `id` of `tabela`; "Wszystkie" when there is none, it is empty or the
// lookup fails.
QString GetNazwa(qint32 id, const QString &tabela);
// Id of the first row named `nazwa` (trimmed) in `zrodlo`, a table name or a SELECT of
// the program's own; 0 for a blank name or no such row. Database errors reach the caller.
qint32 GetId(const QString &nazwa, const QString &zrodlo);
// Fills the combo with the names of `tabela` (id order for "kasy", name order otherwise;
// an empty name shows as "Główny"), the ids as item data, and selects the remembered
// default of setting "def_" + table. Database errors reach the caller.
void FillCombo(const QString &tabela, QComboBox *combo);

// Record set into a grid: column 0 the record number, then one column per non-empty field
// name, each value written by its field type. At most 16 000 rows; reaching that limit
// shows "Nie potrafię wyświetlić więcej niż 16 000 elementów na liście". The caller sets the
// column count and header texts. Returns the number of rows written.
int FillGrid(QTableWidget *grid, platform::db::RecordSet &rs, const QStringList &pola);

} // namespace magazyn::Module1
