// Stock lots: the receipt and the issue of an item list, the single receipt and issue, the
// returns and the stock total, and the writer of item lists.

#include "magazyn/dbservice/cDatabaseServer.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/Liczniki.h"
#include "magazyn/core/LotRecords.h"
#include "magazyn/core/OdmowaZapisu.h"
#include "magazyn/core/PurchasePrices.h"
#include "magazyn/core/basMain.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/Wydania.h"

#include "platform/db/Database.h"
#include "platform/text/PolishFormat.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using platform::db::Database;
using platform::db::DbError;
using platform::db::FieldValues;
using platform::db::RecordSet;
using namespace platform::ui;

namespace magazyn {

namespace {

// One lot as the stock members read it.
struct Lot {
    qint32 id = 0;
    qint32 warehouse = 0;
    QString name, code, unit, vatPurchase, vatSale;
    Currency quantity, returnable, total, netPrice, grossPrice;
    QDate date;
};

const QString LotColumns = u"ID,NR_MAGAZYNU,NAZWA,INDEKS,JM,VAT_Z,VAT_S,ILOSC,PROG_ZWROTU,ILOSC_CALKOWITA,CENA_ZAKUPU_N,"
                           u"CENA_ZAKUPU_B,DATA_ZAKUPU"_s;

std::vector<Lot> readLots(Database &db, const QString &condition, const QVariantList &values)
{
    std::vector<Lot> lots;
    for (RecordSet rs = db.query(u"SELECT "_s + LotColumns + u" FROM towary "_s + condition, values); !rs.eof();
         rs.next()) {
        Lot l;
        l.id = rs.getInt(0);
        l.warehouse = rs.getInt(1);
        l.name = rs.getString(2);
        l.code = rs.getString(3);
        l.unit = rs.getString(4);
        l.vatPurchase = rs.getString(5);
        l.vatSale = rs.getString(6);
        l.quantity = rs.getCurrency(7);
        l.returnable = rs.getCurrency(8);
        l.total = rs.getCurrency(9);
        l.netPrice = rs.getCurrency(10);
        l.grossPrice = rs.getCurrency(11);
        l.date = rs.isNull(12) ? QDate() : rs.getDate(12);
        lots.push_back(l);
    }
    return lots;
}

Lot lotById(Database &db, qint32 id)
{
    std::vector<Lot> l = readLots(db, u"WHERE ID=?"_s, {id});
    if (l.empty())
        throw DbError(platform::db::ErrorNo::NoCurrentRow, u"Nie znaleziono towaru o numerze %1."_s.arg(id));
    return l.front();
}

// The dates before and after a receipt in columns i and i + 1 of its record; none where it kept none.
std::optional<std::pair<QDate, QDate>> datesOf(const RecordSet &rs, int i)
{
    if (rs.isNull(i) || rs.isNull(i + 1))
        return std::nullopt;
    return std::pair{rs.getDate(i), rs.getDate(i + 1)};
}

// Lots are found by their code: "+nr_magazynu" keeps the engine on the index of INDEKS
// rather than that of the warehouse, which nearly every lot shares.
const QString OfTheCode = u"WHERE indeks=? AND +nr_magazynu=?"_s;

// The lots of a code in a warehouse, in the order an issue takes them: FIFO the oldest purchase
// first and of one date the lot received first, LIFO the newest and of one date the lot received
// last.
QString issueOrder(int mode)
{
    switch (mode) {
    case 2:
    case 5: return u" ORDER BY DATA_ZAKUPU, ID"_s;
    case 3:
    case 6: return u" ORDER BY DATA_ZAKUPU DESC, ID DESC"_s;
    default: return u" ORDER BY ID"_s;
    }
}

// The order in which the return of an issue that recorded no lots fills the lots back: the
// reverse of the issue.
QString returnOrder(int mode)
{
    switch (mode) {
    case 2:
    case 5: return u" ORDER BY DATA_ZAKUPU DESC, ID DESC"_s;
    case 3:
    case 6: return u" ORDER BY DATA_ZAKUPU, ID"_s;
    default: return u" ORDER BY ID DESC"_s;
    }
}

Currency sumOf(const std::vector<Lot> &lots)
{
    Currency s;
    for (const Lot &l : lots)
        s += l.quantity;
    return s;
}

// Every lot of the code in the warehouse takes `total`; lots that hold it already are left.
void writeTotal(Database &db, const QString &code, qint32 warehouse, Currency total)
{
    db.execute(u"UPDATE towary SET ilosc_calkowita=? WHERE indeks=? AND +nr_magazynu=? AND ilosc_calkowita<>?"_s,
               {QVariant::fromValue(total), code, warehouse, QVariant::fromValue(total)});
}

// The same with the sum of the stored quantities, where the caller holds only one lot.
void recountTotal(Database &db, const QString &code, qint32 warehouse)
{
    db.execute(
        u"UPDATE towary SET ilosc_calkowita=(SELECT SUM(ilosc) FROM towary WHERE indeks=? AND +nr_magazynu=?) "
        u"WHERE indeks=? AND +nr_magazynu=?"_s,
        {code, warehouse, code, warehouse});
}

// The quantity and the returnable quantity of a lot, and the code's total on it.
void storeLot(Database &db, qint32 id, Currency quantity, Currency returnable, Currency total)
{
    db.execute(u"UPDATE towary SET ILOSC=?, PROG_ZWROTU=?, ILOSC_CALKOWITA=? WHERE ID=?"_s,
               {QVariant::fromValue(quantity), QVariant::fromValue(returnable), QVariant::fromValue(total), id});
}

// The record of what line `line` of list table `list` took from the lots (with `receipt` the
// lot a move received into), for a line that has none yet.
void insertTakings(Database &db, const QString &list, qint32 line, const std::vector<cDatabaseServer::Pobranie> &taken,
                   bool receipt)
{
    const auto price = [](const std::optional<std::pair<Currency, Currency>> &p, bool net) {
        return p ? QVariant::fromValue(net ? p->first : p->second) : QVariant();
    };
    for (const cDatabaseServer::Pobranie &p : taken)
        db.execute(u"INSERT INTO POBRANIA_PARTII (LISTA,LINIA,NR_TOWARU,ILOSC,CENA_N,CENA_B,PRZYJECIE,CENA_PRZED_N,"
                   u"CENA_PRZED_B,CENA_PO_N,CENA_PO_B,DATA_PRZED,DATA_PO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                   {list.toUpper(), line, p.lot, QVariant::fromValue(p.quantity), QVariant::fromValue(p.netPrice),
                    QVariant::fromValue(p.grossPrice), receipt, price(p.przed, true), price(p.przed, false),
                    price(p.po, true), price(p.po, false), p.daty ? QVariant(p.daty->first) : QVariant(),
                    p.daty ? QVariant(p.daty->second) : QVariant()});
}

[[noreturn]] void refuse(const QString &text) { throw StockError(text); }

QString nameAndCode(const PozycjaDokumentu &p) { return p.NAZWA + u'-' + p.INDEKS + u"\r\n"_s; }

// `d` (below 0: out) at (`net`, `gross`) through lot `lot` in the average mode: the lot takes the
// prices of the one average (cDatabaseServer::Usrednij); whether nothing or less is left.
bool average(cDatabaseServer &s, Lot &lot, Currency d, Currency net, Currency gross)
{
    const cDatabaseServer::Srednia a =
        s.Usrednij(lot.id, lot.quantity, lot.netPrice, lot.grossPrice, d, net, gross, lot.name + u',' + lot.code,
                   lot.vatPurchase);
    lot.netPrice = a.cenaN;
    lot.grossPrice = a.cenaB;
    return a.zostaje;
}

using Int128 = WideAmount;

// A lot weighed: `held` at `price` (in the company's price direction) with `moves` (quantity,
// net, gross) through it: what is left, its value (quantity x price, in hundred-millionths) and
// the quantity that carries it. Stock of zero or below weighs nothing.
struct Weighed {
    Currency left;
    Int128 value = 0, weight = 0;
    Currency held; // at the start, for the rounding its price carries
};
Weighed weigh(Currency held, Currency price, const std::vector<std::tuple<Currency, Currency, Currency>> &moves,
              bool pricesNet)
{
    Weighed r{held, 0, 0, held};
    if (held > Currency()) {
        r.value = Int128(held.raw()) * price.raw();
        r.weight = held.raw();
    }
    for (const auto &[q, n, b] : moves) {
        r.value += Int128(q.raw()) * (pricesNet ? n : b).raw();
        r.weight += q.raw();
        r.left += q;
    }
    return r;
}

// A lot that holds nothing once the goods left cannot keep a value: refused when more than its
// price's rounding (half a grosz, and half a ten-thousandth on every piece it held) is left of it,
// which the documents would book to no goods.
void refuseValueWithoutGoods(const Weighed &r, const QString &towar)
{
    if (!r.left.isZero())
        return;
    const Int128 rest = r.value < 0 ? -r.value : r.value;
    if (rest * 2 <= Int128(1000000) + (r.held > Currency() ? Int128(r.held.raw()) : 0))
        return;
    throw OdmowaZapisu(u"Towar: %1\r\nPo tej operacji nie byłoby go w magazynie, a jego wartość w cenach zakupu "
                       u"wynosiłaby %2 zł, więc nie miałby on średniej ceny zakupu: tę wartość wydały już inne "
                       u"dokumenty. Nic nie zostało zapisane."_s.arg(
                           towar, platform::text::formatMoney(exactQuotient(r.value, 10000))),
                       u"Błąd"_s, vbExclamation);
}

// A lot that holds goods cannot be worth less than nothing: it would have no average price.
void refuseNegativeValue(const Weighed &r, const QString &towar)
{
    if (r.left <= Currency() || r.value >= 0)
        return;
    throw OdmowaZapisu(u"Towar: %1\r\nPo tej operacji wartość towaru w cenach zakupu byłaby ujemna przy ilości "
                       u"%2, więc nie miałby on średniej ceny zakupu. Nic nie zostało zapisane."_s.arg(
                           towar, platform::text::formatShortest(r.left)),
                       u"Błąd"_s, vbExclamation);
}

// The net and gross selling prices of levels 1..5 of a goods card; none where it holds none.
using CardPrices = std::array<std::optional<std::pair<Currency, Currency>>, 5>;

CardPrices cardPrices(Database &db, qint32 lot)
{
    CardPrices c;
    RecordSet rs = db.query(u"SELECT CENA_SN_1, CENA_SN_2, CENA_SN_3, CENA_SN_4, CENA_SN_5, CENA_SB_1, CENA_SB_2, "
                            u"CENA_SB_3, CENA_SB_4, CENA_SB_5 FROM towary WHERE ID=?"_s,
                            {lot});
    if (!rs.eof())
        for (int k = 0; k < 5; ++k)
            if (!rs.isNull(k) && !rs.isNull(k + 5))
                c[std::size_t(k)] = std::pair{rs.getCurrency(k), rs.getCurrency(k + 5)};
    return c;
}

// The selling prices a receipt's line gives its lot at the sale rate `vatSale`. A level whose
// price the line leaves as the goods card `card` holds it (or gives none) keeps the card's net
// and gross prices as they stand.
void sellingPrices(FieldValues &v, const PozycjaDokumentu &p, const QString &vatSale, bool pricesNet,
                   const CardPrices &card = {})
{
    for (int k = 1; k <= 5; ++k) {
        const std::optional<Currency> &price = p.CENA_S[k - 1];
        const std::optional<std::pair<Currency, Currency>> &held = card[std::size_t(k - 1)];
        if (held && (!price || *price == (pricesNet ? held->first : held->second))) {
            v.append({u"CENA_SN_%1"_s.arg(k), QVariant::fromValue(held->first)});
            v.append({u"CENA_SB_%1"_s.arg(k), QVariant::fromValue(held->second)});
            continue;
        }
        if (!price)
            continue;
        Currency n, b;
        if (pricesNet) {
            n = *price;
            b = n + basMain::ObliczVat(vatSale, n, 0);
        } else {
            b = *price;
            n = b - basMain::ObliczVat(vatSale, b, 1);
        }
        v.append({u"CENA_SN_%1"_s.arg(k), QVariant::fromValue(n)});
        v.append({u"CENA_SB_%1"_s.arg(k), QVariant::fromValue(b)});
    }
}

} // namespace

