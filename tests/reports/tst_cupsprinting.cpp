/*
 * Tests printing against a real CUPS server that this program starts in initTestCase. Every test
 * is skipped if the server cannot start. Each test adds its own queue, optionally rejects,
 * disables or fails it through the server's tools, then prints through PrintDevice or
 * ReportOutput. It checks the reported readiness or error text against the files the backend wrote
 * for that queue.
 */
#include "CupsTestServer.h"
#include "PageModel.h"
#include "PrintDevice.h"
#include "PrintQueue.h"
#include "PrintSurface.h"
#include "ReportOutput.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The text of a job as the backend received it (PDF), without white space.
QString jobText(const QString &path)
{
    // No encoding option is given, so the text comes in pdftotext's default encoding. A job that
    // takes longer than 20 s to convert yields an empty string.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!text.waitForFinished(20000))
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
}

// One line printed directly and the document ended: the device's surface tells the outcome.
struct DirectPrint
{
    // The printer is opened in the constructor. A refused or failed open leaves opened false with
    // the reason in error.
    explicit DirectPrint(const QString &queue)
        : device(QStringLiteral("통장출력"))
    {
        opened = device.openPrinter(queue, &error);
    }

    void printLine(const QString &text)
    {
        // InitPrinter runs on the surface before every line, so each document a test ends with
        // endDoc starts the same way.
        PrintSurface *surface = device.surface();
        InitPrinter(*surface);
        surface->printText(text);
    }

    PrintDevice device;
    QString error;
    bool opened = false;
};

PageModel oneLineReport(const QString &text)
{
    PageModel model;
    model.title = QStringLiteral("고객미수현황");
    PageItem item;
    item.rect = QRectF(20, 20, 120, 8);
    item.text = text;
    model.pages << ReportPage {{item}};
    return model;
}

} // namespace

// Printing through a real CUPS server of the test's own: what a queue that refuses or fails
// jobs does to direct printing and to reports, and what reaches the printer when it takes
// them.
class TestCupsPrinting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readinessFollowsTheQueue_data();
    void readinessFollowsTheQueue();
    void directPrintingReachesThePrinter();
    void queueRefusingJobsStopsThePrinterBeforePrinting();
    void jobRefusedAtItsEndIsReported();
    void failedJobIsReportedAndLeavesNothingQueued_data();
    void failedJobIsReportedAndLeavesNothingQueued();
    void reportsKnowWhetherTheyWerePrinted();

private:
    CupsTestServer m_server;
};

void TestCupsPrinting::initTestCase()
{
    // QSKIP in initTestCase skips every test function of the class.
    QString why;
    if (!m_server.start(&why))
        QSKIP(qPrintable(QStringLiteral("no CUPS server of the test's own: ") + why));
}

void TestCupsPrinting::readinessFollowsTheQueue_data()
{
    // The expected state is stored as int so it fits a plain data column, and it is compared as
    // int after the fetch.
    QTest::addColumn<QString>("tool"); // "" leaves the queue as it is
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("accepting") << QString() << int(PrintQueue::Readiness::Ready) << QString();
    QTest::newRow("rejecting")
            << "cupsreject" << int(PrintQueue::Readiness::Refusing)
            << "프린터 ready 이(가) 지금 인쇄 작업을 받지 않습니다.\n(용지 없음)";
    QTest::newRow("stopped")
            << "cupsdisable" << int(PrintQueue::Readiness::Stopped)
            << "프린터 ready 이(가) 멈춰 있어 지금 인쇄할 수 없습니다.\n(용지 없음)";
}

void TestCupsPrinting::readinessFollowsTheQueue()
{
    QFETCH(QString, tool);
    QFETCH(int, state);
    QFETCH(QString, text);
    // Every row reuses the queue "ready". Accepting and enabling it undoes the previous row's
    // reject or disable, so each row starts from an accepting, enabled queue.
    const QString queue = QStringLiteral("ready");
    QVERIFY2(m_server.addQueue(queue), qPrintable(m_server.lastError()));
    QVERIFY(m_server.run(QStringLiteral("cupsaccept"), {queue}));
    QVERIFY(m_server.run(QStringLiteral("cupsenable"), {queue}));
    if (!tool.isEmpty())
        QVERIFY(m_server.run(tool, {QStringLiteral("-r"), QStringLiteral("용지 없음"), queue}));
    const PrintQueue::Readiness readiness = PrintQueue::system().readiness(queue);
    QCOMPARE(int(readiness.state), state);
    QCOMPARE(readiness.text(queue), text);
}

void TestCupsPrinting::directPrintingReachesThePrinter()
{
    const QString queue = QStringLiteral("bankbook");
    QVERIFY2(m_server.addQueue(queue), qPrintable(m_server.lastError()));
    // Qt sees the queue only because CUPS_SERVER points at this server.
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(queue));
    DirectPrint print(queue);
    QVERIFY2(print.opened, qPrintable(print.error));
    // Two documents, as a bankbook run with a page turn: two jobs.
    print.printLine(QStringLiteral("2005.12.01 에어필터"));
    print.device.surface()->endDoc();
    print.printLine(QStringLiteral("2005.12.02 와이퍼"));
    print.device.surface()->endDoc();
    QVERIFY2(!print.device.surface()->hasError(), qPrintable(print.device.surface()->errorText()));
    const QStringList jobs = m_server.jobFiles(queue);
    // Two endDoc calls give two jobs. jobFiles orders them by job id, so the first file holds the
    // first line.
    QCOMPARE(jobs.size(), 2);
    QVERIFY2(jobText(jobs.at(0)).contains(QStringLiteral("에어필터")), qPrintable(jobs.at(0)));
    QVERIFY2(jobText(jobs.at(1)).contains(QStringLiteral("와이퍼")), qPrintable(jobs.at(1)));
}

