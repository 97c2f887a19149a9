#pragma once

#include "DailyClosing.h"

#include <QList>
#include <QString>

#include <optional>

class Stores;

// The day's closing: the figures of one date from the stored lines, and the cash payments
// that still want a cash receipt.
class ClosingStore
{
public:
    explicit ClosingStore(Stores &stores);

    std::optional<DailyClosing> closing(const QString &date);
    // Cash payments from `from` to `to` without a cash receipt, by date and entry.
    std::optional<QList<UnreceiptedPayment>> withoutReceipt(const QString &from, const QString &to);

    QString lastError() const { return m_lastError; }

private:
    Stores &m_stores;
    QString m_lastError;
};
