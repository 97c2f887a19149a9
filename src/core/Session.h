#pragma once

#include "DataPaths.h"

#include <QString>

#include <functional>

// The values of the whole program: the working date, the login, the customer on the ledger,
// the shop's name and the status bar. One instance lives as long as the application and is
// passed by reference; nothing here is a global. Windows hand each other nothing through it:
// a look-up takes its query as parameters and returns its choice.
class Session
{
public:
    QString applicationTitle = QStringLiteral("Torvik");
    DataPaths paths;

    QString workDate; // "yyyy.mm.dd", default date of new entries
    QString loginPassword; // what was accepted at login or set by a password change
    bool loginSucceeded = false;
    bool backupStarted = false; // the backup tool was started; closing asks nothing more

    qint64 curCustomerCode = 0; // customer on the ledger screen, 0 = none

    QString shopName; // 사용자등록.사용자명, shown in the status bar

    // The main window's status bar, installed by the main window (empty without one).
    // Screens write their help line with setHelpLine and call statusChanged after they
    // changed workDate or shopName.
    std::function<void(const QString &)> helpLineSink;
    std::function<void()> statusSink;

    void setHelpLine(const QString &text) const
    {
        if (helpLineSink)
            helpLineSink(text);
    }
    void statusChanged() const
    {
        if (statusSink)
            statusSink();
    }
};
