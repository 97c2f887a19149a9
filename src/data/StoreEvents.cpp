/*
 * Tells the windows of this program and, through the database's notifications, other programs
 * about a changed customer or changed lines. The local signal waits for the transaction to commit,
 * while the message carries a per-instance sender tag. heard() drops messages with its own tag,
 * since those changes were already signalled locally, and passes the others on with elsewhere() as
 * their origin.
 */
#include "StoreEvents.h"

#include "Database.h"
#include "Transaction.h"

#include <QRandomGenerator>

namespace {

// Messages between programs: "<sender> customer <code>" or "<sender> lines <code>". Every
// program hears its own messages too and knows them by its sender's number.
QString message(const QString &sender, const char *what, qint64 customer)
{
    return QStringLiteral("%1 %2 %3").arg(sender, QLatin1String(what)).arg(customer);
}

} // namespace

// A random 64-bit number written in base 36, so that each instance's messages can be told apart.
StoreEvents::StoreEvents(QObject *parent)
    : QObject(parent)
    , m_sender(QString::number(QRandomGenerator::global()->generate64(), 36))
{ }

const QObject *StoreEvents::elsewhere()
{
    // Only its address matters: it is a single fixed origin that no window's pointer can equal.
    static const QObject other;
    return &other;
}

void StoreEvents::announceCustomer(Database &db, qint64 customer, const QObject *origin)
{
    db.notify(message(m_sender, "customer", customer));
    Transaction::whenCommitted(
            db, [this, customer, origin] { emit customerChanged(customer, origin); });
}

void StoreEvents::announceLines(Database &db, qint64 customer, const QObject *origin)
{
    db.notify(message(m_sender, "lines", customer));
    Transaction::whenCommitted(db,
                               [this, customer, origin] { emit linesChanged(customer, origin); });
}

void StoreEvents::listen(Database &db)
{
    db.listen([this](const QString &text) { heard(text); });
}

void StoreEvents::heard(const QString &text)
{
    const QStringList words = text.split(QLatin1Char(' '));
    // Anything but exactly three words, or a message carrying this instance's own tag, is passed
    // over.
    if (words.size() != 3 || words.at(0) == m_sender)
        return;
    bool ok = false;
    const qint64 customer = words.at(2).toLongLong(&ok);
    if (!ok)
        return;
    if (words.at(1) == QLatin1String("customer"))
        emit customerChanged(customer, elsewhere());
    else if (words.at(1) == QLatin1String("lines"))
        emit linesChanged(customer, elsewhere());
}
