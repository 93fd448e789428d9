// Sequences of documents drawn at random (a seed for each warehouse mode and run): purchases and
// PW at several prices and VAT rates in two warehouses, several lots a day, fractional quantities
// and two lines of one code; invoices, WZ notes and receipts across lots and invoices of those
// notes and receipts with lines of their own; RW, destruction protocols and moves between the
// warehouses; changes that raise and lower, changes and corrections of a receipt's price or rate
// after part or all of it was issued, corrections and their deletions, deletions; receipts,
// sales and moves dated before the latest documents as well as today; in a company that types its
// prices net and in one that types them gross. Each goes through the save
// the editors and the browser use. After every step the company file adds up: each lot is worth
// what its records brought in less what they took out, each issuing line what its records took,
// to the grosz, with every other rule of the consistency check; and a change or correction of a
// receipt that re-prices nothing leaves every issue taken from the lot it was taken from (a
// lowering is never made up from another line's lot, which would move issues, not receipts, and
// leave every value adding up).
//
// Each kind of step is counted as stored or refused, and the counts are printed for each run. A
// kind drawn in a mode's runs and never stored there fails, as does a kind never drawn in a mode,
// and a refusal other than those a clerk meets in a sound program (a shortage, a lowering below
// what a lot still holds, a deletion that would take back goods already issued). A new sales
// document is held to the stock before its save: refused for a shortage only where a code or a lot
// is asked for more than it holds, never stored asking more of a code than the warehouse holds, and
// each mode meets such a shortage.
//
// STOCK_SEQ_STEPS (steps a run) and STOCK_SEQ_SEEDS (runs a mode, each with its own seed) size
// it; scripts/stock_sequences.sh runs it long.

#include "magazyn/sales/tests/SalesFixture.h"

#include "magazyn/documents/basDokumenty.h"
#include "magazyn/purchase/PurchaseLines.h"
#include "magazyn/purchase/PurchaseLoad.h"
#include "magazyn/purchase/PurchaseSave.h"
#include "magazyn/sales/SalesCollective.h"
#include "magazyn/sales/SalesIssue.h"
#include "magazyn/sales/SalesLoad.h"
#include "magazyn/warehouse/Protokol.h"
#include "magazyn/warehouse/Przesuniecie.h"
#include "magazyn/warehouse/PwRw.h"
#include "magazyn/warehouse/Wspolne.h"
#include "tests/support/CompanyFileCheck.h"

#include "platform/text/PolishFormat.h"
#include "platform/ui/ScriptedUi.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <tuple>

using namespace Qt::StringLiterals;
using platform::ui::ScriptedUi;

namespace magazyn::test {
namespace {

namespace K = KolumnaZakupu;

// A whole number from the environment, `dflt` when unset or no number above zero.
int fromEnvironment(const char *name, int dflt)
{
    const char *v = std::getenv(name);
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : dflt;
}
int steps() { return fromEnvironment("STOCK_SEQ_STEPS", 300); }
int seeds() { return fromEnvironment("STOCK_SEQ_SEEDS", 1); }

// The goods, their purchase prices (net and gross at the rate) and rates; a rate other than the
// first makes its own lot in the modes that keep a lot per price.
const QStringList Kody = {u"A"_s, u"B"_s, u"C"_s};
struct Cena {
    const char *netto, *brutto, *stawka;
};
const Cena Ceny[] = {{"2.00", "2.46", "23"}, {"3.4025", "4.1851", "23"}, {"6.4081", "7.8820", "23"}, {"10.50", "11.34", "8"}};
// How many of them a code is bought at: C never at the last one's rate, so that the average mode
// keeps a lot of one rate, whose other price is made from its average by the rate.
int cenKodu(const QString &kod) { return kod == u"C"_s ? 3 : 4; }

// What the program may refuse in a sound state, by the words of its refusal: a shortage, a
// deletion or a lowering that would take back goods already issued, an average that would go below
// zero, a collective lowered below the sources whose tax is already counted, a sale below the
// purchase price the clerk declines, a receipt re-priced after its goods moved to the other warehouse.
const QStringList Odmowy = {u"Brak wystarczającej ilości"_s, u"Za dużo go sprzedano"_s, u"zmniejsza jego ilość"_s,
                            u"który przesunięto do innego magazynu"_s,
                            u"byłaby ujemna"_s, u"wynosiłaby"_s, u"mniej niż dokumenty, z których powstaje"_s,
                            u"Cena sprzedaży poniżej ceny zakupu"_s};

// Stored and refused steps of one kind; the refusals' words for the report.
struct Licznik {
    int zapisane = 0, odmowy = 0, nieoczekiwane = 0;
    QStringList powody;
    // New sales documents by what the stock said of them (enough, a lot short, a code short) and
    // what became of them ([0] stored, [1] refused).
    int wgModelu[3][2] = {};
};

// What the runs of each mode stored and refused of each kind, added up over its seeds.
std::map<int, std::map<QString, Licznik>> &wTrybach()
{
    static std::map<int, std::map<QString, Licznik>> m;
    return m;
}

class StockSequences : public SalesTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    int tryb() const { return std::get<0>(GetParam()); }
    int ziarno() const { return std::get<1>(GetParam()); }

