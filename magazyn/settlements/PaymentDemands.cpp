/*
 * Reads the sales documents a payment demand may cover, turns each into list cells, and checks a
 * selection in two ways. keepOneCustomer works on names and ticks alone, without the database,
 * while correctedInDemand asks the database again, since a document can be corrected after the
 * list was read. Database errors are not caught here and reach the caller.
 */
#include "magazyn/settlements/PaymentDemands.h"

#include "magazyn/settlements/CellTexts.h"

#include "magazyn/core/FormaPlatnosci.h"
#include "magazyn/core/Korekty.h"

#include "platform/db/Database.h"

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace magazyn {

QList<DemandRow> readDemandDocuments(platform::db::Database &db)
{
    QList<DemandRow> wynik;
    // The amounts are compared besides the paid flag: with a gross value of 100.00, a document
    // with 100.01 paid is left out, while one with 100.00 paid and no flag is still listed. Null
    // amounts count as zero in this test. The reads below go by column position, so they must
    // follow the order of the SELECT.
    for (RecordSet rs =
             db.query(u"SELECT ID, KLIENT_NAZWA, COALESCE(RODZAJ, '') || ' ' || COALESCE(NR_ROZSZERZENIE, "
                      "'') AS \"tekst [TEXT]\", DATA_DOKUMENTU, DATA_platnosci, WARTOSC_BRUTTO, "
                      "ILE_ZAPLACONO FROM dokumenty_sprzedazy WHERE ZAPLACONY=? AND "
                      "COALESCE(KORYGOWANY, 0)=0 AND COALESCE(ILE_ZAPLACONO, 0) <= COALESCE(WARTOSC_BRUTTO, 0)"_s
                          + zNaleznoscia(u"RODZAJ"_s) + u" ORDER BY ID"_s,
                      {false});
         !rs.eof(); rs.next()) {
        DemandRow r;
        r.ID = rs.getInt(0);
        r.KLIENT_NAZWA = rs.getString(1);
        r.tekst = rs.getString(2);
        r.DATA_DOKUMENTU = rs.getDate(3);
        r.DATA_platnosci = rs.getDate(4);
        r.WARTOSC_BRUTTO = rs.getCurrency(5);
        r.ILE_ZAPLACONO = rs.getCurrency(6);
        wynik.append(std::move(r));
    }
    return wynik;
}

QString correctedInDemand(platform::db::Database &db, const QList<qint32> &ids)
{
    QStringList skorygowane;
    // Goes through all the ids, so that one message names every corrected document.
    for (qint32 id : ids)
        if (const std::optional<QString> s = dokumentSkorygowany(db, u"dokumenty_sprzedazy"_s, id))
            skorygowane << *s + u'.';
    if (skorygowane.isEmpty())
        return {};
    return skorygowane.join(u'\n') +
           u"\nWezwanie obejmuje korektę, która rozlicza dokument korygowany: zaznacz ją na liście. Wezwanie nie "
           "zostało wystawione."_s;
}

QStringList demandCells(const DemandRow &r, CellTexts &t)
{
    return {r.KLIENT_NAZWA,
            r.tekst,
            t.data(r.DATA_DOKUMENTU),
            t.data(r.DATA_platnosci),
            t.poTerminie(r.DATA_platnosci),
            CellTexts::kwota(r.WARTOSC_BRUTTO),
            CellTexts::kwota(r.ILE_ZAPLACONO),
            CellTexts::kwota(r.WARTOSC_BRUTTO - r.ILE_ZAPLACONO)};
}

// With A, B, A ticked and no customer chosen, B loses its tick and A is returned.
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
    // A chosen customer with no ticked row left is dropped, so passing the result back in lets the
    // next tick choose anew.
    return zostal ? wybrany : QString();
}

} // namespace magazyn
