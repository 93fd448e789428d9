#pragma once
// Shared business helpers of magazyn: the VAT of an amount and the per-rate sums,
// one setting of the open company, the fixed lists, the number input box.

#include "platform/text/Currency.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class QComboBox;
class QListWidget;

namespace magazyn::basMain {

// VAT of `kwota` at the rate text `stawka`: direction 0 net (amount x r / 100), 1 gross
// (amount x r / (100 + r)); rounded to 0,01 halves up. A rate that is not a number ("zw",
// "np", "", ...) gives 0. Any other direction shows "BLAD <n>" and gives 0.
Currency ObliczVat(const QString &stawka, Currency kwota, qint32 kierunek = 0);

// A margin sale's line taxed on its margin: the margin is its gross value less the purchase
// value of what it sold (0 when sold at or below cost), the VAT is worked back from the margin at
// the rate text, the taxable amount is the margin less that VAT.
struct KwotyMarzy {
    Currency marza, vat, podstawa;
};
KwotyMarzy ObliczMarze(const QString &stawka, Currency brutto, Currency koszt);

// The name of a sales document's procedure mark (PROCEDURY) as the JPK_V7M file names it: 1 and 2
// (distance sales of goods, and telecommunication, broadcasting and electronic services, to
// consumers in other EU states) "WSTO_EE", 3 "TT_WNT", 4 "TT_D", 5 "MR_T", 6 "MR_UZ", 7 "I_42",
// 8 "I_63", 9 "B_SPV", 10 "B_SPV_DOSTAWA", 11 "B_MPV_PROWIZJA"; the empty text for any other.
QString ZnacznikProcedury(qint32 procedura);
// The procedure mark of a margin invoice of kind `typMarzy`: 1 (travel services) "MR_T", 2 to 4
// (used goods, works of art, collectors' items and antiques) "MR_UZ"; the empty text otherwise.
QString ZnacznikMarzy(qint32 typMarzy);
// The words a margin invoice of kind `typMarzy` carries: 1 "procedura marży dla biur podróży",
// 2 "procedura marży - towary używane", 3 "procedura marży - dzieła sztuki", 4 "procedura marży -
// przedmioty kolekcjonerskie i antyki"; the empty text otherwise.
QString TekstMarzy(qint32 typMarzy);

// An amount of a document in a foreign currency valued in zloty at the document's stored rate
// `kurs` (the price of 100 units, taken to 0,01): amount x rate / 100, to 0,01 halves away from
// zero; a rate of 0 (a document saved before rates were kept) leaves the amount as it is.
// Printouts, reports, the tax files and totals value such a document this one way.
Currency WZlotych(Currency kwota, Currency kurs);

// Lines grouped by rate text into at most six positions, in the order each rate first occurs.
struct SumyWgStawek {
    std::array<QString, 7> Stawki;                    // positions 1..6 (0 unused)
    std::array<std::array<Currency, 3>, 7> Sumy{};    // [position][1 or 2]
    int PominieteWiersze = 0; // lines of a seventh or later rate, left out of every sum
};
// `wiersze` are the lines, each a list of column values. Lines with a Null or empty rate
// are skipped; amount values may be Currency, numbers or amount texts.
SumyWgStawek SumujWgStawek(const QList<QVariantList> &wiersze, int kolumna1, int kolumnaStawki,
                           int kolumna2);

// One setting (column of the settings row `tparametry`) of the open company. Null reads as
// the empty text; a setting that cannot be read (no company, no such column) is the empty
// value (invalid QVariant: "", 0 and false).
QVariant GetParametr(const QString &nazwa);
// The same, with `domyslna` in place of an empty text or a setting that cannot be read.
// A stored 0 or false is a value and is returned unchanged.
QVariant GetParametr(const QString &nazwa, const QVariant &domyslna);
// Writes one setting (converted to the column's type). Silent; false when it failed.
bool SetParametr(const QString &nazwa, const QVariant &wartosc);

// Fixed lists: 0 the 23 units, 1 the 11 payment forms, 2 the six current VAT rates;
// any other kind an empty list.
QStringList GetListaStala(qint16 rodzaj);
void FillListaStala(QComboBox *lista, qint16 rodzaj);
void FillListaStala(QListWidget *lista, qint16 rodzaj);

// Asks for a number until the answer is empty or a number; true with `wynik` set when a
// number was given, false (wynik unchanged) on an empty answer or Cancel.
bool PodajLiczbe(const QString &pytanie, Currency &wynik, const QString &domyslna = QString(),
                 const QString &tytul = QString());

// Sales kind number of a stored kind code: FVS 1 .. FPS 5, FVSK 11 .. FPSK 15, else 0.
qint16 KodRodzajuSprzedazy(const QString &kod);

} // namespace magazyn::basMain
