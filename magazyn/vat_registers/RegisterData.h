#pragma once
// What the VAT registers print, read whole before a page is drawn: the company's block, the rate
// list the headings show and the month's tax documents with their amounts by rate. The documents
// are the selection the JPK files report (corrections as their difference against the state they
// corrected), so the paper agrees with the file and a reprinted month never changes.

#include "magazyn/jpk/MonthSelection.h"
#include "magazyn/print/PrintData.h"

#include "platform/text/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace platform::db {
class Database;
}

namespace magazyn {

// One document of a register, with what older company files may hold beside this program's
// columns: the remarks `uwagi` and the fiscal mark `raport_fisk`. A table without such a column
// gives a blank cell that adds nothing.
struct RegisterDocument {
    jpk::DokumentMiesiaca doc;
    std::optional<QString> uwagi;
    bool summed = true; // false when the table has `raport_fisk` and it is not 0
};

struct RegisterData {
    DaneFirmy firma;
    int year = 0;
    int month = 0;
    qint16 NumerTekstowy = 0;
    std::array<QString, 7> rates; // the settings' rate list, slots 1..6 (slot 0 unused)
    QList<RegisterDocument> documents;
};

enum class RegisterTable { Sales, Purchases };

// The date the registers count from: the working date, else the clock's.
QDate registerToday();
// The year a register of that month belongs to: a month later than today's is last year's
// (December printed in January is last December).
int registerYear(int month, QDate today);

// The register's month with the company record and the settings of the open company: the rows of
// the month's selection that are summed (the part of a collective repeating receipts, which the
// receipts' rows carry, is left out, so every row printed adds to the sums); throws the
// database's errors and BladJPK for a correction whose corrected document cannot be read.
RegisterData loadRegister(platform::db::Database &db, RegisterTable table, int year, int month);

// Net and VAT of one register cell pair.
struct NetVat {
    Currency net, vat;
};

// A document's amounts in the columns of a register. Each rate goes under the rate column whose
// heading label reads it; "zw" is exempt; "np", "nd" and "--" are outside VAT; "0" is domestic, or by
// the document's export kind an export or an intra-Community supply (a triangular transaction
// counts as intra-Community); any other rate is "other", several of them summed.
struct RateColumns {
    std::array<std::optional<NetVat>, 3> labelled;
    NetVat other;
    int otherRates = 0; // how many rates "other" holds
    QString otherRate;  // the rate when it holds just one
    Currency zeroDomestic, zeroIntraCommunity, zeroExport;
    Currency exempt;
    Currency outsideVat;
};
RateColumns placeRates(const jpk::DokumentMiesiaca &d, const std::array<QString, 3> &labelRates);

// The rates the three rate columns of a heading show: from 2011 on 23, 8 and 5 for the sales
// registers; otherwise the settings' slots named.
std::array<QString, 3> labelRates(const RegisterData &data, std::array<int, 3> settingSlots, bool fixedFrom2011);

// "7%" for a rate text that reads as a number, else the empty text.
QString rateText(const QString &rate);

} // namespace magazyn
