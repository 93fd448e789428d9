/*
 * Words the refusals of a save or a deletion and finds the columns in which two readings of a row
 * differ. ZmienioneKolumny looks each column up by name in both rows and compares what a window
 * would show, not the stored values. The parts of a row's description come from CzescOpisu, empty
 * for an empty value, and OpisZapisanego drops the empty ones.
 */
#include "common/procedures/ZmianaNaInnymStanowisku.h"

#include "platform/text/Currency.h"

#include <array>

using namespace Qt::StringLiterals;

namespace common {

namespace {

// "<ten> został w międzyczasie <zmieniony> na innym stanowisku." in the gender `rodzaj`, with
// the participle given in its three genders.
QString zdanie(const QString &ten, Rodzaj rodzaj, const std::array<QString, 3> &imieslow)
{
    // One index picks both the verb and the participle, so each list must stand in the order
    // masculine, feminine, plural.
    const std::size_t r = rodzaj == Rodzaj::Meski ? 0 : rodzaj == Rodzaj::Zenski ? 1 : 2;
    const QString zostal[] = {u"został"_s, u"została"_s, u"zostały"_s};
    // All three texts go in with one call, so a "%2" inside `ten` stays as it is.
    return u"%1 %2 w międzyczasie %3 na innym stanowisku."_s.arg(ten, zostal[r], imieslow[r]);
}

} // namespace

QString TekstZmianyNaInnymStanowisku(const QString &ten, Rodzaj rodzaj, const QString &zapisany)
{
    return zdanie(ten, rodzaj, {u"zmieniony"_s, u"zmieniona"_s, u"zmienione"_s})
        + u" Zmiany nie zostały zapisane.\r\n"_s + zapisany;
}

QString TekstUsunieciaNaInnymStanowisku(const QString &ten, Rodzaj rodzaj)
{
    return zdanie(ten, rodzaj, {u"zmieniony albo usunięty"_s, u"zmieniona albo usunięta"_s, u"zmienione albo usunięte"_s})
        + u" Nic nie zostało usunięte."_s;
}

QString OpisZapisanego(const QString &zapisany, const QStringList &czesci)
{
    QStringList niepuste;
    for (const QString &c : czesci)
        if (!c.trimmed().isEmpty())
            niepuste << c.trimmed();
    return u"%1: %2."_s.arg(zapisany, niepuste.join(u", "_s));
}

QString CzescOpisu(const QString &przed, const QString &wartosc)
{
    return wartosc.trimmed().isEmpty() ? QString() : przed + u' ' + wartosc.trimmed();
}

bool TakSamoWOknie(const QVariant &a, const QVariant &b)
{
    const auto pusta = [](const QVariant &v) {
        if (!v.isValid() || v.isNull())
            return true;
        switch (v.metaType().id()) {
        case QMetaType::QString:
            return v.toString().isEmpty();
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return v.toLongLong() == 0;
        case QMetaType::Double:
            return v.toDouble() == 0;
        case QMetaType::QDate:
            return !v.toDate().isValid();
        default:
            // Currency has no constant id to stand as a case, so it is told by its type here;
            // values of other types are empty only when Null.
            return v.metaType() == QMetaType::fromType<Currency>() && v.value<Currency>() == Currency();
        }
    };
    // A Null and a 0 are both empty and so the same; a Null and a 5 are not.
    return a == b || (pusta(a) && pusta(b));
}

QVariant WartoscKolumny(const platform::db::FieldValues &wiersz, QStringView kolumna)
{
    for (const auto &[nazwa, wartosc] : wiersz)
        if (nazwa.compare(kolumna, Qt::CaseInsensitive) == 0)
            return wartosc;
    return {};
}

QStringList ZmienioneKolumny(const platform::db::FieldValues &zapisany, const platform::db::FieldValues &wczytany,
                             const QStringList &kolumny)
{
    QStringList zmienione;
    // A column missing from one row counts as empty, so it is reported only when the other row
    // holds something in it.
    for (const QString &k : kolumny)
        if (!TakSamoWOknie(WartoscKolumny(zapisany, k), WartoscKolumny(wczytany, k)))
            zmienione << k;
    return zmienione;
}

QStringList KolumnyWartosci(const platform::db::FieldValues &wartosci)
{
    QStringList k;
    for (const auto &[nazwa, wartosc] : wartosci)
        k << nazwa;
    return k;
}

} // namespace common
