#pragma once
// The record of what was handed over to kasa and przelewy for a document: one row per KP or KW
// slip and per transfer that the other program stored (table PLATNOSCI_PRZEKAZANE). A change,
// which stores the document again under a new id, carries its rows to the new id in its own
// transaction; a deletion removes them with the document. And the rule of what a save hands
// over: only what the document's payment moved since its stored version (a change), the
// document it corrects (a correction) or the documents it gathers (a collective).

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

// The programs the payments go to, as the user knows them.
inline constexpr QStringView ProgramKasy = u"Duve";
inline constexpr QStringView ProgramPrzelewow = u"Dadudude";

// One slip ("KP", "KW") or transfer ("PRZELEW") stored in the other program for a document.
struct PrzekazanaPlatnosc {
    QString rodzaj;
    Currency kwota;      // in złoty, as the other program holds it
    QDate data;          // the slip's or transfer's date
    qint32 kasa = 0;     // the desk of a slip
    Currency zaplacono;  // what the document counted as paid with it
};

// The rows of the document `id` of `tabela` ("dokumenty_sprzedazy", "dokumenty_zakupu"), oldest first.
QList<PrzekazanaPlatnosc> przekazanePlatnosci(platform::db::Database &db, const QString &tabela, qint32 id);
// Notes one stored slip or transfer; the same one noted again is kept once.
void zapiszPrzekazanie(platform::db::Database &db, const QString &tabela, qint32 id, const PrzekazanaPlatnosc &p);
// Inside a change's transaction: the rows of the stored version `z` belong to its new version `na`.
void przeniesPrzekazania(platform::db::Database &db, const QString &tabela, qint32 z, qint32 na);
// Inside a deletion's transaction: the document's rows go with it.
void usunPrzekazania(platform::db::Database &db, const QString &tabela, qint32 id);

// "KP z dnia 15-01-2026 na kwotę 24,60 zł (kasa nr 1)", one line per row, and the programs that
// hold them ("Duve", "Dadudude", or both joined by " i ").
QString opisPrzekazan(const QList<PrzekazanaPlatnosc> &platnosci);
QString programyPrzekazan(const QList<PrzekazanaPlatnosc> &platnosci);

// What the user is told before the document `id` of `tabela` is deleted when the record holds
// slips or transfers for it: which they are, that they stay in the other program and that the
// return is made there. Empty when it holds none.
QString przekazaneUsuwanego(platform::db::Database &db, const QString &tabela, qint32 id);

// A document's payment as a save weighs it: what it counts as paid, its gross total, and
// whether it is a correction (whose payment above its total is owed back).
struct StanZaplaty {
    Currency zaplacono;
    Currency wartosc;
    bool korekta = false;
};
// The stored payment of the document `id` of `tabela`; nothing when it is gone.
std::optional<StanZaplaty> stanZaplaty(platform::db::Database &db, const QString &tabela, qint32 id);

// The stored payments of the documents `ids` of `tabela` summed (the sources of a collective).
StanZaplaty zaplataDokumentow(platform::db::Database &db, const QString &tabela, const QList<qint32> &ids);

// The document's paid mark: paid in full, or a correction paid up to its total or above it (the
// rest is owed back, not owed).
bool zaplacony(Currency zaplacono, Currency wartosc, bool korekta);

// What a save moves of the payment, against what was there before it (nothing for a new document):
// above zero received from the buyer (a sale) or paid to the supplier (a purchase); below zero
// owed back. A correction counts what was paid up to its total; anything else what it counts as paid.
Currency ruchZaplaty(const std::optional<StanZaplaty> &przed, const StanZaplaty &po);

} // namespace magazyn
