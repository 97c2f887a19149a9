/*
 * Runs the bankbook part of the ledger screen. The constructor switches the controls on and wires
 * them up, along with F12 on the screen and in the grid. print() loads the customer on screen and
 * uses the print button's caption to choose the lines or the cover. Both paths get a surface from
 * open(), which returns the test surface, the printer or a PDF file. They print through a
 * BankbookRun and end in finish(), which completes a PDF and names it to the user. The date of the
 * last line printed is carried from one run to the next only for the same customer.
 */
#include "LedgerBankbook.h"

#include "AppContext.h"
#include "AppInfo.h"
#include "BankbookRun.h"
#include "BankbookStore.h"
#include "DateUtil.h"
#include "Grid.h"
#include "PrintDevice.h"
#include "PrintDialogs.h"
#include "PrintQueue.h"
#include "Prompter.h"
#include "Settings.h"
#include "Stores.h"
#include "WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>

namespace {

// The captions are also state: print() compares the button's text with kCoverCaption to decide
// what to print.
const QString kLinesCaption = QStringLiteral("통장출력");
const QString kCoverCaption = QStringLiteral("표지출력");

} // namespace

LedgerBankbook::LedgerBankbook(AppContext &context, QWidget *screen,
                               const LedgerBankbookControls &controls, Grid *grid,
                               std::function<qint64()> loadedCustomer)
    : QObject(screen)
    , m_context(context)
    , m_screen(screen)
    , m_controls(controls)
    , m_loadedCustomer(std::move(loadedCustomer))
    , m_findPrinter(&PrintDevice::printerName)
    , m_queue(&PrintQueue::system())
{
    for (QWidget *w :
         std::initializer_list<QWidget *> {m_controls.amount, m_controls.cover, m_controls.print,
                                           m_controls.margin, m_controls.f12}) {
        // A control left null is passed over when enabling.
        if (w)
            w->setEnabled(true);
    }
    connect(m_controls.amount, &QCheckBox::toggled, this, &LedgerBankbook::amountToggled);
    connect(m_controls.cover, &QCheckBox::toggled, this, &LedgerBankbook::coverToggled);
    connect(m_controls.print, &QPushButton::clicked, this, &LedgerBankbook::print);
    connect(m_controls.margin, &QPushButton::clicked, this, &LedgerBankbook::editMargins);

    // F12 anywhere on the screen; the grid keeps F12 for itself and hands it on here.
    auto *f12 = new QShortcut(QKeySequence(Qt::Key_F12), screen);
    f12->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f12, &QShortcut::activated, this, &LedgerBankbook::resetPosition);
    // Only F12 is marked consumed; every other key is left for the grid.
    connect(grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool *consumed) {
        if (key != Qt::Key_F12)
            return;
        *consumed = true;
        resetPosition();
    });
}

LedgerBankbook::~LedgerBankbook() = default;

// --- Options --------------------------------------------------------------------------------

void LedgerBankbook::amountToggled(bool ticked)
{
    // The setting follows every change. Ticking 금액 clears 표지, but when 표지 was already clear no
    // signal comes back, so the caption is set here as well.
    m_context.settings.setAmountOption(ticked);
    if (!ticked)
        return;
    m_controls.cover->setChecked(false);
    m_controls.print->setText(kLinesCaption);
}

void LedgerBankbook::coverToggled(bool ticked)
{
    // Clearing a ticked 금액 fires amountToggled(false), which also stores the option as off.
    if (ticked)
        m_controls.amount->setChecked(false);
    m_controls.print->setText(ticked ? kCoverCaption : kLinesCaption);
}

// --- Printing -------------------------------------------------------------------------------

void LedgerBankbook::print()
{
    const qint64 customer = m_loadedCustomer();
    if (customer == 0)
        return;
    if (m_controls.print->text() == kCoverCaption)
        printCover(customer);
    else
        printLines(customer);
}

void LedgerBankbook::printLines(qint64 customer)
{
    Settings &settings = m_context.settings;
    // Without a printing service there is no dialog to ask for the period, so nothing is printed.
    if (!m_context.printing)
        return;
    const auto range = m_context.printing->askBankbookRange({TodayText(), settings.bankbookToPdf()},
                                                            m_screen);
    if (!range)
        return;
    // The dialog's PDF choice is saved before printing, so it stays even if the printer cannot be
    // opened.
    settings.setBankbookToPdf(range->toPdf);
    // This is a copy because open() may switch it to PDF when the printer refuses jobs, while the
    // saved setting keeps the user's choice.
    bool toPdf = range->toPdf;
    PrintDevice device(QStringLiteral("통장출력"), *m_queue);
    PrintSurface *surface = open(device, toPdf, customer, QStringLiteral("통장"));
    if (!surface)
        return;
    BankbookRun run(m_context.stores, m_context.prompter, settings, *surface);
    run.setTrial(toPdf);
    // A previous date is passed on only when the last run on this screen was for the same
    // customer; otherwise the run starts without one.
    run.setLastDate(customer == m_lastDateCustomer ? m_lastDate : QString());
    const bool ok = run.printLines(customer, range->from, range->to, range->startLine,
                                   m_controls.amount->isChecked());
    // The date is stored after every run, whether it succeeded or not.
    m_lastDate = run.lastDate();
    m_lastDateCustomer = customer;
    // A run that printed 0 lines but did print the reminder still counts. Zero lines and no
    // reminder gives the "nothing to print" notice, and finish() then leaves the PDF uncompleted.
    const bool printed = run.printedLines() > 0 || run.printedReminder();
    if (ok && !printed)
        m_context.prompter.notice(QStringLiteral("출력할 정비내역이 없습니다."));
    else if (ok && !toPdf)
        tellPrinted(run.printedLines(), run.printedReminder());
    finish(device, toPdf, ok && printed, QStringLiteral("\n\n통장 출력 위치는 바뀌지 않았습니다."));
}

