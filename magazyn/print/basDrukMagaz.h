#pragma once
// Printouts of the warehouse documents: internal receipt or issue ("pwrw"), move between
// warehouses ("mm"), destruction protocol ("protokol zniszczenia"). Each reads its document
// whole, then draws; pages break by height and every line is printed.

#include "magazyn/print/PrintData.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::print {
class PrintDevice;
}
namespace common {
struct PrintRequest;
}

namespace magazyn::basDrukMagaz {

using platform::print::PrintDevice;

// ---- "pwrw" ------------------------------------------------------------------------
struct PozycjaPWRW {
    QString NAZWA, INDEKS, JM;
    Currency ILOSC, CENA_ZAKUPU_N, W_CENA_ZAKUPU_N;
};
struct DokumentPWRW {
    DaneFirmy firma;
    PrintSettings ustawienia;
    QString RODZAJ, NR_ROZSZERZENIE, OPIS_DOK;
    QDate DATA_DOKUMENTU;
    Currency WARTOSC_NETTO;
    QString magazyn; // name of the warehouse
    QList<PozycjaPWRW> pozycje;
};
DokumentPWRW loadPWRW(platform::db::Database &db, qint64 id);
void drawPWRW(const DokumentPWRW &doc, PrintDevice &dev);
void DrukujPWRW(const common::PrintRequest &request, PrintDevice &dev);

// ---- "mm" --------------------------------------------------------------------------
struct PozycjaMM {
    QString NAZWA, INDEKS, JM;
    Currency ILOSC, CENA_ZAKUPU_N;
};
struct DokumentMM {
    DaneFirmy firma;
    PrintSettings ustawienia;
    QString NR_ROZSZERZENIE;
    QDate DATA_DOKUMENTU;
    Currency WARTOSC_NETTO;
    Magazyn z, dO;
    QList<PozycjaMM> pozycje;
};
DokumentMM loadMM(platform::db::Database &db, qint64 id);
void drawMM(const DokumentMM &doc, PrintDevice &dev);
void DrukujMM(const common::PrintRequest &request, PrintDevice &dev);

// ---- "protokol zniszczenia" -----------------------------------------------------------
struct PozycjaProtokolu {
    QString nazwa, nr_dowodu, jm;
    QDate data_otrzymania; // Null prints empty
    Currency ilosc, procent_ubytku, cena_zakupu_n, W_CENA_ZAKUPU_N;
};
struct Protokol {
    PrintSettings ustawienia;
    QString nazwa, w_obecnosci;
    QDate data_dokumentu;
    Magazyn magazyn;
    Currency wartosc_razem;
    QString przyczyny, usunieto_przez, wnioski_komisji, uzasadnienie, opinia_ksiegowego, decyzja_wlasciciela;
    QList<PozycjaProtokolu> pozycje;
};
Protokol loadProtokol(platform::db::Database &db, qint64 id);
void drawProtokol(const Protokol &doc, PrintDevice &dev);
void DrukujProtokolZniszczenia(const common::PrintRequest &request, PrintDevice &dev);

} // namespace magazyn::basDrukMagaz
