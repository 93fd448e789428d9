// kasa's company database as its main window meets it, each beside the raw SQLite floor doing
// the same work in the same run:
//   - the company open on a company holding 100 000 slips with their lines: the upgrade check,
//     the company's name, the desk cache and the two dictionaries, the slips without a desk
//     given desk 1 (target: under 100 ms);
//   - a new company made and opened, its structure completed by the first open (target: under
//     0,3 s).
#include "bench/support/ProgramBench.h"
#include "kasa/core/Globals.h"
#include "kasa/schema/clsStrukturaBazy.h"
#include "kasa/shell/frmglowna.h"
#include "kasa/tests/support/FirmaTestowa.h"
#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int Dokumenty = 100000;
constexpr double None = std::numeric_limits<double>::infinity();
double bestOpenMs = None, bestRawMs = None, bestNewMs = None, bestNewRawMs = None;

QString company(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(u"firma.mdb"_s);
    kasa_test::NowaFirma(path, u"Kantor Żuraw"_s);
    kasa_test::DodajDokumenty(path, Dokumenty, 3);
    auto db = platform::db::Database::open(path);
    for (int i = 1; i <= 200; ++i) {
        db->insert(u"TRESC"_s, {{u"NAZWA"_s, u"Treść %1"_s.arg(i)}});
        db->insert(u"OPERACJA"_s, {{u"NAZWA"_s, u"Operacja %1"_s.arg(i)}});
    }
    if (db->scalar(u"SELECT COUNT(*) FROM KPKW"_s).toInt() != Dokumenty)
        std::fprintf(stderr, "the company was not filled\n");
    return path;
}

void BM_CompanyOpen(benchmark::State &state)
{
    QTemporaryDir dir;
    bench::companyOpen<kasa::frmglowna>(state, kasa::g(), company(dir), bestOpenMs,
                                        [] { return kasa::g().Kasy[399].Nazwa == u"399"_s; });
}
BENCHMARK(BM_CompanyOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same on raw SQLite: open, the file check, the columns of tWersja and the highest desk,
// the company's name, the desks, the two dictionaries, two slips a page, and the desk fix-up.
void BM_CompanyOpenRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = company(dir);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        sqlite3 *db = bench::openRaw(path);
        bench::stepReads(
            db,
            {"SELECT COUNT(*) FROM sqlite_master", "SELECT cid, name FROM pragma_table_info('tWersja')",
             "SELECT MAX(ID), '' FROM KASY", "SELECT NAZWA, NAZWA FROM FIRMA LIMIT 1",
             "SELECT NR_KP, NAZWA, STAN, NR_KW, NR_RK FROM KASY ORDER BY rowid",
             "SELECT ID, NAZWA FROM TRESC ORDER BY NAZWA", "SELECT ID, NAZWA FROM OPERACJA ORDER BY NAZWA",
             "UPDATE KPKW SET NR_KASY = 1 WHERE NR_KASY = 0", "SELECT DwaNaStr, '' FROM tWersja LIMIT 1"},
            1);
        sqlite3_close(db);
        bestRawMs = std::min(bestRawMs, timer.nsecsElapsed() / 1e6);
    }
}
BENCHMARK(BM_CompanyOpenRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

// "Nowa firma": the nine tables and the desks 1 to 99 made, the file opened, the structure
// completed with the four columns and the desks 100 to 399.
void BM_NewCompany(benchmark::State &state)
{
    bench::newCompany<kasa::frmglowna, kasa::clsStrukturaBazy>(state, kasa::g(), bestNewMs, [] {
        return kasa::g().BazaDanych->scalar(u"SELECT COUNT(*) FROM KASY"_s).toInt() == 399;
    });
}
BENCHMARK(BM_NewCompany)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same on raw SQLite: a file made with the whole structure and its rows in one transaction.
void BM_NewCompanyRaw(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString reference = dir.filePath(u"wzor.mdb"_s);
    kasa_test::NowaFirma(reference);
    QString rows = u"INSERT INTO FIRMA (NAZWA) VALUES ('Nowa');INSERT INTO tWersja VALUES (4, '', '', 99, 0);"_s;
    for (int d = 1; d <= 399; ++d)
        rows += u"INSERT INTO KASY (ID, NAZWA, STAN, NR_KP, NR_KW, NR_RK) VALUES (%1, '%1', 0, 1, 1, 1);"_s.arg(d);
    bench::newCompanyRaw(state, dir, reference, rows, bestNewRawMs);
}
BENCHMARK(BM_NewCompanyRaw)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    return bench::offscreenMain(argc, argv, {}, [] {
        if (bestOpenMs < None && bestRawMs < None)
            std::printf(
                "company open with %d slips: %.1f ms (target: under 100 ms); the same reads on raw SQLite: "
                "%.1f ms (%.1f x)\n",
                Dokumenty, bestOpenMs, bestRawMs, bestOpenMs / bestRawMs);
        if (bestOpenMs < None)
            bench::figure("kasa: company open", bestOpenMs, "ms", 100);
        if (bestNewMs < None)
            bench::figure("kasa: new company made and opened", bestNewMs, "ms", 300);
        if (bestNewMs < None && bestNewRawMs < None)
            std::printf("new company made and opened: %.1f ms (target: under 300 ms); the same tables and rows on "
                        "raw SQLite: %.1f ms (%.1f x)\n",
                        bestNewMs, bestNewRawMs, bestNewMs / bestNewRawMs);
    });
}
