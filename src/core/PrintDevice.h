#pragma once

#include "PrintQueue.h"

#include <QString>

#include <memory>

class PdfPrintSurface;
class PrintSurface;
class PrinterJob;
class PrinterSurface;
class QPdfWriter;
class QPrinter;
class QSaveFile;

// Where a directly printed document (bankbook lines, a cover, address labels) goes: a
// printer of the system, or a PDF file laid out on that printer's paper, so that the file
// shows every text where the printer puts it. documentName names the print job and the PDF.
// A printer's documents go through queue, which tells whether the system took each of them
// (the surface's error).
class PrintDevice
{
public:
    explicit PrintDevice(const QString &documentName, PrintQueue &queue = PrintQueue::system());
    ~PrintDevice();
    PrintDevice(const PrintDevice &) = delete;
    PrintDevice &operator=(const PrintDevice &) = delete;

    // The system's default printer, else the first one installed; "" when there is none.
    static QString printerName();

    // False with the reason when the printer cannot be used; queueRefused() tells when that
    // is because its queue takes no jobs now (so that PDF can be offered instead).
    bool openPrinter(const QString &name, QString *error);
    bool queueRefused() const { return m_queueRefused; }
    // The paper and printable area of the named printer; A4 from the corner without one.
    bool openPdf(const QString &path, const QString &printerName, QString *error);
    PrintSurface *surface() const;
    // Completes a PDF file (a printer's jobs are complete with their last page); false when
    // it could not be written.
    bool finish(QString *error);

private:
    QString m_documentName;
    PrintQueue &m_queue;
    bool m_queueRefused = false;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<PrinterJob> m_job;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<PrinterSurface> m_surface;
    PdfPrintSurface *m_pdfSurface = nullptr;
};
