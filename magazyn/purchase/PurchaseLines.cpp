/*
 * Calculates and fills the goods lines of purchases and orders, and turns the finished grid into
 * totals and document positions. An edited cell enters through afterColUpdate, which either looks
 * the goods up or settles the price direction and has wartosciLinii work out prices and values;
 * purchase lines then get their selling prices. A purchase line stores its direction in a cell of
 * its own, which the totals and positions read later, while an order keeps it in the OrderLines
 * object. A failed query is treated as nothing found.
 */
#include "magazyn/purchase/PurchaseLines.h"

#include "magazyn/controls/basForm.h"
#include "magazyn/controls/basSprawdz.h"
#include "magazyn/core/Globals.h"
#include "magazyn/core/Module1.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/basMain.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"
#include "platform/text/PolishFormat.h"

#include <array>

using namespace Qt::StringLiterals;

namespace magazyn {

namespace K = KolumnaZakupu;

namespace {

const Currency Sto = Currency::fromUnits(100);
const Currency Grosz = Currency::fromRaw(100);

// Pads a short line with empty strings up to the column, so writing a cell can lengthen the line.
// Other functions here judge by the length whether a line has the later columns.
void setCell(GridLine &line, int column, const QVariant &value)
{
    while (line.size() <= column)
        line.append(QString());
    line[column] = value;
}

// A text column of a goods row into the line; Null leaves the cell as it was.
void copyText(GridLine &line, int column, const platform::db::RecordSet &rs, const QString &pole)
{
    if (!rs.isNull(pole))
        setCell(line, column, rs.getString(pole));
}

// As with text, a Null keeps the amount already in the line. OrderLines::fillFromGoods differs:
// there a Null empties the cell.
void copyAmount(GridLine &line, int column, const platform::db::RecordSet &rs, const QString &pole)
{
    if (!rs.isNull(pole))
        setLineAmount(line, column, rs.getCurrency(pole));
}

// The goods row of an ID; none when there is no such row or it cannot be read.
std::optional<platform::db::RecordSet> goodsRow(qint32 id)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return std::nullopt;
    try {
        auto rs = db->query(u"SELECT * FROM towary WHERE ID = ?"_s, {id});
        if (!rs.eof())
            return rs;
    } catch (const platform::db::DbError &) {
    }
    return std::nullopt;
}

Currency quantity(const GridLine &line)
{
    return lineAmount(line, K::Ilosc);
}

Currency doGrosza(Currency kwota) { return kwota.roundHalfAwayFromZero(2); }

// The line's prices and values in direction 1 (from the net price) or 2 (from the gross) at the
// quantity `q`. The typed unit price keeps `miejscCeny` decimals, the other unit price is made
// from it by otherPurchasePrice, as many decimals kept; each value is the product rounded once to the grosz, and
// the VAT of the line is that of its value, not the unit VAT times the quantity.
void wartosciLinii(GridLine &line, qint32 kierunek, Currency q, int miejscCeny)
{
    // A direction other than 1 or 2 leaves the whole line untouched.
    const QString r = lineText(line, K::Vat);
    if (kierunek == 1) {
        // Quantity 4 at net 0.25 and a 23% rate gives a net value of 1.00, VAT 0.23 and gross
        // 1.23. Multiplying the unit gross, 0.31 at two decimals, would give 1.24, so the gross
        // value is built from the net value and its VAT.
        const Currency n = lineAmount(line, K::Netto).roundHalfAwayFromZero(miejscCeny);
        setLineAmount(line, K::Netto, n);
        setLineAmount(line, K::Brutto, otherPurchasePrice(n, r, true).roundHalfAwayFromZero(miejscCeny));
        const Currency wn = roundedProduct(q, n);
        const Currency wv = basMain::ObliczVat(r, wn, 0);
        setLineAmount(line, K::WartNetto, wn);
        setLineAmount(line, K::WartVat, wv);
        setLineAmount(line, K::WartBrutto, wn + wv);
    } else if (kierunek == 2) {
        // The mirror case: quantity 10 at gross 1.23 and 23% gives a gross value of 12.30, VAT
        // 2.30 and net 10.00. The net value is found by subtraction, so the three values always
        // add up.
        const Currency b = lineAmount(line, K::Brutto).roundHalfAwayFromZero(miejscCeny);
        setLineAmount(line, K::Brutto, b);
        setLineAmount(line, K::Netto, otherPurchasePrice(b, r, false).roundHalfAwayFromZero(miejscCeny));
        const Currency wb = roundedProduct(q, b);
        const Currency wv = basMain::ObliczVat(r, wb, 1);
        setLineAmount(line, K::WartBrutto, wb);
        setLineAmount(line, K::WartVat, wv);
        setLineAmount(line, K::WartNetto, wb - wv);
    }
}

} // namespace

