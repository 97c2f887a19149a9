#pragma once

#include "PrinterSurface.h"

class QPdfWriter;

// Prints into one PDF file. A document ended on the way (a bankbook page turn) goes on on
// the next page of the same file, so one file shows every page of a run on the paper
// positions the printer would use; finish() completes the file.
class PdfPrintSurface : public PrinterSurface
{
public:
    explicit PdfPrintSurface(QPdfWriter *writer);

    void newPage() override;
    void endDoc() override;
    // Ends the file; false when it could not be written.
    bool finish();

protected:
    void drawText(double x, double y, const QString &text) override;

private:
    bool m_printed = false;
    bool m_pageDue = false;
};