    void SetUp() override
    {
        SalesTest::SetUp();
        g().TrybMagazynu = tryb();
        g().MiejscaIlosci = 2;
        g().StawkiVat = {u"1"_s, u"23"_s, u"8"_s, u"5"_s, u"0"_s, u"zw"_s, u"np"_s};
        // half the runs in a company that types its prices gross
        brutto = (tryb() + ziarno()) % 2 == 0;
        g().CenyOdNetto = !brutto;
        g().KierunekCenDokumentu = !brutto;
        sklep = qint32(db->insert(u"magazyny"_s, {{u"NAZWA"_s, u"Sklep"_s}}));
        e.WyczyscDokument(lines);
        // What the program refuses is answered as the box's harmless button and its words kept;
        // only a box shown while the company is held for writing fails the test at once.
        ScriptedUi::setFailureHandler([this](const QString &report) {
            if (report.contains(u"inside a write transaction"_s))
                ADD_FAILURE() << report.toStdString();
            komunikaty << report;
        });
    }

    int los(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Whether a change of a receipt re-prices it, and at which of the goods' prices: drawn apart,
    // so that the other steps are drawn as they were.
    int losCeny(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rngCeny); }
    // A quantity of od..doIlu pieces, now and then with a fraction.
    QString ilosc(int od, int doIlu)
    {
        const int cale = od + los(doIlu - od + 1);
        if (los(3) > 0 || cale <= od)
            return QString::number(cale);
        return QString::number(cale - 1) + (los(2) ? u",5"_s : u",25"_s);
    }
    QString nazwa(const QString &kod) const { return u"Towar "_s + kod; }
    // A day of the last week: several lots a day, and lots of several days.
    QDate dzien() { return QDate::currentDate().addDays(-los(6)); }
    // The day of a sale or a move: half of them today, the others a day of the last week, dated
    // before the latest documents. Drawn apart, so that the other steps are drawn as they were.
    QDate dzienWydania()
    {
        const int wstecz = std::uniform_int_distribution<int>(-5, 5)(rngDaty);
        return QDate::currentDate().addDays(-std::max(wstecz, 0));
    }

    // What the code holds in whole pieces in warehouse `mag`.
    int stan(const QString &kod, qint32 mag = 1)
    {
        return int(db->query(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=?"_s,
                             {kod, mag})
                       .getCurrency(0)
                       .raw()
                   / 10000);
    }
    QList<qint32> dokumenty(const QString &sql)
    {
        QList<qint32> ids;
        for (auto rs = db->query(sql); !rs.eof(); rs.next())
            ids << rs.getInt(0);
        return ids;
    }
    qint32 jeden(const QString &sql)
    {
        const QList<qint32> ids = dokumenty(sql);
        return ids.isEmpty() ? 0 : ids.at(los(int(ids.size())));
    }
    // One of the rows of `zrodlo` (a table and its condition), mostly the newest: the goods
    // of the newest receipt or move are the likeliest to be still where it put them.
    qint32 nowszy(const QString &zrodlo)
    {
        const QList<qint32> ids = dokumenty(u"SELECT ID FROM "_s + zrodlo + u" ORDER BY ID"_s);
        return ids.isEmpty() ? 0 : ids.at(los(4) == 0 ? los(int(ids.size())) : int(ids.size()) - 1);
    }
    // One of the documents `sql` lists, of a kind drawn first among those `rodzaj` names them by.
    qint32 jedenRodzaju(const QString &sql, const std::function<QString(qint32)> &rodzaj)
    {
        std::map<QString, QList<qint32>> wg;
        for (const qint32 id : dokumenty(sql))
            wg[rodzaj(id)] << id;
        if (wg.empty())
            return 0;
        const QList<qint32> &ids = std::next(wg.begin(), los(int(wg.size())))->second;
        return ids.at(los(int(ids.size())));
    }

    // What the stock says of a new sales document's lines before its save: enough of everything,
    // a lot asked for more than it holds, or a code asked for more than the warehouse holds. None
    // for other steps: their refusals are judged by their words alone.
    enum class Niedobor { Brak, Mozliwy, Pewny };
    std::optional<Niedobor> niedobor;

    // What a step did: its kind and whether it was stored; no kind when it found nothing to do.
    // `przecenia`: a change or correction of a receipt that typed a line's price or rate anew.
    struct Krok {
        QString rodzaj;
        bool zapisany = false;
        bool przecenia = false;
    };

    // What each issuing line took from each lot (its records, less nothing given back: a return
    // notes what came back beside them), by list, line and lot.
    std::map<std::tuple<QString, qint32, qint32>, qint64> wydania()
    {
        std::map<std::tuple<QString, qint32, qint32>, qint64> m;
        for (auto rs = db->query(u"SELECT LISTA, LINIA, NR_TOWARU, SUM(ILOSC) AS \"s [CURRENCY]\" FROM POBRANIA_PARTII "
                                 "WHERE COALESCE(PRZYJECIE, 0) = 0 AND LISTA NOT IN ('TOWARY', 'BILANSE_OTWARCIA') "
                                 "GROUP BY LISTA, LINIA, NR_TOWARU"_s);
             !rs.eof(); rs.next())
            m[{rs.getString(0), rs.getInt(1), rs.getInt(2)}] = rs.getCurrency(3).raw();
        return m;
    }

    // ---- purchases ------------------------------------------------------------------------------

