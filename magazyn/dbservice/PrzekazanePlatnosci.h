#pragma once
// The record of what was handed over to kasa and przelewy for a document: one row per KP or KW
// slip and per transfer that the other program stored (table PLATNOSCI_PRZEKAZANE); it follows
// its document as every record beside one does (magazyn/core/RekordyDokumentu.h). And the rule
// of what a save hands over: only what the document's payment moved since its stored version (a
// change), the document it corrects (a correction) or the documents it gathers (a collective).

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

class IPlatnosci;

// The programs the payments go to, as the user knows them.
inline constexpr QStringView ProgramKasy = u"Duve";
inline constexpr QStringView ProgramPrzelewow = u"Dadudude";

// One slip ("KP", "KW"), transfer ("PRZELEW") or pay-in form for the other party to pay the
// company ("WPLATA") stored in the other program for a document.
struct PrzekazanaPlatnosc {
    QString rodzaj;
    Currency kwota;      // in złoty, as the other program holds it
    QDate data;          // the slip's or transfer's date
    qint32 kasa = 0;     // the desk of a slip
    Currency zaplacono;  // what the document counted as paid with it
};

// The rows of the document `id` of `tabela` ("dokumenty_sprzedazy", "dokumenty_zakupu"), oldest first.
QList<PrzekazanaPlatnosc> przekazanePlatnosci(platform::db::Database &db, const QString &tabela, qint32 id);
// Notes one stored slip or transfer of the document `id` as it is now; the same one noted again
// for that id is kept once, one alike noted for the document under an earlier id is another. One
// noted as due (zapiszNalezne) is confirmed.
void zapiszPrzekazanie(platform::db::Database &db, const QString &tabela, qint32 id, const PrzekazanaPlatnosc &p);

// A payment due to be handed over: noted inside the save that stores it, before the other
// program is called, and cleared once that program confirmed it (zapiszPrzekazanie) or the clerk
// declined it (usunNalezne). A desk stopped in between leaves it due: the next start of the
// program and the payment completion finish it by the identity it was noted with, which the other
// program stores once. Each mark names the desk that wrote it (g().Stanowisko): only that desk
// finishes it, since a desk that stops starts again as itself, and another desk's mark may be one
// whose hand-off is still under way there.
struct NaleznaPlatnosc {
    qint32 wiersz = 0;   // its row
    QString tabela;      // "dokumenty_sprzedazy", "dokumenty_zakupu"
    qint32 idDokumentu = 0; // the document as it is now (a change carries the row to its new id)
    PrzekazanaPlatnosc platnosc;
    // the document as the payment names it: its table and kind, full number, date and id then
    QString dokument, numer;
    QDate dataDokumentu;
    qint32 idWystawienia = 0;
};
// Inside the save's transaction: the slip `rodzaj` ("KP", "KW") or the transfer ("PRZELEW", a form
// for the other party to pay "WPLATA") of `kwota` zł of the day `data` the
// save hands over for the document `id` of `tabela` once committed, which counts `zaplacono` as paid
// with it, noted as due with the document as it names it now, by this desk.
void zapiszNalezne(platform::db::Database &db, const QString &tabela, qint32 id, const QString &rodzaj, Currency kwota,
                   Currency zaplacono, QDate data);
// The due payment of the document `id` (as it was handed over) no longer due: declined, refused or
// not to be handed over. Nothing when there is none.
void usunNalezne(platform::db::Database &db, const QString &tabela, qint32 id, const QString &rodzaj, Currency kwota,
                 Currency zaplacono);
// Whether a payment of the form `formaPlatnosci` goes to kasa as a slip: paid in cash, with the
// setting that hands payments to kasa on.
bool przekazywanaDoKasy(const QString &formaPlatnosci);
// Whether a payment of the form `formaPlatnosci` goes to przelewy: paid by transfer, with the
// setting that hands transfers to przelewy on.
bool przekazywanaDoPrzelewow(const QString &formaPlatnosci);
// Every payment this desk (g().Stanowisko) left due, oldest first.
QList<NaleznaPlatnosc> nalezne(platform::db::Database &db);

