#pragma once
// Internal receipts (PW) and issues (RW): the document as the editor holds it, its number
// label, and its save with the stock effect in one transaction.

#include "magazyn/dbservice/Dokumenty.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace magazyn::pwrw {

struct DokumentWewnetrzny {
    QString RODZAJ = QStringLiteral("PW"); // "PW" or "RW"
    QString NAZWA;                         // kind name from table PW or RW
    QString numer;                         // the number as the window holds it
    bool numerWpisany = false;             // typed by the user, not the counter's proposal
    QString etykieta;                      // the number label: suffix "/" two-digit year
    QString data;                          // document date as typed, dd-mm-yyyy
    QString OPIS_DOK;
    QList<PozycjaDokumentu> Pozycje;
    // A saved document's header as read (basDokumenty::WczytajNaglowek): its change is saved only
    // over that very document, compared inside the save's transaction.
    std::optional<platform::db::FieldValues> naglowek;
};

// The number label: the warehouse's suffix, "/" and the two-digit year of `data`.
QString EtykietaNumeru(const QString &rozszerzenie, QDate data);
// The label after the date field was left with `data`: its last three characters become
// "/" and the two-digit year.
QString EtykietaPoDacie(const QString &etykieta, QDate data);
// The full number NR_ROZSZERZENIE: the number, then the label with a leading "/".
QString PelnyNumer(const QString &numer, const QString &etykieta);

// Saves the document: tryb 0 a new one, 2 a change of the saved document `zmieniany`, which
// is deleted with the reversal of its stock in the same transaction. Returns the new ID, or
// 0 when nothing was saved (every message has been shown). A new document takes its number
// and moves the kind's counter inside that transaction (Liczniki::NumerWZapisie); a change
// keeps both.
qint32 Zapisz(const DokumentWewnetrzny &dok, int tryb, qint32 zmieniany = 0);

// A saved document as the editor shows it; nullopt when there is no such document.
std::optional<DokumentWewnetrzny> Wczytaj(qint32 id);

} // namespace magazyn::pwrw
