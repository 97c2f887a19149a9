// reminder_shots ROOT OUTDIR [NAME]: opens "정비주기 등록" (taking the starter set when the shop
// has no intervals yet), "정비 알림" and the ledger of the fleet customer (or of the customer
// NAME) on the shop in ROOT (a demo
// shop, brought to this program's layout) from the main window's menu and saves a picture of
// each into OUTDIR, and the fleet customer's 차량정비이력서 as OUTDIR/history.pdf. Run it
// under a window manager for the pictures the README shows.
#include "AppContext.h"
#include "AppDialogs.h"
#include "AppScreens.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "FrmServiceIntervals.h"
#include "LedgerPrintouts.h"
#include "RecordingLauncher.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"
#include "WorkArea.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

namespace {

class ShotDialogs : public AppDialogs
{
public:
    using AppDialogs::AppDialogs;
    bool login(QWidget *) override { return true; }
    void showStartNotice(QWidget *) override { }
    void enterShopInformation(QWidget *) override { }
};

void save(QWidget *widget, const QString &folder, const QString &name)
{
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path))
        qWarning("could not save %s", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
    if (argc < 3) {
        qWarning("usage: reminder_shots ROOT OUTDIR [NAME]");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    Session session;
    session.paths = DataPaths::fromRoot(QString::fromLocal8Bit(argv[1]));
    ScriptedPrompter prompter;
    Settings settings(QDir(out).filePath(QStringLiteral(".settings")));
    Stores stores(session.paths);
    AppContext context {session, prompter, settings, stores};
    ModalRunner runner;
    ShotDialogs dialogs(context, [&runner](QDialog &dialog) { return runner(dialog); });
    context.setDialogs(&dialogs);
    RecordingLauncher launcher;

    FrmMain window(context);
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
        save(sub, out, QStringLiteral("service-intervals"));
        sub->close();
    }

    window.menuAction(QStringLiteral("mnu정비알림"))->trigger();
    QTest::qWait(300);
    save(&window, out, QStringLiteral("reminder-main"));
    if (QMdiSubWindow *sub = window.workArea()->activeSubWindow()) {
        save(sub, out, QStringLiteral("reminder"));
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
        save(&window, out, QStringLiteral("ledger-next-service"));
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
