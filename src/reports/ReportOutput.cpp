/*
 * Paints a laid-out PageModel through PagePainter, either into a PDF or onto a printer. writePdf()
 * writes through QSaveFile, so the target file changes only on commit. print() sets the printer up
 * from the model and prints the copies, letting the driver make them when it can and otherwise
 * repeating the whole document. PrinterJob decides whether the job may start and sends it at the
 * end.
 */
#include "ReportOutput.h"

#include "PageModel.h"
#include "PagePainter.h"
#include "PrinterJob.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace {

// Calls newPage() before every page except the very first, so no blank leading page comes out.
// Copies repeat the whole document in order. Returns false as soon as the device refuses a new
// page.
bool paintAll(const PageModel &model, QPainter &painter, QPagedPaintDevice &device,
              double pixelsPerMm, int copies)
{
    PagePainter pages(painter, pixelsPerMm);
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (const ReportPage &page : model.pages) {
            if (!first && !device.newPage())
                return false;
            first = false;
            pages.paint(page);
        }
    }
    return true;
}

} // namespace

bool ReportOutput::writePdf(const PageModel &model, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("PDF 화일을 만들 수 없습니다: %1 (%2)")
                             .arg(path, file.errorString());
        return false;
    }
    bool ok = false;
    {
        // The writer lives in this block, so it is gone before the file is committed or cancelled.
        QPdfWriter writer(&file);
        writer.setTitle(model.title);
        writer.setCreator(QStringLiteral("Torvik"));
        writer.setPageLayout(model.pageLayout());
        QPainter painter;
        if (painter.begin(&writer)) {
            // Pixels per millimetre come from dots per inch divided by 25.4; for example, 1200 dpi
            // gives about 47.2.
            ok = paintAll(model, painter, writer, writer.resolution() / 25.4, 1);
            // end() runs even after a failed paint, and either failure counts.
            ok = painter.end() && ok;
        }
    }
    if (!ok) {
        // Drops the temporary output, leaving any existing file at path as it was.
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("PDF 화일을 쓸 수 없습니다: %1").arg(path);
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("PDF 화일을 쓸 수 없습니다: %1 (%2)")
                             .arg(path, file.errorString());
        return false;
    }
    return true;
}

bool ReportOutput::print(const PageModel &model, QPrinter &printer, int copies, QString *error,
                         PrintQueue &queue)
{
    copies = qMax(1, copies);
    // Full page: the painter's origin is the paper's corner, as the model's coordinates are.
    printer.setFullPage(true);
    printer.setPageSize(model.pageSize);
    printer.setPageOrientation(model.orientation);
    printer.setDocName(model.title);
    // rounds is how many times paintAll() repeats the document when the driver cannot make copies
    // itself.
    int rounds = 1;
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
    } else {
        printer.setCopyCount(1);
        rounds = copies;
    }
    PrinterJob job(printer, queue);
    // Stops before painting when the queue will not take the job; ready() fills in the reason.
    if (!job.ready(error))
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = QStringLiteral("프린터를 시작할 수 없습니다: %1").arg(printer.printerName());
        return false;
    }
    bool ok = paintAll(model, painter, printer, printer.resolution() / 25.4, rounds);
    ok = painter.end() && ok;
    if (!ok) {
        if (error)
            *error = QStringLiteral("인쇄하지 못했습니다: %1").arg(printer.printerName());
        return false;
    }
    // Only now is the painted job sent, and a refusal is reported through error.
    return job.send(error);
}

bool ReportOutput::printToDefault(const PageModel &model, int copies, QString *error)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = QStringLiteral("기본 프린터가 없습니다. 프린터를 설치하거나 기본 프린터를 "
                                    "정하십시오.");
        return false;
    }
    // Uses the default PrintQueue argument of print().
    QPrinter printer(info, QPrinter::HighResolution);
    return print(model, printer, copies, error);
}
