/*
 * Works out VAT, margins and zloty amounts, sums rows by rate, reads and writes single settings,
 * and supplies fixed lists and number prompts to the windows. Rate texts and typed amounts are
 * read by numberOf, so a text that is no number gives no VAT or a zero amount instead of an error.
 * ObliczMarze relies on ObliczVat for its tax. The settings functions use the connection in
 * g().BazaDanych and answer a missing connection or a database error with an invalid value or
 * false.
 */
#include "magazyn/core/basMain.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QListWidget>

using namespace Qt::StringLiterals;

namespace magazyn::basMain {

namespace {

// A rate or amount text read by the Polish rules; nullopt when it is not a number.
std::optional<Currency> numberOf(const QString &text)
{
    return platform::text::parseAmount(text.trimmed());
}

Currency amountOf(const QVariant &v)
{
    // Currency is a type registered at run time, so it cannot be a case label below and is tested
    // first.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Currency::fromUnits(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::fromDouble(v.toDouble());
    case QMetaType::QString:
        return numberOf(v.toString()).value_or(Currency());
    default:
        // Other types count as zero, as does the invalid value a row gives for a column it lacks.
        return Currency();
    }
}

} // namespace

// Direction 0 takes the amount as net, 1 as gross. At rate 23, net 100 gives 100 * 23 / 100 = 23
// and gross 123 gives 123 * 23 / 123 = 23. Any other direction shows a message and returns zero.
Currency ObliczVat(const QString &stawka, Currency kwota, qint32 kierunek)
{
    const auto rate = numberOf(stawka);
    if (!rate)
        return Currency();
    Currency divisor;
    switch (kierunek) {
    case 0:
        divisor = Currency::fromUnits(100);
        break;
    case 1:
        divisor = Currency::fromUnits(100) + *rate;
        break;
    default:
        platform::ui::MsgBox(u"BLAD "_s + QString::number(kierunek));
        return Currency();
    }
    if (divisor.isZero()) // a rate of -100 on a gross amount has no VAT
        return Currency();
    // the quotient is held to four decimals, then rounded to the grosz
    return (kwota * *rate / divisor).roundVat();
}

KwotyMarzy ObliczMarze(const QString &stawka, Currency brutto, Currency koszt)
{
    KwotyMarzy k;
    // Both amounts are rounded to the grosz before subtracting, so the margin has no hidden
    // decimals.
    const Currency marza = brutto.roundHalfAwayFromZero(2) - koszt.roundHalfAwayFromZero(2);
    // A loss or an even sale leaves the margin at zero, and with it the VAT and the base.
    if (marza > Currency())
        k.marza = marza;
    k.vat = ObliczVat(stawka, k.marza, 1);
    // The base is what remains after VAT, so the two always add up to the margin: gross 200 and
    // cost 77 give margin 123, VAT 23 and base 100.
    k.podstawa = k.marza - k.vat;
    return k;
}

QString ZnacznikProcedury(qint32 procedura)
{
    // The position is the procedure number less one, so the order must stay; 1 and 2 share a mark,
    // and 5 gives "MR_T".
    static const char *const nazwy[] = {"WSTO_EE", "WSTO_EE", "TT_WNT", "TT_D",  "MR_T",           "MR_UZ",
                                        "I_42",    "I_63",    "B_SPV",  "B_SPV_DOSTAWA", "B_MPV_PROWIZJA"};
    return procedura >= 1 && procedura <= 11 ? QString::fromLatin1(nazwy[procedura - 1]) : QString();
}

QString ZnacznikMarzy(qint32 typMarzy)
{
    return typMarzy == 1 ? u"MR_T"_s : typMarzy >= 2 && typMarzy <= 4 ? u"MR_UZ"_s : QString();
}

QString TekstMarzy(qint32 typMarzy)
{
    static const QStringList teksty = {u"procedura marży dla biur podróży"_s, u"procedura marży - towary używane"_s,
                                       u"procedura marży - dzieła sztuki"_s,
                                       u"procedura marży - przedmioty kolekcjonerskie i antyki"_s};
    // value() returns an empty text outside the list, so types 0 and 5 need no check.
    return teksty.value(typMarzy - 1);
}

Currency WZlotych(Currency kwota, Currency kurs)
{
    if (kurs.isZero()) // saved before documents kept their rate: the amount stands as it is
        return kwota;
    // The division by 100 means the rate is the price of 100 units: 10,00 at a rate of 425,00
    // gives 42,50.
    return (kwota * kurs.roundHalfAwayFromZero(2) / 100).roundHalfAwayFromZero(2);
}

