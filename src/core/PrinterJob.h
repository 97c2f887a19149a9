#pragma once

#include <QString>

#include <memory>

class PrintQueue;
class QPrinter;
class QTemporaryDir;

// Printing on a system printer so that the program learns what became of each document.
// Where the queue takes files, the printer writes each document into a file of its own, and
// send() hands it to the queue once the painter has ended; elsewhere Qt hands it over itself
// and send() has nothing more to tell. A printer set to print into a file (the print dialog's
// PDF choice) is left alone.
//
//   PrinterJob job(printer, queue);
//   if (!job.ready(&error)) ... // the queue takes no jobs now
//   painter.begin(&printer); ... painter.end();
//   if (!job.send(&error)) ... // refused or failed
class PrinterJob
{
public:
    PrinterJob(QPrinter &printer, PrintQueue &queue);
    ~PrinterJob();
    PrinterJob(const PrinterJob &) = delete;
    PrinterJob &operator=(const PrinterJob &) = delete;

    // Whether the named printer's queue takes jobs now; false with the reason for the user.
    static bool ready(PrintQueue &queue, const QString &printer, QString *error);
    // The same for this job's printer; true when it prints into a file.
    bool ready(QString *error) const;
    // The document the printer's painter has just ended goes to the queue: false with the
    // reason for the user when the system refused it or the job failed.
    bool send(QString *error);

private:
    QPrinter &m_printer;
    PrintQueue &m_queue;
    bool m_intoFile;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_file;
};