    GridLine linia(const QString &kod, const QString &ile)
    {
        const Cena &c = Ceny[los(cenKodu(kod))];
        GridLine l(K::LiczbaZakupu, QString());
        l[K::Nazwa] = nazwa(kod);
        l[K::Indeks] = kod;
        l[K::Ilosc] = ile;
        l[K::Vat] = QString::fromUtf8(c.stawka);
        const int kolumna = brutto ? K::Brutto : K::Netto;
        l[kolumna] = QString::fromUtf8(brutto ? c.brutto : c.netto).replace(u'.', u',');
        zakupy.afterColUpdate(l, kolumna, false);
        return l;
    }
    // The line's price and rate typed anew, one of the goods' prices.
    void nowaCena(GridLine &l)
    {
        const Cena &c = Ceny[losCeny(cenKodu(l[K::Indeks].toString()))];
        l[K::Vat] = QString::fromUtf8(c.stawka);
        const int kolumna = brutto ? K::Brutto : K::Netto;
        l[kolumna] = QString::fromUtf8(brutto ? c.brutto : c.netto).replace(u'.', u',');
        zakupy.afterColUpdate(l, kolumna, false);
    }
    static void naFormularz(PurchaseForm &f, const QList<GridLine> &linie)
    {
        f.linie = UnbGridStore::Table(K::LiczbaZakupu);
        for (const GridLine &l : linie)
            for (int c = 0; c < K::LiczbaZakupu; ++c)
                f.linie[c].append(l.value(c));
        f.wierszy = int(linie.size());
    }
    // The standard mode asks before a receipt replaces a lot's purchase price: the clerk agrees.
    void zgodaNaCeny(int linii)
    {
        if (g().TrybMagazynu != 1)
            return;
        for (int i = 0; i < linii; ++i) {
            ScriptedUi::expectText(u"różnych cen zakupu"_s, platform::ui::vbOK);
            ScriptedUi::expectText(u"Uaktualnić cenę zakupu"_s, platform::ui::vbYes);
        }
    }
    // A document dated before the one numbered last before it is asked about: the clerk goes on.
    static void zgodaNaDate(const QString &rodzaj, qint32 numer, const QString &data, qint32 magazyn = 0)
    {
        if (Liczniki::PoprzedniPozniejszy(rodzaj, numer, QDate::fromString(data, u"dd-MM-yyyy"_s), magazyn))
            ScriptedUi::expectText(u"kolejności dat"_s, platform::ui::vbYes);
    }
    // The codes of a document's 1..3 lines: now and then one code twice.
    QStringList kodyLinii()
    {
        QStringList kody = Kody, wybrane;
        for (int n = 1 + los(2); n > 0; --n)
            wybrane << kody.takeAt(los(int(kody.size())));
        if (los(4) == 0)
            wybrane << wybrane.first();
        return wybrane;
    }
    Krok zakup()
    {
        PurchaseForm f;
        f.Numer = Liczniki::NumerDla(100).value_or(0);
        f.NumerPelny = u"%1/Z"_s.arg(f.Numer);
        f.DataDokumentu = f.DataTransakcji = dzien();
        f.kontrahent = {
            u"Hurtownia"_s, u"123-456-32-18"_s, u"Polna 1"_s, u"00-001"_s, u"Łódź"_s, {}, {}, {}, {}, {}, {}};
        f.dokumentDostawcy = u"FV %1/H"_s.arg(f.Numer);
        f.platnosc = u"Gotówka"_s;
        f.terminDni = u"14"_s;
        f.zaplacono = u"0"_s;
        QList<GridLine> linie;
        for (const QString &kod : kodyLinii())
            linie << linia(kod, ilosc(1, 12));
        naFormularz(f, linie);
        zgodaNaCeny(int(linie.size()));
        return {u"PZ"_s, savePurchase(serwer, f)};
    }
    // A stored purchase as its editor loads it for a change (2) or a correction (3), one line's
    // quantity moved by -4..4 (a correction: lowered), now and then its price and rate changed
    // instead or as well, after part or all of it was issued.
    Krok zmianaZakupu(int tryb)
    {
        const qint32 id =
            jeden(u"SELECT ID FROM dokumenty_zakupu WHERE RODZAJ='FVZ' AND COALESCE(KORYGOWANY,0)=0"_s);
        if (id == 0)
            return {};
        const std::optional<LoadedPurchase> p = loadPurchase(*db, id);
        PurchaseForm f;
        f.TrybEdycji = tryb;
        f.IdDokumentu = id;
        f.rodzaj = p->rodzaj;
        f.naglowek = p->naglowek;
        if (tryb == 2) {
            f.Numer = p->Numer;
            f.NumerPelny = p->NumerPelny;
            f.DataDokumentu = p->DataDokumentu;
            f.DataTransakcji = p->DataTransakcji;
        } else {
            f.Numer = Liczniki::NumerDla(150).value_or(0);
            f.NumerPelny = u"%1/ZK"_s.arg(f.Numer);
            f.DataDokumentu = f.DataTransakcji = QDate::currentDate();
            f.korektaNazwa = u"Zwrot"_s;
        }
        f.dostawcaTag = p->dostawcaTag;
        for (int i = 0; i < 5; ++i)
            f.kontrahent[std::size_t(i)] = f.kontrahent[std::size_t(i + 5)] = p->kontrahent[std::size_t(i)];
        f.kontrahent[10] = p->przedstawiciel;
        f.dokumentDostawcy = p->dokumentDostawcy;
        f.platnosc = p->platnosc;
        f.terminDni = p->terminDni;
        f.zaplacono = platform::text::formatMoney(p->zaplacono);
        QList<GridLine> linie;
        for (int r = 0; r < p->wierszy; ++r) {
            GridLine l(K::LiczbaZakupu, QString());
            for (int c = 0; c < K::LiczbaZakupu; ++c)
                l[c] = p->linie[c].value(r);
            linie << l;
        }
        GridLine &l = linie[los(int(linie.size()))];
        const Currency przed = lineAmount(l, K::Ilosc);
        const Currency roznica = Currency::fromUnits(tryb == 3 ? -1 - los(4) : los(9) - 4);
        const bool cena = losCeny(3) == 0;
        const Currency po = cena && losCeny(2) == 0 ? przed : przed + roznica;
        if (po <= Currency() || (po == przed && !cena))
            return {};
        l[K::Ilosc] = platform::text::formatShortest(po);
        if (cena)
            nowaCena(l);
        else
            zakupy.afterColUpdate(l, K::Ilosc, false);
        naFormularz(f, linie);
        zgodaNaCeny(int(linie.size()));
        g().ZmianaDokumentu = tryb == 2;
        return {tryb == 2 ? u"zmiana PZ"_s : u"korekta PZ"_s, savePurchase(serwer, f), cena};
    }

