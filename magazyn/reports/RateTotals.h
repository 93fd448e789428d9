#pragma once
// A document's amounts by VAT rate and their totals over a report, as the sales-by-value and
// purchases-by-value reports add them up.

#include "platform/text/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

namespace platform::db {
class RecordSet;
}
namespace common {
struct ReportRows;
}

namespace magazyn {

// [1 net, 2 VAT, 3 gross][0 the whole document, 1..6 its rate slots]; index 0 unused.
using KwotyDokumentu = std::array<std::array<Currency, 7>, 4>;

// The columns of a document's amounts under `alias`, in the order readKwoty takes them:
// the three totals, then net, VAT amount and gross of slots 1..6.
QStringList kolumnyKwot(const QString &alias);
// The amounts from the record set's columns starting at `first` (Null counts 0).
KwotyDokumentu czytajKwoty(const platform::db::RecordSet &rs, int first);

struct SumyWgStawek {
    KwotyDokumentu sumy{};

    // The summary rows: the heading, "Razem" with the totals in the form `razem` gives, and
    // "W tym (<rate>)" for each program slot whose net total is above 0.
    void podsumuj(common::ReportRows &out, const std::array<QString, 7> &stawki, QString (*razem)(Currency)) const;

    // Adds a document: its totals to the whole, each slot's amounts to every program slot
    // whose rate text equals the slot's (columns `firstRate`.. hold the slots' rate texts).
    void dodaj(const KwotyDokumentu &kwoty, const platform::db::RecordSet &rs, int firstRate,
               const std::array<QString, 7> &stawki);
};

} // namespace magazyn
