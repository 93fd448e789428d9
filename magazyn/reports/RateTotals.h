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
namespace jpk {
struct DokumentMiesiaca;
}

// [1 net, 2 VAT, 3 gross][0 the whole document, 1..6 its rate slots]; index 0 unused.
using KwotyDokumentu = std::array<std::array<Currency, 7>, 4>;

// The columns of a document's amounts under `alias`, in the order readKwoty takes them:
// the three totals, then net, VAT amount and gross of slots 1..6.
QStringList kolumnyKwot(const QString &alias);
// The amounts from the record set's columns starting at `first` (Null counts 0).
KwotyDokumentu czytajKwoty(const platform::db::RecordSet &rs, int first);

// The amounts `po` less `przed`: what a correction changed of the document it corrects.
KwotyDokumentu roznica(KwotyDokumentu po, const KwotyDokumentu &przed);

// The totals of a report by VAT rate: one row per rate text, each document slot's amounts
// added once, to the row of its own rate text.
class SumyWgStawek {
public:
    // The rows of the program slots' rate texts come first, in slot order; a text two slots
    // hold is one row.
    explicit SumyWgStawek(const std::array<QString, 7> &stawki);

    // Adds a document: its totals to "Razem", each slot's amounts to the row of the slot's rate
    // text (columns `firstRate`.. hold the slots' rate texts; a Null one holds no amounts).
    void dodaj(const KwotyDokumentu &kwoty, const platform::db::RecordSet &rs, int firstRate);
    // Adds a document of the month selection: its totals and its amounts by rate, each to the row
    // of the program slot's rate text that names its rate (letter case aside), or of its own text.
    void dodaj(const jpk::DokumentMiesiaca &d);

    // The summary rows: the heading, "Razem" with the totals in the form `razem` gives, and
    // "W tym (<rate>)" for each rate that received an amount, negative sums included.
    void podsumuj(common::ReportRows &out, QString (*razem)(Currency)) const;

private:
    struct Wiersz {
        QString stawka;
        std::array<Currency, 4> sumy{}; // [1 net, 2 VAT, 3 gross]
        bool uzyty = false;
    };
    Wiersz &wiersz(const QString &stawka);

    std::array<Currency, 4> m_razem{};
    QList<Wiersz> m_wiersze;
};

} // namespace magazyn
