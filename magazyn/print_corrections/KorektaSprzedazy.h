#pragma once
// Printing of sales corrections ("FVSK", "RUSK", "PASK"): the state before correction (the
// corrected document's lines) and the current state (the correction's own lines), each on
// its own pages with their headers, item lines, page totals and state totals, and the summary
// of the differences on the last page. Both documents are read whole before anything is
// drawn; the pages are laid out by height first.

#include "magazyn/print_sales/basDrukSprzedaz.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace magazyn::basDrukSprzedaz {

// ---- the stored correction -------------------------------------------------------------

// A document named on the correction: its kind, number and date.
struct NazwanyDokument {
    QString rodzaj, nr_rozszerzenie;
    QDate data_dokumentu;
};

struct KorektaDoWydruku {
    qint64 IdKorekty = 0;
    qint64 IdKorygowanego = 0;             // korekta_do_dokumentu of the correction
    QString korekta_nazwa;                 // the correction's title
    DokumentSprzedazyDoWydruku korekta;    // the current state
    DokumentSprzedazyDoWydruku korygowany; // the state before
    // The document the chain of corrections began with, when the state before is itself a
    // correction (a correction of a correction points at it): the invoice the correction corrects.
    std::optional<NazwanyDokument> pierwotny;
    std::array<QString, 6> stawki;         // the configured VAT rates 1..6
    bool pelnaDataSprzedazy = false;       // formatdatasprz is false: the sale date in full
};

// Reads the correction of that id and the document it corrects, each with its lines in the
// order they were saved. Throws DbError when either is missing.
KorektaDoWydruku loadKorektaSprzedazy(platform::db::Database &db, qint64 id);

// ---- the state of one run ---------------------------------------------------------------

// The sales printouts' state plus the correction's own values; each run starts from a fresh
// one, so copies share nothing.
struct StanKorekty : StanWydrukuSprzedazy {
    qint64 IdKorekty = 0;
    qint64 IdKorygowanego = 0;
    QString TytulKorekty;
    QString NumerKorygowanego; // as the state label prints it
    QDate DataKorygowanego;
    int WierszeStrony = 0; // lines of the page being printed
};

// ---- pieces with their own rules ----------------------------------------------------------

// "Faktura Korekta", "Faktura VAT końcowa", "Paragon Korekta", "Rachunek korygujący", ...
QString TytulDokumentuKorekty(const DokumentSprzedazyDoWydruku &korekta);
// The sale date line: full date or month name and year, labelled by the year of issue.
QString DataSprzedazyKorekty(const DokumentSprzedazyDoWydruku &korekta, bool pelnaData);
// "Termin płatności:  14 dni     (do dnia: 17-02-2023)".
QString TerminPlatnosciKorekty(const DokumentSprzedazyDoWydruku &korekta);
// The corrected document as the state label names it: its kind and its number ("FVSK 1/2026"),
// so that a correction of a correction is not read as the invoice of the same number.
QString NumerKorygowanegoTekst(const DokumentSprzedazyDoWydruku &korygowany);
// "Dokument korygowany: FVS 3/2026 z dnia: 05-02-2026", naming the document a chain of
// corrections began with.
QString DokumentKorygowanyTekst(const NazwanyDokument &pierwotny, qint16 numerTekstowy);
// The currency label of the correction: "[SYMBOL]" on an export document, else "zł" without
// a symbol.
QString WalutaKorekty(const DokumentSprzedazyDoWydruku &korekta);
// "faktury", "WZ", "rachunku", "paragonu" by the correction's kind; empty for another kind.
QString SlowoRodzaju(const QString &rodzaj);
// What is left to pay after the correction: its gross total less what is paid of it, whatever
// the chain of corrections before it; below zero it is owed back.
Currency PozostaloKorekty(Currency bruttoPo, Currency zaplacono);

// The rows of a VAT-rate table: the configured rates shown (1, 3, 4, 5, 6, and 2 when it is
// "17"), then one row for each stored rate of a used slot that none of them takes.
class TabelaStawek {
public:
    explicit TabelaStawek(const std::array<QString, 6> &stawki);
    // Adds the rows the document's unmatched slots need.
    void dodaj(const DokumentSprzedazyDoWydruku &doc);

    qsizetype wiersze() const { return m_etykiety.size(); }
    const QString &etykieta(qsizetype wiersz) const { return m_etykiety.at(wiersz); }

    struct Sumy {
        Currency netto, vat, brutto;
        bool uzyty = false; // a slot of the document fills the row
    };
    // The document's used slots summed by row; rows no slot fills stay 0.
    QList<Sumy> sumy(const DokumentSprzedazyDoWydruku &doc) const;

private:
    qsizetype wiersz(const QString &stawka) const;

    QStringList m_etykiety;
    QStringList m_klucze; // what a slot's rate in upper case must equal
};

// ---- pages ---------------------------------------------------------------------------------

// The pages of one state: at most 12 lines each, and a page ends before a line that leaves
// no room for its page total or, on the state's last page, for the state totals (and the
// summary after the current state). A state without lines has no page before correction and
// one empty page after it.
QList<StronaWydruku> UlozStronyKorekty(PrintDevice &dev, const KorektaDoWydruku &k, bool poKorekcie);

// ---- drawing ---------------------------------------------------------------------------------

void DrukujNaglowekKorektyPrzed(PrintDevice &dev, const KorektaDoWydruku &k, const OpcjeWydruku &o,
                                StanKorekty &st);
void DrukujNaglowekKorektyPo(PrintDevice &dev, const KorektaDoWydruku &k, const OpcjeWydruku &o, StanKorekty &st);
void DrukujPozycjeKorektyPrzed(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st,
                               const StronaWydruku &strona);
void DrukujPozycjeKorektyPo(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st,
                            const StronaWydruku &strona);
// The page-total box under the last line of a page that is not its state's last.
void DrukujStroneRazemKorektyPrzed(PrintDevice &dev, StanKorekty &st, double y);
void DrukujStroneRazemKorektyPo(PrintDevice &dev, StanKorekty &st, double y);
// The stored totals of a document under its state's last line, by VAT rate for a VAT payer.
// `doc` is k.korygowany or k.korekta; a rate row the other of them fills shows this document's
// amounts too, 0,00 where it has none.
void DrukujRazemKorekty(PrintDevice &dev, const KorektaDoWydruku &k, const DokumentSprzedazyDoWydruku &doc,
                        double x, double y);
// The differences, the title, the direction, the amount in words, the payment lines and the
// signatures, from y (BiezacaPozycjaY, lowered for the signatures from 13000 down).
void DrukujPodsumowanieKorekty(PrintDevice &dev, const KorektaDoWydruku &k, StanKorekty &st, double x);

// Draws both states and ends the printout.
void drawKorektaSprzedazy(const KorektaDoWydruku &k, const OpcjeWydruku &o, PrintDevice &dev);

// The printout registered as NazwaKorekty: reads the correction of the request and draws it.
void DrukujKorekteSprzedazy(const common::PrintRequest &request, PrintDevice &dev);

// The correction's title as its heading gives it ("Faktura Korekta FK/3/2021").
QString TytulKorektySprzedazy(const common::PrintRequest &request);
// Enters the correction printout and its title under NazwaKorekty; the shell calls it after Zarejestruj().
void ZarejestrujKorekte();

} // namespace magazyn::basDrukSprzedaz
