#pragma once

#include "Estimate.h"
#include "RowVersion.h"

#include <QList>
#include <QString>

#include <optional>

class Stores;

// The statements of the estimate screen, all on the base store: the work table 견적서 the
// printed estimate reads, the kept estimates (견적보관 with their rows in 견적보관내역) and
// the customer an estimate's vehicle number belongs to.
class EstimateStore
{
public:
    explicit EstimateStore(Stores &stores);

    // Empties 견적서 and writes the rows into it in order, followed by one empty record with
    // zero amounts; with no rows the table is only emptied. All or nothing.
    bool fillWorkTable(const QList<EstimateRow> &rows);
    // What 견적서 holds, in the order written.
    std::optional<QList<EstimateRow>> workTable();

    // Keeps the estimate: a new one (code 0, or one no longer kept) gets a new key, a kept
    // one is replaced with its rows. Returns the key, 0 on failure; 0 with nothing written
    // and lastOutcome() Stale when the kept estimate was saved elsewhere since
    // estimate.version was read. savedVersion() is the kept row's version afterwards.
    qint64 save(const Estimate &estimate);
    RowVersion::Outcome lastOutcome() const { return m_outcome; }
    qint64 savedVersion() const { return m_savedVersion; }
    // nullopt when the estimate is not kept (lastError() empty) or the statement failed.
    std::optional<Estimate> load(qint64 code);
    // The kept estimates, newest first; a search text keeps those whose vehicle number or
    // customer name contains it.
    std::optional<QList<EstimateListEntry>> list(const QString &search);
    bool remove(qint64 code);
    // The rows of an estimate become service lines: the lines stored with the customer's
    // summary and, for a kept estimate (code not 0), the day and the customer marked on it,
    // all in one action (the mark is a change of the kept estimate: its version moves on by
    // one). False, with nothing stored, when a line does not fit or a statement failed.
    bool moveToLedger(qint64 code, const QList<LedgerLine> &lines, const QString &date,
                      qint64 customer);

    // The 고객코드 of the one customer whose 차량번호 is exactly vehicle; 0 when no customer
    // or several have it (or the statement failed).
    qint64 soleCustomer(const QString &vehicle);

    QString lastError() const { return m_lastError; }

private:
    bool fail();

    Stores &m_stores;
    QString m_lastError;
    RowVersion::Outcome m_outcome = RowVersion::Outcome::Saved;
    qint64 m_savedVersion = 0;
};
