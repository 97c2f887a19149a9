#include "CupsPrintQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPrintEngine>
#include <QPrinter>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

namespace {

// The options the print dialog keeps for the queue (its own settings of the printer), in
// pairs of name and value, under this key of Qt's CUPS print engine.
const auto kDialogOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// How long submit() waits for a job to go through before it counts it as queued.
constexpr int kPatience = 15000;

// The queue's name without an instance ("name/instance" names saved settings only).
QByteArray queueName(const QString &printer)
{
    return printer.section(QLatin1Char('/'), 0, 0).toUtf8();
}

// The options Qt's own hand-over would give the job.
class JobOptions
{
public:
    explicit JobOptions(const QPrinter &printer)
    {
        add("media", printer.pageLayout().pageSize().key());
        const int copies = printer.copyCount();
        if (copies > 1) {
            add("copies", QString::number(copies));
            if (printer.collateCopies())
                add("Collate", QStringLiteral("True"));
        }
        const bool portrait = printer.pageLayout().orientation() == QPageLayout::Portrait;
        switch (printer.duplex()) {
        case QPrinter::DuplexNone:
            add("sides", QStringLiteral("one-sided"));
            break;
        case QPrinter::DuplexAuto:
            add("sides",
                portrait ? QStringLiteral("two-sided-long-edge")
                         : QStringLiteral("two-sided-short-edge"));
            break;
        case QPrinter::DuplexLongSide:
            add("sides", QStringLiteral("two-sided-long-edge"));
            break;
        case QPrinter::DuplexShortSide:
            add("sides", QStringLiteral("two-sided-short-edge"));
            break;
        }
        if (!portrait)
            add("landscape", QString());
        const QStringList chosen = printer.printEngine()->property(kDialogOptions).toStringList();
        for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
            add(chosen.at(i).toUtf8().constData(), chosen.at(i + 1));
    }
    ~JobOptions() { cupsFreeOptions(m_count, m_options); }
    JobOptions(const JobOptions &) = delete;
    JobOptions &operator=(const JobOptions &) = delete;

    int count() const { return m_count; }
    cups_option_t *options() const { return m_options; }

private:
    void add(const char *name, const QString &value)
    {
        m_count = cupsAddOption(name, value.toUtf8().constData(), m_count, &m_options);
    }

    int m_count = 0;
    cups_option_t *m_options = nullptr;
};

struct JobState
{
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString reason;
    bool known = false;
};

JobState jobState(int job)
{
    JobState result;
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char *const wanted[]
            = {"job-state", "job-state-reasons", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  wanted);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return result;
    if (ipp_attribute_t *a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
        result.state = ipp_jstate_t(ippGetInteger(a, 0));
        result.known = true;
    }
    if (ipp_attribute_t *a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
        result.reason = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    if (result.reason.isEmpty()) {
        if (ipp_attribute_t *a = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD))
            result.reason = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    ippDelete(response);
    return result;
}

// What the printer says about its state ("" when it says nothing), the reason it was given
// when it was stopped or set to refuse jobs.
QString stateMessage(const char *printerUri)
{
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return QString();
    QString message;
    if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
        message = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    ippDelete(response);
    return message;
}

// A pause that keeps the windows painted but takes no input.
void pause(int milliseconds)
{
    if (!QCoreApplication::instance()) {
        QThread::msleep(milliseconds);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

PrintQueue::Readiness CupsPrintQueue::readiness(const QString &printer)
{
    Readiness result;
    cups_dest_t *dest
            = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName(printer).constData(), nullptr);
    // A queue CUPS does not know is left to the printer's own check.
    if (!dest)
        return result;
    const auto option = [dest](const char *name) {
        return cupsGetOption(name, dest->num_options, dest->options);
    };
    if (qstrcmp(option("printer-is-accepting-jobs"), "false") == 0)
        result.state = Readiness::Refusing;
    else if (QByteArray(option("printer-state")).toInt() == IPP_PSTATE_STOPPED)
        result.state = Readiness::Stopped;
    if (!result.ready()) {
        if (const char *uri = option("printer-uri-supported"))
            result.reason = stateMessage(uri);
    }
    cupsFreeDests(1, dest);
    return result;
}

PrintQueue::Outcome CupsPrintQueue::submit(const QPrinter &printer, const QString &file)
{
    const QByteArray queue = queueName(printer.printerName());
    const JobOptions options(printer);
    const int job = cupsPrintFile2(
            CUPS_HTTP_DEFAULT, queue.constData(), file.toLocal8Bit().constData(),
            printer.docName().toUtf8().constData(), options.count(), options.options());
    if (job == 0)
        return {Outcome::Refused, QString::fromUtf8(cupsLastErrorString())};

    // A job the printer gives up on shows within seconds; a long one goes on printing while
    // the program goes on.
    const QDeadlineTimer deadline(kPatience);
    for (;;) {
        const JobState s = jobState(job);
        switch (s.state) {
        case IPP_JSTATE_COMPLETED:
            return {Outcome::Printed, QString()};
        case IPP_JSTATE_ABORTED:
        case IPP_JSTATE_CANCELED:
            return {Outcome::Failed, s.reason};
        case IPP_JSTATE_STOPPED:
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
            return {Outcome::Failed, s.reason};
        case IPP_JSTATE_PENDING:
        case IPP_JSTATE_HELD:
        case IPP_JSTATE_PROCESSING:
            break;
        }
        // A queue that stopped over the job keeps it until someone starts the printer again,
        // when the page would come out long after the program counted it as lost.
        if (s.state != IPP_JSTATE_PROCESSING) {
            const Readiness now = readiness(printer.printerName());
            if (now.state == Readiness::Stopped) {
                cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
                return {Outcome::Failed, now.reason};
            }
        }
        if (!s.known || deadline.hasExpired())
            return {Outcome::Queued, QString()};
        pause(100);
    }
}
