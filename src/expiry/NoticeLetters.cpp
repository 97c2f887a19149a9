/*
 * Builds notice letters for customers of the expiry inquiry and sends them all out as one
 * document. Each customer becomes a ReportRequest, each request gets its own ReportBuilder, and
 * the pages of all letters are appended into one PageModel that print() and writePdf() then send.
 * build() must come before output, because both output methods only send m_pages. Building and
 * output errors share m_error, which each call clears at its start. The optional Progress advances
 * once per built letter and is finished even after a failure.
 */
#include "NoticeLetters.h"

#include "AppContext.h"
#include "PrintQueue.h"
#include "PrinterJob.h"
#include "Progress.h"
#include "ReportBuilder.h"
#include "ReportOutput.h"

#include <QPrinter>
#include <QPrinterInfo>

// The system's print queues are used until setPrintQueue points m_queue elsewhere.
NoticeLetters::NoticeLetters(AppContext &context)
    : m_context(context)
    , m_queue(&PrintQueue::system())
{ }

ReportRequest NoticeLetters::request(const ExpiryCustomer &customer)
{
    ReportRequest r;
    // Every customer uses the same template, and the value keys are the field names that template
    // reads.
    r.templateName = templateName();
    r.values = {{QStringLiteral("name1"), customer.name},
                {QStringLiteral("carnum"), customer.vehicle},
                {QStringLiteral("enddate1"), customer.insuranceExpiry},
                {QStringLiteral("enddate2"), customer.inspectionExpiry},
                {QStringLiteral("zipcode"), customer.postalCode},
                {QStringLiteral("address"), customer.address}};
    return r;
}

bool NoticeLetters::build(const QList<ExpiryCustomer> &customers)
{
    QList<ReportRequest> letters;
    letters.reserve(customers.size());
    for (const ExpiryCustomer &customer : customers)
        letters << request(customer);
    return build(letters);
}

bool NoticeLetters::build(const QList<ReportRequest> &letters)
{
    // Both are reset first so that pages or an error from an earlier run never carry into this
    // one.
    m_pages = PageModel();
    m_error.clear();
    if (m_progress)
        m_progress->SetFormMode(QStringLiteral("안내장을 만들고 있습니다..."), int(letters.size()));
    bool ok = true;
    for (const ReportRequest &letter : letters) {
        // A fresh builder for each letter keeps one letter's state out of the next, and each
        // builder gets the same print date.
        ReportBuilder builder(m_context);
        builder.setToday(m_today);
        // The first letter that fails stops the loop, leaving the builder's reason in m_error, and
        // the remaining letters are not attempted.
        if (!builder.build(letter, m_error)) {
            ok = false;
            break;
        }
        const PageModel &pages = builder.pages();
        // Title, page size and orientation come from the first letter only. For example, three
        // letters of two pages each give six pages laid out as the first letter was.
        if (m_pages.pages.isEmpty()) {
            m_pages.title = pages.title;
            m_pages.pageSize = pages.pageSize;
            m_pages.orientation = pages.orientation;
        }
        m_pages.pages << pages.pages;
        if (m_progress)
            m_progress->ProgInc();
    }
    // Finish is reached after a break as well, so the progress display always ends.
    if (m_progress)
        m_progress->Finish();
    // Pages already built are dropped, so pages() is empty after a failed build.
    if (!ok)
        m_pages = PageModel();
    return ok;
}

bool NoticeLetters::print(const QString &printerName)
{
    m_error.clear();
    QString why;
    // When the queue check fails, why already holds its reason and the printer is never created.
    if (PrinterJob::ready(*m_queue, printerName, &why)) {
        QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
        if (!printer.isValid())
            why = QStringLiteral("프린터 %1 을(를) 쓸 수 없습니다.").arg(printerName);
        else if (ReportOutput::print(m_pages, printer, 1, &why, *m_queue))
            return true;
    }
    // Reached from all three failures: queue not ready, printer invalid, or output failed. In each
    // case why holds the reason from that step.
    m_error.set(ReportError::Output, why);
    return false;
}

bool NoticeLetters::writePdf(const QString &path)
{
    m_error.clear();
    QString why;
    if (ReportOutput::writePdf(m_pages, path, &why))
        return true;
    m_error.set(ReportError::Output, why);
    return false;
}
