#pragma once
// A change saved over a stored row that another desk changed since this desk read it. The
// editor keeps the row as it read it; the save reads the row again inside its own transaction
// and, when the two differ, writes nothing and tells the user what is stored now.

#include <QString>
#include <QStringList>
#include <optional>

namespace common {

// The grammatical gender of what was changed, for the refusal's verbs.
enum class Rodzaj { Meski, Zenski, Mnogi };

// "<ten> został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane." (the
// verbs in the gender `rodzaj`), and on the next line `zapisany`, the stored row described.
QString TekstZmianyNaInnymStanowisku(const QString &ten, Rodzaj rodzaj, const QString &zapisany);

// A stored row described for the refusal: "<zapisany>: " and the parts that are not empty, joined
// by commas, with a full stop ("Zapisany kontrahent: Alfa, Długa 1, 00-950 Warszawa.").
QString OpisZapisanego(const QString &zapisany, const QStringList &czesci);
// A part of it: `przed` and the value ("NIP 123"); "" for an empty value.
QString CzescOpisu(const QString &przed, const QString &wartosc);

// The refusal of a change over `zapisany` (the row as the save reads it in its transaction) when
// it is not `wczytany` (the row as the editor read it): TekstZmianyNaInnymStanowisku with the
// stored row as `opis` describes it; none when they are equal.
template <class Wiersz, class Opis>
std::optional<QString> OdmowaZmiany(const Wiersz &zapisany, const Wiersz &wczytany, const QString &ten,
                                    Rodzaj rodzaj, const Opis &opis)
{
    if (zapisany == wczytany)
        return std::nullopt;
    return TekstZmianyNaInnymStanowisku(ten, rodzaj, opis(zapisany));
}

} // namespace common
