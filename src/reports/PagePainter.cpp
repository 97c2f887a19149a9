/*
 * Draws a ReportPage, whose rectangles, lines and line widths are in millimetres, by multiplying
 * every coordinate and width by the pixels-per-millimetre scale given at construction. Boxes are
 * filled and then outlined, lines are skipped when they have no width, and text is placed against
 * its item's rectangle by the metrics of the device font and drawn word by word through
 * DrawTextByWords. Device fonts are worked out once per ReportFont key and kept for the painter's
 * lifetime. paint saves the painter's state first and restores it at the end, so the caller's pen,
 * font and hints are unchanged afterwards.
 */
#include "PagePainter.h"

#include "PageModel.h"
#include "ReportMeasure.h"
#include "WordText.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

PagePainter::PagePainter(QPainter &painter, double pixelsPerMm)
    : m_painter(painter)
    , m_scale(pixelsPerMm)
{ }

// A hit in the cache skips the conversion, so specs with the same key() always get the same QFont.
QFont PagePainter::deviceFont(const ReportFont &spec)
{
    const QString key = spec.key();
    auto it = m_fonts.constFind(key);
    if (it != m_fonts.constEnd())
        return *it;
    // The size in device pixels the millimetre scale asks for, given as points of the device.
    const double pixels = spec.size * 25.4 / 72.0 * m_scale;
    // Without a device, 96 dpi is assumed.
    const int dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : 96;
    // Pixels back to points of this device: at 96 dpi, 14.1 px × 72 / 96 ≈ 10.6 points.
    QFont f = ReportMeasure::font(spec, pixels * 72.0 / dpi);
    m_fonts.insert(key, f);
    return f;
}

void PagePainter::paint(const ReportPage &page)
{
    const double s = m_scale;
    const auto scaled = [s](const QRectF &r) {
        return QRectF(r.x() * s, r.y() * s, r.width() * s, r.height() * s);
    };
    // Saved so the render hints, pens and fonts set below do not outlast this call.
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem &item : page.items) {
        switch (item.kind) {
        case PageItem::Box: {
            const QRectF r = scaled(item.rect);
            // An invalid fill colour means no fill; the fill comes before the outline so it cannot
            // cover it.
            if (item.fill.isValid())
                m_painter.fillRect(r, item.fill);
            if (item.lineWidth > 0) {
                QPen pen(item.color, item.lineWidth * s);
                pen.setJoinStyle(Qt::MiterJoin);
                m_painter.setPen(pen);
                m_painter.setBrush(Qt::NoBrush);
                m_painter.drawRect(r);
            }
            break;
        }
        case PageItem::Line: {
            // Qt draws a zero-width pen as a one-pixel hairline, so a line without width is
            // skipped here instead of being drawn thin.
            if (item.lineWidth <= 0)
                break;
            QPen pen(item.color, item.lineWidth * s);
            // Flat caps end the stroke exactly at its end points, so it does not reach past a box
            // edge it meets.
            pen.setCapStyle(Qt::FlatCap);
            m_painter.setPen(pen);
            m_painter.drawLine(QLineF(item.line.p1() * s, item.line.p2() * s));
            break;
        }
        case PageItem::Text: {
            const QFont font = deviceFont(item.font);
            m_painter.setFont(font);
            m_painter.setPen(item.color);
            // Metrics for the painter's device, so the measured width matches what this device
            // will draw.
            const QFontMetricsF metrics(font, m_painter.device());
            const QRectF r = scaled(item.rect);
            const double width = metrics.horizontalAdvance(item.text);
            double x = r.left();
            // Right alignment wins over centring; left is the default. Example: a rectangle 100
            // wide and text 40 wide, centred, gives x = left + 30.
            if (item.align & Qt::AlignRight)
                x = r.right() - width;
            else if (item.align & Qt::AlignHCenter)
                x = r.left() + (r.width() - width) / 2;
            double baseline;
            const double textHeight = metrics.ascent() + metrics.descent();
            // Top puts the ascent below the rectangle's top, bottom puts the descent above its
            // bottom, otherwise ascent plus descent are centred. Example: height 20, ascent 11,
            // descent 3 gives baseline = top + 3 + 11.
            if (item.align & Qt::AlignTop)
                baseline = r.top() + metrics.ascent();
            else if (item.align & Qt::AlignBottom)
                baseline = r.bottom() - metrics.descent();
            else
                baseline = r.top() + (r.height() - textHeight) / 2 + metrics.ascent();
            // The layout measured the text to fit; a device whose glyphs come out wider
            // still must not write into the next column.
            const bool clip = width > r.width() + 0.5;
            if (clip) {
                m_painter.save();
                // The clip narrows only the width; a full height is added above and below so
                // ascenders and descenders are never cut.
                m_painter.setClipRect(r.adjusted(0, -r.height(), 0, r.height()));
            }
            DrawTextByWords(m_painter, metrics, QPointF(x, baseline), item.text);
            if (clip)
                m_painter.restore();
            break;
        }
        }
    }
    m_painter.restore();
}