// ---- the average ---------------------------------------------------------------------------

cDatabaseServer::Srednia cDatabaseServer::Usrednij(qint32 lot, Currency ilosc, Currency cenaN, Currency cenaB,
                                                   Currency ruch, Currency ruchN, Currency ruchB,
                                                   const QString &towar, const QString &stawka)
{
    WazonaPartia w{ilosc, cenaN, cenaB, {}};
    if (m_wazenie > 0) {
        auto it = m_wazone.find(lot);
        if (it == m_wazone.end())
            it = m_wazone.insert(lot, w);
        it->ruchy.emplace_back(ruch, ruchN, ruchB);
        w = *it;
    } else {
        w.ruchy.emplace_back(ruch, ruchN, ruchB);
    }
    const bool pricesNet = g().CenyOdNetto;
    const Weighed r = weigh(w.ilosc, pricesNet ? w.cenaN : w.cenaB, w.ruchy, pricesNet);
    // Goods going out that leave none: outside a weighing this is the end of the move.
    if (m_wazenie == 0 && ruch < Currency())
        refuseValueWithoutGoods(r, towar);
    if (r.left <= Currency() || r.weight <= 0)
        return {true, w.cenaN, w.cenaB};
    // Within a weighing the goods a change takes back leave before those it brings come in: the
    // lot keeps its prices until the whole difference is weighed (WazRoznice, WazUsrednione).
    if (r.value < 0 && m_wazenie > 0)
        return {false, w.cenaN, w.cenaB};
    refuseNegativeValue(r, towar);
    const Currency price = exactQuotient(r.value, r.weight);
    // The other price by the lot's rate where all that is weighed came at it (a pair made at it from
    // either price, as a line typed in either column makes it), else from its own values over the
    // same quantity.
    const auto atTheRate = [&](Currency n, Currency b) {
        return otherPurchasePrice(n, stawka, true) == b || otherPurchasePrice(b, stawka, false) == n;
    };
    bool oneRate = w.ilosc <= Currency() || atTheRate(w.cenaN, w.cenaB);
    for (const auto &[q, n, b] : w.ruchy)
        oneRate = oneRate && atTheRate(n, b);
    Currency otherPrice;
    if (oneRate) {
        otherPrice = otherPurchasePrice(price, stawka, pricesNet);
    } else {
        const Weighed other = weigh(w.ilosc, pricesNet ? w.cenaB : w.cenaN, w.ruchy, !pricesNet);
        otherPrice = exactQuotient(other.value, other.weight);
    }
    return {false, pricesNet ? price : otherPrice, pricesNet ? otherPrice : price};
}

cDatabaseServer::WazenieRoznicy::WazenieRoznicy(cDatabaseServer &s) : m_s(s) { ++m_s.m_wazenie; }

cDatabaseServer::WazenieRoznicy::~WazenieRoznicy()
{
    if (--m_s.m_wazenie == 0)
        m_s.m_wazone.clear();
}

// Every stock member leaves the total of the code it moved right on every lot of the code in the
// warehouse, in every mode: where it holds all those lots it writes their new sum, else it sums
// the stored quantities.

// ---- stock total --------------------------------------------------------------------------

qint32 cDatabaseServer::MagazynZapisu() const { return m_magazynZapisu > 0 ? m_magazynZapisu : g().BiezacyMagazyn; }

qint32 cDatabaseServer::MagazynDokumentu(const QString &tabela, qint32 id)
{
    return qMax(0, db().scalar(u"SELECT NR_MAGAZYNU FROM %1 WHERE ID=?"_s.arg(tabela), {id}).toInt());
}

cDatabaseServer::WMagazynie::WMagazynie(cDatabaseServer &s, qint32 magazyn) : m_s(s), m_byl(s.m_magazynZapisu)
{
    m_s.m_magazynZapisu = magazyn;
}

cDatabaseServer::WMagazynie::~WMagazynie() { m_s.m_magazynZapisu = m_byl; }

cDatabaseServer::KeptOrder::KeptOrder(cDatabaseServer &s, const QString &dokumenty, const QString &linie, qint32 id)
    : m_s(s), m_byl(s.m_keptOrder)
{
    if (s.fieldSize(linie, u"KOLEJNOSC"_s) < 0)
        return;
    const qint32 miejsce = s.db()
                               .scalar(u"SELECT MIN(l.KOLEJNOSC) FROM %1 d JOIN %2 l ON l.NR_LISTY=d.LISTA_TOWAROWA "
                                       u"WHERE d.ID=? AND l.KOLEJNOSC>0"_s.arg(dokumenty, linie),
                                       {id})
                               .toInt();
    if (miejsce > 0)
        s.m_keptOrder = miejsce;
}

cDatabaseServer::KeptOrder::~KeptOrder() { m_s.m_keptOrder = m_byl; }

Currency cDatabaseServer::UpdateIloscCalkowita(const QString &indeks, Currency wartosc)
{
    const qint32 w = MagazynZapisu();
    RecordSet rs =
        db().query(u"SELECT SUM(ilosc) AS iloscC FROM towary WHERE indeks=? AND +nr_magazynu=?"_s, {indeks, w});
    if (rs.eof() || rs.isNull(0))
        return wartosc;
    const Currency total = rs.getCurrency(0) + wartosc;
    rs = RecordSet();
    db().execute(u"UPDATE towary SET ilosc_calkowita=? WHERE indeks=? AND +nr_magazynu=?"_s,
                 {QVariant::fromValue(total), indeks, w});
    return total;
}

// ---- issue --------------------------------------------------------------------------------

bool cDatabaseServer::TowaryRozchodLista(const QList<PozycjaDokumentu> &dane, int typ, bool nieSciagajZMagazynu,
                                         QList<ListRow> &rows, QHash<QString, std::vector<Pobranie>> *pierwsze)
{
    rows.clear();
    const qint32 warehouse = MagazynZapisu();
    // What the walk needs of every lot; the name, code and unit only of the first.
    const QString lotsSql =
        u"SELECT ID,ILOSC,PROG_ZWROTU,CENA_ZAKUPU_N,CENA_ZAKUPU_B,NAZWA,INDEKS,JM FROM towary "_s + OfTheCode
        + issueOrder(g().TrybMagazynu);
    struct Taken {
        qint32 id = 0;
        Currency quantity, returnable, netPrice, grossPrice;
    };
    // what a line took of a lot: its quantity, purchase values and record
    const auto take = [](ListRow &row, const Taken &lot, Currency q, Currency net, Currency gross) {
        row.netCost += net * q;
        row.grossCost += gross * q;
        row.netExact += exactProduct(q, net);
        row.grossExact += exactProduct(q, gross);
        row.grossAtRate += gross * q;
        row.taken.push_back({lot.id, q, net, gross});
    };
    std::vector<Taken> lots;
    try {
        for (const PozycjaDokumentu &p : dane) {
            if (p.pusta())
                continue;
            if (typ == TypListyTowarowej::Sprzedaz && p.USLUGA_JEST) {
                RecordSet rs = db().query(u"SELECT ID,INDEKS FROM uslugi WHERE indeks=?"_s, {p.INDEKS});
                if (rs.eof())
                    return false;
                rows.append({rs.getInt(0), QString(), rs.getString(1), p.JM, {}, {}, {}});
                continue;
            }
            ListRow row;
            lots.clear();
            Currency total; // of the code before the issue
            for (RecordSet rs = db().query(lotsSql, {p.INDEKS, warehouse}); !rs.eof(); rs.next()) {
                if (lots.empty())
                    row = {rs.getInt(0), rs.getString(5), rs.getString(6), rs.getString(7), {}, {}, {}};
                lots.push_back({rs.getInt(0), rs.getCurrency(1), rs.getCurrency(2), rs.getCurrency(3),
                                rs.getCurrency(4)});
                total += lots.back().quantity;
            }
            if (lots.empty())
                return false;
            // What the line takes from the lots: all of it, or of a line whose goods other
            // documents issued what they did not (a collective's line beyond its sources), its
            // value added to theirs.
            const Currency issued = !nieSciagajZMagazynu ? p.ILOSC
                : p.IloscZeZrodel                        ? std::max(Currency(), p.ILOSC - *p.IloscZeZrodel)
                                                         : Currency();
            if (nieSciagajZMagazynu) {
                row.netCost = p.WARTOSC_CENA_ZAKUPU_N;
                row.grossCost = p.WARTOSC_CENA_ZAKUPU_B;
                row.grossAtRate = p.ZAKUP_BRUTTO;
            }
            if (!nieSciagajZMagazynu || issued > Currency()) {
                if (issued < Currency())
                    refuse(u"Towar: %1,%2\r\nIlość wydawana z magazynu nie może być ujemna."_s.arg(p.NAZWA,
                                                                                                   p.INDEKS));
                total -= issued; // what the lots give is that quantity, the last lot giving any rest
                Currency rest = issued;
                // What the corrected document took stays taken where it was: from those lots
                // first, as far as they hold it, at the prices it left at (the average mode
                // weighs them out at those prices).
                const auto recorded = pierwsze ? pierwsze->find(p.INDEKS) : QHash<QString, std::vector<Pobranie>>::iterator();
                if (pierwsze && recorded != pierwsze->end()) {
                    for (Pobranie &r : *recorded) {
                        auto lot = std::find_if(lots.begin(), lots.end(), [&](const Taken &l) { return l.id == r.lot; });
                        if (rest <= Currency() || lot == lots.end())
                            continue;
                        const Currency q = std::min({rest, r.quantity, lot->quantity});
                        if (q <= Currency())
                            continue;
                        if (g().TrybMagazynu == 4) {
                            Lot full = lotById(db(), lot->id);
                            average(*this, full, -q, r.netPrice, r.grossPrice);
                            db().execute(u"UPDATE towary SET CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE ID=?"_s,
                                         {QVariant::fromValue(full.netPrice), QVariant::fromValue(full.grossPrice),
                                          lot->id});
                            lot->netPrice = full.netPrice;
                            lot->grossPrice = full.grossPrice;
                        }
                        const Currency net = g().TrybMagazynu == 4 ? r.netPrice : lot->netPrice;
                        const Currency gross = g().TrybMagazynu == 4 ? r.grossPrice : lot->grossPrice;
                        take(row, *lot, q, net, gross);
                        lot->quantity -= q;
                        lot->returnable += q;
                        r.quantity -= q;
                        rest -= q;
                        storeLot(db(), lot->id, lot->quantity, lot->returnable, total);
                    }
                    if (rest <= Currency() && !issued.isZero()) {
                        writeTotal(db(), p.INDEKS, warehouse, total);
                        row.id = row.taken.front().lot;
                        rows.append(row);
                        continue;
                    }
                }
                std::size_t j = 0;
                for (; j < lots.size(); ++j) {
                    const Taken &lot = lots[j];
                    // A lot that holds the rest, or the last lot, gives the whole rest.
                    const bool wholeRest = lot.quantity >= rest || j + 1 == lots.size();
                    const Currency q = wholeRest ? rest : lot.quantity;
                    if (!q.isZero())
                        take(row, lot, q, lot.netPrice, lot.grossPrice);
                    rest -= q;
                    storeLot(db(), lot.id, lot.quantity - q, lot.returnable + q, total);
                    if (wholeRest)
                        break;
                }
                if (j + 1 < lots.size()) // lots left that the walk did not write
                    writeTotal(db(), p.INDEKS, warehouse, total);
            }
            // The line names the lot it took its goods from first, not an emptied one before it.
            if (!row.taken.empty())
                row.id = row.taken.front().lot;
            rows.append(row);
        }
    } catch (const DbError &) {
        return false;
    }
    ZmianyTowarySet();
    return true;
}

