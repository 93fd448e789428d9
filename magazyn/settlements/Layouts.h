#pragma once
// The two layout forms and their fillings: the interest note (z_podglad_wyd_01) from the rows
// of one note, and the payment demand (z_podglad_wyd_02) from the chosen sales documents. Each
// filling reads everything first and then builds the form, so the form is plain data.

#include "magazyn/settlements/InterestNotes.h"
#include "magazyn/settlements/LayoutForm.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::db {
class Database;
}

namespace magazyn {

inline const QString FormularzNoty = QStringLiteral("z_podglad_wyd_01");
inline const QString FormularzWezwania = QStringLiteral("z_podglad_wyd_02");

// What the interest note prints: the note's rows in stored order with the parties of its first row.
struct NotePrint {
    NoteKey key;
    QString numer_FV;
    Currency wartosc_FV;
    QString KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO;
    QString PLATNIK_NAZWA, PLATNIK_NAZWA1, PLATNIK_ULICA, PLATNIK_KOD, PLATNIK_MIASTO, PLATNIK_BANK, PLATNIK_KONTO;
    QList<InterestPeriod> okresy;
};
NotePrint loadNotePrint(platform::db::Database &db, const NoteKey &key);
LayoutForm interestNoteForm(const NotePrint &n, QDate dzis);

// One document of a payment demand.
struct DemandDocument {
    QString klucz; // kind, blank, number
    QDate DATA_DOKUMENTU, DATA_platnosci;
    Currency WARTOSC_BRUTTO, ILE_ZAPLACONO;
    QString KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO;
};
// What the payment demand prints: the company and the chosen documents in their order (one
// deleted meanwhile is left out; one corrected meanwhile refuses the demand, OdmowaZapisu naming
// its correction).
struct DemandPrint {
    QString NAZWA, NAZWA1, ULICA, NR_DOMU, NR_LOKALU, KOD, MIASTO, BANK_NAZWA, bank_konto;
    QList<DemandDocument> dokumenty;
};
DemandPrint loadDemandPrint(platform::db::Database &db, const QList<qint32> &ids);
LayoutForm paymentDemandForm(const DemandPrint &d, QDate dzis);

// One printout started from the print options: the layout's name and what it prints.
struct LayoutRequest {
    QString formularz;        // FormularzNoty or FormularzWezwania
    NoteKey nota;             // the note
    QList<qint32> dokumenty;  // the demand's documents (ids), in the list's order
};

// The filling: reads and builds the form of the request. Throws DbError.
LayoutForm wypelnij_formularz(platform::db::Database &db, const LayoutRequest &request, QDate dzis);

} // namespace magazyn
