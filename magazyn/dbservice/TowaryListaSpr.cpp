// The check of a document's lines before it is saved.

#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/OdmowaZapisu.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <QHash>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using platform::db::RecordSet;
using namespace platform::ui;

namespace magazyn {

namespace {

// "Towar: name,code" and a line break.
QString goodsLine(const PozycjaDokumentu &p) { return u"Towar: "_s + p.NAZWA + u',' + p.INDEKS + u"\r\n"_s; }

QString shortage(const PozycjaDokumentu &p, Currency inStock)
{
    return goodsLine(p) + u"Brak wystarczającej ilości w magazynie (jest:"_s
        + platform::text::formatShortest(inStock) + u')';
}

// The stock of a line's goods as the check weighs it: what the lots of its code in the warehouse
// hold, summed from their own quantities (a total stored on a lot may be stale); none when the
// code has no lot there.
std::optional<Currency> stockOfLine(platform::db::Database &db, const PozycjaDokumentu &p, qint32 warehouse)
{
    RecordSet rs = db.query(u"SELECT COUNT(*) AS \"n [INTEGER]\", SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary"
                            u" WHERE indeks=? AND +nr_magazynu=?"_s,
                            {p.INDEKS, warehouse});
    if (rs.getLong(0) == 0)
        return std::nullopt;
    return rs.isNull(1) ? Currency() : rs.getCurrency(1);
}

} // namespace

int cDatabaseServer::TowaryListaSpr(const QList<PozycjaDokumentu> &dane,
                                    const QList<PozycjaDokumentu> *daneKorekty, bool sprCeny, bool sprawdzIlosc,
                                    int typDok, QList<StanPrzySprawdzeniu> *stany, QStringList *ustalenia,
                                    bool cicho)
{
    // Every finding is noted; a quiet check shows nothing and takes every question as answered
    // Yes, as the user answered it when the lines were first checked.
    const auto pokaz = [&](const QString &tekst, int flagi = vbOKOnly) {
        if (ustalenia)
            ustalenia->append(tekst);
        if (cicho)
            return (flagi & 0xF) == vbYesNo ? vbYes : vbOK;
        return platform::ui::MsgBox(tekst, flagi);
    };
    const int tryb = g().TrybMagazynu;
    // the warehouse the save stores in: a change or correction weighs its document's own
    const qint32 w = MagazynZapisu();
    int result = 1;
    // -1 stops the save, 0 is a warning: the most severe finding of all lines stands.
    const auto found = [&result](int severity) { result = std::min(result, severity); };
    // Stock is weighed per code: all the lines of a code against its stock, with all that the
    // corrected document's lines of it give back. A code is weighed at the first of its lines the
    // check reaches and told about once; its other lines follow that finding (the lines of a code
    // short of stock get no price check, as a short line gets none).
    const IlosciTowarow ilosci(dane);
    const IlosciTowarow oddawane(daneKorekty ? *daneKorekty : QList<PozycjaDokumentu>());
    QHash<const IlosciTowarow::Towar *, bool> ponizejStanu; // code -> less in stock than its lines take
    QHash<qsizetype, bool> odmowaPowtorzenia; // a repeated code's first line -> its lines refused

    for (qsizetype i = 0; i < dane.size(); ++i) {
        const PozycjaDokumentu &p = dane[i];
        if (p.NAZWA.isEmpty() && p.INDEKS.isEmpty())
            continue;
        const QString goods = goodsLine(p);
        if (p.NAZWA.isEmpty()) {
            pokaz(u"Nie wprowadzono nazwy"_s, vbCritical);
            found(-1);
            continue;
        }
        // A code on several lines is asked about once, at its first line; its other lines follow
        // that answer.
        qsizetype pierwsza = -1;
        bool powtorzony = false;
        for (qsizetype k = 0; k < dane.size() && !p.INDEKS.isEmpty(); ++k) {
            if (!IlosciTowarow::tenSamKod(dane[k].INDEKS, p.INDEKS))
                continue;
            if (pierwsza < 0)
                pierwsza = k;
            powtorzony = powtorzony || k != i;
        }
        if (powtorzony && pierwsza == i)
            odmowaPowtorzenia.insert(i, pokaz(u"Towar o indeksie: '"_s + p.INDEKS
                                                  + u"'\r\n już znajduje się na liście. Czy może tak pozostać?"_s,
                                              vbYesNo)
                                            == vbNo);
        if (powtorzony && odmowaPowtorzenia.value(pierwsza)) {
            found(-1);
            continue;
        }
        if (p.USLUGA_JEST) {
            if (db().query(u"SELECT ID FROM uslugi WHERE indeks=?"_s, {p.INDEKS}).eof()
                && pokaz(u"Nie znaleziono usługi czy kontynuować ?"_s, vbYesNo) == vbNo)
                found(-1);
            continue;
        }
        RecordSet rs = db().query(u"SELECT CENA_ZAKUPU_N,CENA_ZAKUPU_B FROM towary "
                                  u"WHERE nazwa=? AND indeks=? AND +nr_magazynu=? ORDER BY ID"_s,
                                  {p.NAZWA, p.INDEKS, w});
        if (rs.eof()) {
            pokaz(u"Nie znaleziono towaru: "_s + p.NAZWA + u',' + p.INDEKS);
            found(-1);
            continue;
        }
        const Currency purchaseNet = rs.getCurrency(0);
        const Currency purchaseGross = rs.getCurrency(1);
        rs = RecordSet();
        const Currency stock = stockOfLine(db(), p, w).value_or(Currency());

        const IlosciTowarow::Towar *towar = ilosci.towarLinii(i);
        if (typDok != 3 && sprawdzIlosc && towar) {
            auto zwazony = ponizejStanu.constFind(towar);
            if (zwazony == ponizejStanu.constEnd()) {
                const Currency wanted = towar->ILOSC;
                const Currency fromCorrection = oddawane.ilosc(p);
                if (stany)
                    stany->append({i, stock, fromCorrection});
                if (stock + fromCorrection < wanted) {
                    pokaz(shortage(p, stock + fromCorrection));
                    found(0);
                }
                zwazony = ponizejStanu.insert(towar, stock < wanted);
            }
            if (*zwazony)
                continue;
        }

        // Only a document that sells has a selling price to weigh against the purchase price.
        if (!sprCeny)
            continue;
        // A line at 0 % (an export's) has a gross equal to its net: its net alone is weighed
        // against the net cost, not against a gross cost that holds VAT.
        const bool zeroRate = p.VAT_STAWKA.trimmed() == u"0"_s;
        if (tryb == 1) {
            if (purchaseNet > p.CENA_N || (!zeroRate && purchaseGross > p.CENA_B)) {
                pokaz(goods + u"Cena sprzedaży poniżej ceny zakupu (cena zakupu netto:"_s
                       + platform::text::formatShortest(purchaseNet) + u')');
                found(0);
            }
        } else {
            const Currency highest =
                db().query(
                        u"SELECT MAX(cena_zakupu_n) AS maxcena_zakupu_n FROM towary WHERE indeks=? AND +nr_magazynu=?"_s,
                        {p.INDEKS, w})
                    .getCurrency(0);
            if (highest > p.CENA_N) {
                pokaz(
                    goods
                    + u"Cena sprzedaży poniżej ceny zakupu; najwyższa cena zakupu netto tego towaru w jednej z dostaw: "_s
                    + platform::text::formatMoney(highest));
                found(0);
            }
        }
    }
    return result;
}

void cDatabaseServer::SprawdzStanPonownie(const QList<PozycjaDokumentu> &dane,
                                          const QList<StanPrzySprawdzeniu> &stany)
{
    if (stany.isEmpty())
        return;
    QStringList findings;
    const IlosciTowarow ilosci(dane);
    for (const StanPrzySprawdzeniu &s : stany) {
        if (s.linia < 0 || s.linia >= dane.size() || dane[s.linia].pusta())
            continue;
        const PozycjaDokumentu &p = dane[s.linia];
        const Currency now = stockOfLine(db(), p, MagazynZapisu()).value_or(Currency());
        // Worse than what the user accepted: all the lines of the code short now, and less in
        // stock than the check saw.
        const IlosciTowarow::Towar *towar = ilosci.towarLinii(s.linia);
        if (towar && now + s.zKorekty < towar->ILOSC && now < s.stan)
            findings.append(shortage(p, now + s.zKorekty));
    }
    if (!findings.isEmpty())
        throw OdmowaZapisu(u"Stan magazynu zmienił się od sprawdzenia listy towarów. Dokument nie został zapisany."
                           u"\r\n\r\n"_s
                               + findings.join(u"\r\n"_s),
                           u"Stan magazynu"_s);
}

QStringList cDatabaseServer::StanPonizejZera(const QList<PozycjaDokumentu> &dane,
                                             const QList<StanPrzySprawdzeniu> &stany)
{
    QStringList ponizej;
    const IlosciTowarow ilosci(dane);
    for (const StanPrzySprawdzeniu &s : stany) {
        if (s.linia < 0 || s.linia >= dane.size() || dane[s.linia].pusta())
            continue;
        const IlosciTowarow::Towar *towar = ilosci.towarLinii(s.linia);
        if (!towar)
            continue;
        const Currency po = s.stan + s.zKorekty - towar->ILOSC;
        if (po < Currency())
            ponizej.append(goodsLine(dane[s.linia]) + u"stan po zapisie: "_s + platform::text::formatShortest(po));
    }
    return ponizej;
}

void cDatabaseServer::SprawdzListePonownie(const QList<PozycjaDokumentu> &dane, int typDok,
                                           const QStringList &widziane)
{
    QStringList teraz;
    TowaryListaSpr(dane, nullptr, false, false, typDok, nullptr, &teraz, true);
    QStringList nowe;
    for (const QString &u : teraz)
        if (!widziane.contains(u))
            nowe.append(u);
    if (!nowe.isEmpty())
        throw OdmowaZapisu(u"Towary w magazynie zmieniły się od sprawdzenia listy towarów. Dokument nie został "
                           u"zapisany.\r\n\r\n"_s
                               + nowe.join(u"\r\n"_s),
                           u"Stan magazynu"_s);
}

} // namespace magazyn
