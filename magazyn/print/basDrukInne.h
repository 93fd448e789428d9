#pragma once
// The seller block and the printouts of lists, reports and notes: customers, payment
// balance, report grid and goods history, opening balance, stock-taking, labels,
// correction note. Each printout reads its rows (or takes the window's snapshot) and
// then draws; nothing is read while drawing.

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

namespace magazyn::basDrukInne {

using platform::print::PrintDevice;

// ---- seller block ------------------------------------------------------------------
// Draws the seller's name, address and tax line (pelny: also the bank accounts, phone
// and BDO) from (x, y); y grows by one line when the second name line is printed.
// Leaves the font at 8 points plain and returns the seller's town.
QString DrukujFirme(PrintDevice &dev, const DaneFirmy &firma, bool pelny, double x, double &y);

// ---- "kontrahenci" ------------------------------------------------------------------
struct Kontrahent {
    QString Nazwa, Ulica, Kod, Miasto, NIP2, Telefon;
};
struct ListaKontrahentow {
    DaneFirmy firma;
    QList<Kontrahent> kontrahenci; // by name
};
ListaKontrahentow loadKontrahenci(platform::db::Database &db);
void drawKontrahenci(const ListaKontrahentow &data, PrintDevice &dev);
void DrukujKontrahentow(const common::PrintRequest &request, PrintDevice &dev);

// ---- "raport_bilanszaplat" -----------------------------------------------------------
struct NiezaplaconyDokument {
    QString Rodzaj, NR_ROZSZERZENIE, klient_nazwa;
    QDate DATA_DOKUMENTU;
    int w_ciagu_dni = 0;
    QDate termin; // the due date: a correction keeps that of the document it corrects
    Currency Wartosc_Brutto, ile_zaplacono;
};
struct BilansZaplat {
    DaneFirmy firma;
    QDate dzis;
    QList<NiezaplaconyDokument> dokumenty;
};
BilansZaplat loadBilansZaplat(platform::db::Database &db, qint64 magazyn, QDate dzis);
void drawBilansZaplat(const BilansZaplat &data, PrintDevice &dev);
void DrukujBilansZaplat(const common::PrintRequest &request, PrintDevice &dev);

// ---- "raport" ----------------------------------------------------------------------
void DrukujRaport(const common::PrintRequest &request, PrintDevice &dev);

// ---- "bo" and "inwentura" ----------------------------------------------------------
void DrukujBilansOtwarcia(const common::PrintRequest &request, PrintDevice &dev);
void DrukujInwenture(const common::PrintRequest &request, PrintDevice &dev);

// ---- "etykiety" --------------------------------------------------------------------
struct Etykieta {
    QString Nazwa, Indeks, vat_s;
    Currency cena; // the net price of the chosen level
};
struct Etykiety {
    bool print_druk_linii = true;
    QList<Etykieta> towary;
};
// The goods rows `towary` that lie in the warehouse, in their stored order, with the price
// of level 1..5.
Etykiety loadEtykiety(platform::db::Database &db, qint64 magazyn, int cennik, const QList<qint32> &towary);
void drawEtykiety(const Etykiety &data, PrintDevice &dev);
void DrukujEtykiety(const common::PrintRequest &request, PrintDevice &dev);

// ---- "nota_kor" --------------------------------------------------------------------
struct NotaKorygujaca {
    DaneFirmy firma;
    bool print_druk_linii = true, print_druk_org_kop = true;
    QDate DATA_DOKUMENTU;
    qint64 DOK_KOR_ID = 0;
    QString KLIENT_NAZWA, KLIENT_ULICA, KLIENT_KOD, KLIENT_MIASTO, KLIENT_NIP2, KLIENT_REGON;
    bool KLIENT_NIP_TMP = false;
    QString NUMER, DOK_KOR_NAZWA, TRESC_DO_SKORYGOWANIA, TRESC_PRAWIDLOWA;
    QString DOK_KOR_DATA, DOK_KOR_DATA_TRANSAKCJI; // as the system's short date
    QString dokument; // layout B: RODZAJ, NUMER and NR_ROZSZERZENIE of the corrected document
};
NotaKorygujaca loadNotaKor(platform::db::Database &db, qint64 id);
void drawNotaKor(const NotaKorygujaca &data, PrintDevice &dev);
void DrukujNoteKorygujaca(const common::PrintRequest &request, PrintDevice &dev);

} // namespace magazyn::basDrukInne
