/*
 * Turns queue readiness and job outcomes into Korean messages for the user and picks the
 * process-wide queue. With CUPS built in, the CUPS queue is used. Otherwise a queue returns
 * default-constructed readiness and outcomes and takes no files.
 */
#include "PrintQueue.h"

#ifdef TORVIK_WITH_CUPS
#include "CupsPrintQueue.h"
#endif

namespace {

QString withReason(const QString &text, const QString &reason)
{
    // The reason follows on its own line in brackets; an empty reason adds nothing.
    return reason.isEmpty() ? text : text + QStringLiteral("\n(%1)").arg(reason);
}

#ifndef TORVIK_WITH_CUPS
// Without CUPS (Windows) Qt's printer hands the job to the system, which tells nothing back.
class UnknownPrintQueue : public PrintQueue
{
public:
    Readiness readiness(const QString &) override { return {}; }
    bool takesFiles() const override { return false; }
    Outcome submit(const QPrinter &, const QString &) override { return {}; }
};
#endif

} // namespace

QString PrintQueue::Readiness::text(const QString &printer) const
{
    // Ready gives an empty text, which callers can take as nothing to report.
    switch (state) {
    case Ready:
        break;
    case Refusing:
        return withReason(
                QStringLiteral("프린터 %1 이(가) 지금 인쇄 작업을 받지 않습니다.").arg(printer),
                reason);
    case Stopped:
        return withReason(
                QStringLiteral("프린터 %1 이(가) 멈춰 있어 지금 인쇄할 수 없습니다.").arg(printer),
                reason);
    }
    return QString();
}

QString PrintQueue::Outcome::text(const QString &printer) const
{
    // A printed or queued job has nothing to report, so only refusal and failure produce a
    // message.
    switch (state) {
    case Printed:
    case Queued:
        break;
    case Refused:
        return withReason(
                QStringLiteral("프린터 %1 이(가) 인쇄 작업을 받지 않았습니다.").arg(printer),
                reason);
    case Failed:
        return withReason(QStringLiteral("프린터 %1 의 인쇄 작업이 실패했습니다.").arg(printer),
                          reason);
    }
    return QString();
}

PrintQueue &PrintQueue::system()
{
#ifdef TORVIK_WITH_CUPS
    // A function-local static is built on the first call and shared by every later caller,
    // including PrintDevice's default argument.
    static CupsPrintQueue queue;
#else
    static UnknownPrintQueue queue;
#endif
    return queue;
}
