// The check of a document's lines before it is saved.

#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/OdmowaZapisu.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::RecordSet;
using namespace platform::ui;

namespace magazyn {

namespace {

// "Towar: name,code" and a line break.
QString towarLinii(const PozycjaDokumentu &p) { return u"Towar: "_s + p.NAZWA + u',' + p.INDEKS + u"\r\n"_s; }

QString brakTowaru(const PozycjaDokumentu &p, Currency jest)
{
    return towarLinii(p) + u"Brak wystarczającej ilości w magazynie (jest:"_s + platform::text::formatShortest(jest)
        + u')';
}

// The stock of a line's goods as the check reads it: the total on the first lot of its name and
// code in the warehouse; none when there is no such lot.
std::optional<Currency> stanLinii(platform::db::Database &db, const PozycjaDokumentu &p, qint32 magazyn)
{
    RecordSet rs = db.query(u"SELECT ILOSC_CALKOWITA FROM towary WHERE nazwa=? AND indeks=? AND +nr_magazynu=? "
                            u"ORDER BY ID"_s,
                            {p.NAZWA, p.INDEKS, magazyn});
    if (rs.eof())
        return std::nullopt;
    return rs.getCurrency(0);
}

} // namespace

int cDatabaseServer::TowaryListaSpr(const QList<PozycjaDokumentu> &dane,
                                    const QList<PozycjaDokumentu> *daneKorekty, bool sprCeny, bool sprawdzIlosc,
                                    int typDok, QList<StanPrzySprawdzeniu> *stany)
{
    Q_UNUSED(sprCeny); // the price check always runs
    const int tryb = g().TrybMagazynu;
    const qint32 w = g().BiezacyMagazyn;
    int wynik = 1;
    // -1 stops the save, 0 is a warning: the most severe finding of all lines stands.
    const auto znaleziono = [&wynik](int ocena) { wynik = std::min(wynik, ocena); };

    for (qsizetype i = 0; i < dane.size(); ++i) {
        const PozycjaDokumentu &p = dane[i];
        if (p.NAZWA.isEmpty() && p.INDEKS.isEmpty())
            continue;
        const QString towar = towarLinii(p);
        if (p.NAZWA.isEmpty()) {
            MsgBox(u"Nie wprowadzono nazwy"_s, vbCritical);
            znaleziono(-1);
            continue;
        }
        bool odrzucony = false;
        for (qsizetype k = 0; k < dane.size(); ++k) {
            if (k == i || dane[k].INDEKS != p.INDEKS)
                continue;
            if (MsgBox(u"Towar o indeksie: '"_s + p.INDEKS
                           + u"'\r\n już znajduje się na liście. Czy może tak pozostać?"_s,
                       vbYesNo)
                == vbNo)
                odrzucony = true;
            break;
        }
        if (odrzucony) {
            znaleziono(-1);
            continue;
        }
        if (p.USLUGA_JEST) {
            if (db().query(u"SELECT ID FROM uslugi WHERE indeks=?"_s, {p.INDEKS}).eof()
                && MsgBox(u"Nie znaleziono usługi czy kontynuować ?"_s, vbYesNo) == vbNo)
                znaleziono(-1);
            continue;
        }
        RecordSet rs = db().query(u"SELECT ILOSC_CALKOWITA,CENA_ZAKUPU_N,CENA_ZAKUPU_B FROM towary "
                                  u"WHERE nazwa=? AND indeks=? AND +nr_magazynu=? ORDER BY ID"_s,
                                  {p.NAZWA, p.INDEKS, w});
        if (rs.eof()) {
            MsgBox(u"Nie znaleziono towaru: "_s + p.NAZWA + u',' + p.INDEKS);
            znaleziono(-1);
            continue;
        }
        const Currency stan = rs.getCurrency(0);
        const Currency zakupN = rs.getCurrency(1);
        const Currency zakupB = rs.getCurrency(2);
        rs = RecordSet();

        if (typDok != 3 && sprawdzIlosc) {
            Currency zKorekty;
            if (daneKorekty) {
                const auto it = std::find_if(daneKorekty->begin(), daneKorekty->end(),
                                             [&p](const PozycjaDokumentu &k) { return k.INDEKS == p.INDEKS; });
                if (it != daneKorekty->end())
                    zKorekty = it->ILOSC;
            }
            if (stany)
                stany->append({i, stan, zKorekty});
            if (stan < p.ILOSC) {
                if (stan + zKorekty < p.ILOSC) {
                    MsgBox(brakTowaru(p, stan + zKorekty));
                    znaleziono(0);
                }
                continue;
            }
        }

        if (tryb == 1) {
            if (zakupN > p.CENA_N || zakupB > p.CENA_B) {
                MsgBox(towar + u"Cena sprzedaży poniżej ceny zakupu (cena zakupu netto:"_s
                       + platform::text::formatShortest(zakupN) + u')');
                znaleziono(0);
            }
        } else {
            const Currency najwyzsza =
                db().query(
                        u"SELECT MAX(cena_zakupu_n) AS maxcena_zakupu_n FROM towary WHERE indeks=? AND +nr_magazynu=?"_s,
                        {p.INDEKS, w})
                    .getCurrency(0);
            if (najwyzsza > p.CENA_N) {
                MsgBox(
                    towar
                    + u"Cena sprzedaży poniżej ceny zakupu; najwyższa cena zakupu netto tego towaru w jednej z dostaw: "_s
                    + platform::text::formatMoney(najwyzsza));
                znaleziono(0);
            }
        }
    }
    return wynik;
}

void cDatabaseServer::SprawdzStanPonownie(const QList<PozycjaDokumentu> &dane,
                                          const QList<StanPrzySprawdzeniu> &stany)
{
    QStringList znalezione;
    for (const StanPrzySprawdzeniu &s : stany) {
        if (s.linia < 0 || s.linia >= dane.size() || dane[s.linia].pusta())
            continue;
        const PozycjaDokumentu &p = dane[s.linia];
        const Currency teraz = stanLinii(db(), p, g().BiezacyMagazyn).value_or(Currency());
        // Worse than what the user accepted: short now, and less in stock than the check saw.
        if (teraz + s.zKorekty < p.ILOSC && teraz < s.stan)
            znalezione.append(brakTowaru(p, teraz + s.zKorekty));
    }
    if (!znalezione.isEmpty())
        throw OdmowaZapisu(u"Stan magazynu zmienił się od sprawdzenia listy towarów. Dokument nie został zapisany."
                           u"\r\n\r\n"_s
                               + znalezione.join(u"\r\n"_s),
                           u"Stan magazynu"_s);
}

} // namespace magazyn
