#pragma once

#include "ExpiryStore.h"
#include "PageModel.h"
#include "ReportError.h"
#include "ReportRequest.h"

#include <QList>
#include <QString>

class PrintQueue;
class Progress;
struct AppContext;

// 안내장출력: one notice letter per customer of the expiry inquiry, each made by the report
// template "안내장" with the customer's values, all of them sent as one document to a printer
// or into one PDF file. The template prints the stored notice text (table 안내장).
class NoticeLetters
{
public:
    static QString templateName() { return QStringLiteral("안내장"); }

    explicit NoticeLetters(AppContext &context);

    void setProgress(Progress *progress) { m_progress = progress; }
    // What the system says about the printer and the job; the system's print queues unless set.
    void setPrintQueue(PrintQueue &queue) { m_queue = &queue; }

    // The template's settings for one customer: name1, carnum, enddate1 and enddate2, and the
    // address the letter is sent to (zipcode, address).
    static ReportRequest request(const ExpiryCustomer &customer);

    // The letters of the customers, one after another; false when one could not be made
    // (lastError()), and then nothing is sent.
    bool build(const QList<ExpiryCustomer> &customers);
    // The same for letters of any template, one request each.
    bool build(const QList<ReportRequest> &letters);
    // Sends the letters built to the named printer, or into a PDF file. False after a
    // failure (lastError()): a printer whose queue takes no jobs, a job refused or failed.
    bool print(const QString &printerName);
    bool writePdf(const QString &path);

    const PageModel &pages() const { return m_pages; }
    const ReportError &lastError() const { return m_error; }
    // The print date {today}; tests pin it.
    void setToday(const QString &today) { m_today = today; }

private:
    AppContext &m_context;
    Progress *m_progress = nullptr;
    PrintQueue *m_queue;
    PageModel m_pages;
    ReportError m_error;
    QString m_today;
};
