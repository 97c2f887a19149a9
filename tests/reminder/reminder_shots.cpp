// reminder_shots ROOT OUTDIR [NAME]: opens "정비주기 등록" (taking the starter set when the shop
// has no intervals yet), "정비 알림" and the ledger of the fleet customer (or of the customer
// NAME) on the shop in ROOT (a demo
// shop, brought to this program's layout) from the main window's menu and saves a picture of
// each into OUTDIR, and the fleet customer's 차량정비이력서 as OUTDIR/history.pdf. Run it
// under a window manager for the pictures the README shows.
#include "AppScreens.h"
#include "FrmLedger.h"
#include "FrmServiceIntervals.h"
#include "LedgerPrintouts.h"
#include "RecordingLauncher.h"
#include "ShotStart.h"
#include "WorkArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: reminder_shots ROOT OUTDIR [NAME]");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);
    const auto save = [&out](QWidget *widget, const QString &name) {
        ShotStart::save(widget, out, name, 300);
    };

    ShotStart shot(QString::fromLocal8Bit(argv[1]),
                   QDir(out).filePath(QStringLiteral(".settings")));
    RecordingLauncher launcher;
    FrmMain &window = shot.window();
    RegisterCatalogueScreens(window);
    RegisterLedgerScreen(window);
    RegisterSmsScreen(window, launcher);
    if (!window.start())
        return 1;
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    window.menuAction(QStringLiteral("mnu정비주기"))->trigger();
    QTest::qWait(300);
    if (QMdiSubWindow *sub = window.workArea()->activeSubWindow()) {
        if (auto *intervals = qobject_cast<FrmServiceIntervals *>(sub->widget())) {
            if (intervals->starterButton()->isEnabled())
                intervals->starterButton()->click();
        }
        save(sub, QStringLiteral("service-intervals"));
        sub->close();
    }

    window.menuAction(QStringLiteral("mnu정비알림"))->trigger();
    QTest::qWait(300);
    save(&window, QStringLiteral("reminder-main"));
    if (QMdiSubWindow *sub = window.workArea()->activeSubWindow()) {
        save(sub, QStringLiteral("reminder"));
        sub->close();
    }

    // The fleet customer's ledger with its next services.
    window.menuAction(QStringLiteral("mnu정비내역"))->trigger();
    QTest::qWait(300);
    if (QMdiSubWindow *sub = window.workArea()->activeSubWindow()) {
        auto *kind = sub->widget()->findChild<QComboBox *>(QStringLiteral("cbo1"));
        auto *word = sub->widget()->findChild<QLineEdit *>(QStringLiteral("Text2"));
        kind->setCurrentIndex(kind->findText(QStringLiteral("고객명")));
        word->setText(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("한빛물류"));
        sub->widget()->findChild<QPushButton *>(QStringLiteral("cmd검색"))->click();
        save(&window, QStringLiteral("ledger-next-service"));
        if (auto *ledger = qobject_cast<FrmLedger *>(sub->widget())) {
            ReportRunner &history = ledger->printouts()->historyReport();
            history.SetDestination(ReportRunner::ToPdf);
            history.SetPdfFile(QDir(out).filePath(QStringLiteral("history.pdf")));
            if (!ledger->printouts()->printHistory())
                qWarning("the vehicle history was not written");
        }
    }
    return 0;
}
