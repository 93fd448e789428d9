#pragma once
// Printing of purchase documents: the goods-received note PZ ("FVZ" of a document that is
// not an RR invoice) and the PZ correction ("FVZK"). Each document is read whole, with its
// lines, the company record and the settings, and then drawn; nothing is read while drawing.
// Zarejestruj() enters these and the RR invoice and order printouts in the print entry.

#include "magazyn/print/PrintData.h"
#include "magazyn/print_purchase/PurchaseData.h"

#include <QDate>
#include <QList>
#include <QString>

namespace platform::print {
class PrintDevice;
}
namespace common {
struct PrintRequest;
}

namespace magazyn::basDrukZakup {

using platform::print::PrintDevice;

// The page state of the PZ printouts during one run; each run starts from a fresh one.
struct StanWydrukuZakupu {
    int NumerStronyZakupu = 0;
    int WierszStronyZakupu = 0;
    double PrzesuniecieWierszaZakupu = 0; // 185 twips a line
    QString IloscTekstZakupu;
    int IloscPozycjiZakupu = 0;
    int WierszyNaStronieZakupu = 30;
};

// ---- "FVZ": the goods-received note -------------------------------------------------------
struct DokumentPZ {
    qint64 id = 0;
    QString nr_rozszerzenie, nr_dokumentu_dostawcy, WYSTAWIAJACY;
    QDate data_dokumentu, data_transakcji;
    DostawcaDokumentu dostawca;
    Sumy sumy;
    QList<PozycjaZakupu> pozycje;

    DaneFirmy firma;
    PrintSettings ust;
    int NumerTekstowy = 0;
};

// Reads the document of that id; throws DbError when there is none or a column that the
// note needs is Null.
DokumentPZ loadDokumentPZ(platform::db::Database &db, qint64 id);
// Title of page 1 and of the pages after it.
QString TytulPZ(const DokumentPZ &doc, int strona);
// The number the title of page 1 shows.
QString NumerPZ(const DokumentPZ &doc);
// The document of the printout "FVZ" as its title names it: "PZ 1/2026", "Faktura VAT RR 3/2026".
QString TytulFVZ(const common::PrintRequest &request);
void drawDokumentPZ(const DokumentPZ &doc, PrintDevice &dev);
void DrukujPZ(const common::PrintRequest &request, PrintDevice &dev);

// ---- "FVZK": the PZ correction ------------------------------------------------------------
struct KorektaPZ {
    qint64 id = 0;
    QString nr_rozszerzenie, korekta_nazwa, WYSTAWIAJACY;
    QDate data_dokumentu;
    DostawcaDokumentu dostawca;
    Sumy obecne;
    QList<PozycjaZakupu> po;
    // The document the correction names as corrected: for a correction of a correction,
    // that correction.
    qint64 KOREKTA_DO_DOKUMENTU = 0;
    QString nr_korygowanego; // its kind and number, "FVZK 1/2024"
    QDate data_korygowanego;
    Sumy poprzednie;
    QList<PozycjaZakupu> przed;

    DaneFirmy firma;
    PrintSettings ust;
};

KorektaPZ loadKorektaPZ(platform::db::Database &db, qint64 id);
// Net, VAT and gross differences, each signed: now less before.
Sumy RoznicaKorekty(const Sumy &przed, const Sumy &po);
// "Zmniejszenie", "Zwiększenie" or "Korekta" by the net totals.
QString KierunekKorekty(const Sumy &przed, const Sumy &po);
void drawKorektaPZ(const KorektaPZ &doc, PrintDevice &dev);
void DrukujKorektePZ(const common::PrintRequest &request, PrintDevice &dev);

// ---- the entry ---------------------------------------------------------------------------
// "FVZ": the RR invoice when the document's czy_rr is set, else the goods-received note.
void DrukujFVZ(const common::PrintRequest &request, PrintDevice &dev);
// Enters "FVZ", "FVRR", "FVZK" and "zamowienie" in the print entry's table; the shell calls
// it at start-up after BasWydruki::ZarejestrujWydruki().
void Zarejestruj();

} // namespace magazyn::basDrukZakup
