// The monthly sales register "ewidsprzedaz" of a month of 5 000 sales documents (every 100th a
// correction of an earlier one), both parts, 668 pages, into preview pages, in a company of 60 000
// sales documents over one year: the month read and every page drawn. In the same run the floor:
// the same texts and lines, recorded once, drawn straight on a preview device. Prints both and the
// ratio (target: under 1 s and at most 1,5 times the floor), each the best of three runs.

#include "bench/support/BenchSupport.h"
#include "bench/support_magazyn/CompanyBench.h"
#include "magazyn/core/Globals.h"
#include "magazyn/vat_registers/RejestryVat.h"

#include "common/print/PrintState.h"

#include "platform/db/Database.h"
#include "platform/print/PreviewDevice.h"
#include "platform/print/RecorderDevice.h"
#include "platform/ui/ScriptedUi.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int DokumentowMiesiaca = 5000;
constexpr int Miesiecy = 12;
// Month 6 takes i from 25000 to 29999, that is documents 25001 to 30000, 50 of them corrections.
constexpr int Miesiac = 6;
constexpr int Stron = 668;

// Infinity lets the first run win the std::min and marks a benchmark that the command line left
// out.
double rejestrMs = std::numeric_limits<double>::infinity();
double podlogaMs = std::numeric_limits<double>::infinity();
int stron = 0;