Currency lineAmount(const GridLine &line, int column)
{
    // A column beyond the line's end, or a cell that cannot be read as an amount, counts as zero.
    // Where blank and zero must differ, as with the selling prices, callers test lineText first.
    return cellAmount(line.value(column)).value_or(Currency());
}

QString lineText(const GridLine &line, int column)
{
    // The exact type test matters: a cell holding typed text must come back as typed, even where a
    // conversion to Currency exists.
    const QVariant v = line.value(column);
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return platform::text::formatShortest(v.value<Currency>());
    return v.toString();
}

void setLineAmount(GridLine &line, int column, Currency value)
{
    setCell(line, column, QVariant::fromValue(value));
}

QString standardowaStawka()
{
    return Module1::GetStawkaVat(Module1::GetStawkaVat(0));
}

QStringList stawkiZakupu(bool rr)
{
    // The RR rate goes to the front before duplicates are removed. removeDuplicates keeps the
    // first occurrence, so RR stays at the top even if the list already had it.
    QStringList stawki = basMain::GetListaStala(2);
    if (rr)
        stawki.prepend(StawkaRR);
    stawki.removeAll(QString());
    stawki.removeDuplicates();
    return stawki;
}

// ---- look-ups ---------------------------------------------------------------------------

QStringList GoodsLookup::indeksyNazwy(const QString &nazwa)
{
    QStringList wynik;
    platform::db::Database *db = g().BazaDanych;
    if (!db || nazwa.isEmpty())
        return wynik;
    try {
        // The name must match exactly. Grouping gives each index once, even when several goods
        // rows share it.
        auto rs = db->query(u"SELECT INDEKS FROM towary WHERE NAZWA = ? GROUP BY INDEKS ORDER BY INDEKS"_s, {nazwa});
        for (; !rs.eof(); rs.next())
            wynik.append(rs.getString(0));
    } catch (const platform::db::DbError &) {
        wynik.clear(); // the step reports nothing
    }
    return wynik;
}

std::optional<qint32> GoodsLookup::towarIndeksu(const QString &indeks)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db || indeks.isEmpty())
        return std::nullopt;
    try {
        // MIN returns one row even when nothing matches, holding Null, hence the test below. If
        // several rows share the index, the lowest ID is taken.
        const QVariant id = db->scalar(u"SELECT MIN(ID) AS \"fID [INTEGER]\" FROM towary WHERE INDEKS = ?"_s, {indeks});
        if (!id.isNull() && id.isValid())
            return id.toInt();
    } catch (const platform::db::DbError &) {
    }
    return std::nullopt;
}

QString GoodsLookup::indeksNieznany(const QString &nazwa, const QString &indeks)
{
    // An empty result means there is nothing to tell the user: the index is blank or known, or no
    // goods carry the name. New goods with a new index therefore pass without a message.
    if (indeks.isEmpty() || towarIndeksu(indeks))
        return QString();
    const QStringList indeksy = indeksyNazwy(nazwa.trimmed());
    if (indeksy.isEmpty())
        return QString();
    return u"Nie ma towaru \"%1\" o indeksie \"%2\".\r\nTen towar ma indeks: %3."_s.arg(nazwa.trimmed(), indeks,
                                                                                        indeksy.join(u", "_s));
}

// ---- purchase lines -----------------------------------------------------------------------

LineEdit PurchaseLines::nameStep(GridLine &line, bool niePatrz) const
{
    // With niePatrz the unit and VAT rate already in the line are kept; otherwise they fall back
    // to defaults. The five margins are reset to the default ones in both cases.
    LineEdit e;
    e.indeksy = GoodsLookup::indeksyNazwy(lineText(line, K::Nazwa));
    if (!niePatrz) {
        setCell(line, K::Jm, u"szt."_s);
        setCell(line, K::Vat, RR ? StawkaRR : standardowaStawka());
    }
    for (int k = 1; k <= 5; ++k)
        setLineAmount(line, K::marza(k), g().MarzeZakupu[std::size_t(k)]);
    return e;
}