    // ---- PW and RW ----------------------------------------------------------------------------

    PozycjaDokumentu liniaWewnetrzna(const QString &kod, const QString &ile)
    {
        const Cena &c = Ceny[los(cenKodu(kod))];
        PozycjaDokumentu p;
        p.NAZWA = nazwa(kod);
        p.INDEKS = kod;
        p.ILOSC = Currency::fromDecimalText(ile.trimmed().replace(u',', u'.'));
        p.JM = u"szt"_s;
        p.VAT_STAWKA = QString::fromUtf8(c.stawka);
        if (brutto) {
            p.CENA_B = Currency::fromDecimalText(QString::fromUtf8(c.brutto));
            magazynowe::PrzeliczLinie(p, magazynowe::OdBrutto);
        } else {
            p.CENA_N = Currency::fromDecimalText(QString::fromUtf8(c.netto));
            magazynowe::PrzeliczLinie(p, magazynowe::OdNetto);
        }
        return p;
    }
    pwrw::DokumentWewnetrzny wewnetrzny(const QString &rodzaj, QList<PozycjaDokumentu> linie)
    {
        const QDate data = dzien();
        pwrw::DokumentWewnetrzny d;
        d.RODZAJ = rodzaj;
        d.NAZWA = rodzaj == u"PW"_s ? u"Przyjęcie"_s : u"Wydanie"_s;
        d.numer = QString::number(Liczniki::NumerDla(200, rodzaj == u"PW"_s ? 0 : 1).value_or(1));
        d.etykieta = pwrw::EtykietaNumeru(QString(), data);
        d.data = data.toString(u"dd-MM-yyyy"_s);
        d.Pozycje = std::move(linie);
        zgodaNaDate(rodzaj, d.numer.toInt(), d.data);
        return d;
    }
    Krok pw()
    {
        const QString kod = Kody.at(los(3));
        const pwrw::DokumentWewnetrzny d = wewnetrzny(u"PW"_s, {liniaWewnetrzna(kod, ilosc(1, 12))});
        zgodaNaCeny(1);
        return {u"PW"_s, pwrw::Zapisz(d, 0) > 0};
    }
    // An issue of what the code holds at most: an RW, a destruction protocol.
    std::optional<PozycjaDokumentu> wydanie()
    {
        const QString kod = Kody.at(los(3));
        const int jest = stan(kod);
        if (jest < 1)
            return std::nullopt;
        return liniaWewnetrzna(kod, ilosc(1, std::min(jest, 8)));
    }
    Krok rw()
    {
        const std::optional<PozycjaDokumentu> l = wydanie();
        if (!l)
            return {};
        return {u"RW"_s, pwrw::Zapisz(wewnetrzny(u"RW"_s, {*l}), 0) > 0};
    }
    Krok zmianaWewnetrznego()
    {
        const qint32 id = jeden(u"SELECT ID FROM dok_mag_wew"_s);
        if (id == 0)
            return {};
        std::optional<pwrw::DokumentWewnetrzny> d = pwrw::Wczytaj(id);
        PozycjaDokumentu &l = d->Pozycje[0];
        // an RW raised within what is in stock; a PW now and then at another price and rate
        const int wyzej = d->RODZAJ == u"RW"_s ? std::min(stan(l.INDEKS), 4) : 4;
        const Currency roznica = Currency::fromUnits(los(wyzej + 5) - 4);
        const bool cena = d->RODZAJ == u"PW"_s && losCeny(3) == 0;
        const Currency po = l.ILOSC + (cena && losCeny(2) == 0 ? Currency() : roznica);
        if (po <= Currency() || (po == l.ILOSC && !cena))
            return {};
        l.ILOSC = po;
        if (cena) {
            const Cena &c = Ceny[losCeny(cenKodu(l.INDEKS))];
            l.VAT_STAWKA = QString::fromUtf8(c.stawka);
            l.CENA_N = Currency::fromDecimalText(QString::fromUtf8(c.netto));
            l.CENA_B = Currency::fromDecimalText(QString::fromUtf8(c.brutto));
        }
        magazynowe::PrzeliczLinie(l, brutto ? magazynowe::OdBrutto : magazynowe::OdNetto);
        zgodaNaDate(d->RODZAJ, d->numer.toInt(), d->data, serwer.MagazynDokumentu(u"DOK_MAG_WEW"_s, id));
        if (d->RODZAJ == u"PW"_s)
            zgodaNaCeny(1);
        return {u"zmiana "_s + d->RODZAJ, pwrw::Zapisz(*d, 2, id) > 0, cena};
    }
    Krok protokol()
    {
        std::optional<PozycjaDokumentu> l = wydanie();
        if (!l)
            return {};
        l->NR_DOWODU = u"BO"_s;
        l->PROCENT_UBYTKU = Currency::fromUnits(10);
        protokol::Protokol p;
        p.data = dzien().toString(u"dd-MM-yyyy"_s);
        p.W_OBECNOSCI = u"Komisja"_s;
        p.PRZYCZYNY = u"Zalanie"_s;
        p.USUNIETO_PRZEZ = u"Kierownik"_s;
        p.Pozycje = {*l};
        return {u"protokół"_s, protokol::Zapisz(p, 0) > 0};
    }