// One template serves both benchmarks: the static is made at the first call and its file filled at
// the first copy, so the register and the recording behind the floor see the same documents.
bench::TemplateCompany &wzorzec()
{
    static bench::TemplateCompany firma(1, [](platform::db::Database &baza) {
        // The raw statement runs on the connection of `baza`, so all 60 000 inserts fall into the
        // transaction that TemplateCompany::path opened around the fill.
        sqlite3 *db = baza.handle();
        baza.execute(QStringLiteral("UPDATE firma SET NAZWA = 'Hurtownia Żółw', ULICA = 'Polna', NR_DOMU = '5', "
                                    "KOD = '61-001', MIASTO = 'Poznań', NIP2 = '123-456-32-18'"));
        sqlite3_stmt *dok = nullptr;
        // Parameter 1 gives the id, the number and LISTA_TOWAROWA alike, and parameter 4 both
        // dates, so 14 bindings fill the row.
        sqlite3_prepare_v2(
            db,
            "INSERT INTO dokumenty_sprzedazy (ID, NUMER, RODZAJ, NR_ROZSZERZENIE, DATA_DOKUMENTU, "
            "DATA_TRANSAKCJI, KLIENT_NIP2, KLIENT_NAZWA, KLIENT_ULICA, KLIENT_MIASTO, LISTA_TOWAROWA, "
            "KOREKTA_DO_DOKUMENTU, VAT1, NETTO1, VAT1_W, BRUTTO1, VAT2, NETTO2, VAT2_W, BRUTTO2, VAT6, NETTO6, "
            "BRUTTO6, WARTOSC_NETTO, WARTOSC_VAT, WARTOSC_BRUTTO) VALUES (?1, ?1, ?2, ?3, ?4, ?4, "
            "'525-000-00-00', 'Odbiorca Sp. z o.o.', 'Długa 1', 'Warszawa', ?1, ?5, '23', ?6, ?7, ?8, '8', ?9, "
            "?10, ?11, 'zw', 100000, 100000, ?12, ?13, ?14)",
            -1, &dok, nullptr);
        for (int i = 0; i < DokumentowMiesiaca * Miesiecy; ++i) {
            const int id = i + 1;
            // i = 99 gives document 100, a correction of document 50. The distance of 50 keeps the
            // corrected document in the same month and never hits another correction.
            const bool korekta = i % 100 == 99;
            // Documents come in blocks of 5000: i = 4999 is still month 1, i = 5000 starts month
            // 2. Days run from 1 to 28, so the date exists in February too.
            const int miesiac = 1 + i / DokumentowMiesiaca;
            const QByteArray data = QStringLiteral("2023-%1-%2")
                                        .arg(miesiac, 2, 10, QChar(u'0'))
                                        .arg(1 + i % 28, 2, 10, QChar(u'0'))
                                        .toLatin1();
            sqlite3_bind_int(dok, 1, id);
            sqlite3_bind_text(dok, 2, korekta ? "FVSK" : "FVS", -1, SQLITE_STATIC);
            // The number is a temporary that is gone after this statement, so SQLite must take its
            // own copy; the literals above can be bound as static.
            sqlite3_bind_text(dok, 3, QByteArray("FV/" + QByteArray::number(id) + "/2023").constData(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(dok, 4, data.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(dok, 5, korekta ? id - 50 : 0);
            // Both nets are multiples of 100, so the whole-number percentages below lose nothing
            // and net plus VAT equals gross. For i = 0: net 1000000, VAT 230000, gross 1230000,
            // and net 200000, VAT 16000, gross 216000.
            const sqlite3_int64 netto1 = 1000000 + i % 997 * 100, netto2 = 200000 + i % 13 * 100;
            sqlite3_bind_int64(dok, 6, netto1);
            sqlite3_bind_int64(dok, 7, netto1 * 23 / 100);
            sqlite3_bind_int64(dok, 8, netto1 * 123 / 100);
            sqlite3_bind_int64(dok, 9, netto2);
            sqlite3_bind_int64(dok, 10, netto2 * 8 / 100);
            sqlite3_bind_int64(dok, 11, netto2 * 108 / 100);
            // The totals include the fixed 100000 of the 'zw' rate, which adds nothing to the VAT.
            // For i = 0 they are 1300000 net, 246000 VAT and 1546000 gross.
            sqlite3_bind_int64(dok, 12, netto1 + netto2 + 100000);
            sqlite3_bind_int64(dok, 13, netto1 * 23 / 100 + netto2 * 8 / 100);
            sqlite3_bind_int64(dok, 14, netto1 * 123 / 100 + netto2 * 108 / 100 + 100000);
            bench::stepRaw(db, dok);
        }
        sqlite3_finalize(dok);
    });
    return firma;
}

// The register of the month as the dispatcher runs it, all pages.
void rejestr(platform::print::PrintDevice &dev)
{
    // The answer is scripted before the register starts and again for each run, so an input asked
    // for on the way does not wait for a person.
    platform::ui::ScriptedUi::expectInput(QStringLiteral("0"));
    common::PrintRequest request;
    request.NazwaWydruku = QStringLiteral("ewidsprzedaz");
    request.ParametrWydruku = QString::number(Miesiac);
    magazyn::BasWydruki::DrukujRejestrSprzedazy(request, dev);
}

// Must follow the making of an OpenCompany, whose constructor resets the globals and would wipe
// the date and the rates set here. The working date lies in 2023, the year of every document,
// while the request carries only the month; the rates include the '23', '8' and 'zw' the documents
// use.
void przygotuj(int tryb)
{
    common::resetPrintState();
    common::printState().TrybDruku = tryb;
    magazyn::g().DataRobocza = QDate(2023, 12, 15);
    magazyn::g().StawkiVat = {QStringLiteral("1"), QStringLiteral("23"), QStringLiteral("0"), QStringLiteral("8"),
                              QStringLiteral("5"), QStringLiteral("0"),  QStringLiteral("zw")};
}

void BM_Rejestr(benchmark::State &state)
{
    // Declared outside the loop, so copying and opening the company stay out of the measured time
    // and all three runs read the same open file.
    bench::OpenCompany firma(wzorzec().copy("rejestr.db"));
    for (auto _ : state) {
        // The print state is set anew for each run, before the timer starts.
        przygotuj(1);
        platform::print::PreviewDevice dev;
        QElapsedTimer t;
        t.start();
        rejestr(dev);
        rejestrMs = std::min(rejestrMs, t.nsecsElapsed() / 1e6);
        stron = dev.pageCount();
        // A register that drew fewer pages would look fast, so the page count has to match
        // exactly.
        if (stron != Stron)
            state.SkipWithError("not every page was drawn");
    }
    state.counters["ms"] = rejestrMs;
}
BENCHMARK(BM_Rejestr)->Iterations(3)->Unit(benchmark::kMillisecond);

// The register's pages as the recorder kept them: what the floor draws.
QList<platform::print::Page> zapis()
{
    bench::OpenCompany firma(wzorzec().copy("zapis.db"));
    przygotuj(1);
    platform::print::RecorderDevice dev;
    rejestr(dev);
    return dev.documents().value(0);
}

void BM_Podloga(benchmark::State &state)
{
    // Recorded before the loop, so reading the month and laying out the register do not count
    // towards the floor.
    const QList<platform::print::Page> strony = zapis();
    for (auto _ : state) {
        platform::print::PreviewDevice dev;
        dev.setOrientation(platform::print::Orientation::Landscape);
        QElapsedTimer t;
        t.start();
        for (qsizetype s = 0; s < strony.size(); ++s) {
            // The device starts on its first page, so 668 recorded pages need 667 page breaks.
            if (s > 0)
                dev.newPage();
            for (const platform::print::Primitive &p : strony.at(s).items) {
                if (p.kind == platform::print::Kind::Text) {
                    // Font and position are set again for every text, as each recorded item
                    // carries its own and print draws at the current position.
                    dev.setFont(p.font);
                    dev.setCurrentX(p.from.x());
                    dev.setCurrentY(p.from.y());
                    dev.print(p.text);
                } else {
                    // Whatever is not a text is redrawn as a line from its two end points and its
                    // style.
                    dev.setDrawStyle(p.style);
                    dev.line(p.from, p.to);
                }
            }
        }
        // Closing the document belongs to the timed work.
        dev.endDoc();
        podlogaMs = std::min(podlogaMs, t.nsecsElapsed() / 1e6);
        benchmark::DoNotOptimize(dev.pageCount());
    }
    state.counters["ms"] = podlogaMs;
}
BENCHMARK(BM_Podloga)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is made, as Qt picks its platform there; a
    // platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    // The ratio needs both times: when the command line names only one of the benchmarks, the
    // other is still infinite and this line is left out.
    if (rejestrMs < std::numeric_limits<double>::infinity() && podlogaMs < std::numeric_limits<double>::infinity())
        std::printf(
            "ewidsprzedaz of a month of %d sales documents (%d pages) into preview pages, in a company of "
            "%d: %.0f ms; the same texts and lines drawn straight %.0f ms; ratio %.2f (target: under 1000 ms "
            "and at most 1.5)\n",
            DokumentowMiesiaca, stron, DokumentowMiesiaca * Miesiecy, rejestrMs, podlogaMs, rejestrMs / podlogaMs);
    if (rejestrMs > 0 && podlogaMs > 0) {
        bench::figure("VAT sales register of a month printed", rejestrMs, "ms", 1000);
        bench::figure("VAT sales register of a month printed, to the floor", rejestrMs / podlogaMs, "x", 1.5);
    }
    return 0;
}
