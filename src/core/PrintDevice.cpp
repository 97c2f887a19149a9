/*
 * Opens one destination for a directly printed document. It is either a system printer, with a
 * PrinterJob that sends each document to the queue, or a PDF written through QSaveFile and
 * QPdfWriter on a printer's page layout. Either way surface() gives the drawing surface. For PDF,
 * finish() must be called to end the writer and commit the file; a printer needs nothing more.
 */
#include "PrintDevice.h"

#include "PdfPrintSurface.h"
#include "PrinterJob.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

PrintDevice::PrintDevice(const QString &documentName, PrintQueue &queue)
    : m_documentName(documentName)
    , m_queue(queue)
{ }

PrintDevice::~PrintDevice()
{
    // The surface's painter ends before its device goes.
    m_surface.reset();
}

QString PrintDevice::printerName()
{
    // A null QPrinterInfo means no default is set.
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (!standard.isNull())
        return standard.printerName();
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    return installed.isEmpty() ? QString() : installed.first();
}

bool PrintDevice::openPrinter(const QString &name, QString *error)
{
    // The queue is asked first, so a refusing queue is reported as such and no QPrinter is built.
    m_queueRefused = !PrinterJob::ready(m_queue, name, error);
    if (m_queueRefused)
        return false;
    m_printer
            = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    if (!m_printer->isValid()) {
        if (error)
            *error = QStringLiteral("프린터 %1 을(를) 쓸 수 없습니다.").arg(name);
        m_printer.reset();
        return false;
    }
    m_printer->setDocName(m_documentName);
    // Positions count from the printable area, as on the shop's earlier printers.
    m_printer->setFullPage(false);
    m_job = std::make_unique<PrinterJob>(*m_printer, m_queue);
    m_surface = std::make_unique<PrinterSurface>(m_printer.get(),
                                                 [this](QString *why) { return m_job->send(why); });
    return true;
}

bool PrintDevice::openPdf(const QString &path, const QString &printerName, QString *error)
{
    // Without a usable printer the page is A4 portrait with zero margins, so positions count from
    // the paper's corner.
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    if (!printerName.isEmpty()) {
        const QPrinter printer(QPrinterInfo::printerInfo(printerName));
        // The printer's own layout carries its paper and margins, so text lands in the PDF where
        // that printer would print it.
        if (printer.isValid())
            layout = printer.pageLayout();
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file untouched.
    m_file = std::make_unique<QSaveFile>(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("PDF 화일을 만들 수 없습니다: %1 (%2)")
                             .arg(path, m_file->errorString());
        m_file.reset();
        return false;
    }
    m_pdf = std::make_unique<QPdfWriter>(m_file.get());
    m_pdf->setCreator(QStringLiteral("Torvik"));
    m_pdf->setTitle(m_documentName);
    m_pdf->setPageLayout(layout);
    auto surface = std::make_unique<PdfPrintSurface>(m_pdf.get());
    m_pdfSurface = surface.get();
    m_surface = std::move(surface);
    return true;
}

PrintSurface *PrintDevice::surface() const
{
    return m_surface.get();
}

bool PrintDevice::finish(QString *error)
{
    // A printer destination has no file to complete.
    if (!m_pdfSurface)
        return true;
    // commit() runs only when the writer reported no error; otherwise the uncommitted QSaveFile is
    // discarded when destroyed.
    const bool written = m_pdfSurface->finish() && m_file->commit();
    if (!written && error)
        *error = QStringLiteral("PDF 화일을 쓸 수 없습니다: %1").arg(m_file->fileName());
    return written;
}