void cDatabaseServer::TowarRozchod(qint32 id, Currency ilosc)
{
    const Lot first = lotById(db(), id);
    if (ilosc <= Currency())
        refuse(
            u"Towar: %1,%2\r\nIlość wydawana z magazynu musi być większa od zera."_s.arg(first.name, first.code));
    std::vector<Lot> lots =
        readLots(db(), OfTheCode + issueOrder(g().TrybMagazynu), {first.code, first.warehouse});
    Currency rest = ilosc;
    const Currency total = sumOf(lots) - ilosc;
    for (std::size_t j = 0; j < lots.size() && !rest.isZero(); ++j) {
        Lot &lot = lots[j];
        // The last lot gives the whole rest, as in the issue of a list: what leaves one
        // warehouse is never more than what was taken from it.
        const Currency q = (lot.quantity > rest || j + 1 == lots.size()) ? rest : lot.quantity;
        lot.returnable += q;
        lot.quantity -= q;
        rest -= q;
        storeLot(db(), lot.id, lot.quantity, lot.returnable, total);
        LotRecords::recordOwnMove(db(), lot.id, false, q);
    }
    writeTotal(db(), first.code, first.warehouse, total);
}

namespace {

// A piece of a lot an issue takes: the lot, the quantity and its net and gross purchase value.
struct Kawalek {
    const Lot *lot = nullptr;
    Currency ilosc, netto, brutto;
    WideAmount nettoDokladnie = 0, bruttoDokladnie = 0;
};

// The pieces an issue of `ilosc` takes from `lots` (in their issue order), what `najpierw` recorded
// first as far as it holds, at its prices; the last lot gives any rest, as the issue does.
std::vector<Kawalek> pieces(const std::vector<Lot> &lots, const std::vector<cDatabaseServer::Pobranie> &najpierw,
                            Currency ilosc)
{
    std::vector<Kawalek> wynik;
    Currency rest = ilosc;
    for (const cDatabaseServer::Pobranie &r : najpierw) {
        const auto lot = std::find_if(lots.begin(), lots.end(), [&](const Lot &l) { return l.id == r.lot; });
        const Currency q = std::min(rest, r.quantity);
        if (lot == lots.end() || q <= Currency())
            continue;
        wynik.push_back({&*lot, q, r.netPrice * q, r.grossPrice * q, exactProduct(q, r.netPrice),
                         exactProduct(q, r.grossPrice)});
        rest -= q;
    }
    if (rest <= Currency() && !wynik.empty())
        return wynik;
    for (std::size_t j = 0; j < lots.size(); ++j) {
        const bool wholeRest = lots[j].quantity >= rest || j + 1 == lots.size();
        const Currency q = wholeRest ? rest : lots[j].quantity;
        wynik.push_back({&lots[j], q, lots[j].netPrice * q, lots[j].grossPrice * q, exactProduct(q, lots[j].netPrice),
                         exactProduct(q, lots[j].grossPrice)});
        rest -= q;
        if (wholeRest)
            break;
    }
    return wynik;
}

} // namespace

std::optional<KosztWydaniaZPartii> KosztWydania(Database &db, const QString &indeks, Currency ilosc, qint32 magazyn,
                                                int tryb, const std::vector<cDatabaseServer::Pobranie> &najpierw,
                                                Currency wczesniej)
{
    const std::vector<Lot> lots = readLots(db, OfTheCode + issueOrder(tryb), {indeks, magazyn});
    if (lots.empty())
        return std::nullopt;
    // this line's part: what the lines up to it take less what the earlier ones take
    KosztWydaniaZPartii k;
    k.partia = lots.front().id;
    k.dataZakupu = lots.front().date;
    Currency dotad;
    bool first = true;
    for (const Kawalek &c : pieces(lots, najpierw, wczesniej + ilosc)) {
        k.netto += c.netto;
        k.brutto += c.brutto;
        k.nettoDokladnie += c.nettoDokladnie;
        k.bruttoDokladnie += c.bruttoDokladnie;
        dotad += c.ilosc;
        if (first && !c.ilosc.isZero() && (wczesniej.isZero() || dotad > wczesniej)) {
            k.partia = c.lot->id;
            k.dataZakupu = c.lot->date;
            first = false;
        }
    }
    if (!wczesniej.isZero())
        for (const Kawalek &c : pieces(lots, najpierw, wczesniej)) {
            k.netto -= c.netto;
            k.brutto -= c.brutto;
            k.nettoDokladnie -= c.nettoDokladnie;
            k.bruttoDokladnie -= c.bruttoDokladnie;
        }
    return k;
}

std::optional<KosztWydaniaZPartii> KosztWydaniaLinii(Database &db, const QList<PozycjaDokumentu> &linie, qsizetype linia,
                                                     qint32 magazyn, int tryb,
                                                     const QHash<QString, std::vector<cDatabaseServer::Pobranie>> &zapisane)
{
    const PozycjaDokumentu &p = linie.at(linia);
    Currency wczesniej;
    for (qsizetype l = 0; l < linia; ++l)
        if (!linie[l].pusta() && !linie[l].USLUGA_JEST && IlosciTowarow::tenSamKod(linie[l].INDEKS, p.INDEKS))
            wczesniej += linie[l].ILOSC;
    std::vector<cDatabaseServer::Pobranie> najpierw;
    for (auto it = zapisane.cbegin(); it != zapisane.cend(); ++it)
        if (IlosciTowarow::tenSamKod(it.key(), p.INDEKS))
            najpierw.insert(najpierw.end(), it->begin(), it->end());
    return KosztWydania(db, p.INDEKS, p.ILOSC, magazyn, tryb, najpierw, wczesniej);
}

qint32 KolejnyRuch(Database &db)
{
    qint32 n = 0;
    for (const QString &t : {u"LISTY_TOWAROWE_SPRZEDAZY"_s, u"LISTY_TOWAROWE_ZAKUPU"_s, u"LISTA_TOWAROWA_MAG_WEW"_s,
                             u"LISTA_MM"_s, u"LISTA_PROTOKOL"_s})
        n = std::max(n, db.scalar(u"SELECT MAX(KOLEJNOSC) FROM "_s + t).toInt());
    return n + 1;
}

void WycenaWydania(PozycjaDokumentu &p, WideAmount netto, WideAmount brutto)
{
    if (p.ILOSC.isZero())
        return;
    p.W_CENA_N = groszOfProduct(netto);
    p.W_CENA_B = groszOfProduct(brutto);
    p.W_VAT_WARTOSC = p.W_CENA_B - p.W_CENA_N;
    p.CENA_N = exactQuotient(netto, p.ILOSC.raw());
    p.CENA_B = exactQuotient(brutto, p.ILOSC.raw());
}

// ---- receipt ------------------------------------------------------------------------------

namespace {

// Lot `lot` at `quantity`, with the purchase prices `prices` when they move.
void storeReceived(Database &db, const Lot &lot, Currency quantity,
                   const std::optional<std::pair<Currency, Currency>> &prices)
{
    if (prices)
        db.execute(u"UPDATE towary SET ILOSC=?, CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE ID=?"_s,
                   {QVariant::fromValue(quantity), QVariant::fromValue(prices->first),
                    QVariant::fromValue(prices->second), lot.id});
    else
        db.execute(u"UPDATE towary SET ILOSC=? WHERE ID=?"_s, {QVariant::fromValue(quantity), lot.id});
    recountTotal(db, lot.code, lot.warehouse);
}

bool holdsPrices(const Lot &lot, Currency net, Currency gross) { return lot.netPrice == net && lot.grossPrice == gross; }

// `q` passing outside the average through lot `lot` at the prices (net, gross) of the record it
// goes back on, while the lot holds others: the pieces take the lot's prices as they come in
// (`in`), or the record's before they leave, recorded as the lot's own revaluation.
void passAtLotPrices(Database &db, const Lot &lot, Currency q, Currency net, Currency gross, bool in)
{
    if (g().TrybMagazynu == 4)
        return;
    if (in)
        LotRecords::recordRevaluation(db, lot.id, q, net, gross, lot.netPrice, lot.grossPrice);
    else
        LotRecords::recordRevaluation(db, lot.id, q, lot.netPrice, lot.grossPrice, net, gross);
}

// The prices (net, gross) at which received line `line` went into lot `lot`, as its record of
// the receipt carries them; none where it has no record (its goods then move as the lot's own, at
// the lot's prices).
std::optional<std::pair<Currency, Currency>> receiptPrices(Database &db, const cDatabaseServer::PrzyjetaLinia &line,
                                                           qint32 lot)
{
    if (line.linia == 0)
        return std::nullopt;
    RecordSet rs = db.query(u"SELECT CENA_N, CENA_B FROM POBRANIA_PARTII WHERE LISTA=? AND LINIA=? AND NR_TOWARU=? "
                            u"AND PRZYJECIE<>0 AND CENA_N IS NOT NULL AND CENA_B IS NOT NULL ORDER BY ID LIMIT 1"_s,
                            {line.lista.toUpper(), line.linia, lot});
    if (rs.eof())
        return std::nullopt;
    return std::pair{rs.getCurrency(0), rs.getCurrency(1)};
}

// Whether goods moved through lot `lot` since `line` received into it: a record of the lot after
// the receipt's own that still counts. Without a record of the receipt nobody can tell: moved.
bool movedSince(Database &db, qint32 lot, const cDatabaseServer::PrzyjetaLinia &line)
{
    if (line.linia == 0)
        return true;
    const QVariant receipt = db.scalar(u"SELECT MAX(ID) FROM POBRANIA_PARTII WHERE LISTA=? AND LINIA=? AND "
                                       u"NR_TOWARU=? AND PRZYJECIE<>0"_s,
                                       {line.lista.toUpper(), line.linia, lot});
    if (!receipt.isValid())
        return true;
    return db.scalar(u"SELECT 1 FROM POBRANIA_PARTII WHERE NR_TOWARU=? AND ID>? AND "
                     u"COALESCE(ILOSC, 0) <> COALESCE(ZWROCONO, 0) LIMIT 1"_s,
                     {lot, receipt})
        .isValid();
}

} // namespace

void cDatabaseServer::TowarPrzychod(qint32 id, Currency ilosc, const PrzyjetaLinia *linia)
{
    Lot lot = lotById(db(), id);
    std::optional<std::pair<Currency, Currency>> prices;
    const std::optional<std::pair<Currency, Currency>> recorded =
        linia ? receiptPrices(db(), *linia, id) : std::nullopt;
    if (linia && g().TrybMagazynu == 4) {
        // at the prices the receipt's record carries, else at the lot's own
        if (recorded) {
            average(*this, lot, ilosc, recorded->first, recorded->second);
            prices = {lot.netPrice, lot.grossPrice};
        }
    } else if (linia && g().TrybMagazynu == 1 && linia->przedN && linia->przedB
               && holdsPrices(lot, *linia->przedN, *linia->przedB)) {
        // what the lot holds takes the receipt's prices again
        prices = {linia->cenaN, linia->cenaB};
        LotRecords::recordRevaluation(db(), id, lot.quantity, lot.netPrice, lot.grossPrice, linia->cenaN,
                                      linia->cenaB);
    } else if (recorded) {
        passAtLotPrices(db(), lot, ilosc, recorded->first, recorded->second, true);
    }
    storeReceived(db(), lot, lot.quantity + ilosc, prices);
    LotRecords::noteReturn(db(), linia ? linia->lista : QString(), linia ? linia->linia : 0, true, id, -ilosc);
}

