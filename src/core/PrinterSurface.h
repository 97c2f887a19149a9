#pragma once

#include "PrintSurface.h"

#include <QPainter>

#include <functional>

class QPagedPaintDevice;

// Prints onto a printer (or a PDF writer). The document begins with the first text and ends
// with endDoc(); printing again afterwards starts the next document on the same device.
class PrinterSurface : public PrintSurface
{
public:
    // handOver takes each ended document to the printer's queue: false, with the reason for
    // the user, when the system refused it or the job failed.
    using HandOver = std::function<bool(QString *error)>;

    explicit PrinterSurface(QPagedPaintDevice *device, HandOver handOver = {});
    ~PrinterSurface() override;

    void newPage() override;
    void endDoc() override;
    double charWidth() const override;
    double lineHeight() const override;
    bool hasError() const override { return m_error; }
    QString errorText() const override { return m_errorText; }

protected:
    void drawText(double x, double y, const QString &text) override;
    void fontChanged() override;

private:
    bool ensureBegun();
    double toDeviceX(double twips) const;
    double toDeviceY(double twips) const;

    QPagedPaintDevice *m_device;
    HandOver m_handOver;
    QPainter m_painter;
    bool m_error = false;
    QString m_errorText;
};