    // ---- moves between the warehouses -----------------------------------------------------------

    // A part of a lot holding goods, in either warehouse, moved to the other.
    Krok przesuniecie()
    {
        const qint32 partia = jeden(u"SELECT ID FROM towary WHERE ILOSC >= 10000"_s);
        if (partia == 0)
            return {};
        auto rs = db->query(u"SELECT NAZWA, INDEKS, JM, CENA_ZAKUPU_N, ILOSC, NR_MAGAZYNU FROM towary WHERE ID=?"_s,
                            {partia});
        const int jest = int(rs.getCurrency(4).raw() / 10000);
        mm::Przesuniecie p;
        p.numer = QString::number(Liczniki::NumerMM());
        const QDate data = dzienWydania();
        p.rozszerzenie = mm::RozszerzenieNumeru(QString(), data);
        p.data = data.toString(u"dd-MM-yyyy"_s);
        p.doMagazynu = rs.getInt(5) == 1 ? u"Sklep"_s : u"Główny"_s;
        p.linie = {{partia, rs.getString(0), rs.getString(1), rs.getString(2),
                    Currency::fromDecimalText(ilosc(1, std::min(jest, 6)).replace(u',', u'.')), rs.getCurrency(3)}};
        return {u"MM"_s, mm::Zapisz(p) > 0};
    }

    // ---- sales --------------------------------------------------------------------------------