void LedgerBankbook::printCover(qint64 customer)
{
    Settings &settings = m_context.settings;
    // The cover asks no questions: it uses the saved PDF choice as it stands.
    bool toPdf = settings.bankbookToPdf();
    PrintDevice device(QStringLiteral("통장출력"), *m_queue);
    PrintSurface *surface = open(device, toPdf, customer, QStringLiteral("표지"));
    if (!surface)
        return;
    BankbookRun run(m_context.stores, m_context.prompter, settings, *surface);
    run.setTrial(toPdf);
    bool ok = false;
    {
        // The inner block ends the wait cursor before the notice is shown.
        WaitCursor wait;
        ok = run.printCover(customer);
    }
    if (ok && !toPdf)
        m_context.prompter.notice(QStringLiteral("통장 표지를 인쇄했습니다."));
    finish(device, toPdf, ok, QString());
}

PrintSurface *LedgerBankbook::open(PrintDevice &device, bool &toPdf, qint64 customer,
                                   const QString &document)
{
    // A test surface skips the printer and the PDF file alike, and finish() does nothing for it.
    if (m_testSurface)
        return m_testSurface;
    const QString title = QStringLiteral("통장출력");
    // An unset finder counts as having no printer.
    const QString printer = m_findPrinter ? m_findPrinter() : QString();
    QString error;
    if (!toPdf) {
        if (printer.isEmpty()) {
            ShowMsg(m_context.prompter,
                    QStringLiteral("설치된 프린터가 없어 통장을 인쇄할 수 없습니다.\n"
                                   "프린터를 설치하고 기본 프린터로 정한 뒤 다시 "
                                   "출력하십시오.\n통장출력 창에서 \"PDF로 저장\"을 고르면 "
                                   "종이에 찍힐 자리를 PDF 화일로 볼 수 있습니다."),
                    title);
            return nullptr;
        }
        if (device.openPrinter(printer, &error))
            return device.surface();
        // Only a refused queue leads to the offer of a PDF; any other error is shown and stops the
        // print.
        if (!device.queueRefused()) {
            ShowMsg(m_context.prompter, error, title);
            return nullptr;
        }
        if (!AskYesNo(m_context.prompter,
                      error + QStringLiteral("\n\n대신 PDF 화일로 저장하시겠습니까?"), title)) {
            return nullptr;
        }
        // Switching the caller's flag makes it skip the printer notice and makes finish() complete
        // the PDF.
        toPdf = true;
    }
    // The file is named after the vehicle, so that the shop finds it again.
    QString vehicle;
    // With no vehicle stored, the customer number is used instead; for example, customer 123 gives
    // "통장 123".
    if (const auto cover = BankbookStore(m_context.stores).cover(customer))
        vehicle = cover->vehicle.trimmed();
    if (vehicle.isEmpty())
        vehicle = QString::number(customer);
    // Characters that file names cannot hold, and whitespace, become underscores; for example, "서울
    // 12가/3456" becomes "서울_12가_3456".
    vehicle.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]")), QStringLiteral("_"));
    // The path is kept for finish() and lastPdf().
    m_lastPdf = AppInfo::datedFile(m_pdfFolder, document + QLatin1Char(' ') + vehicle,
                                   QStringLiteral("pdf"));
    if (!device.openPdf(m_lastPdf, printer, &error)) {
        ShowMsg(m_context.prompter, error, title);
        return nullptr;
    }
    return device.surface();
}

void LedgerBankbook::tellPrinted(int lines, bool reminder)
{
    const QString reminderText = QStringLiteral("다음 엔진오일 교환시기");
    QString what;
    if (lines == 0)
        what = reminderText + QStringLiteral("를");
    else if (reminder)
        what = QStringLiteral("정비내역 %1줄과 %2를").arg(lines).arg(reminderText);
    else
        what = QStringLiteral("정비내역 %1줄을").arg(lines);
    m_context.prompter.notice(QStringLiteral("통장에 %1 인쇄했습니다.").arg(what));
}

void LedgerBankbook::finish(PrintDevice &device, bool toPdf, bool printed, const QString &note)
{
    // Output to a printer, to a test surface or from a run that printed nothing needs no
    // completing here.
    if (m_testSurface || !toPdf || !printed)
        return;
    QString error;
    // When the file cannot be completed, the warning takes the place of the saved message.
    if (!device.finish(&error)) {
        m_context.prompter.message(error, QStringLiteral("통장출력"), MsgIcon::Warning);
        return;
    }
    TellPdfSaved(m_context.prompter, m_lastPdf, note);
}

// --- Position and margins -------------------------------------------------------------------

void LedgerBankbook::resetPosition()
{
    const qint64 customer = m_loadedCustomer();
    if (customer == 0)
        return;
    Prompter &prompter = m_context.prompter;
    if (!AskYesNo(prompter, QStringLiteral("해당고객의 통장출력위치를 초기화하시겠습니까?"),
                  QStringLiteral("통장출력위치 초기화"))) {
        return;
    }
    BankbookStore store(m_context.stores);
    // On failure, the store's last error goes below the message.
    if (!store.setPosition(customer, 0)) {
        ShowMsg(prompter,
                QStringLiteral("통장출력위치를 초기화하지 못했습니다.\n") + store.lastError(),
                QStringLiteral("통장출력위치 초기화"));
        return;
    }
    prompter.notice(QStringLiteral("통장출력위치가 초기화 되었습니다."));
}

void LedgerBankbook::editMargins()
{
    // Without a printing service the margin button does nothing.
    if (m_context.printing)
        m_context.printing->editMargins(Settings::DocumentKind::Bankbook, m_screen);
}
