#pragma once
// The text forms of the JPK files: dates, amounts, text values as escaped UTF-8, tax numbers,
// the tax-office list, file names and the lines of a file.

#include "platform/text/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace magazyn::jpk {

// A refusal or failure of a JPK command; its text tells the user the cause.
class BladJPK : public std::runtime_error {
public:
    explicit BladJPK(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) { }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// Year, month and day joined by "-": 2024-02-29.
QString DataJPK(QDate data);
// UTF-8 of the text, each UTF-16 unit on its own (a surrogate pair as its four bytes, a lone
// surrogate as U+FFFD); the empty text gives nothing.
QByteArray UTF8(const QString &tekst);
// A text value as character data: "&" "<" ">" escaped, control characters as blanks, in UTF-8.
QByteArray tekstXml(const QString &tekst);
// Rounded to 0,01 (halves away from zero), shortest decimal text with ".": 1234.5, 100, 0, -12.3.
QByteArray kwota(Currency c);

// The company's tax number: the digits of what was typed.
QString nipFirmy(const QString &nip2);
// The published NIP pattern: ten digits, the first not 0, the second and third not both 0.
bool jestNip(const QString &nip);
// A counterparty's number without blanks and dashes; "brak" when nothing is left.
QString numerKontrahenta(const QString &nip2);
// A tax-office code of the published list.
bool jestKodUrzedu(const QString &kod);
// The text as the files' token values read it: trimmed, inner runs of white space one blank.
QString token(const QString &tekst);

// prefix + tax number + "_" + month + "_" + working date + ".xml".
QString nazwaPliku(const QString &prefiks, const QString &nip, int miesiac, QDate dataRobocza);

// The lines of one file: every line ends with CR LF, nothing is indented.
class LiniePliku {
public:
    void linia(QByteArrayView tekst);
    // <name>value</name>, the value as given.
    void element(const char *nazwa, QByteArrayView wartosc);
    void element(const char *nazwa, qint64 liczba);
    // <name>text</name>, the text escaped.
    void tekst(const char *nazwa, const QString &wartosc);
    void kwota(const char *nazwa, Currency wartosc);
    void data(const char *nazwa, QDate data);
    // The declaration and the root start tag with the two namespaces.
    void poczatek(const char *przestrzen, const char *przestrzenTypow);
    // The creation time line: the moment given, to the second, with its offset from UTC.
    void dataWytworzenia(const QDateTime &chwila);
    // DataOd and DataDo of the month.
    void okres(int rok, int miesiac);

    void zarezerwuj(qsizetype bajtow) { m_dane.reserve(bajtow); }
    const QByteArray &dane() const { return m_dane; }

private:
    QByteArray m_dane;
};

} // namespace magazyn::jpk
