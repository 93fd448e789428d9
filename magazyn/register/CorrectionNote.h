#pragma once
// The correction note without widgets: its fields, the data of our sales document it corrects,
// the texts of what is corrected, the checks and the save with its counter.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

// The fields of one note as the window holds them (texts as typed).
struct CorrectionNote {
    qint32 id = 0;
    QString numer;
    bool numerWpisany = true; // false: the number is the counter's proposal as the window showed it
    QString data;
    int rodzaj = -1; // what is corrected, -1 none
    qint32 dokKorId = 0;
    QString dokKorNazwa, dokKorData, dokKorDataTransakcji;
    qint32 nrKlienta = 1; // 1: a document not in the database
    QString klientNazwa, klientUlica, klientKod, klientMiasto, klientNip;
    bool nipTmp = false;
    QString regon;
    QString trescDoSkorygowania, trescPrawidlowa;
};

// The nine subjects of a note, in list order.
QStringList correctionNoteSubjects();

// The party and document of the sales document `id` (nothing when there is no such row).
std::optional<CorrectionNote> noteForSalesDocument(platform::db::Database &db, qint32 id);
// The stored note `id`.
std::optional<CorrectionNote> loadCorrectionNote(platform::db::Database &db, qint32 id);

// The text of subject `rodzaj` for the sales document `dokKorId`, at most 255 characters.
QString correctionNoteTemplate(platform::db::Database &db, qint32 dokKorId, int rodzaj);

// Name of the first empty party or document field of a note to a document not in the
// database ("Nazwa kontrahenta", ...); empty when all are filled.
QString missingStepOneField(const CorrectionNote &n);
// Name of the first empty text ("Treść do skorygowania", "Treść prawidłowa"); empty when none.
QString missingText(const CorrectionNote &n);

// True when a note of any year has this number.
bool noteNumberUsed(platform::db::Database &db, qint32 numer);

// Checks the note (whole number above 0, dates) and stores it with the note counter in one write
// transaction, where its number is decided (Liczniki::NumerWZapisie): a typed number another note
// holds is refused ("Taki numer noty już istnieje"); the counter's proposal another desk took
// meanwhile gives way to the next free number, told once the save has committed. No box is shown
// while the transaction is open. The new note's id, or 0 after the message that refused it.
qint32 saveCorrectionNote(platform::db::Database &db, const CorrectionNote &n);

} // namespace magazyn