    void wpisz(int nr, int kolumna, const QString &tekst)
    {
        lines.setLine(nr);
        lines.ColSet(kolumna, tekst);
        e.AfterColUpdate(kolumna, lines);
        e.AfterUpdate(lines);
    }
    // Lines of the codes drawn from row `nr` on, each from a lot of the code holding goods, at a
    // price typed net or gross; the row after the last.
    // With `niedoborLinii`, what the stock says of the lines before they are saved:
    // short when a code is asked for more than the warehouse holds of it; a lot asked for more than
    // it holds may be refused or made up from the code's other lots, as the mode takes goods.
    int linieSprzedazy(int nr, std::optional<Niedobor> *niedoborLinii = nullptr)
    {
        std::map<QString, qint64> naKod;
        std::map<qint32, qint64> naPartie;
        for (const QString &kod : kodyLinii()) {
            const int jest = stan(kod);
            if (jest < 1)
                continue;
            const qint32 partia = jeden(u"SELECT ID FROM towary WHERE INDEKS='%1' AND NR_MAGAZYNU=1 AND ILOSC > 0"_s.arg(kod));
            const QString ile = ilosc(1, std::min(jest, 15));
            const qint64 czesci = qRound64(QString(ile).replace(u',', u'.').toDouble() * 10000);
            naKod[kod] += czesci;
            naPartie[partia] += czesci;
            SalesTest::linia(nr, partia, ile);
            wpisz(nr++, brutto ? SalesColumn::Brutto : SalesColumn::Netto, u"25,00"_s);
        }
        if (!niedoborLinii)
            return nr;
        Niedobor n = Niedobor::Brak;
        for (const auto &[partia, czesci] : naPartie)
            if (czesci > db->scalar(u"SELECT ILOSC FROM towary WHERE ID=?"_s, {partia}).value<Currency>().raw())
                n = Niedobor::Mozliwy;
        for (const auto &[kod, czesci] : naKod)
            if (czesci > db->query(u"SELECT SUM(ILOSC) AS \"s [CURRENCY]\" FROM towary WHERE INDEKS=? AND NR_MAGAZYNU=1"_s,
                                   {kod})
                             .getCurrency(0)
                             .raw())
                n = Niedobor::Pewny;
        *niedoborLinii = n;
        return nr;
    }
    static QString nazwaSprzedazy(qint32 typ)
    {
        switch (typ) {
        case TypWZ: return u"WZ"_s;
        case 3: return u"PAS"_s;
        default: return u"FVS"_s;
        }
    }
    // The issue of the editor's document: the clerk issues a document dated before the one
    // numbered last before it, and keeps a code listed twice, asked at its first line.
    bool wystaw()
    {
        if (e.TrybDokumentu == 0)
            e.UpdateCommandLabel();
        const QString kody[] = {u"FVS"_s, u"RUS"_s, u"PAS"_s, u"WZS"_s, u"FPS"_s};
        const qint32 magazyn =
            e.TrybDokumentu == 0 ? 0 : serwer.MagazynDokumentu(u"dokumenty_sprzedazy"_s, e.IdDokumentu);
        zgodaNaDate(kody[e.TypDokumentu - 1] + (e.TrybDokumentu == 3 ? u"K"_s : QString()), e.Numer,
                    e.DataDokumentu.toString(u"dd-MM-yyyy"_s), magazyn);
        for (int i = 0; i < lines.Rows(); ++i) {
            lines.setLine(i);
            const QString kod = lines.ColGet(SalesColumn::Indeks);
            if (kod.isEmpty() || lines.ColGet(SalesColumn::Nazwa).isEmpty())
                continue;
            for (int k = 0; k < lines.Rows(); ++k) {
                lines.setLine(k);
                if (k != i && lines.ColGet(SalesColumn::Indeks).compare(kod, Qt::CaseInsensitive) == 0) {
                    if (k > i)
                        ScriptedUi::expectText(u"już znajduje się na liście"_s, platform::ui::vbYes);
                    break;
                }
            }
        }
        return WystawDokument(e, lines) == WynikWystawienia::Zapisany;
    }
    // An invoice, a WZ note or a receipt.
    Krok sprzedaz(qint32 typ)
    {
        e.TypDokumentu = typ;
        e.WyczyscDokument(lines);
        e.lstPlatnosc = typ == 3 ? u"Gotówka"_s : u"Przelew"_s;
        e.txtPlatnosc = u"7"_s;
        e.DataDokumentu = e.DataTransakcji = e.DataTransakcjiDo = dzienWydania();
        if (linieSprzedazy(0, &niedobor) == 0) {
            e.WyczyscDokument(lines);
            return {};
        }
        const bool zapisany = wystaw();
        e.WyczyscDokument(lines);
        e.TypDokumentu = 1;
        return {nazwaSprzedazy(typ), zapisany};
    }
    // WZ notes and receipts not yet invoiced: 1..2 of them invoiced together, now and then with
    // lines of the invoice's own.
    Krok fakturaZrodel()
    {
        QList<qint32> zrodla =
            dokumenty(u"SELECT ID FROM dokumenty_sprzedazy d WHERE RODZAJ IN ('WZS','PAS') AND COALESCE(KORYGOWANY,0)=0 "
                      "AND NOT EXISTS (SELECT 1 FROM zrodla_zbiorcze z WHERE z.ZRODLO=d.ID) ORDER BY ID"_s);
        if (zrodla.isEmpty())
            return {};
        while (zrodla.size() > 2 || (zrodla.size() == 2 && los(2)))
            zrodla.removeAt(los(int(zrodla.size())));
        e.WyczyscDokument(lines);
        if (!PokazDokumentZbiorczy(e, lines, 0, zrodla))
            return {u"faktura źródeł"_s, false};
        if (los(2))
            linieSprzedazy(lines.Rows(), &niedobor);
        else
            niedobor = Niedobor::Brak;
        const bool zapisany = wystaw();
        e.WyczyscDokument(lines);
        return {u"faktura źródeł"_s, zapisany};
    }
    // The kind a sales document is counted under.
    QString rodzajSprzedazy(qint32 id)
    {
        if (db->scalar(u"SELECT COUNT(*) FROM zrodla_zbiorcze WHERE ZBIORCZY=?"_s, {id}).toInt() > 0)
            return u"faktura źródeł"_s;
        const QString r = db->scalar(u"SELECT RODZAJ FROM dokumenty_sprzedazy WHERE ID=?"_s, {id}).toString();
        return r == u"WZS"_s ? u"WZ"_s : r == u"PAS"_s ? u"PAS"_s : u"FVS"_s;
    }
    // The kind of the document a chain of corrections began with.
    QString rodzajPoczatku(qint32 id)
    {
        for (qint32 k = id; k != 0;
             k = db->scalar(u"SELECT KOREKTA_DO_DOKUMENTU FROM dokumenty_sprzedazy WHERE ID=?"_s, {k}).toInt())
            id = k;
        return rodzajSprzedazy(id);
    }
    // A stored sale as its editor loads it for a change (2) or a correction (3) of one line's
    // quantity, raised within what is in stock or lowered, and now and then a line added.
    Krok zmianaSprzedazy(int tryb)
    {
        const QString niezebrane = u" AND NOT EXISTS (SELECT 1 FROM zrodla_zbiorcze z WHERE z.ZRODLO=d.ID)"_s;
        const qint32 id =
            jedenRodzaju(u"SELECT ID FROM dokumenty_sprzedazy d WHERE COALESCE(KORYGOWANY,0)=0 AND "_s
                             + (tryb == 2 ? u"RODZAJ IN ('FVS','WZS','PAS')"_s : u"RODZAJ IN ('FVS','FVSK')"_s) + niezebrane,
                         [this](qint32 d) { return rodzajPoczatku(d); });
        if (id == 0)
            return {};
        const QString rodzaj = (tryb == 2 ? u"zmiana "_s : u"korekta "_s) + rodzajPoczatku(id);
        if (!loadSalesDocument(e, lines, id, tryb))
            return {rodzaj, false};
        const int nr = los(lines.Rows());
        lines.setLine(nr);
        const Currency przed = readAmount(lines.ColGet(SalesColumn::Ilosc));
        const int jest = stan(lines.ColGet(SalesColumn::Indeks));
        // a collective sells at least what its sources issued: its change raises
        const int zmiana = tryb == 3 ? -1 - los(3)
            : rodzaj.endsWith(u"źródeł"_s) ? los(std::min(jest, 4) + 1)
                                            : los(std::min(jest, 4) + 5) - 4;
        const Currency po = przed + Currency::fromUnits(zmiana);
        if (po < Currency() || po == przed) {
            e.WyczyscDokument(lines);
            return {};
        }
        wpisz(nr, SalesColumn::Ilosc, platform::text::formatShortest(po));
        if (tryb == 2 && los(3) == 0)
            linieSprzedazy(lines.Rows());
        const bool zapisany = wystaw();
        e.WyczyscDokument(lines);
        return {rodzaj, zapisany};
    }

    // ---- deletions ----------------------------------------------------------------------------

