#pragma once
// What the report dialog and window of przelewy and kasa need of their program: the criteria
// the dialog hands over at OK, and the program's lists behind a small interface (the tabs a
// kind uses, its heading and columns, its rows, the print entry, the window placement).

#include "common/print/ReportSnapshots.h"
#include "common/reports/ReportPeriod.h"
#include "common/reports/ReportWindow.h"
#include "common/reports/SqlFragment.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace platform::db {
class Database;
}

namespace common {

// The choices of the criteria dialog as they stood at its OK.
struct KryteriaRaportu {
    qint16 rodzaj = 0;
    std::optional<ReportPeriod> okres; // none while no period option is chosen
    QString SqlDatyOpis;               // the period in words, "" while its tab is disabled
    QString SQLKontrahenci;            // the counterparty choice in words
    QString SqlDokumentySprzedazyOpis;

    // The period as a condition on the date column `pole`, with its values ("Miesiąc": that
    // month of the year shown); empty without a period.
    SqlFragment SqlDaty(const QString &pole) const;

    // The criteria of a period with its words, for every counterparty ("wszyscy").
    static KryteriaRaportu zOkresu(const ReportPeriod &okres);
    // The criteria of a whole year, likewise.
    static KryteriaRaportu zRoku(int rok);
};

// The tabs of the criteria dialog a kind uses: tabs not enabled are hidden too.
struct ZakladkiRaportu {
    std::array<bool, 5> wlaczone{};
    int biezaca = 0;
};

// The heading text (lines joined by CR LF) and the columns of the data list.
struct UkladRaportu {
    QString naglowek;
    QList<ListColumn> kolumny;
};

class RaportyProgramu {
public:
    virtual ~RaportyProgramu() = default;

    // The tabs of kind `ktory`; none for a kind the program has no list of (all tabs stay).
    virtual std::optional<ZakladkiRaportu> zakladki(qint16 ktory) const = 0;
    // Heading and columns of kind `ktory`.
    virtual UkladRaportu InitRaport(qint16 ktory, const KryteriaRaportu &k) = 0;
    // The rows and totals of kind `ktory`; throws when the list cannot be read.
    virtual void FillRaport(qint16 ktory, const KryteriaRaportu &k, ReportRows &wiersze) = 0;
    // "&Drukuj": the printout "raport" with the orientation choice and the window's copy.
    virtual void Drukuj(int orientacja, std::shared_ptr<const RaportSnapshot> dane) = 0;
    // Gives a child window of the main window that size (twips) and centres it.
    virtual void UstawOkno(QWidget *okno, int szerokosc, int wysokosc) = 0;
    // Tells why a fill failed: the program's common error box.
    virtual void PokazBlad(const std::exception &blad);
    // Today, for the dialog's defaults and the heading.
    virtual QDate dzisiaj() const { return QDate::currentDate(); }
};

// The lists of przelewy and kasa: "&Drukuj" through the program's forms entry.
class RaportyFormularzy : public RaportyProgramu {
public:
    // How "&Drukuj" reaches the print entry: the printout's name, its parameter and the copy of
    // the window it prints. By default the forms entry, which asks for copies and the preview.
    using Wydruk = std::function<bool(const QString &nazwa, const QVariant &parametr,
                                      std::shared_ptr<const PrintSnapshot> dane)>;
    static bool DrukujPrzezWejscie(const QString &nazwa, const QVariant &parametr,
                                   std::shared_ptr<const PrintSnapshot> dane);
    Wydruk drukuj = DrukujPrzezWejscie;

    // The printout "raport" with the orientation index as its parameter.
    void Drukuj(int orientacja, std::shared_ptr<const RaportSnapshot> dane) override;
};

// The program's open company database; without one, the error "Nie ma otwartej firmy.".
platform::db::Database &OtwartaFirma(platform::db::Database *baza);

// The first row of FIRMA in the columns named (names from the code), a Null as the empty
// text; all empty when the row cannot be read.
QStringList PolaFirmy(platform::db::Database &db, const QStringList &kolumny);

// The heading of a list: the company's line, its address (postal code, town, street, house
// and flat number: the separators stay where one is empty; the comma between the town and the
// street only when the company has both), an empty line, "Raport " and the
// title (the title alone where it begins with "Raport"; nothing without a title) with the day,
// and the criteria in words. Lines end with CR LF.
QString NaglowekListy(const QString &firma, const QStringList &adres, const QString &tytul, QDate dzis,
                      const KryteriaRaportu &k);

// No counterparty stays marked: every list clears the marks when it is filled.
void OdznaczKontrahentow(platform::db::Database &db);

} // namespace common
