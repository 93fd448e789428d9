#pragma once
// The sources of collective sales documents. A collective fiscal invoice (RUS) leaves its sources
// in the register, marked as used (DO_DOK_WYK); a collective invoice (FVS) takes them out of the
// register and keeps each row whole (ZRODLA_ZBIORCZE.WIERSZ; their lines stay where they are), so
// that the invoice's deletion puts them back as they stood. Either way a row of ZRODLA_ZBIORCZE
// links the source to its collective. A source is taken by one collective only; while that
// stands, the source is neither changed, corrected nor deleted. Everything here that writes runs
// inside the caller's transaction and throws OdmowaZapisu with the user's message, or the
// database's error.

#include "magazyn/dbservice/Dokumenty.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn::DokumentyZbiorcze {

// "PAS 5/2026": the kind and full number of sales document `id`, as stored or as kept by the
// collective invoice that took it; empty when it is neither.
QString opisDokumentu(platform::db::Database &db, qint32 id);

// The collective document that took sales document `id` ("RUS 2/2026"); none when none took it;
// an empty text when the document is marked used but its collective is not known.
std::optional<QString> zbiorczyZrodla(platform::db::Database &db, qint32 id);

// Throws OdmowaZapisu when sales document `id` is a source of a collective that stands, naming
// it: the document's change, correction and deletion are refused.
void odmowDlaUzytego(platform::db::Database &db, qint32 id);

// For each of the stored sales documents `ids` that cannot be taken into a collective (used by
// one already, corrected, or gone from the register), why not.
QStringList przeszkody(platform::db::Database &db, const QList<qint32> &ids);

// A collective takes over what its sources were paid (`zrodel`): counted paid less (`zaplacono`), it
// would lose their payments. The refusal that says so and what to type, empty when it is paid at
// least that; the editor shows it before the save, and the save throws it (OdmowaZapisu).
QString zaplataPonizejZrodel(Currency zaplacono, Currency zrodel);

// Inside the collective's save: throws OdmowaZapisu when any source cannot be taken (przeszkody);
// once `zbiorczy` is written, the sources are taken: kept and removed from the register for an
// invoice (`faktura`), marked as used otherwise.
void sprawdzZrodla(platform::db::Database &db, const QList<qint32> &zrodla);
void przejmijZrodla(platform::db::Database &db, const QList<qint32> &zrodla, qint32 zbiorczy, bool faktura);

// Inside the deletion of sales document `zbiorczy`: the sources it took come back as they stood
// (a number given to another document of the kind meanwhile refuses that); a source it marked is
// free again unless another collective holds it. Nothing for a document that took no sources.
void zwolnijZrodla(platform::db::Database &db, qint32 zbiorczy);

// The slips and transfers (PLATNOSCI_PRZEKAZANE ids) handed over for the sources the collective
// invoice `zbiorczy` keeps, which it holds while it stands and which its deletion gives back to
// them.
QList<qint32> przekazaneZrodel(platform::db::Database &db, qint32 zbiorczy);

// Inside the save of a changed collective: its sources belong to the version stored as `nowy`.
void przeniesZrodla(platform::db::Database &db, qint32 stary, qint32 nowy);

// Whether the collective invoice `id` was saved without keeping its sources: the old program
// deleted them, so its deletion could put back neither them nor their goods.
bool bezZachowanychZrodel(platform::db::Database &db, qint32 id);

// The sales documents stored collective `zbiorczy` took, in the order it took them.
QList<qint32> zrodlaZbiorczego(platform::db::Database &db, qint32 zbiorczy);

// What the sources of the stored collective `id` were paid, or those of the collective the stored
// correction `id` (a chain of corrections) corrects: the payment a change or a correction never
// counts below. None when `id` is no collective and corrects none.
std::optional<Currency> zaplataZrodelZapisanego(platform::db::Database &db, qint32 id);

