/*
 * Reads, checks and stores the rate periods kept in stawki_do_not. A save first turns the typed
 * texts into two dates and a rate and answers with a message at the first one that fails; after
 * that it opens a transaction, compares the period with the stored ones and inserts or updates.
 * The proposed start of the next period is worked out from the same list the window shows.
 */
#include "magazyn/settings/OkresyStawek.h"

#include "common/checks/FieldChecks.h"
#include "magazyn/core/Module1.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"

#include <QDate>

#include <variant>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::text::formatDate;
using platform::text::parseDate;

namespace magazyn::OkresyStawek {

QList<Okres> Wczytaj(Database &db)
{
    QList<Okres> okresy;
    try {
        for (auto rs = db.query(u"SELECT ID, data_od, data_do, stawka FROM stawki_do_not ORDER BY ID"_s); !rs.eof();
             rs.next())
            okresy.append({rs.value(0).toLongLong(), Module1::BezNull(rs.value(1)), Module1::BezNull(rs.value(2)),
                           Module1::BezNull(rs.value(3))});
    } catch (const platform::db::DbError &) {
        // the periods read so far stay
    }
    return okresy;
}

std::optional<QString> Zapisz(Database &db, std::optional<qint64> id, const Pola &pola)
{
    // Gives either the date or the refusal text; the callers tell them apart with std::get_if and
    // return the text at once.
    const auto data = [](const QString &tekst, const QString &pole) -> std::variant<QDate, QString> {
        const QString t = tekst.trimmed();
        if (t.isEmpty())
            return u"Podaj datę „%1” okresu (dd-mm-rrrr)."_s.arg(pole);
        if (const std::optional<QDate> d = parseDate(t))
            return *d;
        return u"Data „%1” okresu: '%2' nie jest datą."_s.arg(pole, t);
    };
    const auto od = data(pola.od, u"od"_s);
    if (const QString *blad = std::get_if<QString>(&od))
        return *blad;
    const auto doDnia = data(pola.doDnia, u"do"_s);
    if (const QString *blad = std::get_if<QString>(&doDnia))
        return *blad;
    const QDate poczatek = std::get<QDate>(od), koniec = std::get<QDate>(doDnia);
    if (koniec < poczatek)
        return u"Okres kończy się (%1) przed swoim początkiem (%2)."_s.arg(formatDate(koniec), formatDate(poczatek));
    const QString s = pola.stawka.trimmed();
    if (s.isEmpty())
        return u"Podaj stawkę okresu w procentach w skali roku."_s;
    const std::optional<Currency> stawka = common::readNumber(s);
    // Both bounds are accepted: 0 and 100 pass, 100.01 is refused.
    if (!stawka || *stawka < Currency() || *stawka > Currency::fromUnits(100))
        return u"Stawka okresu: '%1' nie jest procentem (od 0 do 100 w skali roku)."_s.arg(s);

    platform::db::Transaction t(db);
    for (auto rs = db.query(u"SELECT ID, data_od, data_do FROM stawki_do_not ORDER BY ID"_s); !rs.eof(); rs.next()) {
        // The period being changed is skipped, since otherwise it would collide with its own
        // stored dates.
        if (id && rs.value(0).toLongLong() == *id)
            continue;
        // A stored row with an unreadable start or end cannot be compared and blocks nothing.
        const std::optional<QDate> inneOd = parseDate(rs.getString(1)), inneDo = parseDate(rs.getString(2));
        // Both end days belong to a period, hence <= on both sides: a period ending 30-06 collides
        // with one starting 30-06, but not with one starting 01-07 of that year.
        if (inneOd && inneDo && poczatek <= *inneDo && *inneOd <= koniec)
            return u"Okres %1 - %2 nakłada się na zapisany okres %3 - %4."_s.arg(
                formatDate(poczatek), formatDate(koniec), formatDate(*inneOd), formatDate(*inneDo));
    }
    const platform::db::FieldValues wartosci{{u"data_od"_s, formatDate(poczatek)},
                                             {u"data_do"_s, formatDate(koniec)},
                                             {u"stawka"_s, QVariant::fromValue(*stawka)}};
    // No row updated means the period was removed after the list was read, so the user is asked to
    // choose again.
    if (!id)
        db.insert(u"stawki_do_not"_s, wartosci);
    else if (db.update(u"stawki_do_not"_s, u"ID"_s, *id, wartosci) == 0)
        return u"Zmieniany okres nie jest już zapisany. Wybierz okres z listy jeszcze raz."_s;
    t.commit();
    return std::nullopt;
}

QString PoczatekNastepnego(Database &db)
{
    QDate ostatni;
    // Takes the latest end, not the end of the last row, because the rows come by ID. An end that
    // does not read is passed over; a latest end of 30-06 gives 01-07.
    for (const Okres &o : Wczytaj(db))
        if (const std::optional<QDate> d = parseDate(o.data_do); d && (!ostatni.isValid() || *d > ostatni))
            ostatni = *d;
    return ostatni.isValid() ? formatDate(ostatni.addDays(1)) : QString();
}

} // namespace magazyn::OkresyStawek