bool PurchaseLines::fillFromGoods(GridLine &line, qint32 id, LineEdit &edit)
{
    std::optional<platform::db::RecordSet> rs = goodsRow(id);
    if (!rs)
        return false;
    copyText(line, K::Nazwa, *rs, u"NAZWA"_s);
    copyText(line, K::Indeks, *rs, u"INDEKS"_s);
    // With the quantity at zero and the stored direction cleared, the next quantity typed is
    // priced by the direction in force in the editor, not by the one of the goods that stood here
    // before.
    setLineAmount(line, K::Ilosc, Currency());
    setCell(line, K::KierunekCeny, QString()); // priced anew
    setCell(line, K::Jm, rs->isNull(u"JM") ? QString() : rs->getString(u"JM"));
    copyAmount(line, K::Netto, *rs, u"CENA_ZAKUPU_N"_s);
    copyText(line, K::Vat, *rs, u"VAT_Z"_s);
    copyAmount(line, K::Brutto, *rs, u"CENA_ZAKUPU_B"_s);
    if (RR) { // bought from a farmer at its net price and the flat-rate refund
        setCell(line, K::Vat, StawkaRR);
        // Has to follow the copying above, since the gross price taken from the goods row is
        // replaced by one derived from the net price.
        const Currency n = lineAmount(line, K::Netto);
        setLineAmount(line, K::Brutto, otherPurchasePrice(n, StawkaRR, true));
    }
    copyText(line, K::PKWiU, *rs, u"SWW"_s);
    // Passing true protects the unit and rate just copied. The call replaces the whole edit, so
    // towar can be set only after it.
    edit = nameStep(line, true);
    edit.towar = id;
    return true;
}

LineEdit PurchaseLines::afterColUpdate(GridLine &line, int column, bool niePatrz)
{
    LineEdit e;
    switch (column) {
    case K::Nazwa: return nameStep(line, niePatrz);
    case K::Indeks:
        // An index that is not found leaves the line as typed and returns an empty edit.
        if (const auto id = GoodsLookup::towarIndeksu(lineText(line, K::Indeks)))
            fillFromGoods(line, *id, e);
        return e;
    case K::Ilosc:
    case K::Vat:
        // Zero stands for no direction chosen yet, and then OstatniaCenaNetto decides. The outcome
        // is used only for a line with no direction of its own: a line typed from gross is still
        // counted from gross after a net price was typed in another line.
        if (KierunekLiczenia == 0)
            KierunekLiczenia = OstatniaCenaNetto ? 1 : 2;
        // a line priced before keeps the price it was typed by
        if (const qint32 kierunek = kierunekLinii(line)) {
            lineValues(line, kierunek);
            sellingPrices(line);
            return e;
        }
        break;
    case K::Netto:
        KierunekLiczenia = 1;
        OstatniaCenaNetto = true;
        break;
    case K::Brutto:
        KierunekLiczenia = 2;
        OstatniaCenaNetto = false;
        break;
    default:
        // Margins and prices alternate from marza(1) on. Offset 4 is even and is the margin of
        // level 3; offset 5 is the price of level 3. A typed margin reprices through
        // sellingPrices, while a typed price changes just the margin beside it.
        if (column >= K::marza(1) && column <= K::cenaS(5)) {
            if ((column - K::marza(1)) % 2 == 0)
                sellingPrices(line);
            else
                marginFromPrice(line, column);
        }
        return e;
    }
    lineValues(line, KierunekLiczenia);
    sellingPrices(line);
    return e;
}

void PurchaseLines::lineValues(GridLine &line, qint32 kierunek)
{
    wartosciLinii(line, kierunek, quantity(line), MiejscaCenyZakupu);
    // Storing the direction lets a later change of quantity or rate start again from the price the
    // user typed. Starting from the derived price could shift the typed one through rounding.
    if (kierunek == 1 || kierunek == 2)
        setCell(line, K::KierunekCeny, kierunek);
}

qint32 kierunekLinii(const GridLine &line)
{
    // A blank cell converts to 0, and other values are reduced to 0 as well, so callers can use
    // the result as a condition.
    const qint32 k = line.value(K::KierunekCeny).toInt();
    return k == 1 || k == 2 ? k : 0;
}

