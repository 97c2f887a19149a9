/*
 * Prints expiry customers as address labels or notice letters, either on the printer or into a
 * dated PDF file. printLabels turns each customer into an AddressLabel and draws them with
 * LabelSheet, on a test surface when one is set, otherwise on a PrintDevice opened for a printer
 * or a PDF. printLetters turns customers into report requests that NoticeLetters builds and then
 * prints or writes. Both use printerOrMessage to find a real printer and pdfPath, which records
 * m_lastPdf for the saved-file message. Each failure is shown to the user and returns false.
 */
#include "ExpiryPrintout.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "LabelSheet.h"
#include "NoticeLetters.h"
#include "PrintDevice.h"
#include "PrintQueue.h"
#include "PrintSurface.h"
#include "Prompter.h"
#include "Settings.h"
#include "WaitCursor.h"

#include <QApplication>

#include <utility>

namespace {

const QString kLabelTitle = QStringLiteral("라벨인쇄");
const QString kLetterTitle = QStringLiteral("안내장인쇄");

} // namespace

ExpiryPrintout::ExpiryPrintout(AppContext &context)
    : m_context(context)
    , m_findPrinter(&PrintDevice::printerName)
    , m_queue(&PrintQueue::system())
{ }

QString ExpiryPrintout::printerOrMessage(const QString &what, const QString &title)
{
    // A finder left empty counts as no printer.
    const QString printer = m_findPrinter ? m_findPrinter() : QString();
    if (printer.isEmpty()) {
        ShowMsg(m_context.prompter,
                QStringLiteral("설치된 프린터가 없어 %1 인쇄할 수 없습니다.\n"
                               "프린터를 설치하고 기본 프린터로 정한 뒤 다시 출력하십시오.\n"
                               "\"PDF로 저장\"을 고르면 %1 PDF 화일로 저장합니다.")
                        .arg(what),
                title);
    }
    return printer;
}

QString ExpiryPrintout::pdfPath(const QString &document)
{
    // Kept so TellPdfSaved can name the file once printing succeeds.
    m_lastPdf = AppInfo::datedFile(m_pdfFolder, document, QStringLiteral("pdf"));
    return m_lastPdf;
}

bool ExpiryPrintout::labelsLost(const PrintSurface &surface, QString error)
{
    // An empty error means the sheet or device gave no text: a general message is used, followed
    // on a new line by the surface's own error text when it has one.
    if (error.isEmpty()) {
        error = QStringLiteral("프린터가 라벨을 받지 못했습니다.\n"
                               "프린터를 확인하고 다시 출력하십시오.");
        const QString reason = surface.errorText();
        if (!reason.isEmpty())
            error += QLatin1Char('\n') + reason;
    }
    ShowMsg(m_context.prompter, error, kLabelTitle);
    return false;
}

bool ExpiryPrintout::printLabels(const QList<ExpiryCustomer> &customers, bool toPdf)
{
    QList<AddressLabel> labels;
    labels.reserve(customers.size());
    for (const ExpiryCustomer &c : customers)
        labels << AddressLabel {c.postalCode, c.address, c.name};
    const Settings::DocumentKind kind = Settings::DocumentKind::DirectMail;
    const int left = m_context.settings.leftMargin(kind);
    const int top = m_context.settings.topMargin(kind);

    if (m_testSurface) {
        LabelSheet sheet(*m_testSurface);
        sheet.setMargins(left, top);
        // A test surface gets the same margins and labels, but no printer lookup, PDF or wait
        // cursor.
        return sheet.라벨인쇄(labels) || labelsLost(*m_testSurface, QString());
    }
    // For PDF the printer name is taken from PrintDevice without any message and passed to
    // openPdf; an empty name does not stop PDF output.
    const QString printer = toPdf ? PrintDevice::printerName()
                                  : printerOrMessage(QStringLiteral("라벨을"), kLabelTitle);
    if (!toPdf && printer.isEmpty())
        return false;
    PrintDevice device(kLabelTitle, *m_queue);
    QString error;
    const bool opened = toPdf ? device.openPdf(pdfPath(QStringLiteral("라벨")), printer, &error)
                              : device.openPrinter(printer, &error);
    if (!opened) {
        // When the queue refused the job, the message adds the hint to save as PDF.
        if (device.queueRefused())
            error += QStringLiteral("\n\"PDF로 저장\"을 고르면 라벨을 PDF 화일로 저장합니다.");
        ShowMsg(m_context.prompter, error, kLabelTitle);
        return false;
    }
    WaitCursor wait;
    LabelSheet sheet(*device.surface());
    sheet.setMargins(left, top);
    // finish runs only when every label was drawn; the wait cursor goes before any message.
    const bool printed = sheet.라벨인쇄(labels) && device.finish(&error);
    wait.release();
    if (!printed)
        return labelsLost(*device.surface(), error);
    if (toPdf)
        TellPdfSaved(m_context.prompter, m_lastPdf);
    return true;
}

bool ExpiryPrintout::printLetters(const QList<ExpiryCustomer> &customers, bool toPdf)
{
    QList<ReportRequest> letters;
    letters.reserve(customers.size());
    for (const ExpiryCustomer &customer : customers)
        letters << NoticeLetters::request(customer);
    return printLetters(letters, toPdf, QStringLiteral("안내장"));
}

bool ExpiryPrintout::printLetters(const QList<ReportRequest> &letters, bool toPdf,
                                  const QString &document)
{
    QString printer;
    // PDF output looks up no printer.
    if (!toPdf) {
        printer = printerOrMessage(QStringLiteral("안내장을"), kLetterTitle);
        if (printer.isEmpty())
            return false;
    }
    NoticeLetters notices(m_context);
    notices.setProgress(m_progress);
    notices.setPrintQueue(*m_queue);
    notices.setToday(m_today);
    WaitCursor wait;
    // Nothing is printed or written unless all letters were built; the PDF path is made only then.
    const bool ok = notices.build(letters)
            && (toPdf ? notices.writePdf(pdfPath(document)) : notices.print(printer));
    wait.release();
    if (!ok) {
        // NoticeLetters may already have shown its error; it is not shown twice.
        if (!notices.lastError().shown) {
            m_context.prompter.message(notices.lastError().text, kLetterTitle, MsgIcon::Warning);
        }
        return false;
    }
    if (toPdf)
        TellPdfSaved(m_context.prompter, m_lastPdf);
    return true;
}
