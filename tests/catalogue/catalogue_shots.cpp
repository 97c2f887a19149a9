// catalogue_shots ROOT OUTDIR: opens the catalogue screens and look-ups on the shop in ROOT
// (a demo shop) from the main window's menu and saves a picture of each into OUTDIR.
#include "AppScreens.h"
#include "FrmCodePick.h"
#include "FrmPartPick.h"
#include "Grid.h"
#include "ShotStart.h"
#include "WorkArea.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QMdiSubWindow>
#include <QTest>

int main(int argc, char *argv[])
{
    // The offscreen platform lets the pictures be taken with no display; a platform already set in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        qWarning("usage: catalogue_shots ROOT OUTDIR");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    // mkpath also creates missing parent folders; settings go under OUTDIR/.settings.
    QDir().mkpath(out);
    const auto save = [&out](QWidget *widget, const QString &name) {
        ShotStart::save(widget, out, name);
    };

    // The real look-ups, run below; the start-up windows are answered at once.
    ShotStart shot(QString::fromLocal8Bit(argv[1]),
                   QDir(out).filePath(QStringLiteral(".settings")));
    AppDialogs &dialogs = shot.dialogs();
    FrmMain &window = shot.window();
    // A fixed clock makes any date or time the screens show the same on every run.
    window.setClock([] { return QDateTime(QDate(2005, 12, 31), QTime(15, 4)); });
    RegisterCatalogueScreens(window);
    if (!window.start())
        return 1;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    // Triggers a menu entry, pictures the screen it opens and closes it, so the next screen opens
    // on its own.
    const auto open = [&](const char *menu, const QString &name) {
        window.menuAction(QString::fromUtf8(menu))->trigger();
        // Processing events lets the triggered action create and lay out its sub-window before it
        // is saved.
        QApplication::processEvents();
        // The parts screen is also pictured together with the whole main window.
        if (name == QLatin1String("parts"))
            save(&window, QStringLiteral("catalogue-parts-main"));
        // If the menu opened no sub-window, nothing is saved under that name.
        if (QMdiSubWindow *sub = window.workArea()->activeSubWindow()) {
            save(sub, QStringLiteral("catalogue-") + name);
            sub->close();
        }
    };
    open("mnu기타자료", QStringLiteral("codes"));
    open("mnu정비부품", QStringLiteral("parts"));
    open("mnu참조부품", QStringLiteral("reference-prices"));

    // Each look-up: shown, pictured, closed. The pick-lists also show their entry dialogs.
    shot.runner = [&](QDialog &dialog) {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("%s not shown", qPrintable(dialog.objectName()));
        // Output file names keyed by dialog object name.
        static const QHash<QString, QString> files = {
                {QStringLiteral("frm기타자료조회"), QStringLiteral("lookup-codes")},
                {QStringLiteral("frm참조"), QStringLiteral("lookup-code-entry")},
                {QStringLiteral("frm정비부품조회"), QStringLiteral("lookup-parts")},
                {QStringLiteral("frm부품수정"), QStringLiteral("lookup-part-edit")},
                {QStringLiteral("frm고객조회"), QStringLiteral("lookup-customers")},
                {QStringLiteral("frm고객조회2"), QStringLiteral("lookup-customer-values")},
                {QStringLiteral("frm주소"), QStringLiteral("lookup-address")},
        };
        // A dialog missing from the table is saved under its own object name.
        save(&dialog, files.value(dialog.objectName(), dialog.objectName()));
        // Each pick-list also opens its entry dialog on a chosen row, and frm부품수정 and frm참조 are
        // named in the table above so that window gets its own picture.
        if (auto *parts = qobject_cast<FrmPartPick *>(&dialog)) {
            parts->grid()->gotoCell(1, 3);
            parts->changePart();
        } else if (auto *codes = qobject_cast<FrmCodePick *>(&dialog)) {
            codes->grid()->gotoCell(1, 2);
            codes->renameCode();
        }
        // Every look-up is rejected, so none hands a choice back.
        dialog.reject();
        return int(QDialog::Rejected);
    };
    // Each call below opens one look-up, which the runner pictures and closes before the next call
    // begins.
    dialogs.pickCode({QStringLiteral("보험회사"), QString()}, &window);
    dialogs.pickPart({QString()}, &window);
    dialogs.pickCustomer({SearchKind::Name, QStringLiteral("김"), LookupCaller::Ledger}, &window);
    dialogs.pickCustomerValue({SearchKind::Company, QString(), LookupCaller::Ledger}, &window);
    dialogs.pickAddress({QStringLiteral("동"), LookupCaller::Ledger}, &window);
    return 0;
}
