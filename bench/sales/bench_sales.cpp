// One quantity edit in the sales editor's goods grid of a 1 000-line document: the line is
// recomputed and the totals follow, as the window does it. Target: under 10 ms.
#include "bench/support/BenchSupport.h"
#include "magazyn/controls/UnbGrid.h"
#include "magazyn/core/Globals.h"
#include "magazyn/sales/SalesComputation.h"
#include "magazyn/sales/SalesEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <limits>

using namespace Qt::StringLiterals;
using namespace magazyn;

namespace {

constexpr int Lines = 1000;

// The real goods grid as the editor sees it.
class GridLines : public SalesLines {
public:
    // Keeps a reference and owns nothing, so the grid must outlive this adapter.
    explicit GridLines(UnbGrid &grid) : m_grid(grid) {}
    QString ColGet(int k) const override { return m_grid.ColGet(k); }
    void ColSet(int k, const QString &t) override { m_grid.ColSet(k, t); }
    void LoadSlownik(int k, const QStringList &l) override { m_grid.LoadSlownik(k, l); }
    UnbGridStore::Table MyData() const override { return m_grid.MyData(); }
    int Rows() const override { return m_grid.Rows(); }
    int CurrentLine() const override { return m_grid.CurrentLine(); }
    void ClearFields() override { m_grid.ClearFields(); }
    void DataAllSet(const UnbGridStore::Table &t, int n) override { m_grid.DataAllSet(t, n); }

private:
    UnbGrid &m_grid;
};

// The order of the members matters: lines binds to grid in its initialiser, so grid is declared
// first, which also means it is destroyed after lines.
struct Document {
    UnbGrid grid;
    GridLines lines{grid};
    SalesEditor editor;

    Document()
    {
        // The loops here and below run up to SalesColumn::Liczba, so captions and cells each need
        // at least that many entries, in the column order of SalesColumn. Both hold 14.
        const char *captions[] = {"Nazwa", "Indeks", "Ilość", "jm", "Netto", "Vat", "Brutto", "Wart. Netto",
                                  "Wart. Vat", "Wart. Brutto", "Rabat", "PKWiU", "Usluga", "Kod kreskowy"};
        for (int k = 0; k < SalesColumn::Liczba; ++k) {
            // Quantity, prices, line values and discount are currency columns. The VAT rate in
            // column 5 stays text because "zw" is not a number.
            const bool amount = (k >= 6 && k <= 10) || k == 2 || k == 4;
            grid.ColumnAdd(QString::fromUtf8(captions[k]), 1000, amount ? TypCurrency : TypText, amount ? 1 : 0);
        }
        const char *rates[] = {"23", "8", "5", "0", "zw"};
        UnbGridStore::Table t(SalesColumn::Liczba);
        // The bound is inclusive, giving 1 001 rows. The spare one differs only in its empty name;
        // its price and quantity are filled like the others.
        for (int i = 0; i <= Lines; ++i) { // one spare line closes the array
            const bool spare = i == Lines;
            const Currency n = Currency::fromRaw(12345 + i * 100), q = Currency::fromUnits(1 + i % 9);
            const QString r = QString::fromLatin1(rates[i % 5]);
            const QVariant cells[] = {spare ? QString() : u"Towar %1"_s.arg(i), u"IDX%1"_s.arg(i),
                                      QVariant::fromValue(q), u"szt"_s, QVariant::fromValue(n), r,
                                      QVariant::fromValue(n), QVariant::fromValue(n * q), QVariant::fromValue(Currency()),
                                      QVariant::fromValue(n * q), QVariant::fromValue(Currency()), QString(), QString(),
                                      QString()};
            // The table is held by column, so one cell is appended to each column per row and all
            // columns stay equally long.
            for (int k = 0; k < SalesColumn::Liczba; ++k)
                t[k].append(cells[k]);
        }
        grid.DataAllSet(t);
        grid.SetRow(0);
        editor.lstPlatnosc = u"Gotówka"_s;
    }

    // The user typed a quantity in the current line and left it.
    void edit(int i)
    {
        lines.ColSet(SalesColumn::Ilosc, QString::number(2 + i % 5));
        // The new text must be in the cell before the editor is told of it: first the column's
        // handler, then the one for the whole line.
        editor.AfterColUpdate(SalesColumn::Ilosc, lines);
        editor.AfterUpdate(lines);
    }
};

double bestMs = std::numeric_limits<double>::max();

void BM_CellEdit(benchmark::State &state)
{
    // The library may call this function several times while it looks for an iteration count.
    // Static keeps the 1 001 rows from being built again, and the first build happens inside main,
    // after QApplication exists.
    static Document doc;
    int i = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        doc.edit(i++);
        bestMs = std::min(bestMs, double(t.nsecsElapsed()) / 1e6);
    }
}
BENCHMARK(BM_CellEdit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::answerDialogsQuietly();
    // Set before the benchmarks run, so that every timed edit is computed under the same setting.
    g().CenyOdNetto = true;
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    std::printf("one cell edit with its line and totals on a %d-line document: %.2f ms (target: under 10 ms)\n",
                Lines, bestMs);
    bench::figure("one cell edit of a sales document", bestMs, "ms", 10);
    return 0;
}
