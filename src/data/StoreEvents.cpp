#include "StoreEvents.h"

#include "Transaction.h"

void StoreEvents::announceCustomer(Database &db, qint64 customer, const QObject *origin)
{
    Transaction::whenCommitted(
            db, [this, customer, origin] { emit customerChanged(customer, origin); });
}

void StoreEvents::announceLines(Database &db, qint64 customer, const QObject *origin)
{
    Transaction::whenCommitted(db,
                               [this, customer, origin] { emit linesChanged(customer, origin); });
}
