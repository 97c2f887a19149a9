/*
 * Draws a line of text one word at a time, each word at the x where it would stand in the whole
 * line.
 */
#include "WordText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <QString>

void DrawTextByWords(QPainter &painter, const QFontMetricsF &metrics, const QPointF &at,
                     const QString &text)
{
    if (!text.contains(QLatin1Char(' '))) {
        painter.drawText(at, text);
        return;
    }
    qsizetype start = 0;
    while (start < text.size()) {
        // Leading and repeated blanks are skipped and never drawn.
        while (start < text.size() && text.at(start) == QLatin1Char(' '))
            ++start;
        if (start >= text.size())
            break;
        qsizetype end = text.indexOf(QLatin1Char(' '), start);
        if (end < 0)
            end = text.size();
        // The offset is the width of everything before the word, blanks included. In "ab  cd",
        // "cd" starts at the width of "ab  ".
        const double offset = metrics.horizontalAdvance(text.left(start));
        painter.drawText(QPointF(at.x() + offset, at.y()), text.mid(start, end - start));
        start = end;
    }
}
