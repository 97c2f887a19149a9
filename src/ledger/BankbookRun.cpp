/*
 * Prints a customer's service lines on the bankbook from the stored position on, or prints the
 * cover, and keeps the stored position in step with the paper. printLines reads the position and
 * the lines and prints each line through BankbookPrinter. It sends every full page, stores
 * position 0 and waits for the page turn, then adds the engine-oil reminder. m_kept is the last
 * position stored in the run, and a printer failure rolls m_position back to it. Other errors are
 * reported and the run goes on.
 */
#include "BankbookRun.h"

#include "PrintSurface.h"
#include "Prompter.h"
#include "Settings.h"

#include <utility>

namespace {

const int kTypeMismatch = 13;
const qint64 kOilChangeInterval = 5000; // km to the next engine-oil change

} // namespace

BankbookRun::BankbookRun(Stores &stores, Prompter &prompter, Settings &settings,
                         PrintSurface &surface)
    : m_store(stores)
    , m_prompter(prompter)
    , m_settings(settings)
    , m_surface(surface)
    , m_printer(surface)
{ }

void BankbookRun::reportError(int number, const QString &description)
{
    ShowError(m_prompter, number, description, QStringLiteral("cmd통장_Click"),
              QStringLiteral("frm정비내역"), true);
}

void BankbookRun::setUp()
{
    m_printer.setUp();
    // A margin that is no number keeps the one read before.
    const auto kind = Settings::DocumentKind::Bankbook;
    bool isNumber = true;
    const int top = m_settings.topMargin(kind, &isNumber);
    if (isNumber)
        m_top = top;
    else
        reportError(kTypeMismatch, QStringLiteral("형식이 일치하지 않습니다 (TopMargin)"));
    const int left = m_settings.leftMargin(kind, &isNumber);
    if (isNumber)
        m_left = left;
    else
        reportError(kTypeMismatch, QStringLiteral("형식이 일치하지 않습니다 (LeftMargin)"));
    // Both margins reach the printer, a refused one as its earlier value. setUp runs again after
    // each page turn, so every page gets the margins as read at that moment.
    m_printer.setMargins(m_left, m_top);
}

void BankbookRun::keepPosition(qint64 customer, int position)
{
    // m_kept moves in a trial too, so a failure in a trial still falls back to the last page that
    // went out.
    m_kept = position;
    if (m_trial)
        return;
    if (!m_store.setPosition(customer, position))
        reportError(m_store.lastErrorCode(), m_store.lastError());
}

QString BankbookRun::failureReason() const
{
    const QString reason = m_surface.errorText();
    return reason.isEmpty() ? QString() : QLatin1Char('\n') + reason;
}

bool BankbookRun::printerFailed(qint64 customer)
{
    m_position = m_kept;
    keepPosition(customer, m_kept);
    // Only the printer message gets the system's reason and the advice to print the same period
    // again; a trial only names the PDF.
    ShowMsg(m_prompter,
            m_trial ? QStringLiteral("PDF 화일을 쓰지 못했습니다.")
                    : QStringLiteral("인쇄하지 못했습니다. 프린터를 확인하십시오.")
                            + failureReason()
                            + QStringLiteral("\n프린터가 받지 못한 줄은 통장 출력 위치에 넣지 "
                                             "않았으니, 같은 기간을 다시 출력하면 됩니다."),
            QStringLiteral("통장출력"));
    return false;
}

bool BankbookRun::printLines(qint64 customer, const QString &from, const QString &to, int startLine,
                             bool amounts)
{
    setUp();
    int stored = 0;
    if (const auto position = m_store.position(customer))
        stored = *position;
    else
        reportError(m_store.lastErrorCode(), m_store.lastError());
    // A stored 16 in the fold gives 18, and a stored 40 or -1 gives 0; a failed read counts as 0.
    m_position = BankbookPrinter::printablePosition(stored);
    m_kept = m_position;
    m_printed = 0;
    m_reminder = false;

    QList<BankbookLine> lines;
    if (const auto found = m_store.lines(customer, from, to))
        lines = *found;
    else
        reportError(m_store.lastErrorCode(), m_store.lastError());

    bool setUpDue = false;
    for (qsizetype i = qMax(0, startLine - 1); i < lines.size(); ++i) {
        if (std::exchange(setUpDue, false))
            setUp();
        const BankbookLine &line = lines.at(i);
        m_printer.통장줄인쇄(m_position, line, amounts);
        if (m_surface.hasError())
            return printerFailed(customer);
        m_lastDate = line.date;
        ++m_printed;
        // Below the last position, 14 goes on to 18 over the fold and any other n to n + 1.
        if (!BankbookPrinter::isLastOnPage(m_position)) {
            m_position = BankbookPrinter::nextPosition(m_position);
            continue;
        }
        // The full page goes out; the book has to be turned before the next line.
        m_surface.endDoc();
        if (m_surface.hasError())
            return printerFailed(customer);
        m_position = 0;
        // The new page's top is stored at once, so a later failure still finds the paper and the
        // stored position in agreement.
        keepPosition(customer, m_position);
        if (!m_trial) {
            m_prompter.message(QStringLiteral("통장의 페이지를 넘기신 후 확인버튼을 누르세요"),
                               QStringLiteral("페이지 교체"), MsgIcon::None);
        }
        setUpDue = true;
    }

    qint64 reading = 0;
    if (const auto last = m_store.lastEngineOilReading(customer))
        reading = *last;
    else
        reportError(m_store.lastErrorCode(), m_store.lastError());
    // No reading, or a failed read, prints no reminder. A reading of 42000 prints 47000 with the
    // date of the last line printed, or with the one given to setLastDate when the run printed
    // none.
    if (reading != 0) {
        if (setUpDue)
            setUp();
        m_printer.교환시기인쇄(m_position, m_lastDate, reading + kOilChangeInterval);
        if (m_surface.hasError())
            return printerFailed(customer);
        m_reminder = true;
        // A reminder on the last line leaves the turn of the page to the next run.
        m_position = BankbookPrinter::nextPosition(m_position);
    }

    // Sends the last, partly filled page; the new position is stored only once it has gone out.
    m_surface.endDoc();
    if (m_surface.hasError())
        return printerFailed(customer);
    keepPosition(customer, m_position);
    return true;
}

bool BankbookRun::printCover(qint64 customer)
{
    setUp();
    BankbookCover cover;
    // A failed read is reported and a default cover is printed; its empty texts are skipped by the
    // printer.
    if (const auto found = m_store.cover(customer))
        cover = *found;
    else
        reportError(m_store.lastErrorCode(), m_store.lastError());
    m_printer.표지인쇄(cover);
    m_surface.endDoc();
    if (m_surface.hasError()) {
        ShowMsg(m_prompter,
                m_trial ? QStringLiteral("PDF 화일을 쓰지 못했습니다.")
                        : QStringLiteral("표지를 인쇄하지 못했습니다. 프린터를 확인하십시오.")
                                + failureReason(),
                QStringLiteral("통장출력"));
        return false;
    }
    return true;
}
