#pragma once
// A PDF file read back as text in the tests, through pdftotext of poppler-utils (scripts/deps.sh
// installs it).

#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>

namespace platform_print_test {

// The pdftotext program; empty when it is not installed.
inline QString pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

// The text of a PDF file as pdftotext lays it out; empty when it cannot be read.
inline QString pdfText(const QString &file)
{
    QProcess process;
    process.start(pdftotext(), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of a PDF page as pdftotext -bbox places it: points from the sheet's top-left corner.
struct PdfWord {
    int page = 0; // from 1
    QSizeF sheet; // the page's size, points
    QRectF box;
    QString text;
};

// Every word of the file with its box; empty when it cannot be read.
inline QList<PdfWord> pdfWords(const QString &file)
{
    QProcess process;
    process.start(pdftotext(), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    QSizeF sheet;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedLength(1) > 0) {
            ++page;
            sheet = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        words.append({page, sheet,
                      QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                      m.captured(7)});
    }
    return words;
}

// The words that come nearer than `margin` points to an edge of their sheet, as "text (page)".
inline QStringList wordsNearTheEdge(const QList<PdfWord> &words, double margin)
{
    QStringList near;
    for (const PdfWord &w : words) {
        const QRectF inside = QRectF(QPointF(), w.sheet).adjusted(margin, margin, -margin, -margin);
        if (!inside.contains(w.box))
            near.append(QStringLiteral("%1 (%2: %3,%4 - %5,%6)")
                            .arg(w.text)
                            .arg(w.page)
                            .arg(w.box.left())
                            .arg(w.box.top())
                            .arg(w.box.right())
                            .arg(w.box.bottom()));
    }
    return near;
}

// The words printed over another word of their page, as "a / b (page)": two boxes that overlap by
// more than `tolerance` points across and down.
inline QStringList overprintedWords(const QList<PdfWord> &words, double tolerance = 0.5)
{
    QStringList over;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const PdfWord &a = words.at(i), &b = words.at(j);
            if (a.page != b.page)
                continue;
            const QRectF both = a.box.intersected(b.box);
            if (both.width() > tolerance && both.height() > tolerance)
                over.append(QStringLiteral("%1 / %2 (%3)").arg(a.text, b.text).arg(a.page));
        }
    return over;
}

} // namespace platform_print_test
