/*
 * Raises or lowers up to five selling price levels of the chosen rows of towary, by a percentage
 * or an amount, from the purchase price or from the level's own price. WykonajPrzecene runs each
 * box through Odmowa, works out the new prices with NowaCena while reading the rows, and writes
 * them once the whole selection has been computed. A refused box or a price below zero therefore
 * stops the run before the first UPDATE.
 */
#include "magazyn/warehouse/Przecena.h"

#include "magazyn/controls/CWin.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/basMain.h"
#include "magazyn/warehouse/Wspolne.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <vector>

using namespace Qt::StringLiterals;
using namespace platform::ui;

namespace magazyn::przecena {

namespace {
const Currency Sto = Currency::fromUnits(100);
}

// Three outcomes: nullopt skips the level, an empty string accepts the value, and other text is
// the message to show. Callers must tell nullopt from the empty string.
std::optional<QString> Odmowa(const QString &tekst, bool procentowa, bool odZakupu)
{
    const QString t = tekst.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const std::optional<Currency> v = platform::text::parseAmount(t);
    if (!v)
        return u"'"_s + t + u"' nie jest liczbą."_s;
    // From the purchase price 0 still passes and gives a selling price equal to it; anything lower
    // would sell below cost.
    if (odZakupu && *v < Currency())
        return procentowa ? u"Nie możesz przecenić towaru na podstawie ceny zakupu poniżej 0 %"_s
                          : u"Nie możesz przecenić towaru poniżej ceny zakupu"_s;
    // -99.99 itself passes and -100 does not, so a percentage cannot bring a price to zero. An
    // amount added to the selling price has no limit here, as it depends on the row;
    // WykonajPrzecene checks each result.
    if (!odZakupu && procentowa && *v < Currency::fromDecimalText(u"-99.99"_s))
        return u"Nie możesz przecenić towaru o więcej niż -99.99 %"_s;
    return QString();
}

Currency NowaCena(Currency basis, Currency wartosc, bool procentowa)
{
    // With a basis of 50, a percentage of -10 gives 90 / 100 * 50 = 45, while an amount of -10
    // gives 40.
    return procentowa ? (wartosc + Sto) / Sto * basis : wartosc + basis;
}

bool WykonajPrzecene(platform::db::Database &db, const Ustawienia &u)
{
    // A level left without a value here is skipped in both the computing and the writing loops.
    std::array<std::optional<Currency>, 5> wartosc;
    for (int k = 0; k < 5; ++k) {
        const std::optional<QString> odmowa = Odmowa(u.wartosci[k], u.procentowa, u.odZakupu);
        if (!odmowa)
            continue;
        if (!odmowa->isEmpty()) {
            MsgBox(*odmowa, vbExclamation, u"Błąd"_s);
            return false;
        }
        wartosc[k] = platform::text::parseAmount(u.wartosci[k].trimmed());
    }
    const QString n = u.cenyOdNetto ? u"SN"_s : u"SB"_s;
    const QString zakup = u.cenyOdNetto ? u"CENA_ZAKUPU_N"_s : u"CENA_ZAKUPU_B"_s;
    // The order of the columns matters to the reading below: 3 is the VAT rate, 4 the purchase
    // price, and 5 to 9 the five selling prices, hence 5 + k.
    QString sql = u"SELECT ID, NAZWA, INDEKS, VAT_S, %1, CENA_%2_1, CENA_%2_2, CENA_%2_3, CENA_%2_4, CENA_%2_5 "
                  u"FROM towary WHERE 1=1"_s.arg(zakup, n);
    QVariantList par;
    if (u.magazyn) {
        sql += u" AND nr_magazynu=?"_s;
        par.append(*u.magazyn);
    }
    if (u.dzial) {
        sql += u" AND dzial_towarowy=?"_s;
        par.append(*u.dzial);
    }
    struct Wiersz {
        qint32 id;
        std::array<Currency, 5> sn, sb;
    };
    std::vector<Wiersz> wiersze;
    try {
        for (auto rs = db.query(sql, par); !rs.eof(); rs.next()) {
            Wiersz w{rs.getInt(0), {}, {}};
            const QString vat = rs.getString(3);
            // A missing price counts as zero: a percentage of it stays zero, and an amount becomes
            // the whole new price.
            const Currency basisZakupu = rs.isNull(4) ? Currency() : rs.getCurrency(4);
            for (int k = 0; k < 5; ++k) {
                if (!wartosc[k])
                    continue;
                const Currency stara = rs.isNull(5 + k) ? Currency() : rs.getCurrency(5 + k);
                const Currency p = NowaCena(u.odZakupu ? basisZakupu : stara, *wartosc[k], u.procentowa);
                // A basis of 3 with an amount of -5 gives -2 and ends the whole run, not just this
                // row; exactly zero is accepted.
                if (p < Currency()) {
                    MsgBox(magazynowe::OpisTowaru(rs.getString(1), rs.getString(2))
                               + u"Cena sprzedaży %1 byłaby poniżej zera."_s.arg(k + 1),
                           vbExclamation, u"Błąd"_s);
                    return false;
                }
                // The price computed from the basis is kept as it is and the other one follows
                // from it by the VAT, added to a net price or taken out of a gross one.
                if (u.cenyOdNetto) {
                    w.sn[k] = p;
                    w.sb[k] = p + basMain::ObliczVat(vat, p, 0);
                } else {
                    w.sb[k] = p;
                    w.sn[k] = p - basMain::ObliczVat(vat, p, 1);
                }
            }
            wiersze.push_back(w);
        }
        QStringList kolumny;
        for (int k = 0; k < 5; ++k)
            if (wartosc[k])
                kolumny << u"CENA_SN_%1=?, CENA_SB_%1=?"_s.arg(k + 1);
        // With five blank boxes there is nothing to set, and the SET list would be empty; this
        // counts as success.
        if (kolumny.isEmpty())
            return true;
        const QString upd = u"UPDATE towary SET "_s + kolumny.join(u", "_s) + u" WHERE ID=?"_s;
        platform::db::Transaction t(db);
        QVariantList v;
        for (const Wiersz &w : wiersze) {
            v.clear();
            // The values must follow the placeholders of kolumny: net then gross for each level in
            // use, and the row's ID last.
            for (int k = 0; k < 5; ++k)
                if (wartosc[k])
                    v << QVariant::fromValue(w.sn[k]) << QVariant::fromValue(w.sb[k]);
            v << w.id;
            db.execute(upd, v);
        }
        t.commit();
    } catch (const platform::db::DbError &e) {
        magazynowe::BladBazy(e, QString());
        return false;
    }
    return true;
}

} // namespace magazyn::przecena
