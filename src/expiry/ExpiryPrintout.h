#pragma once

#include "ExpiryStore.h"
#include "ReportRequest.h"

#include <QString>

#include <functional>

class PrintQueue;
class PrintSurface;
class Progress;
struct AppContext;

// The print-outs of the expiry inquiry: the address labels, printed directly, and the notice
// letters, made by the report engine. Both go to the system's default printer, or into a PDF
// file in the documents folder when the screen asks for PDF; without a printer, or with one
// that takes no jobs now, the user is told so and pointed to PDF. A failure (a job the system
// refused, or one that failed) is reported and ends that print-out only.
class ExpiryPrintout
{
public:
    explicit ExpiryPrintout(AppContext &context);

    // Tests print the labels onto a surface of their own instead of a printer or a PDF.
    void setPrintSurface(PrintSurface *surface) { m_testSurface = surface; }
    // The printer both go to ("" for none); the system's default printer unless set.
    void setPrinterFinder(std::function<QString()> finder) { m_findPrinter = std::move(finder); }
    // What the system says about the printer and its jobs; the system's print queues unless set.
    void setPrintQueue(PrintQueue &queue) { m_queue = &queue; }
    // Where PDF files are saved; the user's documents folder unless set.
    void setPdfFolder(const QString &folder) { m_pdfFolder = folder; }
    void setProgress(Progress *progress) { m_progress = progress; }
    // The print date of the letters; today unless set (tests).
    void setToday(const QString &today) { m_today = today; }
    QString lastPdf() const { return m_lastPdf; }

    // 라벨인쇄 with the direct-mail margins.
    bool printLabels(const QList<ExpiryCustomer> &customers, bool toPdf);
    // 안내장출력: one letter per customer.
    bool printLetters(const QList<ExpiryCustomer> &customers, bool toPdf);
    // Letters of any template, one request each; document names the PDF file.
    bool printLetters(const QList<ReportRequest> &letters, bool toPdf, const QString &document);

private:
    // The printer to use; "" after telling the user there is none of it (what: "라벨을").
    QString printerOrMessage(const QString &what, const QString &title);
    QString pdfPath(const QString &document);
    // The labels did not reach the paper, or the PDF file (error): told to the user; false.
    bool labelsLost(const PrintSurface &surface, QString error);

    AppContext &m_context;
    std::function<QString()> m_findPrinter;
    PrintQueue *m_queue;
    PrintSurface *m_testSurface = nullptr;
    Progress *m_progress = nullptr;
    QString m_pdfFolder;
    QString m_lastPdf;
    QString m_today;
};