    // A deletion of a kind drawn among those with a document to delete.
    Krok usuniecie()
    {
        for (int proba = 0; proba < 7; ++proba)
            if (Krok k = usuniecieRodzaju(los(7)); !k.rodzaj.isEmpty())
                return k;
        return {};
    }
    Krok usuniecieRodzaju(int rodzaj)
    {
        const QString niezebrane = u" AND NOT EXISTS (SELECT 1 FROM zrodla_zbiorcze z WHERE z.ZRODLO=d.ID)"_s;
        switch (rodzaj) {
        case 0:
            if (const qint32 id = jedenRodzaju(u"SELECT ID FROM dokumenty_sprzedazy d WHERE RODZAJ IN ('FVS','WZS','PAS') "
                                               "AND COALESCE(KORYGOWANY,0)=0"_s + niezebrane,
                                               [this](qint32 d) { return rodzajSprzedazy(d); }))
                return {u"usunięcie "_s + rodzajSprzedazy(id), basDokumenty::UsunDokument(id, true, false)};
            break;
        case 1:
            if (const qint32 id =
                    jedenRodzaju(u"SELECT ID FROM dokumenty_sprzedazy WHERE RODZAJ='FVSK' AND COALESCE(KORYGOWANY,0)=0"_s,
                                 [this](qint32 d) { return rodzajPoczatku(d); })) {
                return {u"usunięcie korekty "_s + rodzajPoczatku(id), basFInanse::UsunKorekteSprzedazy(id)};
            }
            break;
        case 2:
            if (const qint32 id = nowszy(u"dokumenty_zakupu WHERE RODZAJ='FVZ' AND COALESCE(KORYGOWANY,0)=0"_s))
                return {u"usunięcie PZ"_s, basDokumenty::UsunDokument(id, false, false)};
            break;
        case 3:
            if (const qint32 id =
                    jeden(u"SELECT ID FROM dokumenty_zakupu WHERE RODZAJ='FVZK' AND COALESCE(KORYGOWANY,0)=0"_s))
                return {u"usunięcie korekty PZ"_s, basDokumenty::UsunKorekteZakupu(id)};
            break;
        case 4:
            if (const qint32 id = nowszy(u"dok_mag_wew"_s))
                return {u"usunięcie PW/RW"_s, basDokumenty::UsunDokMagWew(id)};
            break;
        case 5:
            if (const qint32 id = nowszy(u"mm"_s))
                return {u"usunięcie MM"_s, basFInanse::UsunMM(id)};
            break;
        default:
            if (const qint32 id = jeden(u"SELECT ID FROM protokol_zniszczenia"_s))
                return {u"usunięcie protokołu"_s, basDokumenty::UsunProtokolZniszczenia(id)};
            break;
        }
        return {};
    }

    // One step drawn at random; drawn again while it finds nothing to do.
    Krok krok()
    {
        for (int proba = 0; proba < 10; ++proba) {
            niedobor.reset(); // an attempt that found nothing to do says nothing of the next one
            if (Krok k = krokRodzaju(los(24)); !k.rodzaj.isEmpty())
                return k;
        }
        return {};
    }
    Krok krokRodzaju(int rodzaj)
    {
        switch (rodzaj) {
        case 0:
        case 1:
        case 2: return zakup();
        case 3:
        case 4: return pw();
        case 5:
        case 6: return sprzedaz(1);
        case 7: return sprzedaz(TypWZ);
        case 8: return sprzedaz(3);
        case 9: return fakturaZrodel();
        case 10: return rw();
        case 11: return protokol();
        case 12: return przesuniecie();
        case 13: return zmianaZakupu(2);
        case 14: return zmianaZakupu(3);
        case 15: return zmianaWewnetrznego();
        case 16:
        case 17:
        case 18: return zmianaSprzedazy(2);
        case 19: return zmianaSprzedazy(3);
        case 20: return usuniecieRodzaju(1);
        default: return usuniecie();
        }
    }

