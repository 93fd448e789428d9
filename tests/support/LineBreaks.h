#pragma once
// Where a message's text breaks into lines as a word-wrapped label lays it out: a test that a
// figure or a number of a message is never split over two lines, whatever the box's width.

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace testing_support {

// The first width in pixels (from the width `part` takes on its own up to 900) at which the
// word-wrapped `text` puts `part` over two lines; 0 when it never does.
inline int widthSplitting(const QString &text, const QString &part)
{
    const qsizetype start = text.indexOf(part);
    if (start < 0)
        return -1;
    const qsizetype end = start + part.size();
    const QFont font = QApplication::font();
    const int own = QFontMetrics(font).horizontalAdvance(part) + 2;
    for (int width = own; width <= 900; width += 4) {
        QString shown = text;
        shown.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator)); // a message box's own lines
        QTextLayout layout(shown, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        bool whole = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.textStart() <= start && line.textStart() + line.textLength() >= end)
                whole = true;
        }
        layout.endLayout();
        if (!whole)
            return width;
    }
    return 0;
}

} // namespace testing_support
