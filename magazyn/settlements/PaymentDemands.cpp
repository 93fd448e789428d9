#include "magazyn/settlements/PaymentDemands.h"

#include "magazyn/settlements/PaymentCompletion.h"

#include "common/print/basPrint.h"
#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace magazyn {

QList<DemandRow> readDemandDocuments(platform::db::Database &db)
{
    QList<DemandRow> wynik;
    for (RecordSet rs = db.query(u"SELECT ID, KLIENT_NAZWA, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, DATA_platnosci, "
                                 "WARTOSC_BRUTTO, ILE_ZAPLACONO FROM dokumenty_sprzedazy WHERE ZAPLACONY=? "
                                 "ORDER BY ID"_s,
                                 {false});
         !rs.eof(); rs.next()) {
        DemandRow r;
        r.ID = rs.getInt(0);
        r.KLIENT_NAZWA = rs.getString(1);
        r.tekst = rs.getString(2) + u' ' + rs.getString(3);
        r.DATA_DOKUMENTU = rs.getDate(4);
        r.DATA_platnosci = rs.getDate(5);
        r.WARTOSC_BRUTTO = rs.getCurrency(6);
        r.ILE_ZAPLACONO = rs.getCurrency(7);
        wynik.append(r);
    }
    return wynik;
}

QStringList demandCells(const DemandRow &r, QDate dzis)
{
    using common::basPrint::FormatKwoty;
    using platform::text::formatDate;
    return {r.KLIENT_NAZWA,
            r.tekst,
            formatDate(r.DATA_DOKUMENTU),
            formatDate(r.DATA_platnosci),
            overdueDays(r.DATA_platnosci, dzis),
            FormatKwoty(r.WARTOSC_BRUTTO),
            FormatKwoty(r.ILE_ZAPLACONO),
            FormatKwoty(r.WARTOSC_BRUTTO - r.ILE_ZAPLACONO)};
}

QString keepOneCustomer(const QStringList &kontrahenci, QList<bool> &zaznaczone, QString wybrany)
{
    bool zostal = false;
    for (qsizetype i = 0; i < zaznaczone.size(); ++i) {
        if (!zaznaczone.at(i))
            continue;
        if (wybrany.isEmpty()) {
            wybrany = kontrahenci.value(i);
            zostal = true;
        } else if (kontrahenci.value(i) != wybrany) {
            zaznaczone[i] = false;
        } else {
            zostal = true;
        }
    }
    return zostal ? wybrany : QString();
}

} // namespace magazyn
