#pragma once
// Interest notes without their window: the statutory rate periods, the walk that splits the
// delay of a payment over them, the interest of a period, the issue of a note with its counter,
// the paid documents a note can be issued for, and the register of notes with their rows.
//
// A note is the set of rows of noty_odsetkowe with one number and one suffix ("/ 2025"); the
// number comes from the counter Nota of warehouse 1 and never repeats one stored with that suffix.

#include "magazyn/settlements/PaymentCompletion.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

class CellTexts;

// One row of stawki_do_not: the days it covers (both included) and the yearly rate in percent.
struct RatePeriod {
    QDate od, doDnia;
    Currency stawka;
};

// One counted period of a note.
struct InterestPeriod {
    QDate okres_od, okres_do;
    qint32 dni_zwloki = 0;
    Currency stawka;             // percent, as used
    Currency naliczane_odsetki;  // two decimals
    // The payment the period charges interest on: its amount and day (none on the rows of a note
    // stored before notes kept them).
    std::optional<Currency> kwota_wplaty;
    QDate data_wplaty;

    bool operator==(const InterestPeriod &) const = default;
};

// The rate periods in their stored order (ID); a date text that is no date throws DbError.
QList<RatePeriod> readRatePeriods(platform::db::Database &db);

// Interest of `wartosc` for `dni` days at `stawka` percent a year: the value times the days,
// times the rate / 100, divided by 365, each held at four decimals, then two decimals; every
// rounding sends a half to the even digit.
Currency interestFor(Currency wartosc, qint32 dni, Currency stawka);

// The delay from the due date `termin` to the payment `zaplata` split over the periods in
// their order: the delay runs from the day after the due date through the payment day, and
// each period counts those of its own days (both ends included), so the days add up to
// zaplata - termin. A period without a day of delay gives no row.
QList<InterestPeriod> interestWalk(Currency wartosc, QDate termin, QDate zaplata, const QList<RatePeriod> &okresy);

// The rows of a note for a document due `termin` paid in `czesci`: each payment's delay walked
// on its own amount and days, in their order, each row naming the payment it charges.
QList<InterestPeriod> interestOnParts(const QList<PaymentPart> &czesci, QDate termin, const QList<RatePeriod> &okresy);

// The suffix of a note's number from the counter's text: "/", the whole number the text begins
// with (blanks ignored, rounded; 0 without one) with a blank in the place of its sign.
QString noteSuffix(const QString &notaRoz);

// A note: its number and suffix.
struct NoteKey {
    qint32 numer = 0;
    QString roz;
    QString text() const; // " 5/2025", as the register shows it
    bool operator==(const NoteKey &) const = default;
};

// Issues a note for the sales document `idDokumentu` on the day `dzis`: the periods and the
// counter in one transaction. Each recorded payment of the document is reckoned on its own days;
// an amount paid without a recorded day (before payments were recorded, or when the document
// was stored) is said and counted as paid on its last day, the user deciding whether to issue. Refusals and failures are told in a message; the note's key when
// it was stored (then the print options follow). A document paid within its term, or whose days
// of delay no rate period covers, gets no note: no number is used and nothing is written.
std::optional<NoteKey> wystaw_note(platform::db::Database &db, qint32 idDokumentu, QDate dzis);

// A sales document paid in full: listed for a note.
struct PaidDocument {
    qint32 ID = 0;
    QString tekst; // kind, blank, number: how a note names the document
    QString KLIENT_NAZWA;
    QDate DATA_DOKUMENTU, DATA_platnosci, DATA_ZAPLATY;
    Currency WARTOSC_BRUTTO, ILE_ZAPLACONO;
};

} // namespace magazyn

// Long lists of them grow by moving the block, not row by row.
Q_DECLARE_TYPEINFO(magazyn::PaidDocument, Q_RELOCATABLE_TYPE);

namespace magazyn {

// Sales documents with a payment date after 1999 whose unpaid rest shows as 0,00, or corrections
// paid above their total, oldest first. A document without a payment date has had no completed
// payment and is not listed; a corrected one is settled through its correction.
QList<PaidDocument> readPaidDocuments(platform::db::Database &db);
// Document, party, issue date, due date, days it was paid late (overdueDays from its due date to
// its payment date), gross value, paid, to pay, "Brak" (no note yet).
QStringList paidDocumentCells(const PaidDocument &d, CellTexts &teksty);

// One line of the register: a run of rows of one note in stored order.
struct NoteLine {
    NoteKey key;
    QString numer_FV;
    Currency wartosc_FV;
    qint32 dni = 0;    // its delay: from the day after the due date through its latest payment
    qint32 stawek = 0; // its rows
    Currency odsetki;  // its interest
    // Note, document, document value, days, rows, note value.
    QStringList cells() const;
};
QList<NoteLine> readNoteRegister(platform::db::Database &db);

// The rows of one note: from, to, document value, days, rate, interest.
QList<QStringList> readNoteDetails(platform::db::Database &db, const NoteKey &key);

// Deletes the rows of that note (no other year's note of the same number); throws DbError.
void deleteNote(platform::db::Database &db, const NoteKey &key);

} // namespace magazyn
