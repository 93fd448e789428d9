/*
 * Turns a stored purchase document or order into the plain values and grid array its editor works
 * on. The header row is read first; its LISTA_TOWAROWA then selects the goods lines, which are
 * built line by line and finally turned into [column][line]. A purchase takes its selling prices,
 * barcode and stock from the lot each line names, while an order opened as a purchase has its
 * values and selling prices computed afresh. A header that is not found ends the load with
 * nullopt.
 */
#include "magazyn/purchase/PurchaseLoad.h"

#include "magazyn/core/Globals.h"
#include "magazyn/core/PrzyjeciaZamowien.h"
#include "magazyn/documents/basDokumenty.h"
#include "magazyn/purchase/PurchaseLines.h"

#include "platform/db/Database.h"
#include "platform/db/RecordSet.h"

using namespace Qt::StringLiterals;
using platform::db::RecordSet;

namespace magazyn {

namespace K = KolumnaZakupu;

namespace {

// NULL reads as an empty text, so callers cannot tell a missing value from a blank one.
QString text(const RecordSet &rs, QStringView pole)
{
    return rs.isNull(pole) ? QString() : rs.getString(pole);
}

// NULL gives an empty text cell, not a zero amount, so the grid shows a blank; lineAmount still
// reads such a cell as 0.
QVariant amount(const RecordSet &rs, QStringView pole)
{
    return rs.isNull(pole) ? QVariant(QString()) : QVariant::fromValue(rs.getCurrency(pole));
}

// The party columns of a header: the ID as text and name, NIP, street, postal code, city.
void party(const RecordSet &rs, QString &tag, std::array<QString, 5> &pola)
{
    tag = rs.isNull(u"NR_KLIENTA") ? QString() : QString::number(rs.getInt(u"NR_KLIENTA"));
    // The order is the contract: panelParty takes indexes 0 to 4 as name, NIP, street, postal code
    // and city when the document is saved.
    const QStringView kolumny[] = {u"KLIENT_NAZWA", u"KLIENT_NIP2", u"KLIENT_ULICA", u"KLIENT_KOD",
                                   u"KLIENT_MIASTO"};
    for (std::size_t i = 0; i < 5; ++i)
        pola[i] = text(rs, kolumny[i]);
}

// The stored lines of list `lista` of `tabela`, each as `kolumn` cells (columns 0..10 filled,
// the price columns named by the list table), with the lot each line names.
QList<QVariantList> readLines(platform::db::Database &db, const QString &tabela, qint32 lista,
                              const QStringView ceny[4], int kolumn, QList<qint32> &partie)
{
    QList<QVariantList> wynik;
    // The table name has to go into the SQL text because only values can be bound. Ordering by ID
    // keeps the lines in the same sequence on every load.
    RecordSet rs = db.query(u"SELECT * FROM %1 WHERE NR_LISTY = ? ORDER BY ID"_s.arg(tabela), {lista});
    for (; !rs.eof(); rs.next()) {
        // Every cell starts as empty text, so columns not read here (margins, selling prices,
        // barcode) already exist for the caller to fill. `kolumn` must be at least 11, since cells
        // 0 to 10 are written unchecked.
        QVariantList c(kolumn, QString());
        c[K::Nazwa] = text(rs, u"NAZWA");
        c[K::Indeks] = text(rs, u"INDEKS");
        c[K::Ilosc] = amount(rs, u"ILOSC");
        c[K::Jm] = text(rs, u"JM");
        // `ceny` holds, in this order, the net price, gross price, net value and gross value
        // columns; the VAT value has the same column name in both list tables.
        c[K::Netto] = amount(rs, ceny[0]);
        c[K::Vat] = text(rs, u"VAT_STAWKA");
        c[K::Brutto] = amount(rs, ceny[1]);
        c[K::WartNetto] = amount(rs, ceny[2]);
        c[K::WartVat] = amount(rs, u"W_VAT_WARTOSC");
        c[K::WartBrutto] = amount(rs, ceny[3]);
        c[K::PKWiU] = text(rs, u"SWW");
        // the price a purchase line was typed by, where its list keeps it
        if (kolumn > K::KierunekCeny)
            if (const int k = rs.findColumn(u"KIERUNEK_CENY"); k >= 0 && !rs.isNull(k))
                c[K::KierunekCeny] = rs.getInt(k);
        wynik.append(c);
        // A line without a lot still adds a 0, which keeps `partie` and the result at equal
        // length, as loadPurchase indexes both by line.
        partie.append(rs.isNull(u"NR_TOWARU") ? 0 : rs.getInt(u"NR_TOWARU"));
    }
    return wynik;
}

// Lines as a grid array with one spare empty line.
UnbGridStore::Table gridArray(const QList<QVariantList> &linie, int kolumn)
{
    // Three lines give columns of four cells, the last one blank. The spare line is not counted in
    // `wierszy`.
    UnbGridStore::Table t(kolumn, QVariantList(linie.size() + 1, QString()));
    for (int i = 0; i < linie.size(); ++i)
        for (int c = 0; c < kolumn; ++c)
            t[c][i] = linie[i][c];
    return t;
}

} // namespace

std::optional<LoadedPurchase> loadPurchase(platform::db::Database &db, qint32 id)
{
    LoadedPurchase p;
    qint32 lista = 0;
    // Kept as read so that savePurchase can hand it to SprawdzWczytany before it replaces or
    // corrects the document.
    p.naglowek = basDokumenty::WczytajNaglowek(db, u"dokumenty_zakupu"_s, id);
    {
        RecordSet rs = db.query(u"SELECT * FROM dokumenty_zakupu WHERE ID = ?"_s, {id});
        if (rs.eof())
            return std::nullopt;
        p.DataDokumentu = rs.getDate(u"DATA_DOKUMENTU");
        p.DataTransakcji = rs.getDate(u"DATA_TRANSAKCJI");
        p.Numer = rs.getInt(u"NUMER");
        p.NumerPelny = text(rs, u"NR_ROZSZERZENIE");
        p.rodzaj = text(rs, u"RODZAJ");
        p.korekta = p.rodzaj == u"FVZK"_s;
        p.czyRR = !rs.isNull(u"CZY_RR") && rs.getInt(u"CZY_RR") != 0;
        if (p.czyRR) {
            p.NumerRR = rs.isNull(u"NR_RR") ? 0 : rs.getInt(u"NR_RR");
            // Number 7 on a document dated in 2024 gives "7/2024", the same form purchaseDocument
            // builds on saving.
            p.NumerPelnyRR = u"%1/%2"_s.arg(p.NumerRR).arg(p.DataDokumentu.year(), 4, 10, QLatin1Char('0'));
            p.dowod = {text(rs, u"RODZ_DOW"), text(rs, u"NR_DOW"), text(rs, u"WYST_PRZEZ"), text(rs, u"WYDANO_DNIA")};
        }
        party(rs, p.dostawcaTag, p.kontrahent);
        p.przedstawiciel = text(rs, u"PRZEDSTAWICIEL");
        p.dokumentDostawcy = text(rs, u"NR_DOKUMENTU_DOSTAWCY");
        p.platnosc = text(rs, u"FORMA_PLATNOSCI");
        // A NULL term stays blank, while a stored 0 shows as "0".
        p.terminDni = rs.isNull(u"W_CIAGU_DNI") ? QString() : QString::number(rs.getInt(u"W_CIAGU_DNI"));
        p.terminPlatnosci = rs.isNull(u"DATA_PLATNOSCI") ? QDate() : rs.getDate(u"DATA_PLATNOSCI");
        p.zaplacono = rs.getCurrency(u"ILE_ZAPLACONO");
        p.netto = rs.getCurrency(u"WARTOSC_NETTO");
        p.vat = rs.getCurrency(u"WARTOSC_VAT");
        p.brutto = rs.getCurrency(u"WARTOSC_BRUTTO");
        p.korektaNazwa = text(rs, u"KOREKTA_NAZWA");
        // NULL and 0 both mean no corrected document and give an empty tag, which purchaseDocument
        // reads back as 0.
        const qint32 korektaDo = rs.isNull(u"KOREKTA_DO_DOKUMENTU") ? 0 : rs.getInt(u"KOREKTA_DO_DOKUMENTU");
        p.korektaTag = korektaDo == 0 ? QString() : QString::number(korektaDo);
        lista = rs.getInt(u"LISTA_TOWAROWA");
        p.zamowienie = rs.isNull(u"ID_ZAMOWIENIA") ? 0 : rs.getInt(u"ID_ZAMOWIENIA");
    }
    // The representative: the document's own, else the supplier's card.
    if (p.przedstawiciel.isEmpty() && p.dostawcaTag.toInt() != 0) {
        RecordSet k = db.query(u"SELECT PRZEDSTAWICIEL FROM KONTRAHENCI WHERE ID = ?"_s, {p.dostawcaTag.toInt()});
        if (!k.eof())
            p.przedstawiciel = text(k, u"PRZEDSTAWICIEL");
    }

    static const QStringView ceny[] = {u"CENA_ZAKUPU_N", u"CENA_ZAKUPU_B", u"W_CENA_ZAKUPU_N", u"W_CENA_ZAKUPU_B"};
    QList<qint32> partie;
    QList<QVariantList> lines = readLines(db, u"listy_towarowe_zakupu"_s, lista, ceny, K::KomorekZakupu, partie);
    // the selling prices in the direction the save stores them: the gross ones in a company that
    // types gross, with their margins over the gross purchase price
    const bool odNetto = g().CenyOdNetto;
    const QString sprzedaz = odNetto ? u"CENA_SN_"_s : u"CENA_SB_"_s;
    QStringList kolumny;
    for (int k = 1; k <= 5; ++k)
        kolumny << sprzedaz + QString::number(k);
    for (int i = 0; i < lines.size(); ++i) {
        QVariantList &l = lines[i];
        // The prices follow three fixed columns, so level k is at index 2 + k: level 1 at 3, level
        // 5 at 7. A column added before them shifts every index used below.
        RecordSet lot = db.query(u"SELECT ID, ILOSC, KOD_KRESKOWY, %1 FROM towary WHERE ID = ?"_s.arg(kolumny.join(u", "_s)),
                                 {partie[i]});
        if (!lot.eof()) {
            // The margin base is the line's own purchase price, net or gross to match the selling
            // prices; a blank price counts as 0.
            const Currency zakup = cellAmount(l[odNetto ? K::Netto : K::Brutto]).value_or(Currency());
            for (int k = 1; k <= 5; ++k) {
                // A level without a stored price keeps both its cells blank instead of showing 0.
                if (lot.isNull(2 + k))
                    continue;
                const Currency s = lot.getCurrency(2 + k);
                l[K::cenaS(k)] = QVariant::fromValue(s);
                // A selling price of 12.30 over a purchase price of 10.00 gives a margin of 23.
                // With a purchase price of 0 there is no margin, and only the price is shown.
                if (const auto m = PurchaseLines::marginOf(s, zakup))
                    l[K::marza(k)] = QVariant::fromValue(*m);
            }
            l[K::KodKreskowy] = text(lot, u"KOD_KRESKOWY");
        }
        // Both lists get an entry even when the lot is gone (0 and a zero quantity), so their
        // indexes keep matching the grid lines.
        p.PartieWczytane.append(lot.eof() ? 0 : lot.getInt(0));
        p.IlosciWczytane.append(lot.eof() || lot.isNull(1) ? Currency() : lot.getCurrency(1));
    }
    p.wierszy = int(lines.size());
    p.linie = gridArray(lines, K::KomorekZakupu);
    return p;
}

std::optional<LoadedOrder> loadOrder(platform::db::Database &db, qint32 id, int kolumn)
{
    LoadedOrder o;
    qint32 lista = 0;
    {
        RecordSet rs = db.query(u"SELECT * FROM DOKUMENTY_ZAMOWIENIA WHERE ID = ?"_s, {id});
        if (rs.eof())
            return std::nullopt;
        o.DataDokumentu = rs.getDate(u"DATA_DOKUMENTU");
        o.Numer = rs.isNull(u"NUMER") ? 0 : rs.getInt(u"NUMER");
        o.NumerPelny = text(rs, u"NR_ROZSZERZENIE");
        // Any kind other than "ZDD", NULL included, loads as type 2.
        o.TypDokumentu = text(rs, u"RODZAJ") == u"ZDD"_s ? 1 : 2;
        party(rs, o.klientTag, o.kontrahent);
        o.przedstawiciel = text(rs, u"PRZEDSTAWICIEL");
        lista = rs.isNull(u"LISTA_TOWAROWA") ? 0 : rs.getInt(u"LISTA_TOWAROWA");
    }
    static const QStringView ceny[] = {u"CENA_N", u"CENA_B", u"W_CENA_N", u"W_CENA_B"};
    QList<qint32> partie;
    const QList<QVariantList> lines = readLines(db, u"LISTY_TOWAROWE_ZAMOWIENIA"_s, lista, ceny, kolumn, partie);
    o.wierszy = int(lines.size());
    o.linie = gridArray(lines, kolumn);
    return o;
}

std::optional<LoadedOrder> loadOrderForPurchase(platform::db::Database &db, qint32 id, bool cenyOdNetto,
                                                bool calosc)
{
    // Loaded at the full width of a purchase line, because the margin and selling price cells
    // written below lie beyond the order's eleven columns.
    std::optional<LoadedOrder> o = loadOrder(db, id, K::KomorekZakupu);
    if (!o)
        return o;
    // Has to come before the loop, so that line values are computed from the quantities still to
    // be taken.
    if (!calosc)
        PrzyjeciaZamowien::zostaloWSiatce(o->linie, o->wierszy, K::Ilosc, PrzyjeciaZamowien::linie(db, id));
    for (int i = 0; i < o->wierszy; ++i) {
        // The line is a copy of the grid's cells; the results reach the grid only through the
        // write-back at the end of the pass.
        GridLine line = gridLine(o->linie, i);
        PurchaseLines::lineValues(line, cenyOdNetto ? 1 : 2);
        // The selling prices an ordinary purchase line gets: the default margins, else the card's.
        for (int k = 1; k <= 5; ++k)
            setLineAmount(line, K::marza(k), g().MarzeZakupu[std::size_t(k)]);
        // Needs the purchase prices and the margins already in the line, hence its place after
        // both steps.
        PurchaseLines::sellingPrices(line);
        for (int c = 0; c < K::KomorekZakupu; ++c)
            o->linie[c][i] = line.value(c);
    }
    return o;
}

} // namespace magazyn
