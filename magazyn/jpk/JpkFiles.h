#pragma once
// The three JPK files of a month, built whole in memory from the company database: JPK_VAT (3),
// the register part of JPK_V7M (2) and JPK_FA (1). Each refuses with BladJPK, naming the cause,
// whatever would make a file its published schema rejects or a wrong return.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace platform::db {
class Database;
}

namespace magazyn::jpk {

enum class RodzajPliku { Vat, V7M, Fa };

// "JPK_", "JPK_V7M_v2_", "JPK_FA_".
QString prefiksPliku(RodzajPliku rodzaj);
// "JPK_VAT (3)", "JPK_V7M", "JPK_FA": the file's name in messages.
QString nazwaRodzaju(RodzajPliku rodzaj);

// The company record (first row of `firma`) as the files use it.
struct FirmaJPK {
    QString nip2; // as typed
    QString nip;  // its digits
    QString nazwa;
    QString kodUs;
    QString telefon;
    bool osobaFizyczna = false;
    bool zakladChroniony = false;
    bool metodaKasowa = false; // a small taxpayer settling by the cash method
    QString wojewodztwo, powiat, gmina, ulica, nrDomu, nrLokalu, miasto, kod, poczta;
};

// Throws BladJPK when the company has no record.
FirmaJPK czytajFirme(platform::db::Database &db);
// What the file needs of the company; BladJPK lists every value missing or refused.
void sprawdzFirme(RodzajPliku rodzaj, const FirmaJPK &firma);
// The months the file's schema takes; BladJPK otherwise.
void sprawdzOkres(RodzajPliku rodzaj, int rok, int miesiac);
// The e-mail address as the JPK_V7M file writes it, or the empty text when its schema refuses it.
QString emailJPK(const QString &tekst);

struct ParametryJPK {
    int rok = 0;
    int miesiac = 0;
    QDate dataRobocza;
    QDateTime utworzono; // the moment the file is written; none: the clock's when it is written
    int celZlozenia = 0;      // JPK_VAT (3): the number of the file
    QString email;            // JPK_V7M: the company's address
    qint16 numerTekstowy = 0; // numbering by text: the printed number rearranges the stored one

    // DataWytworzeniaJPK: `utworzono`, else the clock now
    QDateTime chwilaWytworzenia() const { return utworzono.isValid() ? utworzono : QDateTime::currentDateTime(); }
};

// The file's bytes. Throws BladJPK naming the document at fault, and the database's errors.
QByteArray PlikJpkVat(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p);
QByteArray PlikJpkV7M(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p);
QByteArray PlikJpkFa(platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p);
QByteArray PlikJPK(RodzajPliku rodzaj, platform::db::Database &db, const FirmaJPK &firma, const ParametryJPK &p);

} // namespace magazyn::jpk
