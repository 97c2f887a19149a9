#pragma once

#include <QObject>

// What one window of the program has just stored, for the other windows that show the same
// customer: they read it again instead of showing, and later saving back, what they read
// before. A store tells after its change is committed. origin is the window whose store made
// the change (nullptr when none is named), so that a window can pass over its own changes.
// On a server the other programs on the same data are told as well, and what they tell
// arrives here with elsewhere() as its origin.
class Database;

class StoreEvents : public QObject
{
    Q_OBJECT
public:
    explicit StoreEvents(QObject *parent = nullptr);

    // The origin of a change made by another program (another PC) on the same server data.
    static const QObject *elsewhere();

    // Tell once what db has written is committed (never when it is rolled back).
    void announceCustomer(Database &db, qint64 customer, const QObject *origin);
    void announceLines(Database &db, qint64 customer, const QObject *origin);
    // From now on passes on what the other programs on db's server data tell.
    void listen(Database &db);

signals:
    // The customer's 고객 record was inserted, changed or deleted.
    void customerChanged(qint64 customer, const QObject *origin);
    // A service line or payment of the customer was added, changed or deleted.
    void linesChanged(qint64 customer, const QObject *origin);

private:
    void heard(const QString &message);

    QString m_sender; // this program's (these stores') number in the messages
};