static Currency sellingBase(const GridLine &line)
{
    // sellingPrices and marginFromPrice must share this base, or a price and its margin would no
    // longer correspond.
    return lineAmount(line, g().CenyOdNetto ? K::Netto : K::Brutto);
}

void PurchaseLines::sellingPrices(GridLine &line)
{
    const Currency base = sellingBase(line);
    // With no purchase price the selling prices already in the line stay, instead of being
    // overwritten with zeros.
    if (base.isZero())
        return;
    // The first default margin alone picks the branch, but the calculation uses the line's own
    // margins. Base 10.00 with margin 25 gives 10.00 * 125 / 100 = 12.50.
    if (!g().MarzeZakupu[1].isZero()) {
        for (int k = 1; k <= 5; ++k) {
            const Currency m = lineAmount(line, K::marza(k));
            setLineAmount(line, K::cenaS(k), basSprawdz::Zaokraglij(base * (Sto + m) / Sto, Grosz));
        }
        return;
    }
    // Without default margins the prices come from the goods of this index.
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return;
    try {
        // in the direction the line's selling prices are typed in
        auto rs = db->query(u"SELECT CENA_S%1_1, CENA_S%1_2, CENA_S%1_3, CENA_S%1_4, CENA_S%1_5 FROM towary "
                            u"WHERE INDEKS = ? ORDER BY ID LIMIT 1"_s.arg(g().CenyOdNetto ? u"N"_s : u"B"_s),
                            {lineText(line, K::Indeks)});
        // Without a goods row the line keeps its prices; below, a Null level likewise keeps its
        // own.
        if (rs.eof())
            return;
        for (int k = 1; k <= 5; ++k)
            if (!rs.isNull(k - 1))
                setLineAmount(line, K::cenaS(k), rs.getCurrency(k - 1));
    } catch (const platform::db::DbError &) {
    }
}

void PurchaseLines::marginFromPrice(GridLine &line, int column)
{
    const Currency base = sellingBase(line);
    if (base.isZero())
        return;
    // Reverses the margin formula: price 12.50 on base 10.00 gives (1.25 - 1) * 100 = 25. The
    // margin of a price is the column just before it.
    const Currency cena = lineAmount(line, column);
    setLineAmount(line, column - 1, basSprawdz::Zaokraglij((cena / base - Currency::fromUnits(1)) * Sto, Grosz));
}

namespace {

// The selling prices of the lot a receipt of `line` goes into and which keeps them, outside the
// standard mode: the average mode's lot of the goods (of the line's name first), else one at the
// line's net purchase price; none when the receipt makes a new lot, which takes the line's.
std::optional<QString> cenyPartiiPrzyjecia(const GridLine &line, qint32 magazyn, bool cenyOdNetto, int trybMagazynu)
{
    platform::db::Database *db = g().BazaDanych;
    if (!db)
        return std::nullopt;
    try {
        QStringList kolumny;
        for (int k = 1; k <= 5; ++k)
            kolumny.append((cenyOdNetto ? u"CENA_SN_%1"_s : u"CENA_SB_%1"_s).arg(k));
        // In mode 4 the bound condition is true, so the purchase price is not compared; in other
        // modes it must equal the line's net price. Rows with the line's name sort first because
        // true ranks above false in descending order, and the lowest ID settles a tie.
        auto rs = db->query(u"SELECT %1 FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=? AND (? OR CENA_ZAKUPU_N=?) "
                            u"ORDER BY NAZWA=? DESC, ID LIMIT 1"_s.arg(kolumny.join(u", "_s)),
                            {lineText(line, K::Indeks).trimmed(), magazyn, trybMagazynu == 4,
                             QVariant::fromValue(lineAmount(line, K::Netto)), lineText(line, K::Nazwa).trimmed()});
        if (rs.eof())
            return std::nullopt;
        QStringList ceny;
        for (int k = 0; k < 5; ++k)
            ceny.append(platform::text::formatMoney(rs.isNull(k) ? Currency() : rs.getCurrency(k)));
        return u"Ceny sprzedaży po zapisie: "_s + ceny.join(u" · "_s)
            + u"\nPartia tego towaru zachowuje swoje ceny sprzedaży."_s;
    } catch (const platform::db::DbError &) {
        return std::nullopt;
    }
}

} // namespace

