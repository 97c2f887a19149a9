#pragma once

#include "LedgerLine.h"

#include <QList>

#include <optional>

class QObject;
class Stores;

// The service lines and payments of a customer. Every change is stored together with the
// rebuilt receivable summary of that customer and its service reminders' summary, in one
// transaction, so the summaries always agree with the lines.
class LedgerStore
{
public:
    explicit LedgerStore(Stores &stores);

    // The window this store writes for: its changes are announced as that window's.
    void setOrigin(const QObject *origin) { m_origin = origin; }

    // The customer's lines in ledger order (date, key, kind); nullopt on failure.
    std::optional<QList<LedgerLine>> lines(qint64 customer);

    // Stores a new line (통장 0, 상태 "A"); returns its key, 0 on failure.
    qint64 insertLine(const LedgerLine &line);
    // Stores several new lines as one action: every line or none, each customer's summary
    // rebuilt once. False when a line's amounts do not fit or a statement failed.
    bool insertLines(const QList<LedgerLine> &lines);
    // False with nothing written, and lineGone(), when the line was deleted meanwhile.
    bool updateLine(const LedgerLine &line);
    bool deleteLine(qint64 lineCode, qint64 customer);
    // A payment line "< 입금 >" of amount on date, paid as terms say.
    qint64 insertPayment(qint64 customer, const QString &date, qint64 amount,
                         const PaymentTerms &terms = {});

    // What the lines add up to, and what 고객미수금 holds.
    std::optional<ReceivableSummary> computeSummary(qint64 customer);
    std::optional<ReceivableSummary> storedSummary(qint64 customer);
    // Writes the summary computed from the lines when the stored one, or the kept date of
    // the oldest unpaid line (UnpaidSince), differs or is missing.
    std::optional<ReceivableSummary> refreshSummary(qint64 customer);

    QString lastError() const { return m_lastError; }
    bool lineGone() const { return m_lineGone; }

private:
    bool writeSummary(qint64 customer);
    // The service reminders' summary of the customers, made again from their lines.
    bool writeDue(const QList<qint64> &customers);
    void announce(qint64 customer);

    Stores &m_stores;
    const QObject *m_origin = nullptr;
    QString m_lastError;
    bool m_lineGone = false;
};
