// estimate_shots ROOT OUTDIR [ROWS]: fills the estimate screen on the shop in ROOT (a demo
// shop) with an estimate for its first customer, prints it, and writes the print-out as
// OUTDIR/estimate-print.pdf and the screen as OUTDIR/estimate-offscreen.png. With ROWS, the
// estimate has that many rows (up to 50), to see a print-out of several pages.
#include "AppContext.h"
#include "CustomerStore.h"
#include "FrmEstimate.h"
#include "ReportOutput.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QTest>

namespace {

// Builds one estimate row from UTF-8 literals; a negative amount (the default -1) stands for price
// times quantity, so row(5, …, 30000, 2) gets 60000, while row 8 passes 0, 0, 50000 and keeps
// 50000 with no price or quantity.
EstimateRow row(int at, const char *name, const char *spec, const char *unit, qint64 price,
                qint64 quantity, qint64 amount = -1, const char *remark = "")
{
    return EstimateRow {at,
                        QString::fromUtf8(name),
                        QString::fromUtf8(spec),
                        QString::fromUtf8(unit),
                        price,
                        quantity,
                        amount < 0 ? price * quantity : amount,
                        QString::fromUtf8(remark)};
}

} // namespace

int main(int argc, char *argv[])
{
    // Without a platform chosen by the caller, the program runs with no display; this has to
    // happen before QApplication is built, since the platform is picked when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sets the application's default font before any widget is created.
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
    // Too few arguments exit with 2, apart from the 1 that every later failure returns.
    if (argc < 3) {
        qWarning("usage: estimate_shots ROOT OUTDIR [ROWS]");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // Creates OUTDIR and any missing parents; the result is not checked, so a failure shows up
    // only when the files are written.
    QDir().mkpath(out);

    Session session;
    session.paths = DataPaths::fromRoot(QString::fromLocal8Bit(argv[1]));
    session.workDate = QStringLiteral("2005.12.31");
    ScriptedPrompter prompter;
    // Settings are read and written in OUTDIR/.settings rather than under ROOT.
    Settings settings(QDir(out).filePath(QStringLiteral(".settings")));
    Stores stores(session.paths);
    AppContext context {session, prompter, settings, stores};
    // The base must be open and upgraded before a customer can be loaded; either step failing ends
    // the run with 1.
    if (!stores.openBase(prompter) || !Schema::upgradeBase(prompter, stores.base()))
        return 1;

    Estimate e;
    // Customer code 1; when it does not exist, the header stays empty and the rows are still
    // printed.
    if (const auto customer = CustomerStore(stores).load(1)) {
        e.customerName = (*customer)[CustomerRecord::Name];
        e.vehicle = customer->vehicle();
        e.model = (*customer)[CustomerRecord::Model];
    }
    e.date = session.workDate;
    e.rows = {row(1, "엔진오일 (합성유)", "5W-30 4L", "통", 48000, 1),
              row(2, "오일필터", "순정", "EA", 12000, 1),
              row(3, "에어클리너 필터", "", "EA", 18000, 1),
              row(4, "브레이크 패드 (앞)", "좌우 1세트", "SET", 65000, 1),
              row(5, "브레이크 디스크 연마", "좌우", "식", 30000, 2),
              row(6, "냉각수 교환", "부동액 4L", "식", 35000, 1, -1, "점검 후 결정"),
              row(7, "와이퍼 블레이드", "600/400mm", "EA", 9000, 2),
              row(8, "점검 및 공임", "", "식", 0, 0, 50000)};
    // ROWS is clamped to 1..50 (text that is no number turns into 0 and then 1), and it is 0 when
    // absent. The loop starts after the 8 fixed rows, so ROWS up to 8 adds nothing, and ROWS 12
    // adds rows 9 to 12 priced 9000 to 12000.
    const int rows = argc > 3 ? qBound(1, QString::fromLocal8Bit(argv[3]).toInt(), 50) : 0;
    for (int r = int(e.rows.size()) + 1; r <= rows; ++r)
        e.rows << row(r, "소모품", "", "EA", 1000 * r, 1);

    FrmEstimate screen(context);
    screen.show();
    // Fills the screen only once it is exposed, so the grab paints a laid-out window.
    if (!QTest::qWaitForWindowExposed(&screen))
        return 1;
    screen.showEstimate(e);
    // Lets the screen handle the events showEstimate queued before the image is taken.
    QApplication::processEvents();
    screen.grab().save(QDir(out).filePath(QStringLiteral("estimate-offscreen.png")));

    // print() leaves its pages in report().lastPages(), which the PDF is written from; on failure
    // `why` holds the reason.
    screen.print();
    QString why;
    if (!ReportOutput::writePdf(screen.report().lastPages(),
                                QDir(out).filePath(QStringLiteral("estimate-print.pdf")), &why)) {
        qWarning("%s", qPrintable(why));
        return 1;
    }
    // Echoes every message the scripted prompter was asked to show, so prompts raised while
    // printing appear in the output.
    for (const QString &text : prompter.texts())
        qWarning("shown: %s", qPrintable(text));
    return 0;
}
