#pragma once

#include <QString>

class QPrinter;

// What the system's print queues say about a printer and the jobs handed to it. The printing
// code asks through here only, so that tests can answer in the system's place.
class PrintQueue
{
public:
    // Whether a printer's queue takes jobs now.
    struct Readiness
    {
        enum State { Ready, Refusing, Stopped };
        State state = Ready;
        QString reason; // the system's own words, "" when it gives none

        bool ready() const { return state == Ready; }
        // A plain Korean sentence for the user (empty when ready).
        QString text(const QString &printer) const;
    };

    // What became of a document handed to the queue.
    struct Outcome
    {
        enum State {
            Printed, // the printer has it
            Queued, // taken, still waiting or printing
            Refused, // the system did not take it
            Failed, // taken, then given up (and taken out of the queue)
        };
        State state = Printed;
        QString reason;

        bool taken() const { return state == Printed || state == Queued; }
        QString text(const QString &printer) const;
    };

    virtual ~PrintQueue() = default;

    virtual Readiness readiness(const QString &printer) = 0;
    // True when the program hands documents over itself: a printer then writes each document
    // into a file that submit() gives to the queue. False where Qt hands it to the system and
    // nothing more is known.
    virtual bool takesFiles() const = 0;
    // Gives the file written by printer (a finished document in the printer's own settings:
    // paper, copies, sides) to printer's queue and waits a little for the job to go through.
    virtual Outcome submit(const QPrinter &printer, const QString &file) = 0;

    // The system's queues: CUPS where the program is built with it; elsewhere a queue that
    // knows nothing and lets Qt print.
    static PrintQueue &system();
};