    std::mt19937 rng{106u + unsigned(tryb()) + 1000u * unsigned(ziarno())};
    std::mt19937 rngCeny{7u + unsigned(tryb()) + 1000u * unsigned(ziarno())};
    std::mt19937 rngDaty{29u + unsigned(tryb()) + 1000u * unsigned(ziarno())};
    PurchaseLines zakupy;
    bool brutto = false;
    qint32 sklep = 0;
    QStringList komunikaty;
};

TEST_P(StockSequences, EveryStepLeavesEachLotAndLineWorthWhatItsRecordsSay)
{
    std::map<QString, Licznik> liczniki;
    QStringList zrobione;
    const int ile = steps();
    for (int i = 0; i < ile; ++i) {
        komunikaty.clear();
        const auto wydaneWczesniej = wydania();
        const Krok k = krok();
        ScriptedUi::clear();
        if (k.rodzaj.isEmpty())
            continue;
        Licznik &l = liczniki[k.rodzaj];
        const QString powod = komunikaty.join(u" | "_s).simplified();
        // a sales document is refused for a shortage exactly where the stock shows one
        const bool odmowaBraku = powod.contains(u"Brak wystarczającej ilości"_s);
        if (niedobor == Niedobor::Pewny && k.zapisany)
            ADD_FAILURE() << "step " << i << " (" << k.rodzaj.toStdString() << ") stored more of a code than the "
                          << "warehouse held; the steps: " << zrobione.join(u", "_s).toStdString();
        if (niedobor == Niedobor::Brak && odmowaBraku)
            ADD_FAILURE() << "step " << i << " (" << k.rodzaj.toStdString() << ") refused for a shortage the stock "
                          << "does not show: " << powod.toStdString() << "\nthe steps: "
                          << zrobione.join(u", "_s).toStdString();
        if (niedobor)
            ++l.wgModelu[int(*niedobor)][k.zapisany ? 0 : 1];
        if (k.zapisany) {
            ++l.zapisane;
        } else {
            ++l.odmowy;
            const bool oczekiwana = std::any_of(Odmowy.begin(), Odmowy.end(),
                                                [&](const QString &o) { return powod.contains(o); });
            if (!oczekiwana) {
                ++l.nieoczekiwane;
                ADD_FAILURE() << "step " << i << " (" << k.rodzaj.toStdString() << ") refused for no reason a sound "
                              << "program gives: " << powod.toStdString() << "\nthe steps: "
                              << zrobione.join(u", "_s).toStdString();
            }
            if (l.powody.size() < 3)
                l.powody << powod.left(160);
        }
        zrobione << (k.zapisany ? k.rodzaj : k.rodzaj + u" (odmowa)"_s);
        // A receipt's lowering takes back what its own lots still hold, never what another line
        // brought: a change or correction of a receipt that re-prices nothing moves no issue from
        // the lot it took from.
        if (k.zapisany && !k.przecenia
            && (k.rodzaj == u"zmiana PZ"_s || k.rodzaj == u"korekta PZ"_s || k.rodzaj == u"zmiana PW"_s)) {
            const auto wydanePotem = wydania();
            for (const auto &[klucz, wziete] : wydaneWczesniej) {
                const auto po = wydanePotem.find(klucz);
                const qint64 zostalo = po == wydanePotem.end() ? 0 : po->second;
                EXPECT_EQ(wziete, zostalo)
                    << "step " << i << " (" << zrobione.last().toStdString() << ") moved what line "
                    << std::get<1>(klucz) << " of " << std::get<0>(klucz).toStdString() << " took from lot "
                    << std::get<2>(klucz) << " (in ten-thousandths of a piece); the steps: "
                    << zrobione.join(u", "_s).toStdString();
            }
        }
        const QStringList naruszenia = suite_test::CheckCompanyDatabase(*db);
        ASSERT_TRUE(naruszenia.isEmpty()) << "after step " << i << " (" << zrobione.last().toStdString()
                                          << "), the steps: " << zrobione.join(u", "_s).toStdString() << "\n"
                                          << naruszenia.join(u'\n').toStdString();
    }
    std::cout << "mode " << tryb() << ", seed " << ziarno() << (brutto ? ", prices gross" : ", prices net") << ", "
              << ile << " steps:\n";
    for (const auto &[rodzaj, l] : liczniki) {
        std::cout << "  " << rodzaj.toStdString() << ": stored " << l.zapisane << ", refused " << l.odmowy;
        if (!l.powody.isEmpty())
            std::cout << " (" << l.powody.join(u" / "_s).toStdString() << ")";
        const auto &m = l.wgModelu;
        if (m[0][0] + m[0][1] + m[1][0] + m[1][1] + m[2][0] + m[2][1] > 0)
            std::cout << "; the stock enough: stored " << m[0][0] << ", refused " << m[0][1]
                      << "; a lot short: stored " << m[1][0] << ", refused " << m[1][1] << "; a code short: stored "
                      << m[2][0] << ", refused " << m[2][1];
        std::cout << "\n";
        Licznik &wTrybie = wTrybach()[tryb()][rodzaj];
        wTrybie.zapisane += l.zapisane;
        wTrybie.odmowy += l.odmowy;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 2; ++b)
                wTrybie.wgModelu[a][b] += m[a][b];
    }
    // After a mode's last run: every kind the sequences draw was drawn in the mode, and each kind
    // drawn was stored at least once (a refusal for a shortage is no reason never to store it).
    if (ziarno() + 1 < seeds())
        return;
    const std::map<QString, Licznik> &razem = wTrybach()[tryb()];
    int krotkieOdmowione = 0;
    for (const auto &[rodzaj, l] : razem) {
        EXPECT_GT(l.zapisane, 0) << rodzaj.toStdString() << " was drawn " << l.odmowy
                                 << " times in the mode and never stored";
        krotkieOdmowione += l.wgModelu[int(Niedobor::Pewny)][1];
    }
    // the shortage the stock shows was met and refused, not only the sales the stock allowed
    EXPECT_GT(krotkieOdmowione, 0) << "no sales document asked for more than the stock held in the mode";
    for (const char *rodzaj : {"PZ", "zmiana PZ", "korekta PZ", "usunięcie PZ", "usunięcie korekty PZ", "PW", "RW",
                               "protokół", "MM", "usunięcie MM", "FVS", "WZ", "PAS", "faktura źródeł",
                               "zmiana FVS", "korekta FVS", "usunięcie korekty FVS", "zmiana faktura źródeł",
                               "korekta faktura źródeł", "usunięcie korekty faktura źródeł", "zmiana WZ", "zmiana PAS"})
        EXPECT_TRUE(razem.count(QString::fromUtf8(rodzaj))) << rodzaj << " was never drawn in the mode";
    // after the last mode: the kinds a short run does not meet in every mode were met in one at least
    // (and stored there, by the check above)
    if (tryb() != 6 || wTrybach().size() < 6)
        return;
    for (const char *rodzaj : {"usunięcie FVS", "usunięcie PAS", "usunięcie WZ", "usunięcie faktura źródeł",
                               "usunięcie PW/RW", "usunięcie protokołu", "zmiana PW", "zmiana RW"}) {
        const bool wylosowany = std::any_of(wTrybach().cbegin(), wTrybach().cend(), [&](const auto &t) {
            return t.second.count(QString::fromUtf8(rodzaj)) > 0;
        });
        EXPECT_TRUE(wylosowany) << rodzaj << " was never drawn in any mode";
    }
}

INSTANTIATE_TEST_SUITE_P(SzescTrybow, StockSequences, ::testing::Combine(::testing::Range(1, 7), ::testing::Range(0, seeds())),
                         [](const auto &tc) {
                             return "tryb" + std::to_string(std::get<0>(tc.param)) + "_ziarno"
                                 + std::to_string(std::get<1>(tc.param));
                         });

} // namespace
} // namespace magazyn::test
