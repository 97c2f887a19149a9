#pragma once

#include "LedgerLine.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One action of the kill test's writer as its log holds it. The writer logs "begin" before
// it calls the store class and "done" once the class reported success, each flushed at once,
// so a killed writer leaves behind exactly what it had reported and the one action, if any,
// it was in the middle of.
struct WriterAction
{
    enum Kind { AddCustomer, InsertLine, UpdateLine, DeleteLine, Payment, DeleteCustomer };

    Kind kind = AddCustomer;
    qint64 customer = 0; // an added customer's key once done
    qint64 line = 0; // an inserted line's key once done
    QString content; // what customerContent() or lineContent() gives for the new state
    bool done = false;

    static QString customerContent(const QString &name, const QString &vehicle);
    // Every stored field of the line except its key and customer.
    static QString lineContent(const LedgerLine &line);

    QByteArray beginText() const;
    static QByteArray doneText(qint64 newKey);
    // The actions of a log in order. A last line without its line end (the kill came while
    // it was written) is left out.
    static QList<WriterAction> readLog(const QByteArray &log);
};