namespace {

// The lot of the same name as the line (any letter case), else none.
Lot *lotOfName(std::vector<Lot> &lots, const PozycjaDokumentu &p)
{
    for (Lot &l : lots)
        if (l.name.compare(p.NAZWA, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

Currency lotPrice(const Lot &l, bool pricesNet) { return pricesNet ? l.netPrice : l.grossPrice; }
Currency linePrice(const PozycjaDokumentu &p, bool pricesNet) { return pricesNet ? p.CENA_N : p.CENA_B; }

} // namespace

bool cDatabaseServer::PytajOCenyZakupu(QList<PozycjaDokumentu> &dane, const QList<PrzyjetaLinia> &zastepowane)
{
    if (g().TrybMagazynu != 1)
        return true;
    const qint32 warehouse = MagazynZapisu();
    const bool pricesNet = g().CenyOdNetto;
    // The purchase price each code's lot will hold once the lines before have gone into it.
    QHash<QString, Currency> priceAfter;
    // "Uaktualnić cenę zakupu" asked `questions` times of line `p`: whether the user agreed each time.
    const auto asked = [](const PozycjaDokumentu &p, int questions) {
        for (int i = 0; i < questions; ++i) {
            MsgBox(nameAndCode(p) + u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu"_s,
                   vbCritical, u"Błąd"_s);
            if (MsgBox(u"Uaktualnić cenę zakupu"_s, vbYesNo) != vbYes)
                return false;
        }
        return true;
    };
    for (PozycjaDokumentu &p : dane) {
        p.ZgodaNaCene.reset();
        p.CenaPartii = false;
        if (p.pusta())
            continue;
        std::vector<Lot> lots = readLots(db(), OfTheCode + u" ORDER BY ID"_s, {p.INDEKS, warehouse});
        if (lots.empty()) {
            // A new code: the lot its first line makes is asked about as a stored lot is.
            if (const auto before = priceAfter.constFind(p.INDEKS);
                before != priceAfter.cend() && *before != linePrice(p, pricesNet)) {
                if (!asked(p, 1))
                    return false;
                p.ZgodaNaCene = *before;
            }
            priceAfter.insert(p.INDEKS, linePrice(p, pricesNet));
            continue;
        }
        if (!lots.front().name.isEmpty() && lots.front().name != p.NAZWA)
            continue; // a line the receipt refuses
        const Lot *sameName = lotOfName(lots, p);
        const Lot &lot = sameName ? *sameName : lots.front();
        // The lines taken back first give the lot the price they replaced; the replacement by the
        // same price was agreed when they were saved.
        Currency lotNow = lotPrice(lot, pricesNet);
        bool agreedBefore = false, leftAsStored = false;
        for (const PrzyjetaLinia &z : zastepowane) {
            if (z.partia != lot.id)
                continue;
            if (z.przedN && z.przedB && holdsPrices(lot, z.cenaN, z.cenaB)) {
                lotNow = pricesNet ? *z.przedN : *z.przedB;
                agreedBefore = (pricesNet ? z.cenaN : z.cenaB) == linePrice(p, pricesNet);
            }
            leftAsStored = leftAsStored || (z.cenaN == p.CENA_N && z.cenaB == p.CENA_B);
        }
        const Currency price = priceAfter.value(p.INDEKS, lotNow);
        // A line whose price the clerk left as stored asks nothing and goes in at the lot's price,
        // unless its own receipt gave the lot that price: then it gives it again, as agreed.
        if (leftAsStored && !agreedBefore && price != linePrice(p, pricesNet)) {
            p.CenaPartii = true;
            priceAfter.insert(p.INDEKS, price);
            continue;
        }
        const bool samePrice = price == linePrice(p, pricesNet) || (agreedBefore && !priceAfter.contains(p.INDEKS));
        // A lot that never had a price has none to differ from: it takes the line's unasked.
        const bool noPrice = price.isZero();
        // A first lot without a name is asked about, and once more when its price differs.
        const int questions = noPrice ? 0 : sameName ? (samePrice ? 0 : 1) : (samePrice ? 1 : 2);
        if (!asked(p, questions))
            return false;
        if (questions > 0 || agreedBefore || noPrice)
            p.ZgodaNaCene = price;
        priceAfter.insert(p.INDEKS, linePrice(p, pricesNet));
    }
    return true;
}

bool cDatabaseServer::TowaryPrzychodLista(const QList<PozycjaDokumentu> &dane, QDate dataZakupu,
                                          bool skipQuantities, QList<ListRow> &rows)
{
    rows.clear();
    const int mode = g().TrybMagazynu;
    const qint32 warehouse = MagazynZapisu();
    const bool pricesNet = g().CenyOdNetto;
    // Mode 1 replaces the lot's purchase price only as the user agreed before the save, and only
    // while the lot still holds the price the user was asked about.
    const auto agreed = [&](const PozycjaDokumentu &p, const Lot &lot) {
        if (p.ZgodaNaCene && *p.ZgodaNaCene == lotPrice(lot, pricesNet))
            return;
        throw OdmowaZapisu(nameAndCode(p) + u"Nie można wprowadzić takiego samego indeksu dla różnych cen zakupu\r\n"
                                            u"Cena zakupu tego towaru zmieniła się od sprawdzenia listy towarów. "
                                            u"Dokument nie został zapisany."_s,
                           u"Błąd"_s, vbCritical);
    };
    try {
        const QVariant department = basMain::GetParametr(u"def_dzialy_towarowe_ID"_s, 1);
        for (const PozycjaDokumentu &p : dane) {
            if (p.pusta())
                continue;
            std::vector<Lot> lots = readLots(db(), OfTheCode + u" ORDER BY ID"_s, {p.INDEKS, warehouse});
            Lot *target = nullptr;
            if (!lots.empty()) {
                Lot &first = lots.front();
                if (!first.name.isEmpty() && first.name != p.NAZWA)
                    throw OdmowaZapisu(nameAndCode(p) + u"Nie można wprowadzić takiego samego indeksu dla różnych nazw"_s,
                                       u"Błąd"_s, vbCritical);
                Lot *sameName = lotOfName(lots, p);
                if (sameName) {
                    const bool samePrice = lotPrice(*sameName, pricesNet) == linePrice(p, pricesNet);
                    if (mode == 1) {
                        if (!samePrice && !skipQuantities && !p.CenaPartii)
                            agreed(p, *sameName);
                        target = sameName;
                    } else if (mode == 4 || holdsPrices(*sameName, p.CENA_N, p.CENA_B)) {
                        // The modes that issue by purchase date keep a lot per purchase price,
                        // net and gross (another VAT rate makes its own lot), so that each
                        // receipt keeps what it cost.
                        target = sameName;
                    }
                } else if (mode == 1) { // only a first lot without a name
                    if (!skipQuantities && !p.CenaPartii)
                        agreed(p, first);
                    target = &first;
                } else if (mode == 4) {
                    target = &first;
                }
                // A lot due anew whose prices a lot of the code already has: the line goes
                // into that lot as into any other, which keeps its own data and prices.
                if (!target)
                    for (Lot &l : lots)
                        if (holdsPrices(l, p.CENA_N, p.CENA_B)) {
                            target = &l;
                            break;
                        }
                // An order makes no lot beside the code's stocked ones.
                if (!target && skipQuantities)
                    target = sameName ? sameName : &first;
            }
            // An order moves no goods: its line points at the existing lot, which keeps its
            // prices, date, description and quantity.
            if (skipQuantities && target) {
                rows.append({target->id, target->name, target->code, target->unit, {}, {}, {}});
                continue;
            }

            if (!target) { // a new lot
                // The goods card of the code in this warehouse (its first lot) keeps the rate the
                // goods are sold at: an item bought at another rate (used goods from a private
                // person at "zw") is still sold at the card's.
                const Lot *card = lots.empty() ? nullptr : &lots.front();
                const QString saleRate =
                    card && !card->vatSale.trimmed().isEmpty() ? card->vatSale : p.VAT_STAWKA;
                FieldValues v = {
                    {u"NAZWA"_s, p.NAZWA},
                    {u"INDEKS"_s, p.INDEKS},
                    {u"CENA_ZAKUPU_N"_s, QVariant::fromValue(p.CENA_N)},
                    {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(p.CENA_B)},
                    {u"VAT_Z"_s, p.VAT_STAWKA},
                    {u"VAT_S"_s, saleRate},
                    {u"DATA_ZAKUPU"_s, dataZakupu},
                };
                if (!p.KOD_KRESKOWY.isEmpty())
                    v.append({u"KOD_KRESKOWY"_s, p.KOD_KRESKOWY});
                if (!skipQuantities) {
                    v.append({u"ILOSC"_s, QVariant::fromValue(p.ILOSC)});
                    v.append({u"ILOSC_CALKOWITA"_s, QVariant::fromValue(UpdateIloscCalkowita(p.INDEKS, p.ILOSC))});
                }
                v += FieldValues{
                    {u"STAN_MINIMALNY"_s, QVariant::fromValue(Currency())},
                    {u"STAN_MAKSYMALNY"_s, QVariant::fromValue(Currency::fromUnits(9999999))},
                    {u"JM"_s, p.JM},
                    {u"WYBRANY"_s, false},
                    {u"DZIAL_TOWAROWY"_s, department},
                    {u"NR_MAGAZYNU"_s, warehouse},
                    {u"SWW"_s, p.SWW},
                    {u"OPIS"_s, QString()},
                    {u"RODZAJ_TOWARU"_s, u"H"_s},
                    {u"PLU"_s, QVariant::fromValue(Currency())},
                };
                if (skipQuantities) {
                    for (int k = 1; k <= 5; ++k) {
                        v.append({u"CENA_SN_%1"_s.arg(k), QVariant::fromValue(Currency())});
                        v.append({u"CENA_SB_%1"_s.arg(k), QVariant::fromValue(Currency())});
                    }
                } else {
                    sellingPrices(v, p, saleRate, pricesNet, card ? cardPrices(db(), card->id) : CardPrices{});
                }
                const qint32 id = qint32(db().insert(u"towary"_s, v));
                ListRow row{id, p.NAZWA, p.INDEKS, p.JM, {}, {}};
                if (!skipQuantities)
                    row.received = Pobranie{id, p.ILOSC, p.CENA_N, p.CENA_B};
                rows.append(row);
                continue;
            }

            // Into an existing lot; the code's total on every one of its lots. The record of the
            // receipt keeps the lot's date (and in the average mode its prices) before and after.
            FieldValues v = {{u"DATA_ZAKUPU"_s, dataZakupu},
                             {u"ILOSC_CALKOWITA"_s, QVariant::fromValue(UpdateIloscCalkowita(p.INDEKS, p.ILOSC))}};
            ListRow row{target->id, target->name, target->code, target->unit, {}, {}};
            row.received = Pobranie{target->id, p.ILOSC, p.CENA_N, p.CENA_B};
            row.received->daty = std::pair{target->date, dataZakupu};
            if (mode == 4) {
                const std::pair<Currency, Currency> before{target->netPrice, target->grossPrice};
                // A receipt of its own that leaves nothing has no average; within a weighing the
                // lot keeps its price.
                if (average(*this, *target, p.ILOSC, p.CENA_N, p.CENA_B) && m_wazenie == 0
                    && (target->quantity + p.ILOSC).isZero())
                    throw OdmowaZapisu(nameAndCode(p)
                                           + u"Nie można obliczyć średniej ceny zakupu: stan po przyjęciu wynosi 0."_s,
                                       u"Błąd"_s, vbCritical);
                v.append({u"CENA_ZAKUPU_N"_s, QVariant::fromValue(target->netPrice)});
                v.append({u"CENA_ZAKUPU_B"_s, QVariant::fromValue(target->grossPrice)});
                row.received->przed = before;
                row.received->po = std::pair{target->netPrice, target->grossPrice};
            } else if (mode == 1 && p.CenaPartii) {
                // in at the line's price, then taking what the lot holds, which keeps its purchase
                // prices: the line stays worth what it brought, the lot's own revaluation the rest
                if (target->netPrice != p.CENA_N || target->grossPrice != p.CENA_B)
                    LotRecords::recordRevaluation(db(), target->id, p.ILOSC, p.CENA_N, p.CENA_B, target->netPrice,
                                                  target->grossPrice);
                sellingPrices(v, p, target->vatSale, pricesNet, cardPrices(db(), target->id));
            } else if (mode == 1) {
                if (target->netPrice != p.CENA_N || target->grossPrice != p.CENA_B) {
                    row.priorNet = target->netPrice;
                    row.priorGross = target->grossPrice;
                    // what the lot holds takes the agreed prices
                    LotRecords::recordRevaluation(db(), target->id, target->quantity, target->netPrice,
                                                  target->grossPrice, p.CENA_N, p.CENA_B);
                }
                v.append({u"CENA_ZAKUPU_N"_s, QVariant::fromValue(p.CENA_N)});
                v.append({u"CENA_ZAKUPU_B"_s, QVariant::fromValue(p.CENA_B)});
                sellingPrices(v, p, target->vatSale, pricesNet, cardPrices(db(), target->id));
            }
            v.append({u"ILOSC"_s, QVariant::fromValue(target->quantity + p.ILOSC)});
            db().update(u"towary"_s, u"ID"_s, target->id, v);
            rows.append(row);
        }
    } catch (const DbError &) {
        return false;
    }
    ZmianyTowarySet();
    return true;
}

// ---- returns ------------------------------------------------------------------------------

namespace {

// Lot `lot` takes back `q` that left it at (`net`, `gross`): in the average mode it averages
// with them by the one average.
void giveBack(cDatabaseServer &s, Lot &lot, Currency q, std::optional<Currency> net, std::optional<Currency> gross)
{
    if (g().TrybMagazynu == 4 && net && gross)
        average(s, lot, q, *net, *gross);
    lot.quantity += q;
    lot.returnable -= q;
}

void storeReturned(Database &db, const Lot &lot)
{
    db.execute(u"UPDATE towary SET ILOSC=?, PROG_ZWROTU=?, CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=? WHERE ID=?"_s,
               {QVariant::fromValue(lot.quantity), QVariant::fromValue(lot.returnable),
                QVariant::fromValue(lot.netPrice), QVariant::fromValue(lot.grossPrice), lot.id});
}

// The code and warehouse of a line that recorded no lots: its own, else those of the lot it names.
std::pair<QString, qint32> codeOfLine(Database &db, const cDatabaseServer::WydanaLinia &l)
{
    if (!l.indeks.isEmpty() || l.partia == 0)
        return {l.indeks, l.magazyn != 0 ? l.magazyn : g().BiezacyMagazyn};
    const Lot named = lotById(db, l.partia);
    return {named.code, named.warehouse};
}

} // namespace

std::vector<cDatabaseServer::Pobranie> cDatabaseServer::PobraniaLinii(const QString &lista, qint32 linia,
                                                                     bool przyjecie)
{
    std::vector<Pobranie> taken;
    const auto prices = [](const RecordSet &rs, int i) {
        return rs.isNull(i) || rs.isNull(i + 1) ? std::optional<std::pair<Currency, Currency>>()
                                                : std::pair{rs.getCurrency(i), rs.getCurrency(i + 1)};
    };
    for (RecordSet rs = db().query(u"SELECT NR_TOWARU,ILOSC,CENA_N,CENA_B,CENA_PRZED_N,CENA_PRZED_B,CENA_PO_N,"
                                   u"CENA_PO_B,DATA_PRZED,DATA_PO,ZWROCONO FROM POBRANIA_PARTII WHERE LISTA=? AND "
                                   u"LINIA=? AND PRZYJECIE=? ORDER BY ID"_s,
                                   {lista.toUpper(), linia, przyjecie});
         !rs.eof(); rs.next())
        taken.push_back({rs.getInt(0), rs.getCurrency(1), rs.getCurrency(2), rs.getCurrency(3), prices(rs, 4),
                         prices(rs, 6), datesOf(rs, 8), rs.isNull(10) ? Currency() : rs.getCurrency(10)});
    return taken;
}

QHash<QString, std::vector<cDatabaseServer::Pobranie>> cDatabaseServer::PobraniaDokumentu(const QString &dokumenty,
                                                                                          const QString &linie,
                                                                                          qint32 id)
{
    QHash<QString, std::vector<Pobranie>> wynik;
    for (RecordSet rs = db().query(u"SELECT l.INDEKS, p.NR_TOWARU, p.ILOSC, p.CENA_N, p.CENA_B FROM %1 d "
                                   u"JOIN %2 l ON l.NR_LISTY=d.LISTA_TOWAROWA "
                                   u"JOIN POBRANIA_PARTII p ON p.LISTA=? AND p.LINIA=l.ID "
                                   u"AND p.PRZYJECIE=0 WHERE d.ID=? ORDER BY l.ID, p.ID"_s.arg(dokumenty, linie),
                                   {linie.toUpper(), id});
         !rs.eof(); rs.next())
        wynik[rs.getString(0)].push_back({rs.getInt(1), rs.getCurrency(2), rs.getCurrency(3), rs.getCurrency(4)});
    return wynik;
}

void cDatabaseServer::ZapiszPobrania(const QString &lista, qint32 linia, const std::vector<Pobranie> &pobrania,
                                     bool przyjecie)
{
    db().execute(u"DELETE FROM POBRANIA_PARTII WHERE LISTA=? AND LINIA=? AND PRZYJECIE=?"_s,
                 {lista.toUpper(), linia, przyjecie});
    insertTakings(db(), lista, linia, pobrania, przyjecie);
}

bool cDatabaseServer::ZwrotWydania(const WydanaLinia &linia)
{
    const std::vector<Pobranie> taken = linia.linia != 0 ? PobraniaLinii(linia.lista, linia.linia)
                                                         : std::vector<Pobranie>();
    QList<std::pair<QString, qint32>> codes; // whose totals follow
    if (!taken.empty()) {
        std::vector<Lot> lots;
        std::vector<std::pair<qint32, Currency>> back; // what each lot takes back
        for (const Pobranie &p : taken) {
            const Currency q = p.quantity - p.zwrocono; // what went back already comes back no more
            if (q <= Currency())
                continue;
            Lot lot = lotById(db(), p.lot);
            for (const Lot &done : lots)
                if (done.id == lot.id)
                    lot = done; // a lot taken twice takes both back
            if (lot.returnable < q)
                return false;
            passAtLotPrices(db(), lot, q, p.netPrice, p.grossPrice, true);
            giveBack(*this, lot, q, p.netPrice, p.grossPrice);
            std::erase_if(lots, [&](const Lot &l) { return l.id == lot.id; });
            lots.push_back(lot);
            back.emplace_back(lot.id, q);
        }
        if (back.empty() && !linia.ilosc.isZero())
            return false;
        for (const Lot &lot : lots) {
            storeReturned(db(), lot);
            if (!codes.contains({lot.code, lot.warehouse}))
                codes.append({lot.code, lot.warehouse});
        }
        for (const auto &[lot, q] : back)
            LotRecords::noteReturn(db(), linia.lista, linia.linia, false, lot, q);
    } else {
        const auto [code, warehouse] = codeOfLine(db(), linia);
        std::vector<Lot> lots = readLots(db(), OfTheCode + returnOrder(g().TrybMagazynu), {code, warehouse});
        Currency rest = linia.ilosc;
        for (Lot &lot : lots) {
            if (rest <= Currency())
                break;
            const Currency q = lot.returnable >= rest ? rest : lot.returnable;
            if (q <= Currency())
                continue;
            giveBack(*this, lot, q, linia.cenaN, linia.cenaB);
            rest -= q;
            storeReturned(db(), lot);
            // the average mode took them back at the prices the line left at
            LotRecords::recordOwnMove(db(), lot.id, false, -q,
                                      g().TrybMagazynu == 4 && linia.cenaN && linia.cenaB
                                          ? std::optional(std::pair{*linia.cenaN, *linia.cenaB})
                                          : std::nullopt);
        }
        if (rest > Currency())
            return false; // the caller rolls back what was written
        codes.append({code, warehouse});
    }
    for (const auto &[code, warehouse] : codes)
        recountTotal(db(), code, warehouse);
    ZmianyTowarySet();
    return true;
}

std::optional<std::pair<Currency, Currency>> cDatabaseServer::WydajPonownie(const WydanaLinia &linia)
{
    const auto [code, warehouse] = codeOfLine(db(), linia);
    std::vector<Lot> lots = readLots(db(), OfTheCode + issueOrder(g().TrybMagazynu), {code, warehouse});
    const std::vector<Pobranie> recorded = linia.linia != 0 ? PobraniaLinii(linia.lista, linia.linia)
                                                            : std::vector<Pobranie>();
    std::vector<Pobranie> taken;
    Currency rest = linia.ilosc;
    // `q` of lot `lot` leaves at its price; the average mode gives it out at the lot's average of
    // this moment, never at the price it came back at (which could leave a piece at a price above
    // every delivery), weighed with the rest of the save's moves.
    const auto take = [&](Lot &lot, Currency q) {
        const Currency net = lot.netPrice, gross = lot.grossPrice;
        if (g().TrybMagazynu == 4 && m_wazenie > 0)
            average(*this, lot, -q, net, gross);
        lot.quantity -= q;
        lot.returnable += q;
        rest -= q;
        storeReturned(db(), lot);
        taken.push_back({lot.id, q, net, gross});
    };
    const auto lotOf = [&](qint32 id) {
        return std::find_if(lots.begin(), lots.end(), [&](const Lot &l) { return l.id == id; });
    };
    // The goods leave again the lots the line's issue recorded, in the quantities it recorded, as
    // far as those lots hold them...
    for (const Pobranie &r : recorded) {
        const auto lot = lotOf(r.lot);
        if (lot == lots.end())
            continue;
        const Currency q = std::min({rest, r.quantity, lot->quantity});
        if (q > Currency())
            take(*lot, q);
    }
    // ... and what they no longer hold leaves by the mode's issue order.
    for (Lot &lot : lots) {
        if (rest <= Currency())
            break;
        if (lot.quantity <= Currency())
            continue; // an empty lot gives nothing
        take(lot, std::min(rest, lot.quantity));
    }
    if (rest > Currency())
        return std::nullopt;
    recountTotal(db(), code, warehouse);
    if (linia.linia != 0)
        ZapiszPobrania(linia.lista, linia.linia, taken);
    else
        for (const Pobranie &p : taken)
            LotRecords::recordOwnMove(db(), p.lot, false, p.quantity);
    ZmianyTowarySet();
    std::pair<Currency, Currency> value;
    for (const Pobranie &p : taken) {
        value.first += p.netPrice * p.quantity;
        value.second += p.grossPrice * p.quantity;
    }
    return value;
}

cDatabaseServer::Pobranie cDatabaseServer::WydajZPartii(qint32 id, Currency ilosc)
{
    const Lot lot = lotById(db(), id);
    if (lot.quantity < ilosc)
        throw OdmowaZapisu(u"Towar: %1,%2\r\nWybrana partia (nr %3, cena zakupu netto %4) ma w magazynie tylko %5, "
                           u"a wydanie wymaga %6. Dokument nie został zapisany."_s.arg(lot.name, lot.code)
                               .arg(lot.id)
                               .arg(platform::text::formatMoney(lot.netPrice),
                                    platform::text::formatShortest(lot.quantity),
                                    platform::text::formatShortest(ilosc)),
                           u"Stan magazynu"_s, vbExclamation);
    storeLot(db(), lot.id, lot.quantity - ilosc, lot.returnable + ilosc, lot.total);
    recountTotal(db(), lot.code, lot.warehouse);
    return {lot.id, ilosc, lot.netPrice, lot.grossPrice};
}

namespace {

// The column of an opening balance that holds the highest document of table `table` when it ran.
QString lastEnteredColumn(const QString &table)
{
    static const std::pair<const char16_t *, const char16_t *> columns[] = {
        {u"dokumenty_sprzedazy", u"OSTATNIA_SPRZEDAZ"}, {u"dokumenty_zakupu", u"OSTATNI_ZAKUP"},
        {u"DOK_MAG_WEW", u"OSTATNI_MAG_WEW"},           {u"MM", u"OSTATNIE_MM"},
        {u"PROTOKOL_ZNISZCZENIA", u"OSTATNI_PROTOKOL"}};
    for (const auto &[t, c] : columns)
        if (table.compare(QStringView(t), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(c);
    return QString();
}

// The last opening balance of `warehouse` (its date and the warehouse's name) when document `id`
// of `table` dated `date` stands before it: entered before it ran, where the balance recorded
// what was entered, else dated before its day.
std::optional<std::pair<QDate, QString>> balanceAfter(Database &db, QDate date, qint32 warehouse,
                                                      const QString &table, qint32 id)
{
    const QString column = lastEnteredColumn(table);
    // the last by date, of one day the last run: its latest date first, so that no sort builds a
    // temporary table on every save
    RecordSet rs = db.query(u"SELECT b.DATA_BILANSU,m.NAZWA,%1 FROM BILANSE_OTWARCIA b LEFT JOIN magazyny m "
                            u"ON m.ID=b.NR_MAGAZYNU WHERE b.NR_MAGAZYNU=? AND b.DATA_BILANSU=(SELECT max(DATA_BILANSU) "
                            u"FROM BILANSE_OTWARCIA WHERE NR_MAGAZYNU=?) ORDER BY b.ID DESC LIMIT 1"_s.arg(
                                column.isEmpty() ? u"NULL"_s : u"b."_s + column),
                            {warehouse, warehouse});
    if (rs.eof() || rs.isNull(0))
        return std::nullopt;
    const bool before = id > 0 && !rs.isNull(2) ? id <= rs.getInt(2) : date.isValid() && date < rs.getDate(0);
    if (!before)
        return std::nullopt;
    return std::pair{rs.getDate(0), rs.getString(1).trimmed()};
}

} // namespace

bool cDatabaseServer::PrzedBilansem(QDate data, qint32 magazyn, const QString &tabela, qint32 id)
{
    return balanceAfter(db(), data, magazyn, tabela, id).has_value();
}

void cDatabaseServer::OdmowPrzedBilansem(QDate data, qint32 magazyn, const QString &tabela, qint32 id)
{
    const auto balance = balanceAfter(db(), data, magazyn, tabela, id);
    if (!balance)
        return;
    throw OdmowaZapisu(u"Dokument z dnia %1 poprzedza bilans otwarcia magazynu %2 z dnia %3: jego towar jest już "
                       u"ujęty w stanie z bilansu. Dokumentu nie można usunąć ani zmienić ilości jego towarów; "
                       u"korekta może zmienić tylko ceny."_s.arg(data.toString(u"dd-MM-yyyy"_s), balance->second,
                                                                 balance->first.toString(u"dd-MM-yyyy"_s)),
                       u"Bilans otwarcia"_s, vbExclamation);
}

void cDatabaseServer::OdmowNowegoPrzedBilansem(QDate data, qint32 magazyn)
{
    const auto balance = balanceAfter(db(), data, magazyn, QString(), 0);
    if (!balance)
        return;
    throw OdmowaZapisu(u"Dokument z dnia %1 poprzedza bilans otwarcia magazynu %2 z dnia %3, który policzył już stan "
                       u"magazynu: takiego dokumentu nie można już zapisać. Zmień jego datę."_s
                           .arg(data.toString(u"dd-MM-yyyy"_s), balance->second,
                                balance->first.toString(u"dd-MM-yyyy"_s)),
                       u"Bilans otwarcia"_s, vbExclamation);
}

cDatabaseServer::Pobranie cDatabaseServer::PrzyjmijPoCenie(qint32 id, Currency ilosc, Currency cenaN,
                                                            Currency cenaB)
{
    Lot lot = lotById(db(), id);
    Pobranie received{id, ilosc, cenaN, cenaB};
    if (g().TrybMagazynu == 4)
        received.przed = std::pair{lot.netPrice, lot.grossPrice};
    const Currency returnable = lot.returnable;
    giveBack(*this, lot, ilosc, cenaN, cenaB);
    lot.returnable = returnable; // a receipt, not a return
    if (g().TrybMagazynu == 4)
        received.po = std::pair{lot.netPrice, lot.grossPrice};
    storeReturned(db(), lot);
    recountTotal(db(), lot.code, lot.warehouse);
    ZmianyTowarySet();
    return received;
}

void cDatabaseServer::TowarZwrotRozchodu(qint32 id, Currency ilosc)
{
    WydanaLinia l;
    l.partia = id;
    l.ilosc = ilosc;
    if (!ZwrotWydania(l))
        // More than was issued from these lots cannot come back: the caller rolls back.
        refuse(u"Przekroczenie progu zwrotu. Nastąpi bład stanu magazynowego"_s);
}

void cDatabaseServer::TowarZwrotPrzychodu(qint32 id, Currency ilosc, const PrzyjetaLinia *linia)
{
    Lot lot = lotById(db(), id);
    std::optional<std::pair<Currency, Currency>> prices;
    const std::optional<std::pair<Currency, Currency>> recorded =
        linia ? receiptPrices(db(), *linia, id) : std::nullopt;
    if (linia && g().TrybMagazynu == 4) {
        // The lot as the receipt left it, nothing moved through it since: back to what it had.
        // Else what the receipt brought leaves the average at its own price (a receipt without a
        // record of it at the lot's).
        if (m_wazenie == 0 && linia->przedN && linia->przedB && linia->poN && linia->poB
            && holdsPrices(lot, *linia->poN, *linia->poB) && !movedSince(db(), id, *linia))
            prices = {*linia->przedN, *linia->przedB};
        else {
            const std::pair<Currency, Currency> at = recorded.value_or(std::pair{lot.netPrice, lot.grossPrice});
            average(*this, lot, -ilosc, at.first, at.second);
            prices = {lot.netPrice, lot.grossPrice};
        }
    } else if (linia && g().TrybMagazynu == 1 && linia->przedN && linia->przedB
               && holdsPrices(lot, linia->cenaN, linia->cenaB)) {
        // what the lot keeps goes back to the prices the receipt replaced
        prices = {*linia->przedN, *linia->przedB};
        LotRecords::recordRevaluation(db(), id, lot.quantity - ilosc, lot.netPrice, lot.grossPrice, *linia->przedN,
                                      *linia->przedB);
    } else if (recorded) {
        passAtLotPrices(db(), lot, ilosc, recorded->first, recorded->second, false);
    }
    // The purchase date the receipt gave the lot goes back to the one it had, while it stands.
    if (linia && linia->daty && m_wazenie == 0 && lot.date == linia->daty->second)
        db().execute(u"UPDATE towary SET DATA_ZAKUPU=? WHERE ID=?"_s, {linia->daty->first, lot.id});
    // noted while the lot still holds the prices the goods leave at
    LotRecords::noteReturn(db(), linia ? linia->lista : QString(), linia ? linia->linia : 0, true, id, ilosc);
    storeReceived(db(), lot, lot.quantity - ilosc, prices);
}

QList<cDatabaseServer::PrzyjetaLinia> cDatabaseServer::PrzyjeteLinie(const QString &dokumenty, const QString &linie,
                                                                    qint32 id)
{
    // Table names come from the code only.
    QList<PrzyjetaLinia> wynik;
    const auto kwota = [](const RecordSet &rs, int i) {
        return rs.isNull(i) ? std::optional<Currency>() : std::optional<Currency>(rs.getCurrency(i));
    };
    // The record of the receipt gives the lot's date, and in the average mode its prices, before
    // and after it.
    // A line whose receipt a change split between two lots (what was issued kept in the lot it left)
    // is a received line for each of them.
    const QString split = u"(SELECT COUNT(*) FROM POBRANIA_PARTII q WHERE q.LISTA=p.LISTA AND q.LINIA=l.ID AND "
                          u"q.PRZYJECIE<>0) > 1"_s;
    for (RecordSet rs = db().query(u"SELECT CASE WHEN %3 THEN p.NR_TOWARU ELSE l.NR_TOWARU END AS \"partia [INTEGER]\", "
                                   u"CASE WHEN %3 THEN p.ILOSC ELSE l.ILOSC END AS \"ilosc [CURRENCY]\", l.CENA_ZAKUPU_N, l.CENA_ZAKUPU_B, "
                                   u"COALESCE(l.CENA_PRZED_N, p.CENA_PRZED_N), COALESCE(l.CENA_PRZED_B, p.CENA_PRZED_B), "
                                   u"p.CENA_PO_N, p.CENA_PO_B, p.DATA_PRZED, p.DATA_PO, l.ID FROM %1 l INNER JOIN %2 d "
                                   u"ON d.LISTA_TOWAROWA = l.NR_LISTY LEFT JOIN POBRANIA_PARTII p ON p.LISTA=? AND "
                                   u"p.LINIA=l.ID AND p.PRZYJECIE<>0 WHERE d.ID=? ORDER BY l.ID, p.ID"_s.arg(
                                       linie, dokumenty, split),
                                   {linie.toUpper(), id});
         !rs.eof(); rs.next())
        wynik.append({rs.getInt(0), kwota(rs, 1).value_or(Currency()), kwota(rs, 2).value_or(Currency()),
                      kwota(rs, 3).value_or(Currency()), kwota(rs, 4), kwota(rs, 5), kwota(rs, 6), kwota(rs, 7),
                      datesOf(rs, 8), linie.toUpper(), rs.getInt(10)});
    return wynik;
}

QList<std::pair<qint32, Currency>> cDatabaseServer::StanyPartii(const QList<PrzyjetaLinia> &linie)
{
    QList<std::pair<qint32, Currency>> stany;
    for (const PrzyjetaLinia &l : linie)
        if (std::none_of(stany.cbegin(), stany.cend(), [&](const auto &s) { return s.first == l.partia; }))
            if (const std::vector<Lot> lot = readLots(db(), u"WHERE ID=?"_s, {l.partia}); !lot.empty())
                stany.append({l.partia, lot.front().quantity});
    return stany;
}

qint64 cDatabaseServer::OstatniRekordPartii()
{
    return db().scalar(u"SELECT MAX(ID) FROM POBRANIA_PARTII"_s).toLongLong();
}

namespace {

// A received line of the stored version of a receipt and the lot the save received the same
// line into again (the lines of one code matched in their order), with what it put there.
struct Counterpart {
    qint32 line = 0;              // of the stored version
    QList<qint32> fromLots;       // the lots the stored line lay in
    qint32 toLot = 0;             // of the line stored again
    Currency received;            // into toLot
};

std::vector<Counterpart> counterparts(Database &db, const QList<cDatabaseServer::PrzyjetaLinia> &was, qint64 from,
                                      const QList<cDatabaseServer::PrzyjetaLinia> *again)
{
    std::vector<Counterpart> result;
    if ((from <= 0 && !again) || was.isEmpty())
        return result;
    struct Line {
        qint32 id;
        QString code;
        QList<qint32> lots;
        QList<std::pair<qint32, Currency>> received;
    };
    const auto ordinal = [](const std::vector<Line> &lines, std::size_t i) {
        int n = 0;
        for (std::size_t j = 0; j < i; ++j)
            n += IlosciTowarow::tenSamKod(lines[j].code, lines[i].code) ? 1 : 0;
        return n;
    };
    std::vector<Line> before;
    for (const cDatabaseServer::PrzyjetaLinia &l : was) {
        if (l.linia == 0)
            continue;
        if (before.empty() || before.back().id != l.linia)
            before.push_back({l.linia, lotById(db, l.partia).code, {}, {}});
        before.back().lots.append(l.partia);
    }
    std::vector<Line> after;
    if (again)
        for (const cDatabaseServer::PrzyjetaLinia &l : *again) {
            if (after.empty() || after.back().id != l.linia)
                after.push_back({l.linia, lotById(db, l.partia).code, {}, {}});
            after.back().received.append({l.partia, l.ilosc});
        }
    else
        for (RecordSet rs = db.query(u"SELECT p.LINIA, p.NR_TOWARU, t.INDEKS, SUM(p.ILOSC - COALESCE(p.ZWROCONO, 0)) AS "
                                 u"\"q [CURRENCY]\" FROM POBRANIA_PARTII p JOIN towary t ON t.ID = p.NR_TOWARU WHERE "
                                 u"p.ID >= ? AND p.LISTA = ? AND COALESCE(p.PRZYJECIE, 0) <> 0 GROUP BY p.LINIA, "
                                 u"p.NR_TOWARU ORDER BY p.LINIA, MIN(p.ID)"_s,
                                 {from, was.front().lista.toUpper()});
             !rs.eof(); rs.next()) {
            if (after.empty() || after.back().id != rs.getInt(0))
                after.push_back({rs.getInt(0), rs.getString(2), {}, {}});
            after.back().received.append({rs.getInt(1), rs.getCurrency(3)});
        }
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int n = ordinal(before, i);
        for (std::size_t j = 0; j < after.size(); ++j)
            if (IlosciTowarow::tenSamKod(after[j].code, before[i].code) && ordinal(after, j) == n) {
                for (const auto &[lot, q] : after[j].received)
                    result.push_back({before[i].id, before[i].lots, lot, q});
                break;
            }
    }
    return result;
}

// The description of the move (MM) whose line `line` took goods from a lot.
QString moveOfLine(Database &db, qint32 line)
{
    RecordSet rs = db.query(u"SELECT m.NR_ROZSZERZENIE FROM MM m JOIN LISTA_MM l ON l.NR_LISTY = m.LISTA_TOWAROWA "
                            u"WHERE l.ID = ?"_s,
                            {line});
    return u"MM "_s + (rs.eof() || rs.isNull(0) ? QString() : rs.getString(0));
}

// Sales line `line` took `q` at (`toN`, `toB`) where it took them at (`fromN`, `fromB`): its
// purchase values move by the difference.
void repriceSaleLine(Database &db, qint32 line, Currency q, Currency fromN, Currency fromB, Currency toN, Currency toB)
{
    RecordSet rs = db.query(u"SELECT WARTOSC_CENA_ZAKUPU_N, WARTOSC_CENA_ZAKUPU_B, ZAKUP_BRUTTO FROM "
                            u"LISTY_TOWAROWE_SPRZEDAZY WHERE ID=?"_s,
                            {line});
    if (rs.eof())
        return;
    const auto value = [&rs](int i) { return rs.isNull(i) ? Currency() : rs.getCurrency(i); };
    const Currency net = value(0) + toN * q - fromN * q;
    const Currency gross = value(1) + toB * q - fromB * q;
    const Currency atGross = value(2) + toB * q - fromB * q;
    db.execute(u"UPDATE LISTY_TOWAROWE_SPRZEDAZY SET WARTOSC_CENA_ZAKUPU_N=?, WARTOSC_CENA_ZAKUPU_B=?, ZAKUP_BRUTTO=? "
               u"WHERE ID=?"_s,
               {QVariant::fromValue(net), QVariant::fromValue(gross), QVariant::fromValue(atGross), line});
}

// The collectives whose sources hold sales line `line`: their lines carry the sources' share of what
// their goods cost, made again once a source's line moved.
void recostCollectivesOf(Database &db, qint32 line)
{
    QList<qint32> collectives;
    for (RecordSet rs = db.query(u"SELECT DISTINCT z.ZBIORCZY FROM ZRODLA_ZBIORCZE z, listy_towarowe_sprzedazy l "
                                 u"WHERE l.ID = ? AND (z.ZRODLO IN (SELECT d.ID FROM dokumenty_sprzedazy d WHERE "
                                 u"d.LISTA_TOWAROWA = l.NR_LISTY) OR json_extract(z.WIERSZ, '$.\"LISTA_TOWAROWA\"') "
                                 u"= l.NR_LISTY)"_s,
                                 {line});
         !rs.eof(); rs.next())
        collectives.append(rs.getInt(0));
    for (const qint32 c : std::as_const(collectives))
        DokumentyZbiorcze::przeliczKosztyZbiorczego(db, c);
}

// Internal issue or loss line `line` of `list` (its document `documents`, whose total is `total`)
// worth what its records took, each rounded once, and its document the sum of its lines.
void revalueWarehouseLine(Database &db, const QString &list, const QString &documents, const QString &total,
                          qint32 line)
{
    WideAmount net = 0, gross = 0;
    for (RecordSet rs = db.query(u"SELECT ILOSC, CENA_N, CENA_B FROM POBRANIA_PARTII WHERE LISTA=? AND LINIA=? AND "
                                 u"COALESCE(PRZYJECIE, 0) = 0"_s,
                                 {list, line});
         !rs.eof(); rs.next()) {
        const Currency q = rs.getCurrency(0);
        net += exactProduct(q, rs.isNull(1) ? Currency() : rs.getCurrency(1));
        gross += exactProduct(q, rs.isNull(2) ? Currency() : rs.getCurrency(2));
    }
    RecordSet rs = db.query(u"SELECT ILOSC, NR_LISTY FROM %1 WHERE ID=?"_s.arg(list), {line});
    if (rs.eof() || rs.isNull(0) || rs.getCurrency(0).isZero())
        return;
    PozycjaDokumentu w;
    w.ILOSC = rs.getCurrency(0);
    const qint32 nrListy = rs.getInt(1);
    WycenaWydania(w, net, gross);
    db.execute(u"UPDATE %1 SET CENA_ZAKUPU_N=?, CENA_ZAKUPU_B=?, W_CENA_ZAKUPU_N=?, W_CENA_ZAKUPU_B=?, W_VAT_WARTOSC=?, "
               u"VAT_WARTOSC=? WHERE ID=?"_s.arg(list),
               {QVariant::fromValue(w.CENA_N), QVariant::fromValue(w.CENA_B), QVariant::fromValue(w.W_CENA_N),
                QVariant::fromValue(w.W_CENA_B), QVariant::fromValue(w.W_VAT_WARTOSC),
                QVariant::fromValue(w.CENA_B - w.CENA_N), line});
    db.execute(u"UPDATE %1 SET %2=(SELECT COALESCE(SUM(W_CENA_ZAKUPU_N), 0) FROM %3 WHERE NR_LISTY=?) WHERE "
               u"LISTA_TOWAROWA=?"_s.arg(documents, total, list),
               {nrListy, nrListy});
}

// Lot `lot`, left below zero by a save that took a receipt back and received it again into lot
// `to` at another price (a change or a correction of its price or rate), passes on to `to` what it
// lacks, at most `most`: the issues that took the receipt's pieces from it took them at the new
// price, latest first; each issuing line's purchase value follows, and `to` holds only what is
// left of the receipt. A piece that went on by a move (MM) cannot be followed: refused.
void passOnRepricing(Database &db, Lot &lot, qint32 to, Currency most, const QString &co, const QString &skutek)
{
    Lot target = lotById(db, to);
    Currency rest = std::min({-lot.quantity, most, std::max(target.quantity, Currency())});
    if (rest <= Currency())
        return;
    struct Taking {
        qint64 id;
        QString list;
        qint32 line;
        Currency quantity, back, net, gross;
    };
    std::vector<Taking> takings;
    const QVariant balance = db.scalar(u"SELECT MAX(ID) FROM POBRANIA_PARTII WHERE NR_TOWARU=? AND LISTA=?"_s,
                                       {lot.id, LotRecords::Balance});
    for (RecordSet rs = db.query(u"SELECT ID, LISTA, LINIA, ILOSC, COALESCE(ZWROCONO, 0), COALESCE(CENA_N, 0), "
                                 u"COALESCE(CENA_B, 0) FROM POBRANIA_PARTII WHERE NR_TOWARU=? AND COALESCE(PRZYJECIE, 0) "
                                 u"= 0 AND ID >= ? AND ILOSC - COALESCE(ZWROCONO, 0) > 0 ORDER BY ID DESC"_s,
                                 {lot.id, balance.isValid() ? balance.toLongLong() : 0});
         !rs.eof(); rs.next())
        takings.push_back({rs.getLong(0), rs.getString(1).toUpper(), rs.getInt(2), rs.getCurrency(3),
                           rs.getCurrency(4), rs.getCurrency(5), rs.getCurrency(6)});
    for (const Taking &t : takings) {
        if (rest <= Currency())
            break;
        const Currency q = std::min(rest, t.quantity - t.back);
        if (t.list == u"LISTA_MM"_s)
            throw OdmowaZapisu(u"Towar: %1,%2\r\n%3 zmienia cenę zakupu towaru, który przesunięto do innego "
                               u"magazynu dokumentem %4. %5"_s.arg(lot.name, lot.code, co, moveOfLine(db, t.line),
                                                                      skutek),
                               u"Błąd"_s, vbInformation);
        const bool own = t.list == LotRecords::OwnMoves;
        if (q == t.quantity && t.back.isZero())
            db.execute(u"UPDATE POBRANIA_PARTII SET NR_TOWARU=?, LINIA=?, CENA_N=?, CENA_B=? WHERE ID=?"_s,
                       {to, own ? to : t.line, QVariant::fromValue(target.netPrice),
                        QVariant::fromValue(target.grossPrice), t.id});
        else {
            db.execute(u"UPDATE POBRANIA_PARTII SET ILOSC=ILOSC-? WHERE ID=?"_s, {QVariant::fromValue(q), t.id});
            db.execute(u"INSERT INTO POBRANIA_PARTII (LISTA,LINIA,NR_TOWARU,ILOSC,CENA_N,CENA_B,PRZYJECIE,ZWROCONO) "
                       u"VALUES (?,?,?,?,?,?,0,?)"_s,
                       {t.list, own ? to : t.line, to, QVariant::fromValue(q), QVariant::fromValue(target.netPrice),
                        QVariant::fromValue(target.grossPrice), QVariant::fromValue(Currency())});
        }
        if (t.list == u"LISTY_TOWAROWE_SPRZEDAZY"_s)
        {
            repriceSaleLine(db, t.line, q, t.net, t.gross, target.netPrice, target.grossPrice);
            recostCollectivesOf(db, t.line);
        }
        else if (t.list == u"LISTA_TOWAROWA_MAG_WEW"_s)
            revalueWarehouseLine(db, t.list, u"DOK_MAG_WEW"_s, u"WARTOSC_NETTO"_s, t.line);
        else if (t.list == u"LISTA_PROTOKOL"_s)
            revalueWarehouseLine(db, t.list, u"PROTOKOL_ZNISZCZENIA"_s, u"WARTOSC_RAZEM"_s, t.line);
        lot.quantity += q;
        lot.returnable -= q;
        target.quantity -= q;
        target.returnable += q;
        rest -= q;
    }
    db.execute(u"UPDATE towary SET ILOSC=?, PROG_ZWROTU=? WHERE ID=?"_s,
               {QVariant::fromValue(lot.quantity), QVariant::fromValue(lot.returnable), lot.id});
    db.execute(u"UPDATE towary SET ILOSC=?, PROG_ZWROTU=? WHERE ID=?"_s,
               {QVariant::fromValue(target.quantity), QVariant::fromValue(target.returnable), target.id});
}

} // namespace

void cDatabaseServer::WazRoznice(const QList<std::pair<qint32, Currency>> &przed, const QString &co,
                                 const QString &skutek, qint64 od, const QList<PrzyjetaLinia> &linie,
                                 const QList<PrzyjetaLinia> *ponownie)
{
    const int mode = g().TrybMagazynu;
    const std::vector<Counterpart> again = mode == 2 || mode == 3 || mode == 5 || mode == 6
        ? counterparts(db(), linie, od, ponownie)
        : std::vector<Counterpart>();
    for (const auto &[partia, bylo] : przed) {
        Lot lot = lotById(db(), partia);
        // a receipt line stored again at another price passes on what was issued of it
        for (const Counterpart &c : again)
            if (lot.quantity < Currency() && c.fromLots.contains(lot.id) && c.toLot != lot.id)
                passOnRepricing(db(), lot, c.toLot, c.received, co, skutek);
        // the average mode's lot weighed by what the save moved through it
        if (const auto w = m_wazone.constFind(partia); mode == 4 && w != m_wazone.cend()) {
            const bool pricesNet = g().CenyOdNetto;
            const Weighed r = weigh(w->ilosc, pricesNet ? w->cenaN : w->cenaB, w->ruchy, pricesNet);
            refuseValueWithoutGoods(r, lot.name + u',' + lot.code);
            refuseNegativeValue(r, lot.name + u',' + lot.code);
        }
    }
    // Each lot as every lot passed on what it issued.
    std::vector<std::pair<Lot, Currency>> lots;
    for (const auto &[partia, bylo] : przed)
        lots.emplace_back(lotById(db(), partia), bylo);
    // Lots one delivery lies in: those a received line lay in together (what was issued of a line
    // kept in one lot and the rest at a new price in another, by an older change).
    const auto oneDelivery = [&](qint32 a, qint32 b) {
        if (a == b)
            return true;
        for (const PrzyjetaLinia &x : linie)
            for (const PrzyjetaLinia &y : linie)
                if (x.linia != 0 && x.linia == y.linia && x.partia == a && y.partia == b)
                    return true;
        return false;
    };
    for (const auto &[lot, bylo] : lots) {
        if (lot.quantity >= Currency() || lot.quantity >= bylo)
            continue;
        // The delivery's figures for these goods: what its lots held before the save and what they
        // lost by it.
        Currency held, lowered;
        for (const auto &[other, otherBylo] : lots)
            if (oneDelivery(lot.id, other.id)) {
                held += otherBylo;
                lowered += otherBylo - other.quantity;
            }
        throw OdmowaZapisu(
            u"Towar: %1,%2\r\n%3 zmniejsza jego ilość o %4, a z tej dostawy zostało w magazynie %5. %6"_s.arg(
                lot.name, lot.code, co, platform::text::formatShortest(lowered), platform::text::formatShortest(held),
                skutek),
            u"Błąd"_s, vbInformation);
    }
}

void cDatabaseServer::WazUsrednione()
{
    if (g().TrybMagazynu != 4)
        return;
    const bool pricesNet = g().CenyOdNetto;
    for (auto w = m_wazone.cbegin(); w != m_wazone.cend(); ++w) {
        const Weighed r = weigh(w->ilosc, pricesNet ? w->cenaN : w->cenaB, w->ruchy, pricesNet);
        if (r.left.isZero() || (r.left > Currency() && r.value < 0)) {
            const Lot lot = lotById(db(), w.key());
            refuseValueWithoutGoods(r, lot.name + u',' + lot.code);
            refuseNegativeValue(r, lot.name + u',' + lot.code);
        }
    }
}

QString cDatabaseServer::OpisZakupu(qint32 id, const QString &dokumenty)
{
    // table names come from the code only
    RecordSet rs = db().query(u"SELECT RODZAJ, NR_ROZSZERZENIE FROM %1 WHERE ID=?"_s.arg(dokumenty), {id});
    return rs.eof() ? QString() : rs.getString(0) + u' ' + rs.getString(1);
}

cDatabaseServer::ZmianaPrzyjecia::ZmianaPrzyjecia(cDatabaseServer &s, const QString &dokumenty, const QString &linie,
                                                  qint32 id)
    : m_s(s), m_linie(s.PrzyjeteLinie(dokumenty, linie, id)), m_przed(s.StanyPartii(m_linie)),
      m_opis(s.OpisZakupu(id, dokumenty)), m_od(s.OstatniRekordPartii() + 1)
{
}

void cDatabaseServer::ZmianaPrzyjecia::Waz() const
{
    m_s.WazRoznice(m_przed, u"Zmiana dokumentu "_s + m_opis, u"Zmiana nie została zapisana."_s, m_od, m_linie);
}

// ---- item lists ---------------------------------------------------------------------------

qint32 cDatabaseServer::TowaryZapiszListe(const QString &tablica, const QList<PozycjaDokumentu> &dane,
                                          QDate dataZakupu, int typ, bool nieSciagajZMagazynu, bool exportSale,
                                          QHash<QString, std::vector<Pobranie>> *pierwsze)
{
    namespace T = TypListyTowarowej;
    Liczniki::WymagajMagazynu(MagazynZapisu());
    QList<ListRow> rows;
    bool ok = false;
    switch (typ) {
    case T::Zakup:
    case T::PrzyjecieWewnetrzne: ok = TowaryPrzychodLista(dane, dataZakupu, false, rows); break;
    case T::ZamowienieDoDostawcy: ok = TowaryPrzychodLista(dane, dataZakupu, true, rows); break;
    case T::Sprzedaz:
    case T::RozchodWewnetrzny:
    case T::Protokol: ok = TowaryRozchodLista(dane, typ, nieSciagajZMagazynu, rows, pierwsze); break;
    case T::ZamowienieOdOdbiorcy: ok = TowaryRozchodLista(dane, typ, true, rows); break;
    default: break;
    }
    if (!ok)
        return 0;

    try {
        const qint32 list = MaksimumPola(tablica, u"NR_LISTY"_s).toInt() + 1;
        const bool hasWarehouse = fieldSize(tablica, u"NA_MAGAZYN"_s) >= 0;
        const bool keepsPrior = fieldSize(tablica, u"CENA_PRZED_N"_s) >= 0;
        const bool keepsGrossCost = fieldSize(tablica, u"ZAKUP_BRUTTO"_s) >= 0;
        const bool keepsDirection = typ == T::Zakup && fieldSize(tablica, u"KIERUNEK_CENY"_s) >= 0;
        const QVariant order = fieldSize(tablica, u"KOLEJNOSC"_s) < 0 ? QVariant()
            : m_keptOrder > 0                            ? QVariant(m_keptOrder)
                                                         : QVariant(KolejnyRuch(db()));
        const int unitSize = fieldSize(tablica, u"JM"_s);
        const qint32 warehouse = MagazynZapisu();
        qsizetype k = 0;
        for (const PozycjaDokumentu &p : dane) {
            if (p.pusta())
                continue;
            const ListRow &row = rows.at(k++);
            const bool service = typ == T::Sprzedaz && p.USLUGA_JEST;
            const QString unit = service ? p.JM : row.unit;
            if (unitSize > 0 && unit.size() > unitSize)
                throw OdmowaZapisu(u"Towar: %1,%2\r\nJednostka miary \"%3\" jest dłuższa niż %4 znaków."_s
                                       .arg(p.NAZWA, p.INDEKS, unit)
                                       .arg(unitSize),
                                   u"Błąd"_s, vbCritical);
            FieldValues v = {
                {u"NR_LISTY"_s, list},
                {u"NR_TOWARU"_s, row.id},
                {u"INDEKS"_s, row.code},
                {u"ILOSC"_s, QVariant::fromValue(p.ILOSC)},
                {u"JM"_s, unit},
                {u"VAT_STAWKA"_s, p.VAT_STAWKA},
                {u"W_VAT_WARTOSC"_s, QVariant::fromValue(p.W_VAT_WARTOSC)},
                {u"VAT_WARTOSC"_s, QVariant::fromValue(p.CENA_B - p.CENA_N)},
            };
            if (!service)
                v.append({u"NAZWA"_s, row.name});
            if (hasWarehouse)
                v.append({u"NA_MAGAZYN"_s, warehouse});
            if (order.isValid())
                v.append({u"KOLEJNOSC"_s, order});
            const auto prices = [&](const QString &n, const QString &b, const QString &wn, const QString &wb,
                                    Currency grossValue) {
                v += FieldValues{{n, QVariant::fromValue(p.CENA_N)},
                                 {b, QVariant::fromValue(p.CENA_B)},
                                 {wn, QVariant::fromValue(p.W_CENA_N)},
                                 {wb, QVariant::fromValue(grossValue)}};
            };
            switch (typ) {
            case T::Sprzedaz:
                prices(u"CENA_SPRZEDAZY_N"_s, u"CENA_SPRZEDAZY_B"_s, u"W_CENA_SPRZEDAZY_N"_s,
                       u"W_CENA_SPRZEDAZY_B"_s, exportSale ? p.W_CENA_N : p.W_CENA_B);
                v += FieldValues{{u"RABAT"_s, QVariant::fromValue(p.RABAT)}, {u"SWW"_s, p.SWW}};
                if (service)
                    v += FieldValues{{u"USLUGA_JEST"_s, true}, {u"USLUGA_nazwa"_s, p.NAZWA}};
                else
                    v += FieldValues{{u"WARTOSC_CENA_ZAKUPU_N"_s, QVariant::fromValue(row.netCost)},
                                     {u"WARTOSC_CENA_ZAKUPU_B"_s, QVariant::fromValue(row.grossCost)}};
                if (!service && keepsGrossCost)
                    v.append({u"ZAKUP_BRUTTO"_s, QVariant::fromValue(row.grossAtRate)});
                break;
            case T::ZamowienieDoDostawcy:
            case T::ZamowienieOdOdbiorcy:
                prices(u"CENA_N"_s, u"CENA_B"_s, u"W_CENA_N"_s, u"W_CENA_B"_s, p.W_CENA_B);
                v.append({u"SWW"_s, p.SWW});
                break;
            case T::Protokol:
            case T::RozchodWewnetrzny:
                if (!nieSciagajZMagazynu && !p.ILOSC.isZero()) {
                    // A loss or an internal issue is worth what it took from the lots, to the
                    // grosz, its VAT by its rate.
                    PozycjaDokumentu w = p;
                    WycenaWydania(w, row.netExact, row.grossExact);
                    v += FieldValues{{u"CENA_ZAKUPU_N"_s, QVariant::fromValue(w.CENA_N)},
                                     {u"CENA_ZAKUPU_B"_s, QVariant::fromValue(w.CENA_B)},
                                     {u"W_CENA_ZAKUPU_N"_s, QVariant::fromValue(w.W_CENA_N)},
                                     {u"W_CENA_ZAKUPU_B"_s, QVariant::fromValue(w.W_CENA_B)}};
                    for (auto &[column, value] : v)
                        if (column == u"W_VAT_WARTOSC"_s)
                            value = QVariant::fromValue(w.W_VAT_WARTOSC);
                        else if (column == u"VAT_WARTOSC"_s)
                            value = QVariant::fromValue(w.CENA_B - w.CENA_N);
                } else {
                    prices(u"CENA_ZAKUPU_N"_s, u"CENA_ZAKUPU_B"_s, u"W_CENA_ZAKUPU_N"_s, u"W_CENA_ZAKUPU_B"_s,
                           p.W_CENA_B);
                }
                if (typ == T::Protokol)
                    v += FieldValues{{u"DATA_OTRZYMANIA"_s, p.DATA_OTRZYMANIA},
                                     {u"NR_DOWODU"_s, p.NR_DOWODU},
                                     {u"PROCENT_UBYTKU"_s, QVariant::fromValue(p.PROCENT_UBYTKU)}};
                else
                    v.append({u"SWW"_s, p.SWW});
                break;
            default:
                prices(u"CENA_ZAKUPU_N"_s, u"CENA_ZAKUPU_B"_s, u"W_CENA_ZAKUPU_N"_s, u"W_CENA_ZAKUPU_B"_s,
                       p.W_CENA_B);
                // a purchase line keeps the price it was typed by
                if (keepsDirection)
                    v.append({u"KIERUNEK_CENY"_s, p.KIERUNEK_CENY == 1 || p.KIERUNEK_CENY == 2
                                                       ? QVariant(p.KIERUNEK_CENY)
                                                       : QVariant()});
                v.append({u"SWW"_s, p.SWW});
                if (keepsPrior && row.priorNet && row.priorGross)
                    v += FieldValues{{u"CENA_PRZED_N"_s, QVariant::fromValue(*row.priorNet)},
                                     {u"CENA_PRZED_B"_s, QVariant::fromValue(*row.priorGross)}};
                break;
            }
            const qint32 line = qint32(db().insert(tablica, v));
            insertTakings(db(), tablica, line, row.taken, false);
            if (row.received)
                insertTakings(db(), tablica, line, {*row.received}, true);
        }
        return list;
    } catch (const DbError &) {
        return 0;
    }
}

} // namespace magazyn
