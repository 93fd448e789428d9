#pragma once
// What kasa's printouts draw, read once per print job by bound IDs: a KP/KW slip with its lines,
// a cash report with its slip lines. The drawers take these records and run no SQL.

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace kasa::BasWydruki {

// A slip line; a Null amount or account is none (left out on paper).
struct LiniaKpKw {
    QString tresc;
    std::optional<Currency> wartosc;
    std::optional<QString> konto;
};

// A stored KP/KW slip. Null texts are empty, a Null date or total none.
struct DokumentKpKw {
    QString rodzaj; // "KP" exactly: a receipt; anything else a payment
    QString numer;  // NUMER as text, "" for Null
    QString numerR;
    std::optional<QDate> data;
    QString nazwa, nazwa1, ulica, kod, miasto, nip;
    std::optional<Currency> wartosc;
    QList<LiniaKpKw> linie; // in the order the table holds them
};

// The slip of that ID with its lines; throws common::NothingToPrint when there is none.
DokumentKpKw CzytajKpKw(platform::db::Database &db, qint32 id);

// One row of a cash report's list: a line of a slip of the report's desk and period.
struct PozycjaRaportu {
    QDate data;
    QString rodzaj, numer, numerR, tresc;
    std::optional<Currency> wartosc;
};

// A stored cash report: its own figures (never recomputed) and its list.
struct RaportKasowy {
    QString numer, numerR;
    QDate odDnia, doDnia;
    QString nazwaKasy;
    qint32 iloscKP = 0, iloscKW = 0;
    Currency obrotyP, obrotyR, stanP, stanO;
    QList<PozycjaRaportu> pozycje; // by date, kind, number and text
};

// The report of that ID and the lines of its desk's slips dated in its period (both days
// included); throws common::NothingToPrint when there is no such report.
RaportKasowy CzytajRaport(platform::db::Database &db, qint32 id);

} // namespace kasa::BasWydruki