// Rates take slots 1 to 6 in the order they first appear, and slot 0 is not filled. Rows with
// "23", "8", "23" put the first and third into slot 1 and the second into slot 2. Rates are
// compared as texts, so "23" and "23,0" would take two slots.
SumyWgStawek SumujWgStawek(const QList<QVariantList> &wiersze, int kolumna1, int kolumnaStawki,
                           int kolumna2)
{
    SumyWgStawek w;
    for (const QVariantList &row : wiersze) {
        const QVariant key = row.value(kolumnaStawki);
        if (key.isNull() || key.toString().isEmpty())
            continue;
        const QString rate = key.toString();
        bool placed = false;
        for (int p = 1; p <= 6 && !placed; ++p) {
            // Claiming the empty slot first makes the comparison below succeed for the same row.
            if (w.Stawki[p].isEmpty())
                w.Stawki[p] = rate;
            if (w.Stawki[p] == rate) {
                w.Sumy[p][1] += amountOf(row.value(kolumna1));
                w.Sumy[p][2] += amountOf(row.value(kolumna2));
                placed = true;
            }
        }
        // A seventh different rate finds no slot; its rows are counted, not summed.
        if (!placed)
            ++w.PominieteWiersze;
    }
    return w;
}

QVariant GetParametr(const QString &nazwa)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return {};
    try {
        // only the setting's own column of the one row: the columns are known to the connection
        const auto kolumna = db->column(u"tparametry"_s, nazwa);
        if (!kolumna)
            return {};
        platform::db::RecordSet rs =
            db->query(u"SELECT %1 FROM tparametry LIMIT 1"_s.arg(platform::db::quoteIdentifier(kolumna->first)));
        if (rs.eof())
            return {};
        const QVariant v = rs.value(0);
        // A Null setting becomes an empty text, so that callers can tell it from a missing column
        // or row, which gives an invalid value.
        return v.isNull() ? QVariant(QString()) : v;
    } catch (const platform::db::DbError &) {
        return {};
    }
}

QVariant GetParametr(const QString &nazwa, const QVariant &domyslna)
{
    const QVariant v = GetParametr(nazwa);
    // Missing and empty settings both take the default; a stored number 0 is kept.
    if (!v.isValid() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty()))
        return domyslna;
    return v;
}

bool SetParametr(const QString &nazwa, const QVariant &wartosc)
{
    if (!g().BazaDanych)
        return false;
    try {
        auto &db = *g().BazaDanych;
        // The row's rowid limits the update to the row found here, even if the table held more.
        const QVariant row = db.scalar(u"SELECT rowid FROM tparametry LIMIT 1"_s);
        if (!row.isValid() || !db.fieldExists(u"tparametry"_s, nazwa))
            return false;
        // Success means exactly one row was changed.
        return db.update(u"tparametry"_s, u"rowid"_s, row, {{nazwa, wartosc}}) == 1;
    } catch (const platform::db::DbError &) {
        return false;
    }
}

QStringList GetListaStala(qint16 rodzaj)
{
    switch (rodzaj) {
    case 0:
        return {u"szt."_s, u"paczka"_s, u"mb"_s,    u"km"_s,     u"m2"_s,     u"m3"_s,
                u"kg"_s,   u"tona"_s,   u"litr"_s,  u"karton"_s, u"para"_s,   u"kpl."_s,
                u"godz."_s, u"ryza"_s,  u"10 szt"_s, u"100szt"_s, u"1000st"_s, u"osoba"_s,
                u"dzień"_s, u"m-c"_s,   u"mp"_s,    u"kurs"_s,   u"opakow"_s};
    case 1:
        return {u"Gotówka"_s,    u"Przelew"_s,    u"Czek Potw."_s, u"Pobranie"_s,
                u"Kompensata"_s, u"Przedpłata"_s, u"Kredyt"_s,     u"Raty"_s,
                u"Zaliczka"_s,   u"Karta"_s,      u"Zgodnie z umową"_s};
    case 2: {
        QStringList rates;
        // The rates are asked for at each call, one per slot, so position 0 in the list is slot 1.
        for (int slot = 1; slot <= 6; ++slot)
            rates.append(Module1::GetStawkaVat(slot));
        return rates;
    }
    default:
        return {};
    }
}

void FillListaStala(QComboBox *lista, qint16 rodzaj)
{
    lista->clear();
    lista->addItems(GetListaStala(rodzaj));
}

void FillListaStala(QListWidget *lista, qint16 rodzaj)
{
    lista->clear();
    lista->addItems(GetListaStala(rodzaj));
}

// Asks until the answer is a number or blank. A blank answer returns false and leaves `wynik`
// untouched.
bool PodajLiczbe(const QString &pytanie, Currency &wynik, const QString &domyslna, const QString &tytul)
{
    for (;;) {
        const QString answer = platform::ui::InputBox(pytanie, tytul, domyslna);
        if (answer.trimmed().isEmpty())
            return false;
        if (const auto value = numberOf(answer)) {
            wynik = *value;
            return true;
        }
        platform::ui::MsgBox(u"To nie jest liczba"_s);
    }
}

// Plain kinds give 1 to 5 and their corrections, ending in K, ten more: "WZS" is 4 and "WZSK" is
// 14. The comparison minds letter case, and any other text gives 0.
qint16 KodRodzajuSprzedazy(const QString &kod)
{
    static const QString codes[] = {u"FVS"_s, u"RUS"_s, u"PAS"_s, u"WZS"_s, u"FPS"_s};
    for (int i = 0; i < 5; ++i) {
        if (kod == codes[i])
            return qint16(i + 1);
        if (kod == codes[i] + u'K')
            return qint16(i + 11);
    }
    return 0;
}

} // namespace magazyn::basMain