void TestCupsPrinting::queueRefusingJobsStopsThePrinterBeforePrinting()
{
    const QString queue = QStringLiteral("refusing");
    QVERIFY2(m_server.addQueue(queue), qPrintable(m_server.lastError()));
    QVERIFY(m_server.run(QStringLiteral("cupsreject"), {queue}));
    DirectPrint print(queue);
    // A rejecting queue is caught when the printer is opened, before anything is printed, and
    // queueRefused() marks the cause.
    QVERIFY(!print.opened);
    QVERIFY(print.device.queueRefused());
    QVERIFY2(print.error.startsWith(
                     QStringLiteral("프린터 refusing 이(가) 지금 인쇄 작업을 받지 않습니다.")),
             qPrintable(print.error));
}

void TestCupsPrinting::jobRefusedAtItsEndIsReported()
{
    // The queue stops taking jobs while the document is being printed.
    const QString queue = QStringLiteral("late");
    QVERIFY2(m_server.addQueue(queue), qPrintable(m_server.lastError()));
    DirectPrint print(queue);
    QVERIFY2(print.opened, qPrintable(print.error));
    print.printLine(QStringLiteral("에어필터"));
    // The queue is rejected after the line is drawn but before endDoc, so the refusal shows only
    // when the document ends, and no job file is written.
    QVERIFY(m_server.run(QStringLiteral("cupsreject"), {queue}));
    print.device.surface()->endDoc();
    QVERIFY(print.device.surface()->hasError());
    const QString error = print.device.surface()->errorText();
    QVERIFY2(error.startsWith(QStringLiteral("프린터 late 이(가) 인쇄 작업을 받지 않았습니다.\n(")),
             qPrintable(error));
    QVERIFY(m_server.jobFiles(queue).isEmpty());
}

void TestCupsPrinting::failedJobIsReportedAndLeavesNothingQueued_data()
{
    QTest::addColumn<QString>("policy");
    QTest::newRow("the job is aborted") << "abort-job";
    // The queue stops and would keep the job for later: it is taken out instead.
    QTest::newRow("the queue stops") << "stop-printer";
}

void TestCupsPrinting::failedJobIsReportedAndLeavesNothingQueued()
{
    QFETCH(QString, policy);
    const QString queue = QStringLiteral("jam-") + policy;
    QVERIFY2(m_server.addQueue(queue, policy), qPrintable(m_server.lastError()));
    // The flag is raised before printing, so the backend exits 1 with "paper jam" on stderr, and
    // that text must reach the error message.
    m_server.failJobs(queue, true);
    DirectPrint print(queue);
    QVERIFY2(print.opened, qPrintable(print.error));
    print.printLine(QStringLiteral("에어필터"));
    print.device.surface()->endDoc();
    QVERIFY(print.device.surface()->hasError());
    const QString error = print.device.surface()->errorText();
    QVERIFY2(error.startsWith(QStringLiteral("프린터 %1 의 인쇄 작업이 실패했습니다.").arg(queue)),
             qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("paper jam")), qPrintable(error));
    QString waiting;
    // Under both policies `lpstat -o` must list no waiting job for the queue once the failure is
    // reported.
    QVERIFY(m_server.run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &waiting));
    QVERIFY2(waiting.trimmed().isEmpty(), qPrintable(waiting));
}

void TestCupsPrinting::reportsKnowWhetherTheyWerePrinted()
{
    const QString queue = QStringLiteral("reports");
    QVERIFY2(m_server.addQueue(queue), qPrintable(m_server.lastError()));
    const PageModel model = oneLineReport(QStringLiteral("고객미수현황합계"));
    {
        // This printer is scoped to the block, so it is destroyed before a second one is made for
        // the rejecting queue.
        QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
        QString error;
        QVERIFY2(ReportOutput::print(model, printer, 1, &error), qPrintable(error));
        QCOMPARE(m_server.jobFiles(queue).size(), 1);
        QVERIFY(jobText(m_server.jobFiles(queue).first())
                        .contains(QStringLiteral("고객미수현황합계")));
        // The printer is Qt's again afterwards: nothing of the job's file stays set.
        QVERIFY(printer.outputFileName().isEmpty());
    }
    QVERIFY(m_server.run(QStringLiteral("cupsreject"), {queue}));
    QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
    QString error;
    QVERIFY(!ReportOutput::print(model, printer, 1, &error));
    QVERIFY2(error.startsWith(
                     QStringLiteral("프린터 reports 이(가) 지금 인쇄 작업을 받지 않습니다.")),
             qPrintable(error));
    // The refused print adds no job, so the count stays at the one from the first block.
    QCOMPARE(m_server.jobFiles(queue).size(), 1);
}

QTEST_MAIN(TestCupsPrinting)
#include "tst_cupsprinting.moc"
