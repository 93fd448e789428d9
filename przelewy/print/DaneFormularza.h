#pragma once
// What the payment forms print, read once per print job: the company row of FIRMA and the
// transfer row of PRZELEWY (by its bound ID) turned into the form's texts and codes, with the
// job's print switches and its answer on the amount. The drawers take it and run no SQL.

#include "platform/text/Currency.h"
#include "przelewy/core/Globals.h"

#include <QString>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy::basWydruki {

struct DaneFormularza {
    qint32 id = 0;
    int rodzaj = 0; // RODZAJ, 0 when it holds no value
    // the payer: the company
    QString NazwaFirmy, NazwaFirmy1, AdresFirmy, MiastoFirmy, NipFirmy, BankFirmy, KontoFirmy;
    // the payee and the transfer
    QString NazwaKlienta, NazwaKlienta1, UlicaKlienta, MiastoKlienta, BankKlienta, NipKlienta, KontoKlienta;
    QString TytulPrzelewu;
    Currency KwotaPrzelewu;
    QString DataPrzelewu; // dd-mm-yyyy
    bool PrzelewPodatkowy = false;
    // tax codes: FIRMA's identifier and the transfer's period; none where the column has no value
    std::optional<int> TYPIDENTPOD, POD_Rok, POD_TypOkresu;
    QString IDENTPOD, POD_NrOkresu, POD_Symbol, POD_Identyfikacja;
    // social-security codes, the same way
    std::optional<int> TYPIDENTZUS, ZUS_NrRachunku, ZUS_TypWplaty, ZUS_Rok, ZUS_Miesiac;
    QString IDENTZUS, ZUS_NrDeklaracji;
    // the company as the social-security form names it (JakoZus)
    struct {
        std::optional<QString> nazwa; // NAZWA_SKROCONA
        QString nazwa1, adres, miasto, nip;
    } firmaZus;
    // the job
    UstawieniaDruku ustawienia;
    bool BezKwoty = false; // the unified form leaves the amount in figures out
};

// The company row alone (the batch list), named as the unified form names it (NAZWA, the address
// trimmed). A missing row or name is told to the user and ends the job (common::WydrukPrzerwany).
DaneFormularza CzytajFirme(platform::db::Database &db);
// The company and the transfer of that ID. A missing row, or a transfer without an amount or a
// date, is told to the user and ends the job.
DaneFormularza CzytajPrzelew(platform::db::Database &db, qint32 id);
// The company as the social-security form names it: the short names, the address untrimmed, the
// NIP without dashes. A company without a short name ends the job as above.
void JakoZus(DaneFormularza &d);

// The printed codes; "" for a code outside its list or without a value.
QString RokPodatku(std::optional<int> kod);      // 0 "99", 1 "00", ... 26 "25", on without end
QString TypOkresu(std::optional<int> kod);       // "M", "P", "R", "K", "D"
QString TypIdentyfikatora(std::optional<int> kod); // "N", "R", "P", "1", "2"
QString KontoZus(std::optional<int> kod);         // the four fund accounts
QString TypWplatyZus(std::optional<int> kod);     // "S", "M", "U", "T", "D", "E", "A"
QString TypIdentyfikatoraZus(std::optional<int> kod); // "R", "P", "1", "2"
QString RokZus(std::optional<int> kod);           // -4 "1995", 0 "1999", 26 "2025", on without end
QString MiesiacZus(std::optional<int> kod);       // 0 "01" .. 11 "12"

} // namespace przelewy::basWydruki