// The sums a collective of the sales documents `zrodla` carries: by rate, the net, VAT and gross
// the sources stored, added, in the slots `zLinii` (the sums of the collective's lines) gives
// the rates, and the sources' totals added. A receipt is taxed as printed: the invoice made of
// receipts states their very amounts, not a rounding of their merged lines. None when the
// collective's lines are no longer the sources' (a rate's value, quantity times price, differs by
// half a grosz or more, or a rate is on one side only): its lines then give its sums.
std::optional<SumyDokumentu> sumyZrodel(platform::db::Database &db, const QList<qint32> &zrodla,
                                        const QList<PozycjaDokumentu> &pozycje, const SumyDokumentu &zLinii);

// A line's rate and its net, VAT and gross values, as a collective's lines are matched to its rates.
struct KwotyLinii {
    QString stawka;
    Currency netto, vat, brutto;
};
// What the last line of each rate of `linie` takes so that the lines of each rate add up to the
// amounts `sumy` states for it, by the line's position; a rate `sumy` holds no amounts of, or
// whose lines add up already, takes nothing.
QList<std::pair<qsizetype, KwotyLinii>> wyrownanieLinii(const QList<KwotyLinii> &linie, const SumyDokumentu &sumy);

// The stored lines of list `lista` made to state the rate totals `sumy` (those its sources stated):
// the last line of each rate takes what its lines' net, VAT and gross differ from the rate's, so
// that lines, rate totals and header are one set of figures.
void wyrownajLinie(platform::db::Database &db, qint32 lista, const SumyDokumentu &sumy);

// Inside the save of a collective of the sales documents `zrodla` with its sums `sumy`: throws
// OdmowaZapisu when it cannot be taxed once, each source in its own month and the rest in the
// collective's: a source in a foreign currency or a margin invoice, a collective itself in a
// foreign currency or a margin invoice made of tax documents (`wWalucieLubMarza`), or a rate in
// which the collective's net or VAT falls below what its tax sources carry there.
void sprawdzOpodatkowanie(platform::db::Database &db, const QList<qint32> &zrodla, const SumyDokumentu &sumy,
                          bool wWalucieLubMarza);

// The goods lines of the stored sales documents `ids` (in the register or kept by a collective
// invoice; services passed over), by code (as the database compares codes): quantity and
// purchase value.
QList<KosztTowaru> kosztyDokumentow(platform::db::Database &db, const QList<qint32> &ids);

// The same goods as lines of a code and quantity each: what the sources `zrodla` of a collective
// issued, which its lines do not take again.
QList<PozycjaDokumentu> towaryDokumentow(platform::db::Database &db, const QList<qint32> &zrodla);

// The lines of a document saved without taking stock get the purchase value of `koszty`: each
// goods line of a code its share by quantity, the code's last line what is left of the value, so
// that lines equal to those the value came from carry it whole. Beyond that quantity the code's
// average unit value; or, for the lines of a collective (`zbiorczy`, `koszty` being its sources'),
// nothing: each line notes the quantity its sources issued (IloscZeZrodel) and takes the rest
// from the lots itself.
void przypiszKoszty(QList<PozycjaDokumentu> &pozycje, const QList<KosztTowaru> &koszty, bool zbiorczy = false);

// The purchase values of collective `id`'s goods lines written anew once its sources' goods and its
// own left the lots again (the deletion of its correction): each line is worth its share of what
// its sources' lines are worth as they now stand (przypiszKoszty) and what its own records took, at
// net, at the lots' gross prices and at gross by the lots' rates (ZAKUP_BRUTTO). Nothing for a
// document with no sources.
void przeliczKosztyZbiorczego(platform::db::Database &db, qint32 id);

// The collective whose sources issued its goods, which sales document `id` corrects: its sources
// (all of them saved taking stock). Empty for any other document (a collective invoice the old
// program saved, whose sources were not kept, among them).
QList<qint32> zrodlaKorygowanego(platform::db::Database &db, qint32 id);

} // namespace magazyn::DokumentyZbiorcze
