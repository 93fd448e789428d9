#pragma once
// A fresh company with goods lots and services, sales documents saved through the real save, and
// what the month's register, JPK files and printout make of them.

#include "magazyn/dbservice/tests/DbServiceFixture.h"
#include "magazyn/jpk/JpkFiles.h"
#include "magazyn/jpk/tests/support/JpkSchemas.h"
#include "magazyn/print_sales/basDrukSprzedaz.h"
#include "magazyn/vat_registers/RegisterData.h"

#include "platform/print/RecorderDevice.h"

#include <QStringList>

namespace special_vat_test {

using magazyn::test::kw;

// Records what the save asks of the subsystems above it; a correction gives the goods of the
// corrected document back to their lots.
struct Kroki : magazyn::IRejestrDokumentow, magazyn::IDrukowanie, magazyn::IParagonFiskalny, magazyn::IPlatnosci {
    magazyn::cDatabaseServer *serwer = nullptr;
    platform::db::Database *db = nullptr;
    bool ZwrocDokumentSprzedazy(qint32 id) override;
    bool ZwrocDokumentZakupu(qint32, bool) override { return true; }
    void Drukuj(const QString &, qint32, qint32) override { }
    bool DrukujParagon(qint32) override { return true; }
    void WystawDokumentPlatnosci(bool, qint32, const QString &, Currency, Currency, QDate, const QString &) override
    {
    }
    void WystawDokumentPrzelewu(qint32, const QString &, Currency, Currency, QDate, const QString &) override { }
};

// A register row's figures, the JPK_V7M elements of the month and the control sums.
struct Miesiac {
    QStringList v7m; // the lines of the JPK_V7M file
    QStringList fa;  // the lines of the JPK_FA file (empty when the month has no invoice)
    QList<magazyn::RateColumns> rejestr;
};

class SpecialVatTest : public magazyn::test::DbServiceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static int rok();
    // A lot of `ilosc` bought at `cenaB` a unit (net and gross alike: a purchase without VAT).
    void partia(const QString &indeks, const char *ilosc, const char *cenaB);
    // A service card.
    void usluga(const QString &indeks, const QString &nazwa);
    // A line of `ilosc` at the gross unit price `cenaB` and the rate (no VAT for a rate that is no number).
    static magazyn::PozycjaDokumentu linia(const QString &indeks, const char *ilosc, const char *cenaB,
                                           const QString &stawka, bool usluga = false);
    // An invoice of the day in month `miesiac` of this year, prices gross, to the buyer with that NIP.
    magazyn::DokumentSprzedazy faktura(int miesiac, const QList<magazyn::PozycjaDokumentu> &linie,
                                       const QString &nip = QStringLiteral("525-000-00-00"));
    // Saves it (tryb 1 new, 3 a correction of document `korygowany`); the id stored.
    qint32 zapisz(magazyn::DokumentSprzedazy d, qint32 tryb = 1, qint32 korygowany = 0);
    // A column of the stored header.
    QVariant naglowek(qint32 id, const QString &kolumna);

    // The month's register rows, JPK_V7M and JPK_FA, each file checked against its schema.
    Miesiac miesiac(int m);
    // The texts of the document's printout.
    QStringList wydruk(qint32 id);

    Kroki kroki;
    int m_numer = 0; // numbers given so far
};

using magazyn_jpk_test::wartosci;
// The text drawn right after `etykieta`, empty when it is not drawn.
QString po(const QStringList &teksty, const QString &etykieta);

} // namespace special_vat_test
