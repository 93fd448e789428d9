/*
 * Turns the late payment of a sales document into an interest note, and lists, details and deletes
 * the notes stored. wystaw_note leads: it checks the document, lets czesciZaplaty settle which
 * amount was paid on which day, has interestOnParts and interestWalk spread the delays over the
 * rate periods, and hands the rows to zapiszNote. What ties the rows of a note together is their
 * number and suffix in noty_odsetkowe, so the register rebuilds its lines from consecutive rows.
 * The rate periods must be sorted by start day before the walk, which readRatePeriods sees to.
 */
#include "magazyn/settlements/InterestNotes.h"

#include "magazyn/settlements/Failures.h"
#include "magazyn/settlements/CellTexts.h"
#include "magazyn/settlements/PaymentCompletion.h"

#include "common/procedures/StreetAddress.h"
#include "common/print/basPrint.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::RecordSet;
using platform::ui::MsgBox;

namespace magazyn {

namespace {

QDate periodDate(const QString &tekst)
{
    // A bad date stops the reading of the periods instead of yielding an invalid QDate, which
    // would upset their sorting and the day counts. As a DbError it reaches the catch in
    // wystaw_note and is reported there.
    const std::optional<QDate> d = platform::text::parseDate(tekst);
    if (!d)
        throw DbError(platform::db::ErrorNo::BadValue,
                      u"Okres stawek odsetek ma datę, która nie jest datą: '%1'."_s.arg(tekst));
    return *d;
}

// A text to store: the empty text stays Null.
QVariant tekstLubNic(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

// Where the user adds the period that covers today.
const QString BrakOkresuGdzieDodac =
    u"\n\nOkres ze stawką odsetek na ten dzień dodaj w menu Dodatki > Ustawienia, zakładka "
    "„Nota odsetkowa/Wezwanie”: „Zmień”, „Nowy okres”, „Zapisz zmiany”."_s;

void odmowa(const QString &tekst) { MsgBox(tekst, platform::ui::vbCritical | platform::ui::vbOKOnly); }

// The buyer of the document and the issuing company, as a note's rows carry them.
struct Strony {
    QString KLIENT_NAZWA, KLIENT_NAZWA1, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO;
    QString PLATNIK_NAZWA, PLATNIK_NAZWA1, PLATNIK_ULICA, PLATNIK_KOD, PLATNIK_MIASTO, PLATNIK_KONTO, PLATNIK_BANK;
};

void czytajFirme(Database &db, Strony &s)
{
    RecordSet f = db.query(
        u"SELECT Nazwa, nazwa1, Ulica, nr_domu, nr_lokalu, Kod, Miasto, bank_konto, bank_nazwa FROM firma LIMIT 1"_s);
    // Without a company row the payer fields stay empty and the note is still issued; tekstLubNic
    // then stores them as Null.
    if (f.eof())
        return;
    s.PLATNIK_NAZWA = f.getString(0);
    s.PLATNIK_NAZWA1 = f.getString(1);
    s.PLATNIK_ULICA = common::basCommon::UlicaZNumerem(f.getString(2), f.getString(3), f.getString(4));
    s.PLATNIK_KOD = f.getString(5);
    s.PLATNIK_MIASTO = f.getString(6);
    s.PLATNIK_KONTO = f.getString(7);
    s.PLATNIK_BANK = f.getString(8);
}

// The rows and the counter of one note, in one transaction; the note's key.
NoteKey zapiszNote(Database &db, const QString &dokument, Currency wartosc, const Strony &s,
                   const QList<InterestPeriod> &okresy)
{
    // The counter is read, the rows written and the counter moved on inside this one transaction,
    // so that rows are not kept without the counter that goes with them. The commit has to stay
    // last.
    platform::db::Transaction t(db);
    RecordSet licznik = db.query(u"SELECT Nota, Nota_roz FROM magazyny WHERE id=1"_s);
    if (licznik.eof())
        throw DbError(platform::db::ErrorNo::NoCurrentRow, u"Brak licznika not w magazynie 1."_s);
    NoteKey key;
    key.roz = noteSuffix(licznik.getString(1));
    const qint64 nota = licznik.getLong(0);
    // Lets go of the counter's record set before the next statements run on the same connection.
    licznik = RecordSet();
    // MAX over no rows is Null, which becomes 0 here, so the first note of a suffix gets at least
    // number 1.
    const qint64 najwyzszy =
        db.scalar(u"SELECT MAX(numer_Noty) FROM noty_odsetkowe WHERE numer_Noty_roz=?"_s, {key.roz}).toLongLong();
    // The counter may lag behind the stored notes, so the larger candidate wins: with the counter
    // at 7 and 9 the highest stored number, the note gets 10 and the counter is set to 11.
    const qint64 numer = std::max(nota, najwyzszy + 1);
    // The largest qint32 is itself refused, because numer + 1 has to fit the counter too.
    if (numer >= std::numeric_limits<qint32>::max())
        throw DbError(platform::db::ErrorNo::OutOfRange, u"Numer noty przekracza zakres licznika."_s);
    key.numer = qint32(numer);
    // Document, value and both parties are repeated on all rows of the note; the period, days,
    // rate, interest and payment differ from row to row.
    for (const InterestPeriod &p : okresy)
        db.insert(u"noty_odsetkowe"_s,
                  {{u"numer_Noty"_s, key.numer},
                   {u"numer_Noty_roz"_s, key.roz},
                   {u"numer_FV"_s, tekstLubNic(dokument)},
                   {u"okres_od"_s, p.okres_od},
                   {u"okres_do"_s, p.okres_do},
                   {u"wartosc_FV"_s, QVariant::fromValue(wartosc)},
                   {u"dni_zwloki"_s, p.dni_zwloki},
                   {u"stawka"_s, QVariant::fromValue(p.stawka)},
                   {u"naliczane_odsetki"_s, QVariant::fromValue(p.naliczane_odsetki)},
                   {u"kwota_wplaty"_s, p.kwota_wplaty ? QVariant::fromValue(*p.kwota_wplaty) : QVariant()},
                   {u"data_wplaty"_s, p.data_wplaty.isValid() ? QVariant(p.data_wplaty) : QVariant()},
                   {u"KLIENT_NAZWA"_s, tekstLubNic(s.KLIENT_NAZWA)},
                   {u"KLIENT_NAZWA1"_s, tekstLubNic(s.KLIENT_NAZWA1)},
                   {u"KLIENT_ULICA"_s, tekstLubNic(s.KLIENT_ULICA)},
                   {u"KLIENT_KOD"_s, tekstLubNic(s.KLIENT_KOD)},
                   {u"KLIENT_MIASTO"_s, tekstLubNic(s.KLIENT_MIASTO)},
                   {u"PLATNIK_NAZWA"_s, tekstLubNic(s.PLATNIK_NAZWA)},
                   {u"PLATNIK_NAZWA1"_s, tekstLubNic(s.PLATNIK_NAZWA1)},
                   {u"PLATNIK_ULICA"_s, tekstLubNic(s.PLATNIK_ULICA)},
                   {u"PLATNIK_KOD"_s, tekstLubNic(s.PLATNIK_KOD)},
                   {u"PLATNIK_MIASTO"_s, tekstLubNic(s.PLATNIK_MIASTO)},
                   {u"PLATNIK_KONTO"_s, tekstLubNic(s.PLATNIK_KONTO)},
                   {u"PLATNIK_BANK"_s, tekstLubNic(s.PLATNIK_BANK)}});
    db.execute(u"UPDATE magazyny SET Nota=? WHERE id=1"_s, {qint32(numer + 1)});
    t.commit();
    return key;
}

// The payments a note reckons on, and what of them has no day of its own.
struct CzesciZaplaty {
    QList<PaymentPart> czesci;
    Currency bezDnia;    // paid before payments were recorded, or when the document was stored
    QDate dzienBezDnia;  // the day it is reckoned to
};

// Takes `kwota` off the latest of `czesci`, then the one before: money given back (a refund, a
// payment lowered by a change) or paid above the value returns what was paid last.
void odejmijOdOstatnich(QList<PaymentPart> &czesci, Currency kwota)
{
    // Taking 70 off parts of 100 and 50 uses up the 50, drops it, and leaves 80 of the 100. An
    // amount of zero or less takes nothing, and whatever exceeds the sum of the parts is dropped
    // once the list is empty.
    while (kwota > Currency() && !czesci.isEmpty()) {
        PaymentPart &p = czesci.last();
        const Currency z = std::min(p.kwota, kwota);
        p.kwota -= z;
        kwota -= z;
        if (p.kwota <= Currency())
            czesci.removeLast();
    }
}

// The recorded payments of a document of value `wartosc` whose last payment was on `zaplata`, in
// the order of their days. Money given back takes off the latest payments before it, and so does
// what was paid above the value (a correction lowered it). Without any record the whole value
// counts as paid on that day; what the records lack of the value counts as paid on it too, and a
// part from before the records on its own last day, both said as having no day of their own.
CzesciZaplaty czesciZaplaty(const QList<PaymentPart> &zapisane, Currency wartosc, QDate zaplata)
{
    CzesciZaplaty c;
    if (zapisane.isEmpty()) {
        c.czesci.append({zaplata, wartosc});
        return c;
    }
    // The order matters: a negative record can reduce just the parts already appended. Records of
    // 600, -100 and 400 leave 500 and 400, not 600 and 300.
    for (const PaymentPart &p : zapisane) {
        if (p.kwota > Currency())
            c.czesci.append(p);
        else
            odejmijOdOstatnich(c.czesci, Currency() - p.kwota);
    }
    Currency suma;
    for (const PaymentPart &p : std::as_const(c.czesci))
        suma += p.kwota;
    // Cuts the parts down to the value. When less than the value was recorded the difference is
    // negative and nothing is taken.
    odejmijOdOstatnich(c.czesci, suma - wartosc);
    // After the cut the parts add up to no more than the value, so the sum is capped instead of
    // being added up again.
    suma = std::min(suma, wartosc);
    for (const PaymentPart &p : std::as_const(c.czesci))
        if (p.przed) {
            // Summed after the cut, so the amount shown to the user is the one really charged. The
            // day ends up as that of the last such part, as the parts are in day order.
            c.bezDnia += p.kwota;
            c.dzienBezDnia = p.data;
        }
    // With a value of 1000 and parts of 500 and 400, the remaining 100 becomes a part of its own
    // on the final payment day. That day then also replaces the one taken from earlier parts.
    if (const Currency reszta = wartosc - suma; reszta > Currency()) {
        c.czesci.append({zaplata, reszta});
        c.bezDnia += reszta;
        c.dzienBezDnia = zaplata;
    }
    return c;
}

} // namespace

QList<InterestPeriod> interestOnParts(const QList<PaymentPart> &czesci, QDate termin, const QList<RatePeriod> &okresy)
{
    QList<InterestPeriod> wiersze;
    // For a due date of 10 January, 600 paid on the 20th and 400 on the 30th, one rate period
    // gives two rows: 10 days on 600 and 20 days on 400. A part paid by the due date adds no row.
    for (const PaymentPart &p : czesci)
        for (InterestPeriod w : interestWalk(p.kwota, termin, p.data, okresy)) {
            w.kwota_wplaty = p.kwota;
            w.data_wplaty = p.data;
            wiersze.append(w);
        }
    return wiersze;
}

QList<RatePeriod> readRatePeriods(Database &db)
{
    QList<RatePeriod> okresy;
    for (RecordSet rs = db.query(u"SELECT data_od, data_do, Stawka FROM stawki_do_not ORDER BY ID"_s); !rs.eof();
         rs.next())
        okresy.append({periodDate(rs.getString(0)), periodDate(rs.getString(1)), rs.getCurrency(2)});
    // a period added in the settings after later ones takes its place in time
    std::stable_sort(okresy.begin(), okresy.end(),
                     [](const RatePeriod &a, const RatePeriod &b) { return a.od < b.od; });
    return okresy;
}

Currency interestFor(Currency wartosc, qint32 dni, Currency stawka)
{
    // The rate is rounded to four decimals before it is used. For 1000 over 30 days at 8 percent:
    // 30000 times 0.08 is 2400, divided by 365 gives 6.5753, rounded to 6.58.
    const Currency r = stawka / 100;
    return ((wartosc * dni) * r / 365).roundHalfEven(2);
}

QList<InterestPeriod> interestWalk(Currency wartosc, QDate termin, QDate zaplata, const QList<RatePeriod> &okresy)
{
    QList<InterestPeriod> wiersze;
    const QDate pierwszy = termin.addDays(1); // the first day of delay
    for (const RatePeriod &p : okresy) {
        // Stopping here is right just because the periods are sorted by start: the later ones
        // begin after the payment too.
        if (p.od > zaplata)
            break;
        // Clips the period to the delay. Due 31 March and paid 10 April, with a new rate from 5
        // April, the rows cover 1 to 4 April (4 days) and 5 to 10 April (6 days), together the 10
        // days of delay.
        const QDate S = std::max(p.od, pierwszy);
        const QDate E = std::min(p.doDnia, zaplata);
        const qint64 n = S.daysTo(E) + 1;
        // Zero or less means the period ended before the delay began, or the payment came by the
        // due date. Days that fall in a gap between periods get no row and bear no interest.
        if (n <= 0)
            continue;
        // The row stores the rate as the calculation used it, after rounding: 11.255 percent
        // becomes 0.1126 and is stored as 11.26.
        const Currency r = p.stawka / 100;
        wiersze.append({S, E, qint32(n), r * 100, interestFor(wartosc, qint32(n), p.stawka), std::nullopt, QDate()});
    }
    return wiersze;
}

QString noteSuffix(const QString &notaRoz)
{
    // A counter text of "2025" gives "/ 2025", and "-3" gives "/-3". A value that is not finite
    // counts as 0, since converting it to an integer would be undefined.
    const double v = std::nearbyint(common::basPrint::leadingNumber(notaRoz.trimmed()));
    const qint64 n = std::isfinite(v) ? qint64(v) : 0;
    return u"/"_s + (n < 0 ? u"-"_s : u" "_s) + QString::number(n < 0 ? -n : n);
}

QString NoteKey::text() const
{
    // the suffix is stored with the blank of a number made text; shown without it
    return u" "_s + QString::number(numer) + (roz.startsWith(u"/ "_s) ? u"/"_s + roz.mid(2) : roz);
}

std::optional<NoteKey> wystaw_note(Database &db, qint32 idDokumentu, QDate dzis)
{
    try {
        // The refusals run from the cheapest check to the question for the user, and writing comes
        // last, so leaving at any earlier point leaves the tables and the counter untouched.
        const QList<RatePeriod> okresy = readRatePeriods(db);
        // The empty list has to be tested first, because last() needs an element. The day of issue
        // is compared with the end of the latest period, so outdated rates block new notes.
        if (okresy.isEmpty() || dzis > okresy.last().doDnia) {
            odmowa(u"Data wystawienia noty nie zawiera się w okresach."_s + BrakOkresuGdzieDodac);
            return std::nullopt;
        }
        RecordSet rs = db.query(u"SELECT Rodzaj, NR_ROZSZERZENIE, klient_nazwa, KLIENT_NAZWA1, klient_ulica, "
                                "klient_kod, klient_miasto, DATA_platnosci, DATA_ZAPLATY, Wartosc_Brutto, "
                                "ile_zaplacono, COALESCE(KOREKTA_DO_DOKUMENTU, 0) FROM dokumenty_sprzedazy WHERE ID=?"_s,
                                {idDokumentu});
        if (rs.eof()) {
            MsgBox(u"Ten dokument został już skasowany"_s, platform::ui::vbOKOnly);
            return std::nullopt;
        }
        const QString dokument = rs.getString(0) + u' ' + rs.getString(1);
        Strony s;
        s.KLIENT_NAZWA = rs.getString(2);
        s.KLIENT_NAZWA1 = rs.getString(3);
        s.KLIENT_ULICA = rs.getString(4);
        s.KLIENT_KOD = rs.getString(5);
        s.KLIENT_MIASTO = rs.getString(6);
        const QDate termin = rs.getDate(7);
        const QDate zaplata = rs.getDate(8);
        const Currency wartosc = rs.getCurrency(9);
        const Currency zaplacono = rs.getCurrency(10);
        const bool korekta = rs.getInt(11) != 0;
        // Everything needed has been copied into locals, so the record set is released before
        // further queries.
        rs = RecordSet();
        // a correction paid above its total owes the rest back, it is paid
        if (wartosc > zaplacono || (!korekta && wartosc != zaplacono) || !zaplata.isValid()) {
            odmowa(u"Brak pełnej zapłaty za fakture. Nota nie zostanie wystawiona !"_s);
            return std::nullopt;
        }
        if (!termin.isValid()) {
            odmowa(u"Dokument nie ma terminu płatności. Nota nie zostanie wystawiona !"_s);
            return std::nullopt;
        }
        const CzesciZaplaty czesci = czesciZaplaty(readPaymentParts(db, true, idDokumentu), wartosc, zaplata);
        // Starts as a null date, which compares before any valid one. It stays null when no part
        // is left, and the next test then refuses the note.
        QDate ostatnia;
        for (const PaymentPart &p : czesci.czesci)
            ostatnia = std::max(ostatnia, p.data);
        // Judged by the parts' own days, not by the document's payment date: if no part was paid
        // after the due date, there is nothing to charge.
        if (ostatnia <= termin) {
            odmowa(u"Faktura ma czas do zapłacenia !"_s);
            return std::nullopt;
        }
        // The rows are worked out before the question below, so the user is not asked about a note
        // that could not be issued.
        const QList<InterestPeriod> wiersze = interestOnParts(czesci.czesci, termin, okresy);
        if (wiersze.isEmpty()) {
            odmowa(u"Żaden okres stawek odsetek nie obejmuje dni zwłoki tej faktury (od %1 do %2). Nota nie zostanie "
                   "wystawiona !\n\nOkresy stawek odsetek zmienisz w menu Dodatki > Ustawienia, zakładka "
                   "„Nota odsetkowa/Wezwanie”."_s.arg(platform::text::formatDate(termin.addDays(1)),
                                                     platform::text::formatDate(ostatnia)));
            return std::nullopt;
        }
        // Any answer but Yes, closing the box included, ends here with no number used.
        if (czesci.bezDnia > Currency() &&
            MsgBox(u"Dokument %1: %2 zł z jego zapłaty nie ma zapisanego dnia każdej wpłaty (zapłacono je, zanim "
                   "program zaczął zapisywać wpłaty jedna po drugiej, albo przy wystawieniu dokumentu), więc nie "
                   "wiadomo, czy płacono je w częściach. Nota policzy odsetki od tej kwoty tak, jakby zapłacono ją "
                   "w całości w dniu %3.\r\nWystawić notę?"_s.arg(dokument, platform::text::formatMoney(czesci.bezDnia),
                                                                 platform::text::formatDate(czesci.dzienBezDnia)),
                   platform::ui::vbYesNo | platform::ui::vbQuestion) != platform::ui::vbYes)
            return std::nullopt;
        czytajFirme(db, s);
        return zapiszNote(db, dokument, wartosc, s, wiersze);
    } catch (const DbError &e) {
        reportDbFailure(u"Nota nie została wystawiona."_s, e);
        return std::nullopt;
    }
}

QList<PaidDocument> readPaidDocuments(Database &db)
{
    QList<PaidDocument> wynik;
    // The difference is compared with half a grosz, taking Null amounts as 0, so sums that agree
    // to the grosz count as settled. The limit is made from decimal text, which avoids a binary
    // fraction.
    for (RecordSet rs = db.query(u"SELECT ID, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, '') AS "
                                 "\"tekst [TEXT]\", KLIENT_NAZWA, DATA_DOKUMENTU, DATA_platnosci, DATA_ZAPLATY, "
                                 "WARTOSC_BRUTTO, ILE_ZAPLACONO FROM dokumenty_sprzedazy "
                                 "WHERE DATA_ZAPLATY >= ? AND COALESCE(KORYGOWANY, 0) = 0 AND "
                                 "(ABS(COALESCE(WARTOSC_BRUTTO, 0) - COALESCE(ILE_ZAPLACONO, 0)) < ? OR "
                                 "(COALESCE(KOREKTA_DO_DOKUMENTU, 0) <> 0 AND ILE_ZAPLACONO > WARTOSC_BRUTTO)) "
                                 "ORDER BY DATA_DOKUMENTU, ID"_s,
                                 {QDate(2000, 1, 1), QVariant::fromValue(Currency::fromDecimalText(u"0.005"_s))});
         !rs.eof(); rs.next()) {
        PaidDocument d;
        d.ID = rs.getInt(0);
        d.tekst = rs.getString(1);
        d.KLIENT_NAZWA = rs.getString(2);
        d.DATA_DOKUMENTU = rs.getDate(3);
        d.DATA_platnosci = rs.getDate(4);
        d.DATA_ZAPLATY = rs.getDate(5);
        d.WARTOSC_BRUTTO = rs.getCurrency(6);
        d.ILE_ZAPLACONO = rs.getCurrency(7);
        wynik.append(std::move(d));
    }
    return wynik;
}

QStringList paidDocumentCells(const PaidDocument &d, CellTexts &t)
{
    // The rest to pay is negative for a correction paid above its total: 80 with 100 paid shows
    // -20.
    return {d.tekst,
            d.KLIENT_NAZWA,
            t.data(d.DATA_DOKUMENTU),
            t.data(d.DATA_platnosci),
            overdueDays(d.DATA_platnosci, d.DATA_ZAPLATY), // how late it was paid
            CellTexts::kwota(d.WARTOSC_BRUTTO),
            CellTexts::kwota(d.ILE_ZAPLACONO),
            CellTexts::kwota(d.WARTOSC_BRUTTO - d.ILE_ZAPLACONO),
            u"Brak"_s};
}

QStringList NoteLine::cells() const
{
    using common::basPrint::FormatKwoty;
    return {key.text(), numer_FV, FormatKwoty(wartosc_FV), QString::number(dni), QString::number(stawek),
            FormatKwoty(odsetki)};
}

QList<NoteLine> readNoteRegister(Database &db)
{
    QList<NoteLine> linie;
    // The note's delay runs from the day after the due date through its latest payment: each
    // payment's rows start on that day and end on its own day, so the delay is the span of the
    // rows, not the sum of their days (payments in parts each count the days before them).
    QDate od, doDnia;
    for (RecordSet rs = db.query(u"SELECT numer_Noty, numer_Noty_roz, numer_FV, wartosc_FV, dni_zwloki, "
                                 "naliczane_odsetki, okres_od, okres_do FROM noty_odsetkowe ORDER BY ID"_s);
         !rs.eof(); rs.next()) {
        const NoteKey key{rs.getInt(0), rs.getString(1)};
        // Rows are grouped by comparing them with the line before, so a note's rows need to be
        // adjacent in ID order. zapiszNote inserts them in one go. Document and value come from
        // the first row.
        if (linie.isEmpty() || !(linie.last().key == key)) {
            NoteLine l;
            l.key = key;
            l.numer_FV = rs.getString(2);
            l.wartosc_FV = rs.getCurrency(3);
            linie.append(l);
            // The span belongs to a single note; without this reset the next note would inherit
            // the dates of the one before.
            od = doDnia = QDate();
        }
        NoteLine &l = linie.last();
        const QDate wierszOd = rs.getDate(6), wierszDo = rs.getDate(7);
        if (wierszOd.isValid() && wierszDo.isValid()) {
            od = od.isValid() ? std::min(od, wierszOd) : wierszOd;
            doDnia = doDnia.isValid() ? std::max(doDnia, wierszDo) : wierszDo;
            // Assigned, not added: rows of 11 to 20 January and 11 to 30 January give 20 days, not
            // 30.
            l.dni = qint32(od.daysTo(doDnia)) + 1;
        } else {
            l.dni += rs.getInt(4); // a row without its days' dates: its days as stored
        }
        // Counts rows, so one rate period charged on two payments counts twice.
        ++l.stawek;
        l.odsetki += rs.getCurrency(5);
    }
    return linie;
}

QList<QStringList> readNoteDetails(Database &db, const NoteKey &key)
{
    using common::basPrint::FormatKwoty;
    using platform::text::formatDate;
    QList<QStringList> wiersze;
    // Rows with a Null suffix are compared as having an empty one; deleteNote uses the same
    // condition, so both address the same rows.
    for (RecordSet rs = db.query(u"SELECT okres_od, okres_do, wartosc_FV, dni_zwloki, stawka, naliczane_odsetki "
                                 "FROM noty_odsetkowe WHERE numer_Noty=? AND COALESCE(numer_Noty_roz, '')=? "
                                 "ORDER BY ID"_s,
                                 {key.numer, key.roz});
         !rs.eof(); rs.next())
        wiersze.append({formatDate(rs.getDate(0)), formatDate(rs.getDate(1)), FormatKwoty(rs.getCurrency(2)),
                        QString::number(rs.getInt(3)), platform::text::formatShortest(rs.getCurrency(4)),
                        FormatKwoty(rs.getCurrency(5))});
    return wiersze;
}

void deleteNote(Database &db, const NoteKey &key)
{
    platform::db::Transaction t(db);
    // The counter in magazyny is not moved back. If note 10 was the last one and is deleted, the
    // counter stays at 11 and the next note does not reuse 10.
    db.execute(u"DELETE FROM noty_odsetkowe WHERE numer_Noty=? AND COALESCE(numer_Noty_roz, '')=?"_s,
               {key.numer, key.roz});
    t.commit();
}

} // namespace magazyn
