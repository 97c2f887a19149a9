// expiry_shots ROOT OUTDIR: prints, from the shop in ROOT (a demo shop), the address labels
// of the customers whose insurance expires in the coming month (as many as fill a sheet and a
// part of the next) into OUTDIR/labels.pdf and the notice letters of the first two of them
// into OUTDIR/letters.pdf.
#include "AppContext.h"
#include "DateUtil.h"
#include "ExpiryStore.h"
#include "LabelSheet.h"
#include "NoticeLetters.h"
#include "PrintDevice.h"
#include "Schema.h"
#include "ScriptedPrompter.h"
#include "Session.h"
#include "Settings.h"
#include "Stores.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFont>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
    if (argc < 3) {
        qWarning("usage: expiry_shots ROOT OUTDIR");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out);

    Session session;
    session.paths = DataPaths::fromRoot(QString::fromLocal8Bit(argv[1]));
    session.workDate = TodayText();
    ScriptedPrompter prompter;
    Settings settings(QDir(out).filePath(QStringLiteral(".settings")));
    Stores stores(session.paths);
    AppContext context {session, prompter, settings, stores};
    if (!stores.openBase(prompter) || !Schema::upgradeBase(prompter, stores.base()))
        return 1;

    const QDate today = QDate::currentDate();
    auto found = ExpiryStore(stores).expiring(ExpiryKind::Insurance, QString(), DateText(today),
                                              DateText(today.addMonths(1)));
    if (!found || found->isEmpty()) {
        qWarning("no customer's insurance expires in the coming month");
        return 1;
    }
    QList<AddressLabel> labels;
    for (const ExpiryCustomer &c : *found) {
        if (labels.size() == LabelSheet::kLabelsPerPage + 5)
            break;
        labels << AddressLabel {c.postalCode, c.address, c.name};
    }
    PrintDevice device(QStringLiteral("라벨인쇄"));
    QString error;
    if (!device.openPdf(QDir(out).filePath(QStringLiteral("labels.pdf")), QString(), &error)) {
        qWarning("%s", qPrintable(error));
        return 1;
    }
    LabelSheet sheet(*device.surface());
    if (!sheet.라벨인쇄(labels) || !device.finish(&error)) {
        qWarning("labels: %s", qPrintable(error));
        return 1;
    }

    NoticeLetters letters(context);
    if (!letters.build(found->mid(0, 2))
        || !letters.writePdf(QDir(out).filePath(QStringLiteral("letters.pdf")))) {
        qWarning("letters: %s", qPrintable(letters.lastError().text));
        return 1;
    }
    return 0;
}
