#pragma once
// The company benchmarks of przelewy and kasa: the program's main window opening a company or
// a new one on a workspace of its own, a company open as the program's database for a window,
// a list filled into the report window, and their raw SQLite floors. Each benchmark keeps its
// own company, reads, checks and printed lines.

#include "bench/support/BenchSupport.h"
#include "common/reports/frmraport.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace bench {

// The program's main window `Okno`, shown, on a workspace of its own that the program-wide
// state `stan` holds while `praca` runs.
template <class Okno, class Stan>
void naObszarze(Stan &stan, const std::function<void(Okno &)> &praca)
{
    platform::db::Workspace ws;
    stan.ObszarRoboczy = &ws;
    Okno window({});
    window.resize(1000, 700);
    window.show();
    praca(window);
    stan.ObszarRoboczy = nullptr;
}

// The company at `path` opened by the window, the best time kept in `bestMs`; `whole` (when
// given) checks what the open must have read. The company is closed between rounds, untimed.
template <class Okno, class Stan>
void companyOpen(benchmark::State &state, Stan &stan, const QString &path, double &bestMs,
                 const std::function<bool()> &whole = {})
{
    naObszarze<Okno>(stan, [&](Okno &window) {
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            const bool ok = window.OpenDb(QString(), path);
            bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
            if (!ok || (whole && !whole()))
                state.SkipWithError("the company did not open");
            state.PauseTiming();
            window.CloseDB();
            state.ResumeTiming();
        }
    });
}

// "Nowa firma": a new company "Nowa" made by the program's structure `Struktura` and opened by
// the window, its structure completed by the first open; the best time in `bestMs`.
template <class Okno, class Struktura, class Stan>
void newCompany(benchmark::State &state, Stan &stan, double &bestMs, const std::function<bool()> &whole)
{
    QTemporaryDir dir;
    naObszarze<Okno>(stan, [&](Okno &window) {
        int n = 0;
        for (auto _ : state) {
            QString path = dir.filePath(QStringLiteral("nowa%1.mdb").arg(++n)), name = QStringLiteral("Nowa");
            qint32 number = 1;
            QElapsedTimer timer;
            timer.start();
            Struktura().CreateDatabase(path, name, number);
            const bool ok = window.OpenDb(QString(), path);
            bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
            if (!ok || !whole())
                state.SkipWithError("the new company did not open whole");
            state.PauseTiming();
            window.CloseDB();
            state.ResumeTiming();
        }
    });
}

// The company at `path` opened on a workspace of its own as the program's database
// (`stan.BazaDanych`) while `praca` runs, as a window meets it without the main window.
template <class Stan>
void naBazie(Stan &stan, const QString &path, const std::function<void()> &praca)
{
    platform::db::Workspace ws;
    auto db = ws.OpenDatabase(path);
    stan.BazaDanych = db.get();
    praca();
    stan.BazaDanych = nullptr;
}

// The program's list `rodzaj` over `kryteria` filled into the report window, shown, in rounds,
// the best time in `bestMs`; each round must give `wierszy` rows and `podsumowan` total lines.
inline void reportFill(benchmark::State &state, std::shared_ptr<common::RaportyProgramu> raporty, qint16 rodzaj,
                       const common::KryteriaRaportu &kryteria, double &bestMs, int wierszy, int podsumowan)
{
    common::frmraport window(std::move(raporty));
    window.resize(1000, 700);
    window.show();
    window.InitRaport(rodzaj, kryteria);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window.FillRaport();
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
        if (window.iloscWierszy() != wierszy || window.iloscPodsumowan() != podsumowan)
            state.SkipWithError("the list is not whole");
    }
}

// The program's list `rodzaj` of the year 2023 on the company at `path`, through reportFill.
template <class Stan>
void yearListFill(benchmark::State &state, Stan &stan, const QString &path,
                  std::shared_ptr<common::RaportyProgramu> raporty, qint16 rodzaj, double &bestMs, int wierszy,
                  int podsumowan)
{
    naBazie(stan, path, [&] {
        reportFill(state, std::move(raporty), rodzaj, common::KryteriaRaportu::zRoku(2023), bestMs, wierszy,
                   podsumowan);
    });
}