std::optional<Currency> PurchaseLines::marginOf(Currency sprzedaz, Currency zakup)
{
    // Division by a zero purchase price is avoided by giving no margin at all. Otherwise 12.50
    // against 10.00 gives 100 * 12.50 / 10.00 - 100 = 25.
    if (zakup.isZero())
        return std::nullopt;
    return Sto * sprzedaz / zakup - Sto;
}

QString opisCenSprzedazy(const GridLine &line, qint32 magazyn, bool cenyOdNetto, int trybMagazynu)
{
    const QString nazwa = lineText(line, K::Nazwa).trimmed();
    if (nazwa.isEmpty() || line.size() <= K::cenaS(5))
        return QString();
    // Outside mode 1 an existing lot's prices replace the whole description. When no such lot is
    // found, the line's own prices are described below.
    if (trybMagazynu != 1)
        if (const std::optional<QString> zostaja = cenyPartiiPrzyjecia(line, magazyn, cenyOdNetto, trybMagazynu))
            return *zostaja;
    QStringList ceny, zmiany;
    // the card's prices of each level in the direction typed, then in the other one, and its rate
    std::array<std::optional<Currency>, 5> teraz, drugie;
    QString stawka;
    platform::db::Database *db = g().BazaDanych;
    // The card is needed only for the list of changes. If its query fails, the line's prices are
    // still described, without comparisons.
    try {
        if (db) {
            QStringList kolumny;
            // The order of the patterns fixes the indexes read below: 0..4 are the prices in the
            // typed direction, 5..9 the other direction, and 10 is VAT_S.
            for (const QString &wzor : cenyOdNetto ? QStringList{u"CENA_SN_%1"_s, u"CENA_SB_%1"_s}
                                                   : QStringList{u"CENA_SB_%1"_s, u"CENA_SN_%1"_s})
                for (int k = 1; k <= 5; ++k)
                    kolumny.append(wzor.arg(k));
            auto rs = db->query(u"SELECT %1, VAT_S FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=? "
                                u"ORDER BY NAZWA=? DESC, ID LIMIT 1"_s.arg(kolumny.join(u", "_s)),
                                {lineText(line, K::Indeks).trimmed(), magazyn, nazwa});
            if (!rs.eof()) {
                for (int k = 0; k < 5; ++k) {
                    if (!rs.isNull(k))
                        teraz[std::size_t(k)] = rs.getCurrency(k);
                    if (!rs.isNull(k + 5))
                        drugie[std::size_t(k)] = rs.getCurrency(k + 5);
                }
                stawka = rs.isNull(10) ? QString() : rs.getString(10);
            }
        }
    } catch (const platform::db::DbError &) {
    }
    for (int k = 1; k <= 5; ++k) {
        // A blank level is left out, while a typed zero is listed as a price.
        if (lineText(line, K::cenaS(k)).trimmed().isEmpty())
            continue;
        const Currency cena = lineAmount(line, K::cenaS(k));
        ceny.append(platform::text::formatMoney(cena));
        const std::optional<Currency> &bylo = teraz[std::size_t(k - 1)];
        // A card price of Null or zero counts as no earlier price, so filling it for the first
        // time is not reported as a change.
        if (bylo && !bylo->isZero() && *bylo != cena) {
            QString zmiana = u"S.%1 %2 → %3"_s.arg(k).arg(platform::text::formatMoney(*bylo),
                                                        platform::text::formatMoney(cena));
            // the other price of the level moves with it, at the card's sale rate
            const std::optional<Currency> &drugaBylo = drugie[std::size_t(k - 1)];
            if (drugaBylo && !stawka.trimmed().isEmpty()) {
                // Net 10.00 at 23% becomes 10.00 + 2.30 = 12.30 gross. The other way, the VAT
                // contained in gross 12.30 is 2.30, which leaves 10.00 net.
                const Currency druga = cenyOdNetto ? cena + basMain::ObliczVat(stawka, cena, 0)
                                                   : cena - basMain::ObliczVat(stawka, cena, 1);
                if (druga != *drugaBylo)
                    zmiana += u" (%1 %2 → %3)"_s.arg(cenyOdNetto ? u"brutto"_s : u"netto"_s,
                                                     platform::text::formatMoney(*drugaBylo),
                                                     platform::text::formatMoney(druga));
            }
            zmiany.append(zmiana);
        }
    }
    if (ceny.isEmpty())
        return QString();
    QString opis = u"Ceny sprzedaży po zapisie: "_s + ceny.join(u" · "_s);
    if (!zmiany.isEmpty())
        opis += u"\nZmienione ceny sprzedaży: "_s + zmiany.join(u", "_s);
    return opis;
}

