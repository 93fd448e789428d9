#pragma once
// The register of saved transfers as the browser lists it, without windows: the criteria (a
// year, a month of every year or a range of days; a kind, a counterparty, a company account),
// the rows found with their texts, and the printout each row's kind prints on; and the bank
// transfers of one account and day that the batch list starts from.

#include "platform/text/Currency.h"
#include "przelewy/transfers/Przelew.h"

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform::db {
class Database;
}

namespace przelewy::Rejestr {

enum class Okres { Rok, Miesiac, Dni };

struct Kryteria {
    Okres okres = Okres::Rok;
    int rok = 0;
    int miesiac = 1;                  // 1..12: that month of every year
    QDate od, do_;                    // the first and last day, both listed
    int rodzaj = 0;                   // 1..6, 0 any kind
    std::optional<qint32> kontrahent; // KLIENT_ID, none for any counterparty
    std::optional<int> konto;         // BANKNR of the account chosen from the list
    std::optional<QString> bank;      // BANK_FIRMY as typed, none for any account
};

struct Wiersz {
    qint32 ID = 0;
    qint16 RODZAJ = 0;
    QDate DATA_DOKUMENTU;
    Currency WARTOSC;
    QString KLIENT_NAZWA; // the recipient
    bool operator==(const Wiersz &) const = default;
};

// The transfers that meet the criteria, by date and ID. A day range without both days finds
// nothing.
QList<Wiersz> Szukaj(platform::db::Database &db, const Kryteria &k);
// The row of transfer `id` as the browser lists it; none when it is gone.
std::optional<Wiersz> Czytaj(platform::db::Database &db, qint32 id);
// What the browser asks before it deletes the transfer listed as `w`, whose text on the list is
// `tekst`: the register's question, and for a transfer of the home-banking file what the deletion
// does with it: a transfer in the file, or waiting for it, leaves it and its amount goes back to
// its account; one sent to the bank (`poWyslaniu`, the word the deletion then needs) was paid,
// and its amount stays out of the account.
struct PytanieUsuniecia {
    QString tekst;
    bool poWyslaniu = false;
};
PytanieUsuniecia Pytanie(platform::db::Database &db, const Wiersz &w, const QString &tekst);
// Deletes the transfer the browser listed as `wczytany` (basPrzelewy::UsunPrzelew, with the
// clerk's word `poWyslaniu` for a transfer sent to the bank) in one transaction, unless another
// desk changed what the list shows of it or deleted it meanwhile, or its file was taken to the
// bank since the clerk was asked: then nothing is deleted and OdmowaZapisu says so plainly.
void Usun(platform::db::Database &db, const Wiersz &wczytany, bool poWyslaniu = false);

// "05-03-2024 Przelew bankowy - Hurtownia Alfa - 1 234,56 zł", or without the kind's name
// "05-03-2024 - Hurtownia Alfa - 1 234,56 zł"; a transfer without a recipient's name has no part
// for it.
QString TekstWiersza(const Wiersz &w, bool nazwaRodzaju);

// The browser's result list: the rows found, each shown by its text when it is drawn, so a year
// of many transfers is listed as fast as it is read.
class ModelRejestru : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // The rows of a new result; the texts carry the kind's name when `nazwyRodzajow` (the kind
    // list shows every kind).
    void Ustaw(QList<Wiersz> wiersze, bool nazwyRodzajow);
    const QList<Wiersz> &Wiersze() const { return m_wiersze; }
    QString Tekst(int wiersz) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Wiersz> m_wiersze;
    bool m_nazwy = true;
};

// The batch list of one company account and day: the amounts of its bank transfers (kind 1),
// by ID, each as the list shows it (to the grosz).
QList<Currency> KwotyDnia(platform::db::Database &db, int banknr, const QDate &dzien);
// An amount as a row of the batch list holds and shows it: rounded to the grosz.
Currency KwotaWiersza(Currency kwota);
// The total of the rows.
Currency Razem(const QList<Currency> &kwoty);

// The printout of a row: "&Drukuj" prints a tax transfer in landscape, "Drukuj grupę" in portrait.
WydrukPrzelewu WydrukWiersza(qint16 rodzaj, bool grupa);

} // namespace przelewy::Rejestr