// Says so when the benchmark's company does not hold the `expected` rows its count `sql` counts.
inline void checkFilled(platform::db::Database &db, const QString &sql, int expected)
{
    if (db.scalar(sql).toInt() != expected)
        std::fprintf(stderr, "the company was not filled\n");
}

// The raw floor of a list: `sql` prepared once on the company at `path`; each round binds it
// (`bind`) and steps it over all its rows, each read by `read`, the best time in `bestMs`; every
// round must give `wierszy` rows.
inline void rawList(benchmark::State &state, const QString &path, const char *sql,
                    const std::function<void(sqlite3_stmt *)> &bind,
                    const std::function<void(sqlite3_stmt *)> &read, double &bestMs, int wierszy)
{
    sqlite3 *db = openRaw(path);
    sqlite3_stmt *st = prepareRaw(db, sql);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        bind(st);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++rows;
            read(st);
        }
        sqlite3_reset(st);
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
        if (rows != wierszy)
            state.SkipWithError("the raw read is not whole");
    }
    closeRaw(db, {st});
}

// The year 2023 as a half-open range of dates bound at the parameters `od` and `od` + 1.
inline void bindYear2023(sqlite3_stmt *st, int od)
{
    sqlite3_bind_text(st, od, "2023-01-01", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, od + 1, "2024-01-01", -1, SQLITE_STATIC);
}

// The current row's `texts` columns read as text and its `numbers` as whole numbers.
inline void readRow(sqlite3_stmt *st, std::initializer_list<int> texts, std::initializer_list<int> numbers)
{
    for (int c : texts)
        benchmark::DoNotOptimize(sqlite3_column_text(st, c));
    for (int c : numbers)
        benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
}

// The run of a list's benchmarks (reportFill and rawList), then its summary: `what` (the list
// and its rows), the best fill and the raw floor, when both ran.
inline int listMain(int argc, char **argv, const QString &what, const double &fillMs, const double &rawMs)
{
    return offscreenMain(argc, argv, {}, [&] {
        constexpr double None = std::numeric_limits<double>::infinity();
        if (fillMs < None && rawMs < None)
            std::printf("%s, into the report window: %.1f ms (target: under 300 ms, at most 3 x the floor); the "
                        "same rows on raw SQLite: %.1f ms (%.2f x)\n",
                        qPrintable(what), fillMs, rawMs, fillMs / rawMs);
        if (fillMs < None && rawMs < None) {
            bench::figure(qPrintable(what), fillMs, "ms", 300);
            bench::figure(qPrintable(what + QStringLiteral(", to the floor")), fillMs / rawMs, "x", 3);
        }
    });
}

// The floor of a new company: a file made, then the structure of the company at `reference`
// (made in `dir`) and the `rows` (statements, each ended by ';') written in one transaction.
inline void newCompanyRaw(benchmark::State &state, const QTemporaryDir &dir, const QString &reference,
                          const QString &rows, double &bestMs)
{
    const QByteArray script = (QStringLiteral("BEGIN;") + schemaStatements(reference).join(u';') + u';' + rows
                               + QStringLiteral("COMMIT;"))
                                  .toUtf8();
    int n = 0;
    for (auto _ : state) {
        const QString path = dir.filePath(QStringLiteral("raw%1.mdb").arg(++n));
        QElapsedTimer timer;
        timer.start();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_close(db);
        db = openRaw(path);
        if (sqlite3_exec(db, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        bestMs = std::min(bestMs, timer.nsecsElapsed() / 1e6);
    }
}

// Steps a raw statement over all its rows, reading the first column as the program reads a
// number and `textColumn` as it reads a text.
inline void stepAll(sqlite3_stmt *st, int textColumn)
{
    while (sqlite3_step(st) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        benchmark::DoNotOptimize(sqlite3_column_text(st, textColumn));
    }
}

// Each statement prepared, given its parameters by `bind` (when there is one) and stepped over
// all its rows as stepAll does.
inline void stepReads(sqlite3 *db, std::initializer_list<const char *> reads, int textColumn,
                      const std::function<void(const char *, sqlite3_stmt *)> &bind = {})
{
    for (const char *sql : reads) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (bind)
            bind(sql, st);
        stepAll(st, textColumn);
        sqlite3_finalize(st);
    }
}

} // namespace bench
