#pragma once
// Whether a report window's lists fit the page the printout "raport" puts them on: the report is
// printed by the program's own printout on an office printer's A4 (the page a PDF file keeps)
// with the installed fonts, and what does not fit is named.

#include "common/print/PrintState.h"
#include "common/print/ReportSnapshots.h"

#include "platform/print/PreviewDevice.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace common_print_test {

// A row of sample texts for the columns: an amount in a right-aligned amount column (one an
// amount's width, 1200 twips or more), the title in another right-aligned one, elsewhere the
// column's title over and over, longer than the column.
inline QStringList sampleRow(const QList<common::ListColumn> &columns)
{
    QStringList row;
    for (const common::ListColumn &c : columns) {
        if (c.Alignment == 1)
            row.append(c.Width >= 1200 ? QStringLiteral("123 456,78") : c.Text);
        else
            row.append((c.Text + QLatin1Char(' ')).repeated(int(c.Width / 200) + 2).trimmed());
    }
    return row;
}

// Prints the report with `printout` and `orientation` (the report window's choice, "0" or "1")
// and names every text or rule that leaves the printable area and every text that runs into the
// next one on its line.
inline QStringList reportFitProblems(const common::Printout &printout, const common::RaportSnapshot &report,
                                     const QString &orientation)
{
    common::PrintState &st = common::printState();
    const int mode = st.TrybDruku;
    st.TrybDruku = 0;
    platform::print::PreviewDevice page(platform::print::PageGeometry::officeA4());
    common::PrintRequest request;
    request.NazwaWydruku = QStringLiteral("raport");
    request.ParametrWydruku = orientation;
    request.snapshot = std::make_shared<common::RaportSnapshot>(report);
    printout(request, page);
    st.TrybDruku = mode;

    QStringList problems;
    for (const platform::print::Page &p : page.pages()) {
        const QRectF area = QRectF(QPointF(), p.geometry.printable().size()).adjusted(-1, -1, 1, 1);
        std::map<long long, QList<platform::print::Primitive>> lines;
        for (const platform::print::Primitive &item : p.items) {
            const QString name = item.kind == platform::print::Kind::Text ? item.text : QStringLiteral("linia");
            const QRectF r = item.rect();
            if (r.left() < area.left() || r.top() < area.top() || r.right() > area.right()
                || r.bottom() > area.bottom())
                problems.append(QStringLiteral("%1 poza stroną %2 (%3 - %4 z %5)")
                                    .arg(name)
                                    .arg(p.number)
                                    .arg(item.rect().left())
                                    .arg(item.rect().right())
                                    .arg(p.geometry.printable().width()));
            if (item.kind == platform::print::Kind::Text)
                lines[std::llround(item.from.y())].append(item);
        }
        for (auto &[y, texts] : lines) {
            std::sort(texts.begin(), texts.end(),
                      [](const auto &a, const auto &b) { return a.from.x() < b.from.x(); });
            for (qsizetype i = 1; i < texts.size(); ++i)
                if (texts.at(i - 1).to.x() > texts.at(i).from.x())
                    problems.append(QStringLiteral("%1 wchodzi na %2 (strona %3)")
                                        .arg(texts.at(i - 1).text, texts.at(i).text)
                                        .arg(p.number));
        }
    }
    return problems;
}

} // namespace common_print_test