// "KP z dnia 15-01-2026 na kwotę 24,60 zł (kasa ODR1)", one line per row, each slip's desk named
// as kasa shows it when `kasa` (asked once) names it, else by its number ("(kasa nr 1)"); and the
// programs that hold them ("Duve", "Dadudude", or both joined by " i ").
QString opisPrzekazan(const QList<PrzekazanaPlatnosc> &platnosci, IPlatnosci *kasa = nullptr);
QString programyPrzekazan(const QList<PrzekazanaPlatnosc> &platnosci);

// What the user is told before the document `id` of `tabela` is deleted when the record holds
// slips or transfers for it: which they are, that they stay in the other program and that the
// return is made there; for a correction, that they go back with its payment to the document it
// corrects and nothing is returned. Those of the sources a collective invoice keeps go back to
// them and are not named. Empty when it names none. The desks are named as by opisPrzekazan.
QString przekazaneUsuwanego(platform::db::Database &db, const QString &tabela, qint32 id, IPlatnosci *kasa = nullptr);

// A document's payment as a save weighs it: what it counts as paid, its gross total, and
// whether it is a correction (whose payment above its total is owed back).
struct StanZaplaty {
    Currency zaplacono;
    Currency wartosc;
    bool korekta = false;
    QDate dzien; // of its last payment (DATA_ZAPLATY); none before a payment was completed
};
// The stored payment of the document `id` of `tabela`; nothing when it is gone.
std::optional<StanZaplaty> stanZaplaty(platform::db::Database &db, const QString &tabela, qint32 id);

// The stored payments of the documents `ids` of `tabela` summed (the sources of a collective).
StanZaplaty zaplataDokumentow(platform::db::Database &db, const QString &tabela, const QList<qint32> &ids);

// A refund handed over for the document `id` of `tabela` (a correction's KW of a sale, KP of a
// purchase): what it counts as paid comes down to `zaplaconoPo`, the money given back stored as a
// payment of `dzien` below zero, in one transaction.
void zapiszZwrot(platform::db::Database &db, const QString &tabela, qint32 id, Currency zaplaconoPo, QDate dzien);

// A payment the other program refused taken back from the document `id` of `tabela`, in one
// transaction: what it counts as paid goes from `zaplacono` (as the payment's own commit left it)
// down by `kwota` (in the document's currency), the payment's row goes (else one below zero of
// `dzien` is stored), and the day of its last payment is that of the payments left. None when done; else why not,
// naming the document (it is gone, its payment changed meanwhile at another desk, or it was corrected or taken into
// a collective, which settles its payment now), with nothing changed.
std::optional<QString> cofnijZaplate(platform::db::Database &db, const QString &tabela, qint32 id, Currency zaplacono,
                                     Currency kwota, QDate dzien);

// What a payment that takes what the document `id` of `tabela` counts as paid from `przed` to `po`
// comes to in złoty: for a sale in a foreign currency both in złoty at the document's rate, less
// one from the other, so that its payments add up to its value in złoty; any other as it is. None
// for a currency document stored without a rate.
std::optional<Currency> wplataWZlotych(platform::db::Database &db, const QString &tabela, qint32 id, Currency przed,
                                       Currency po);

// The document's paid mark: paid up to its total or above it, a correction or not (the rest is
// owed back, never owed: an overpayment is no amount due).
bool zaplacony(Currency zaplacono, Currency wartosc, bool korekta);

// What a save moves of the payment, against what was there before it (nothing for a new document):
// above zero received from the buyer (a sale) or paid to the supplier (a purchase); below zero
// owed back. A correction counts what was paid up to its total; anything else what it counts as paid.
Currency ruchZaplaty(const std::optional<StanZaplaty> &przed, const StanZaplaty &po);

} // namespace magazyn
