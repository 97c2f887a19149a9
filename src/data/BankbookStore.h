#pragma once

#include "BankbookCover.h"
#include "BankbookLine.h"

#include <QList>

#include <optional>

class Stores;

// The customer's bankbook: the stored print position (통장), the service lines a run
// prints, the latest engine-oil reading and what the cover shows.
class BankbookStore
{
public:
    // The error number of a customer without a 통장 row.
    static constexpr int kNoPositionRow = 3021;

    explicit BankbookStore(Stores &stores);

    // The line of the current page the next line goes on; nullopt when the customer has no
    // row or the store failed (lastError(), lastErrorCode()).
    std::optional<int> position(qint64 customer);
    // Stores the position, adding the customer's row when it is missing.
    bool setPosition(qint64 customer, int line);

    // The customer's service lines (payments never) dated from..to, in the order they were
    // entered; nullopt on failure.
    std::optional<QList<BankbookLine>> lines(qint64 customer, const QString &from,
                                             const QString &to);
    // The reading of the customer's latest service line mentioning 엔진오일 with a reading,
    // among all of the customer's lines; 0 when there is none, nullopt on failure.
    std::optional<qint64> lastEngineOilReading(qint64 customer);
    // The cover's values; empty texts for a missing customer or shop record, nullopt on
    // failure.
    std::optional<BankbookCover> cover(qint64 customer);

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }

private:
    void failed(const QString &error, int code);

    Stores &m_stores;
    QString m_lastError;
    int m_lastErrorCode = 0;
};
