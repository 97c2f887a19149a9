#pragma once

class QFontMetricsF;
class QPainter;
class QPointF;
class QString;

// Draws text on its baseline at `at`, word by word. The blank glyph of the Korean fonts
// carries no text in a PDF, so a text drawn in one piece would copy and search without its
// blanks; separate words are read with the blanks between them. metrics are those of the
// painter's font on its device.
void DrawTextByWords(QPainter &painter, const QFontMetricsF &metrics, const QPointF &at,
                     const QString &text);
