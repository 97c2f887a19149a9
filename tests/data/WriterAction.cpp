/*
 * Writes and reads the kill test's action log. beginText and doneText give the tab-separated lines
 * the writer flushes before and after each store call. readLog pairs those lines back into
 * actions, moving the key carried by a done line into the action's customer or line field.
 * customerContent and lineContent give the pipe-joined text by which an action's expected state is
 * compared.
 */
#include "WriterAction.h"

QString WriterAction::customerContent(const QString &name, const QString &vehicle)
{
    return name + QLatin1Char('|') + vehicle;
}

QString WriterAction::lineContent(const LedgerLine &l)
{
    return QStringList {l.date,
                        LedgerLine::kindText(l.kind),
                        l.text,
                        l.spec,
                        QString::number(l.partCode),
                        QString::number(l.price),
                        QString::number(l.quantity),
                        QString::number(l.amount),
                        QString::number(l.discount),
                        QString::number(l.due),
                        QString::number(l.paid),
                        QString::number(l.mileage),
                        l.mechanic}
            .join(QLatin1Char('|'));
}

QByteArray WriterAction::beginText() const
{
    // Fields are separated by tabs and the content comes last. A tab inside the content would add
    // a field, and readLog would then drop the line for not having exactly five.
    return QStringLiteral("begin\t%1\t%2\t%3\t%4\n")
            .arg(int(kind))
            .arg(customer)
            .arg(line)
            .arg(content)
            .toUtf8();
}

QByteArray WriterAction::doneText(qint64 newKey)
{
    return QByteArrayLiteral("done\t") + QByteArray::number(newKey) + '\n';
}

QList<WriterAction> WriterAction::readLog(const QByteArray &log)
{
    QList<WriterAction> actions;
    QList<QByteArray> lines = log.split('\n');
    // An empty log splits into one empty item, so the list always has an element to remove.
    lines.removeLast(); // "" after the last line end, or a line cut short by the kill
    for (const QByteArray &text : lines) {
        const QStringList f = QString::fromUtf8(text).split(QLatin1Char('\t'));
        if (f.size() == 5 && f[0] == QLatin1String("begin")) {
            WriterAction a;
            a.kind = Kind(f[1].toInt());
            a.customer = f[2].toLongLong();
            a.line = f[3].toLongLong();
            a.content = f[4];
            actions << a;
        } else if (f.size() == 2 && f[0] == QLatin1String("done") && !actions.isEmpty()) {
            WriterAction &a = actions.last();
            a.done = true;
            if (a.kind == AddCustomer)
                a.customer = f[1].toLongLong();
            else if (a.kind == InsertLine || a.kind == Payment)
                a.line = f[1].toLongLong();
        }
    }
    return actions;
}
