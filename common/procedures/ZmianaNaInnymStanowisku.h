#pragma once
// A change saved over a stored row that another desk changed since this desk read it. The
// editor keeps the row as it read it; the save reads the row again inside its own transaction
// and, when the two differ, writes nothing and tells the user what is stored now.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace common {

// The grammatical gender of what was changed, for the refusal's verbs.
enum class Rodzaj { Meski, Zenski, Mnogi };

// "<ten> został w międzyczasie zmieniony na innym stanowisku. Zmiany nie zostały zapisane." (the
// verbs in the gender `rodzaj`), and on the next line `zapisany`, the stored row described.
QString TekstZmianyNaInnymStanowisku(const QString &ten, Rodzaj rodzaj, const QString &zapisany);

// The refusal of a deletion of a row another desk changed or deleted since this desk read it:
// "<ten> został w międzyczasie zmieniony albo usunięty na innym stanowisku. Nic nie zostało
// usunięte." (the verbs in the gender `rodzaj`).
QString TekstUsunieciaNaInnymStanowisku(const QString &ten, Rodzaj rodzaj);

// A stored row described for the refusal: "<zapisany>: " and the parts that are not empty, joined
// by commas, with a full stop ("Zapisany kontrahent: Alfa, Długa 1, 00-950 Warszawa.").
QString OpisZapisanego(const QString &zapisany, const QStringList &czesci);
// A part of it: `przed` and the value ("NIP 123"); "" for an empty value.
QString CzescOpisu(const QString &przed, const QString &wartosc);

// Whether two values of a column read the same in a window: a Null shows as an empty text, an
// unticked box, a 0 and an empty date, so a save that wrote "", No or 0 over a Null changed
// nothing a desk sees.
bool TakSamoWOknie(const QVariant &a, const QVariant &b);
// The value of `kolumna` in the row (any letter case); invalid when the row has no such column.
QVariant WartoscKolumny(const platform::db::FieldValues &wiersz, QStringView kolumna);
// The columns of `kolumny` (the ones the window shows and writes) whose value stored now
// (`zapisany`, read inside the save's transaction) does not read as the one the window read
// (`wczytany`) by TakSamoWOknie; a column neither row holds is the same. Empty when none changed.
QStringList ZmienioneKolumny(const platform::db::FieldValues &zapisany, const platform::db::FieldValues &wczytany,
                             const QStringList &kolumny);
// The names of the columns of `wartosci` (the values a save writes), for ZmienioneKolumny.
QStringList KolumnyWartosci(const platform::db::FieldValues &wartosci);

// The refusal of a change over the row stored now (`zapisany`) when some of `kolumny` changed
// since the window read the row (`wczytany`): TekstZmianyNaInnymStanowisku with the stored row as
// `opis` describes it, told which columns changed; none when none did.
template <class Opis>
std::optional<QString> OdmowaZmiany(const platform::db::FieldValues &zapisany,
                                    const platform::db::FieldValues &wczytany, const QStringList &kolumny,
                                    const QString &ten, Rodzaj rodzaj, const Opis &opis)
{
    const QStringList zmienione = ZmienioneKolumny(zapisany, wczytany, kolumny);
    if (zmienione.isEmpty())
        return std::nullopt;
    return TekstZmianyNaInnymStanowisku(ten, rodzaj, opis(zapisany, zmienione));
}

// The refusal of a change over `zapisany` (the row as the save reads it in its transaction) when
// it is not `wczytany` (the row as the editor read it), for an editor that keeps the row as a
// struct of exactly the fields it shows and writes, read with a Null as "", 0 or No (so that
// `==` reads them as TakSamoWOknie does): TekstZmianyNaInnymStanowisku with the stored row as
// `opis` describes it; none when they are equal.
template <class Wiersz, class Opis>
std::optional<QString> OdmowaZmiany(const Wiersz &zapisany, const Wiersz &wczytany, const QString &ten,
                                    Rodzaj rodzaj, const Opis &opis)
{
    if (zapisany == wczytany)
        return std::nullopt;
    return TekstZmianyNaInnymStanowisku(ten, rodzaj, opis(zapisany));
}

// Inside a deletion's transaction: its refusal when the row stored now (`zapisany`, none when it
// is gone) is not the row the window read (`wczytany`, none when not known: then only a row gone
// is refused); none when it may be deleted.
template <class Wiersz>
std::optional<QString> OdmowaUsuniecia(const std::optional<Wiersz> &zapisany, const Wiersz *wczytany,
                                       const QString &ten, Rodzaj rodzaj)
{
    if (zapisany && (!wczytany || *zapisany == *wczytany))
        return std::nullopt;
    return TekstUsunieciaNaInnymStanowisku(ten, rodzaj);
}

} // namespace common
