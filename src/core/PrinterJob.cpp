/*
 * Sits between a QPrinter and a PrintQueue so that each printed document ends with a known
 * outcome. The constructor points the printer at a file in a temporary folder when the queue takes
 * files. ready() asks the queue before painting starts. After the painter ends, send() hands the
 * written file to the queue. The destructor clears the output file name it set, which returns the
 * printer to how it came.
 */
#include "PrinterJob.h"

#include "PrintQueue.h"
#include "WaitCursor.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

PrinterJob::PrinterJob(QPrinter &printer, PrintQueue &queue)
    : m_printer(printer)
    , m_queue(queue)
    , m_intoFile(!printer.outputFileName().isEmpty())
{
    // A printer already writing into a file, or a queue that cannot take files, leaves m_file
    // empty. send() then returns true at once.
    if (m_intoFile || !m_queue.takesFiles())
        return;
    m_folder = std::make_unique<QTemporaryDir>();
    // Not named .pdf: the printer keeps its own engine and settings and only writes the file.
    m_file = m_folder->filePath(QStringLiteral("document.job"));
    m_printer.setOutputFileName(m_file);
}

PrinterJob::~PrinterJob()
{
    if (!m_file.isEmpty())
        m_printer.setOutputFileName(QString());
}

bool PrinterJob::ready(PrintQueue &queue, const QString &printer, QString *error)
{
    const PrintQueue::Readiness readiness = queue.readiness(printer);
    if (readiness.ready())
        return true;
    if (error)
        *error = readiness.text(printer);
    return false;
}

bool PrinterJob::ready(QString *error) const
{
    return m_intoFile || ready(m_queue, m_printer.printerName(), error);
}

bool PrinterJob::send(QString *error)
{
    if (m_file.isEmpty())
        return true;
    // Either the folder could not be made or the painter wrote no file, so there is nothing to
    // submit.
    if (!m_folder->isValid() || !QFile::exists(m_file)) {
        if (error)
            *error = QStringLiteral("인쇄할 내용을 임시 화일에 쓰지 못했습니다: %1")
                             .arg(m_folder->isValid() ? m_file : m_folder->errorString());
        return false;
    }
    WaitCursor wait;
    const PrintQueue::Outcome outcome = m_queue.submit(m_printer, m_file);
    // The file is removed whether or not the queue took it.
    QFile::remove(m_file);
    if (outcome.taken())
        return true;
    if (error)
        *error = outcome.text(m_printer.printerName());
    return false;
}
