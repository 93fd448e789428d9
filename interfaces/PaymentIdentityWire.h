#pragma once
// A payment's identity on the wire of the automation servers: the optional second argument of
// WystawPlatnosc and WystawPrzelew, an object {"firma", "dokument", "numer", "data", "id",
// "zaplacono"}. Callers that omit it keep working; a program stores the identity's key with what
// it issues.

#include "interfaces/IPaymentIdentity.h"

#include <QJsonObject>
#include <QJsonValue>
#include <optional>

// The object for the wire.
QJsonObject tozsamoscNaDrucie(const TozsamoscPlatnosci &t);
// The identity of the wire, every member checked; none (and why in `powod`) when it is not one.
std::optional<TozsamoscPlatnosci> tozsamoscZDrutu(const QJsonValue &v, QString &powod);
// The text a program stores with the payment: one line naming all its parts unambiguously.
QString kluczPlatnosci(const TozsamoscPlatnosci &t);
// The longest key a program's column holds.
inline constexpr int DlugoscKluczaPlatnosci = 255;
