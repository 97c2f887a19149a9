#pragma once

#include "BankbookPrinter.h"
#include "BankbookStore.h"

#include <QString>

class Prompter;
class PrintSurface;
class Settings;
class Stores;

// One use of the ledger's bankbook button: the customer's service lines of a period printed
// from the stored position on, page by page, with the engine-oil reminder, and the new
// position stored; or the cover page.
//
// The stored position always agrees with the paper: it only moves past lines whose page the
// printer accepted. Every page that goes out is stored at once (the book has to be turned
// before anything else is printed); when the printer fails, the run stops and the position
// stays after the last page that went out. Other errors are reported and the run goes on.
class BankbookRun
{
public:
    BankbookRun(Stores &stores, Prompter &prompter, Settings &settings, PrintSurface &surface);

    // A trial run (a PDF to check the alignment on plain paper): the stored position stays
    // as it is and a page turn asks nothing.
    void setTrial(bool trial) { m_trial = trial; }
    // The date of the last line printed earlier; the reminder shows it when the run prints
    // no line of its own.
    void setLastDate(const QString &date) { m_lastDate = date; }
    QString lastDate() const { return m_lastDate; }

    // The customer's service lines dated from..to, without the first startLine - 1 of them,
    // the amounts only when amounts is set. False when the printer failed (after a message).
    bool printLines(qint64 customer, const QString &from, const QString &to, int startLine,
                    bool amounts);
    bool printCover(qint64 customer);

    // The position the next line goes on, as stored at the end of the run.
    int position() const { return m_position; }
    // The lines the run handed to the printer, the reminder not counted.
    int printedLines() const { return m_printed; }
    bool printedReminder() const { return m_reminder; }

private:
    // The printer's set-up for the lines, the margins read again.
    void setUp();
    // The position in agreement with the paper: stored (unless a trial).
    void keepPosition(qint64 customer, int position);
    bool printerFailed(qint64 customer);
    // What the system said about the failure, on a line of its own ("" when it said nothing).
    QString failureReason() const;
    void reportError(int number, const QString &description);

    BankbookStore m_store;
    Prompter &m_prompter;
    Settings &m_settings;
    PrintSurface &m_surface;
    BankbookPrinter m_printer;
    QString m_lastDate;
    int m_left = 0;
    int m_top = 0;
    int m_position = 0;
    int m_kept = 0;
    int m_printed = 0;
    bool m_reminder = false;
    bool m_trial = false;
};