// ---- order lines ------------------------------------------------------------------------------

LineEdit OrderLines::afterColUpdate(GridLine &line, int column)
{
    LineEdit e;
    switch (column) {
    case K::Nazwa:
        e.indeksy = GoodsLookup::indeksyNazwy(lineText(line, K::Nazwa));
        setCell(line, K::Vat, standardowaStawka());
        return e;
    case K::Indeks:
        if (const auto id = GoodsLookup::towarIndeksu(lineText(line, K::Indeks))) {
            fillFromGoods(line, *id);
            e.towar = id;
        }
        return e;
    case K::Netto:
        KierunekLinii = 1;
        OdNetto = true;
        break;
    case K::Brutto:
        KierunekLinii = 2;
        OdNetto = false;
        break;
    case K::Ilosc:
    case K::Vat:
        // The direction is a member here and is not written to the line, so a change of quantity
        // or rate follows the price last typed through this object, even if that was in another
        // line.
        if (KierunekLinii == 0)
            KierunekLinii = OdNetto ? 1 : 2;
        break;
    default: return e;
    }
    lineValues(line, KierunekLinii);
    return e;
}

void OrderLines::lineValues(GridLine &line, qint32 kierunek) const
{
    // The quantity is rounded for the calculation only; its cell is not rewritten. At two places,
    // 1.005 counts as 1.01. Orders of type 1 keep the purchase price decimals, others two.
    wartosciLinii(line, kierunek, quantity(line).roundHalfAwayFromZero(g().MiejscaIlosci),
                  TypDokumentu == 1 ? MiejscaCenyZakupu : 2);
}

bool OrderLines::fillFromGoods(GridLine &line, qint32 id, QStringList *cenyN, QStringList *cenyB) const
{
    std::optional<platform::db::RecordSet> rs = goodsRow(id);
    if (!rs)
        return false;
    // A Null empties the cell, so nothing of the goods that stood in the line before is left
    // behind.
    const auto text = [&](int column, const QString &pole) {
        setCell(line, column, rs->isNull(pole) ? QString() : rs->getString(pole));
    };
    const auto amount = [&](int column, const QString &pole) {
        if (rs->isNull(pole))
            setCell(line, column, QString());
        else
            setLineAmount(line, column, rs->getCurrency(pole));
    };
    text(K::Nazwa, u"NAZWA"_s);
    text(K::Indeks, u"INDEKS"_s);
    setLineAmount(line, K::Ilosc, Currency());
    text(K::Jm, u"JM"_s);
    if (TypDokumentu == 1) {
        amount(K::Netto, u"CENA_ZAKUPU_N"_s);
        text(K::Vat, u"VAT_Z"_s);
        amount(K::Brutto, u"CENA_ZAKUPU_B"_s);
    } else {
        amount(K::Netto, u"CENA_SN_1"_s);
        text(K::Vat, u"VAT_S"_s);
        amount(K::Brutto, u"CENA_SB_1"_s);
        // Each list given is appended to, not cleared. A Null price adds an empty string, so that
        // in a list passed empty, level k stands at position k - 1.
        for (int k = 1; k <= 5; ++k) {
            const auto price = [&](const QString &pole) {
                return rs->isNull(pole) ? QString() : basForm::KwotaTekst(QVariant::fromValue(rs->getCurrency(pole)));
            };
            if (cenyN)
                cenyN->append(price(u"CENA_SN_%1"_s.arg(k)));
            if (cenyB)
                cenyB->append(price(u"CENA_SB_%1"_s.arg(k)));
        }
    }
    text(K::PKWiU, u"SWW"_s);
    return true;
}

// ---- totals -------------------------------------------------------------------------------------

GridLine gridLine(const UnbGridStore::Table &dane, int linia)
{
    GridLine line;
    line.reserve(dane.size());
    // The table is stored by columns, so a line takes one value from each. A column that is too
    // short gives an invalid value, which keeps the later cells in their places.
    for (const QVariantList &kolumna : dane)
        line.append(kolumna.value(linia));
    return line;
}

