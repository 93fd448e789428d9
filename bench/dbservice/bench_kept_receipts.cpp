// A sale's save among the receipts collective invoices keep out of the register. Every sales
// save looks its number up among them (the number in use, the printed number, the year's highest),
// so 50 000 kept receipts must cost it no more than a look-up by an index does. In the same run,
// turn about, 300 invoices and 300 receipts are saved through the database service into two
// copies of one company: one whose 50 000 receipts of this year an invoice keeps, and its floor,
// the same company with none kept (the same receipts deleted). Each figure is the best of three
// rounds by processor time, which leaves out the disk syncs that vary most on a shared machine.
// Target: at most 1,2 x the floor, for the invoices and for the receipts.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/dbservice/DokumentyZbiorcze.h"
#include "magazyn/dbservice/cDatabaseServer.h"

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace magazyn;

namespace {

constexpr int Zachowanych = 50000;
constexpr int Zapisow = 300;
constexpr int Kody = 100;
constexpr int Rundy = 3;

QDate dzis() { return QDate::currentDate(); }
QString kod(int i) { return QStringLiteral("IND-%1").arg(i, 4, 10, QLatin1Char('0')); }

// Lots of every code, and `Zachowanych` receipts numbered 1.. this year, taken by one collective
// invoice as its save takes them; without `zachowane` the receipts are deleted again, leaving the
// company as it was but for them.
void wypelnij(platform::db::Database &db, bool zachowane)
{
    for (int k = 0; k < Kody; ++k)
        db.execute(QStringLiteral("INSERT INTO towary (INDEKS,NAZWA,ILOSC,ILOSC_CALKOWITA,CENA_ZAKUPU_N,CENA_ZAKUPU_B,"
                                  "VAT_Z,VAT_S,JM,DATA_ZAKUPU,NR_MAGAZYNU) VALUES (?,?,?,?,?,?,'23','23','szt',?,1)"),
                   {kod(k), QStringLiteral("Towar %1").arg(k), QVariant::fromValue(Currency::fromUnits(100000)),
                    QVariant::fromValue(Currency::fromUnits(100000)), QVariant::fromValue(Currency::fromUnits(10)),
                    QVariant::fromValue(Currency::fromRaw(123000)), QDate(2020, 1, 1)});
    QList<qint32> paragony;
    for (int n = 1; n <= Zachowanych; ++n)
        paragony.append(qint32(db.insert(
            QStringLiteral("dokumenty_sprzedazy"),
            {{QStringLiteral("RODZAJ"), QStringLiteral("PAS")},
             {QStringLiteral("NUMER"), n},
             {QStringLiteral("NR_ROZSZERZENIE"), QStringLiteral("%1/%2").arg(n).arg(dzis().year())},
             {QStringLiteral("DATA_DOKUMENTU"), dzis().addDays(-(n % std::max(1, dzis().dayOfYear())))},
             {QStringLiteral("NR_MAGAZYNU"), 1},
             {QStringLiteral("LISTA_TOWAROWA"), n},
             {QStringLiteral("SCIAGA_Z_MAG"), true},
             {QStringLiteral("KOREKTA_DO_DOKUMENTU"), 0},
             {QStringLiteral("KORYGOWANY"), false}})));
    const qint32 faktura = qint32(db.insert(QStringLiteral("dokumenty_sprzedazy"),
                                            {{QStringLiteral("RODZAJ"), QStringLiteral("FVS")},
                                             {QStringLiteral("NUMER"), 1},
                                             {QStringLiteral("NR_ROZSZERZENIE"), QStringLiteral("Z/1")},
                                             {QStringLiteral("DATA_DOKUMENTU"), dzis()},
                                             {QStringLiteral("NR_MAGAZYNU"), 1},
                                             {QStringLiteral("LISTA_TOWAROWA"), Zachowanych + 1}}));
    if (zachowane)
        DokumentyZbiorcze::przejmijZrodla(db, paragony, faktura, true);
    else
        db.execute(QStringLiteral("DELETE FROM dokumenty_sprzedazy WHERE ID<>?"), {faktura});
    // the counters past what is stored, as the saves left them
    db.execute(QStringLiteral("UPDATE magazyny SET Paragon=?, Faktura=2"), {Zachowanych + 1});
}

bench::TemplateCompany &firma(bool zachowane)
{
    static bench::TemplateCompany z(2, [](platform::db::Database &db) { wypelnij(db, true); });
    static bench::TemplateCompany bez(2, [](platform::db::Database &db) { wypelnij(db, false); });
    return zachowane ? z : bez;
}

std::vector<DokumentSprzedazy> dokumenty(qint32 typ, qint32 pierwszy)
{
    std::vector<DokumentSprzedazy> v;
    for (int d = 0; d < Zapisow; ++d) {
        DokumentSprzedazy dok;
        dok.TypDokumentu = typ;
        dok.NUMER = pierwszy + d;
        dok.NR_ROZSZERZENIE = QStringLiteral("%1/%2").arg(dok.NUMER).arg(dzis().year());
        dok.DATA_DOKUMENTU = dok.DATA_TRANSAKCJI = dzis();
        dok.FORMA_PLATNOSCI = QStringLiteral("gotówka");
        dok.KierCenNetto = true;
        dok.Nabywca.NAZWA = QStringLiteral("Odbiorca %1").arg(d);
        dok.Platnik = dok.Nabywca;
        PozycjaDokumentu p;
        p.NAZWA = QStringLiteral("Towar %1").arg(d % Kody);
        p.INDEKS = kod(d % Kody);
        p.ILOSC = Currency::fromUnits(1);
        p.CENA_N = Currency::fromUnits(20);
        p.CENA_B = Currency::fromRaw(246000);
        p.VAT_STAWKA = QStringLiteral("23");
        p.W_CENA_N = Currency::fromUnits(20);
        p.W_VAT_WARTOSC = Currency::fromRaw(46000);
        p.W_CENA_B = Currency::fromRaw(246000);
        dok.Pozycje.append(p);
        v.push_back(std::move(dok));
    }
    return v;
}

// One round: the documents saved one by one into a fresh copy of the company.
bench::Timing runda(bool zachowane, const std::vector<DokumentSprzedazy> &docs, bool &bledy)
{
    bench::OpenCompany f(firma(zachowane).copy(zachowane ? "zachowane.db" : "bez.db"));
    g().TrybMagazynu = 2;
    g().CenyOdNetto = true;
    cDatabaseServer serwer;
    serwer.BazaOpen(*f.db);
    const bench::Timing t = bench::timeOnce([&] {
        for (const DokumentSprzedazy &d : docs) {
            bool nieSciagaj = false;
            if (serwer.DokumentSprzedazyZapisz(d, 1, nieSciagaj) != -1)
                bledy = true;
        }
    });
    serwer.BazaClose();
    return t;
}

struct Wynik {
    bench::Timing wsrod, bez;
};
Wynik faktury, paragony;

void mierz(benchmark::State &state, Wynik &w, const std::vector<DokumentSprzedazy> &docs)
{
    for (auto _ : state) {
        bool bledy = false;
        for (int r = 0; r < Rundy; ++r)
            for (bool zachowane : {true, false}) {
                const bench::Timing t = runda(zachowane, docs, bledy);
                bench::Timing &into = zachowane ? w.wsrod : w.bez;
                into.wall = std::min(into.wall, t.wall);
                into.cpu = std::min(into.cpu, t.cpu);
            }
        if (bledy)
            state.SkipWithError("a document was not saved");
    }
}

void BM_InvoicesAmongKeptReceipts(benchmark::State &state) { mierz(state, faktury, dokumenty(1, 2)); }
void BM_ReceiptsAmongKeptReceipts(benchmark::State &state)
{
    mierz(state, paragony, dokumenty(3, Zachowanych + 1));
}
BENCHMARK(BM_InvoicesAmongKeptReceipts)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceiptsAmongKeptReceipts)->Iterations(1)->Unit(benchmark::kMillisecond);

void wypisz(const char *co, const Wynik &w)
{
    if (w.wsrod.cpu >= 1e300)
        return;
    std::printf("%d %s, one line each, best of %d rounds: among %d kept receipts %.2f ms a save (processor), "
                "among none %.2f ms; ratio %.2f (wall-clock %.2f) (target: at most 1,2)\n",
                Zapisow, co, Rundy, Zachowanych, w.wsrod.cpu / Zapisow, w.bez.cpu / Zapisow, w.wsrod.cpu / w.bez.cpu,
                w.wsrod.wall / w.bez.wall);
}

} // namespace

int main(int argc, char **argv)
{
    bench::runBenchmarks(argc, argv);
    wypisz("invoices", faktury);
    wypisz("receipts", paragony);
    if (faktury.wsrod.cpu < 1e300)
        bench::figure("a sale's save among 50 000 kept receipts, processor time to one among none",
                      faktury.wsrod.cpu / faktury.bez.cpu, "x", 1.2);
    if (paragony.wsrod.cpu < 1e300)
        bench::figure("a receipt's save among 50 000 kept receipts, processor time to one among none",
                      paragony.wsrod.cpu / paragony.bez.cpu, "x", 1.2);
    return 0;
}
