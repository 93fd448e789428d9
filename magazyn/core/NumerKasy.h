#pragma once
// The desk of kasa that takes a warehouse's cash payments, as typed in the warehouse dictionary
// and in the settings: one of the desks kasa has.

#include "common/checks/FieldChecks.h"
#include "interfaces/IKasaServer.h"

#include <QString>
#include <optional>

namespace magazyn {

// The desk a text names: a whole number from PierwszaKasa to OstatniaKasa; none otherwise.
inline std::optional<qint32> NumerKasy(const QString &tekst)
{
    const std::optional<qint64> kasa = common::wholeNumber(tekst, PierwszaKasa, OstatniaKasa);
    return kasa ? std::optional<qint32>(qint32(*kasa)) : std::nullopt;
}

// The refusal of a text that names no desk, with the range.
inline QString ZlyNumerKasy(const QString &tekst)
{
    return QStringLiteral("'%1' nie jest poprawnym numerem kasy programu Duve (liczba całkowita od %2 do %3).")
        .arg(common::trimBlanks(tekst))
        .arg(PierwszaKasa)
        .arg(OstatniaKasa);
}

} // namespace magazyn