GridTotals gridTotals(const UnbGridStore::Table &dane, int wierszy, bool cenyOdNetto)
{
    GridTotals t;
    QList<QVariantList> linie;
    for (int i = 0; i < wierszy; ++i) {
        const GridLine line = gridLine(dane, i);
        t.ilosc += quantity(line);
        linie.append(wierszSumZakupu(kierunekLinii(line), lineAmount(line, K::WartNetto),
                                     lineAmount(line, K::WartVat), lineAmount(line, K::WartBrutto),
                                     lineText(line, K::Vat).trimmed(), cenyOdNetto));
    }
    // The columns 0, 1 and 2 refer to the rows built by wierszSumZakupu above.
    const basMain::SumyWgStawek sumy = basMain::SumujWgStawek(linie, 0, 1, 2);
    for (int k = 1; k <= 6; ++k) {
        if (sumy.Stawki[std::size_t(k)].isEmpty())
            continue;
        const SlotVat slot =
            slotZakupu(sumy.Stawki[std::size_t(k)], sumy.Sumy[std::size_t(k)][1], sumy.Sumy[std::size_t(k)][2]);
        const GroupTotal gr{slot.VAT, slot.NETTO, slot.VAT_W, slot.BRUTTO};
        // Totals are added up from the rate groups, not from the lines, so they agree with the
        // groups returned in grupy.
        t.netto += gr.netto;
        t.vat += gr.vat;
        t.brutto += gr.brutto;
        t.grupy.append(gr);
    }
    return t;
}

std::optional<bool> wystawPurchase(Currency brutto, qint32 trybEdycji)
{
    // A negative gross may be issued only in mode 3. Zero is not negative, so it goes on to the
    // test below, where mode 1 gives no verdict.
    if (brutto < Currency())
        return trybEdycji == 3;
    if (trybEdycji == 1)
        return std::nullopt;
    return true;
}

std::optional<bool> wystawOrder(Currency brutto, qint32 trybZamowienia)
{
    // Stricter than for purchases: a zero order is refused too, whatever the mode.
    if (brutto <= Currency())
        return false;
    if (trybZamowienia == 1)
        return std::nullopt;
    return true;
}

QList<PozycjaDokumentu> gridPositions(const UnbGridStore::Table &dane, int wierszy)
{
    QList<PozycjaDokumentu> wynik;
    for (int i = 0; i < wierszy; ++i) {
        const GridLine line = gridLine(dane, i);
        PozycjaDokumentu p;
        // A line with a blank name makes no position, so the result can be shorter than wierszy
        // and its indexes need not match the grid rows.
        p.NAZWA = lineText(line, K::Nazwa).trimmed();
        if (p.NAZWA.isEmpty())
            continue;
        p.INDEKS = lineText(line, K::Indeks).trimmed();
        p.ILOSC = lineAmount(line, K::Ilosc);
        p.JM = lineText(line, K::Jm);
        p.CENA_N = lineAmount(line, K::Netto).roundHalfAwayFromZero(MiejscaCenyZakupu);
        p.VAT_STAWKA = lineText(line, K::Vat).trimmed();
        p.CENA_B = lineAmount(line, K::Brutto).roundHalfAwayFromZero(MiejscaCenyZakupu);
        p.W_CENA_N = doGrosza(lineAmount(line, K::WartNetto));
        p.W_VAT_WARTOSC = doGrosza(lineAmount(line, K::WartVat));
        p.W_CENA_B = doGrosza(lineAmount(line, K::WartBrutto));
        p.SWW = lineText(line, K::PKWiU);
        p.KIERUNEK_CENY = kierunekLinii(line);
        // Selling prices and the bar code are read only from a table wide enough to have them. A
        // blank price leaves its CENA_S entry at the default, so it is not taken for a typed zero.
        if (line.size() > K::KodKreskowy) {
            for (int k = 1; k <= 5; ++k)
                if (!lineText(line, K::cenaS(k)).trimmed().isEmpty())
                    p.CENA_S[std::size_t(k - 1)] = lineAmount(line, K::cenaS(k));
            p.KOD_KRESKOWY = lineText(line, K::KodKreskowy).trimmed();
        }
        wynik.append(p);
    }
    return wynik;
}

} // namespace magazyn
