// A new company database: the base structure with its seed rows, and the same
// followed by the structure upgrade of its first open. Target: under 0.5 s together.
#include "bench/support/BenchSupport.h"
#include "magazyn/schema/PoprawBaze.h"
#include "magazyn/schema/clsStrukturaBazy.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedUi.h"

#include <QTemporaryDir>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;

using namespace magazyn;

namespace {

// Best time of one create + upgrade, printed against the target at the end.
double bestCreateAndUpgradeMs = std::numeric_limits<double>::infinity();

QString newPath(const QTemporaryDir &dir)
{
    static int n = 0;
    return dir.filePath(u"firma%1.db"_s.arg(++n));
}

void create(const QString &file)
{
    QString p = file, name = u"Firma"_s;
    qint32 mode = 1;
    clsStrukturaBazy().CreateDatabase(p, name, mode);
}

void BM_CreateDatabase(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state)
        create(newPath(dir));
}
BENCHMARK(BM_CreateDatabase)->Unit(benchmark::kMillisecond);

void BM_CreateAndUpgrade(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        const QString p = newPath(dir);
        QElapsedTimer timer;
        timer.start();
        create(p);
        auto db = platform::db::Database::open(p);
        const magazyn::UpgradeResult r = magazyn::PoprawBaze(*db);
        bestCreateAndUpgradeMs = std::min(bestCreateAndUpgradeMs, timer.nsecsElapsed() / 1e6);
        if (!r.ok)
            state.SkipWithError("upgrade failed");
    }
}
BENCHMARK(BM_CreateAndUpgrade)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::answerDialogsQuietly();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (bestCreateAndUpgradeMs < std::numeric_limits<double>::infinity())
        std::printf("create + upgrade to the current version: %.0f ms (target: under 500 ms)\n",
                    bestCreateAndUpgradeMs);
    if (bestCreateAndUpgradeMs < std::numeric_limits<double>::infinity())
        bench::figure("create + upgrade to the current version", bestCreateAndUpgradeMs, "ms", 500);
    return 0;
}
