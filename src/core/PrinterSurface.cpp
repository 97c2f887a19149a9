/*
 * Draws PrintSurface text onto a paged device through one QPainter. The painter is begun on the
 * first text or page break and ended by endDoc(). Twip positions become device units through the
 * device's logical DPI. Once the painter has ended, the optional hand-over passes the document on.
 * A failure to begin, add a page, end or hand over sets m_error, which hasError() reports.
 */
#include "PrinterSurface.h"

#include "FontMap.h"
#include "WordText.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

PrinterSurface::PrinterSurface(QPagedPaintDevice *device, HandOver handOver)
    : m_device(device)
    , m_handOver(std::move(handOver))
{ }

PrinterSurface::~PrinterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PrinterSurface::ensureBegun()
{
    if (m_painter.isActive())
        return true;
    // A device that will not begin is recorded as an error, and the caller skips its drawing or
    // page break.
    if (!m_painter.begin(m_device)) {
        m_error = true;
        return false;
    }
    fontChanged();
    return true;
}

double PrinterSurface::toDeviceX(double twips) const
{
    // For example, 1440 twips at 600 dpi come to 600 device units.
    return twips / kTwipsPerInch * m_device->logicalDpiX();
}

double PrinterSurface::toDeviceY(double twips) const
{
    return twips / kTwipsPerInch * m_device->logicalDpiY();
}

void PrinterSurface::fontChanged()
{
    if (!m_painter.isActive())
        return;
    QFont f = FontMap::font(fontFamily(), fontSize(), bold());
    // QFont(f, m_device) sizes the font for the printer's resolution rather than the screen's.
    m_painter.setFont(QFont(f, m_device));
}

void PrinterSurface::drawText(double x, double y, const QString &text)
{
    if (!ensureBegun())
        return;
    m_painter.setPen(color());
    fontChanged();
    // The position is the top of the text line, as on the original printer.
    const QFontMetricsF metrics(m_painter.font(), m_device);
    // Adding the ascent moves from the top of the line to the baseline that QPainter draws on.
    const QPointF at(toDeviceX(x), toDeviceY(y) + metrics.ascent());
    DrawTextByWords(m_painter, metrics, at, text);
}

void PrinterSurface::newPage()
{
    if (ensureBegun() && !m_device->newPage())
        m_error = true;
}

void PrinterSurface::endDoc()
{
    // The job reaches the spooler only here; a refusal means the document is lost.
    if (!m_painter.isActive())
        return;
    // The hand-over runs only after the painter ended well, and it fills m_errorText with the
    // reason it gives.
    if (!m_painter.end())
        m_error = true;
    else if (m_handOver && !m_handOver(&m_errorText))
        m_error = true;
}

double PrinterSurface::charWidth() const
{
    if (FontMap::isFixedWidth(fontFamily()))
        return PrintSurface::charWidth();
    const QFontMetricsF metrics(FontMap::font(fontFamily(), fontSize(), bold()), m_device);
    // A proportional font takes the advance of '0' as its half-width character. That advance is
    // converted from device units back to twips.
    return metrics.horizontalAdvance(QLatin1Char('0')) / m_device->logicalDpiX() * kTwipsPerInch;
}

double PrinterSurface::lineHeight() const
{
    const QFontMetricsF metrics(FontMap::font(fontFamily(), fontSize(), bold()), m_device);
    return metrics.height() / m_device->logicalDpiY() * kTwipsPerInch;
}
