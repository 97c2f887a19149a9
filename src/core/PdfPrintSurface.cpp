/*
 * Defers the page break that endDoc() asks for until text is drawn next. A document ended mid-run
 * thus continues on a fresh page of the same PDF, and a final end leaves no blank page. finish()
 * then ends the writer.
 */
#include "PdfPrintSurface.h"

#include <QPdfWriter>

#include <utility>

PdfPrintSurface::PdfPrintSurface(QPdfWriter *writer)
    : PrinterSurface(writer)
{ }

void PdfPrintSurface::newPage()
{
    m_pageDue = false;
    m_printed = true;
    PrinterSurface::newPage();
}

void PdfPrintSurface::endDoc()
{
    // An ended document that printed nothing leaves no empty page behind.
    m_pageDue = m_printed;
}

bool PdfPrintSurface::finish()
{
    m_pageDue = false;
    PrinterSurface::endDoc();
    return !hasError();
}

void PdfPrintSurface::drawText(double x, double y, const QString &text)
{
    if (std::exchange(m_pageDue, false))
        PrinterSurface::newPage();
    m_printed = true;
    PrinterSurface::drawText(x, y, text);
}
