/*
 * Reads a DOS column value as text, as an amount or as a small whole number. The amount falls back
 * on the text reader, and the whole number is made from the amount.
 */
#include "magazyn/import_export/DaneDos.h"

#include "magazyn/core/Module1.h"
#include "platform/dbase/DbaseTable.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace magazyn::DaneDos {

QString Tekst(const QVariant &wartosc) { return Module1::BezNull(wartosc); }

std::optional<Currency> Kwota(const QVariant &wartosc)
{
    if (!wartosc.isValid() || wartosc.isNull())
        return std::nullopt;
    if (wartosc.metaType() == QMetaType::fromType<Currency>())
        return wartosc.value<Currency>();
    // The Polish way of writing amounts is tried first and the plain decimal form second; a text
    // that neither accepts gives nothing.
    const QString t = Tekst(wartosc).trimmed();
    if (auto kwota = platform::text::parseAmount(t))
        return kwota;
    return Currency::parseDecimal(t);
}

qint16 Liczba(const QVariant &wartosc)
{
    const Currency c = Kwota(wartosc).value_or(Currency());
    const qint64 n = c.roundHalfEven(0).raw() / Currency::Scale;
    // A number outside the qint16 range gives 0 instead of wrapping: 40000 becomes 0, not -25536.
    return n < -32768 || n > 32767 ? 0 : qint16(n);
}

void PokazBlad(const platform::dbase::DbaseError &blad)
{
    platform::ui::MsgBox(blad.text(), platform::ui::vbExclamation, u"Błąd"_s);
}

QString Wyliczenie(const QList<std::pair<QString, int>> &pozycje)
{
    QStringList wynik;
    for (const auto &[opis, ile] : pozycje) {
        if (ile > 0)
            wynik.append(u"%1: %2"_s.arg(opis).arg(ile));
    }
    return wynik.join(u", "_s);
}

} // namespace magazyn::DaneDos
