/*
 * Reads and updates a customer's maintenance lines in the maintenance store for statements and
 * receipts. serviceLines() and serviceSubtotal() share one FROM/WHERE text, so the listed lines
 * and their subtotal always cover the same rows, with customer, from and to bound in that order.
 * balances() gives the amount still owed before and through a date range. A failure records the
 * store's last error and code through failed() and returns nullopt or false.
 */
#include "StatementStore.h"

#include "Stores.h"
#include "TextUtil.h"

namespace {

// The records of a statement: the selection its print-out makes as well.
const char kStatementLines[] = "FROM 정비내역 WHERE 고객코드 = ? AND 정비일자 BETWEEN ? AND ? "
                               "AND 구분 = '1'";

} // namespace

StatementStore::StatementStore(Stores &stores)
    : m_stores(stores)
{ }

// The error and code are kept for the caller to read after a nullopt or false result.
void StatementStore::failed(const Database &db)
{
    m_lastError = db.lastError();
    m_lastErrorCode = db.lastErrorCode();
}

std::optional<QList<StatementLine>>
StatementStore::serviceLines(qint64 customer, const QString &from, const QString &to)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(QStringLiteral("SELECT 정비코드, 정비일자, 부품명, 상태, 수량, 판매단가, "
                                     "금액, 활인 %1 ORDER BY 정비일자, 정비코드")
                              .arg(QString::fromUtf8(kStatementLines)),
                      {customer, from, to});
    if (!q) {
        failed(db);
        return std::nullopt;
    }
    QList<StatementLine> out;
    while (q->next()) {
        StatementLine l;
        l.lineCode = q->value(0).toLongLong();
        l.date = NullToStr(q->value(1));
        l.text = NullToStr(q->value(2));
        l.status = NullToStr(q->value(3));
        l.quantity = q->value(4).toLongLong();
        l.price = q->value(5).toLongLong();
        l.amount = q->value(6).toLongLong();
        l.discount = q->value(7).toLongLong();
        out << l;
    }
    return out;
}

std::optional<qint64> StatementStore::serviceSubtotal(qint64 customer, const QString &from,
                                                      const QString &to)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(QStringLiteral("SELECT coalesce(sum(판매금액), 0) %1")
                              .arg(QString::fromUtf8(kStatementLines)),
                      {customer, from, to});
    // A query that returns no row also counts as a failure.
    if (!q || !q->next()) {
        failed(db);
        return std::nullopt;
    }
    return q->value(0).toLongLong();
}

bool StatementStore::setStatus(qint64 lineCode, const QString &status)
{
    Database &db = m_stores.maintenance();
    // The column holds one letter; a null text would be bound as ''.
    if (!db.exec(QStringLiteral("UPDATE 정비내역 SET 상태 = ? WHERE 정비코드 = ?"),
                 {status.left(1), lineCode})) {
        failed(db);
        return false;
    }
    return true;
}

std::optional<ReceiptBalances> StatementStore::balances(qint64 customer, const QString &first,
                                                        const QString &last)
{
    // Both sums over the customer's lines in one pass; an empty sum is 0.
    Database &db = m_stores.maintenance();
    // Rows outside a CASE condition give NULL, which sum skips, and null amounts count as 0. For
    // example, one line before first with 판매금액 100 and 입금액 40 gives 60 in both values, because a
    // date before first is also on or before last. The values are bound as first, last, customer.
    auto q = db.query(QStringLiteral("SELECT coalesce(sum(CASE WHEN 정비일자 < ? THEN "
                                     "coalesce(판매금액, 0) - coalesce(입금액, 0) END), 0), "
                                     "coalesce(sum(CASE WHEN 정비일자 <= ? THEN "
                                     "coalesce(판매금액, 0) - coalesce(입금액, 0) END), 0) "
                                     "FROM 정비내역 WHERE 고객코드 = ?"),
                      {first, last, customer});
    if (!q || !q->next()) {
        failed(db);
        return std::nullopt;
    }
    return ReceiptBalances {q->value(0).toLongLong(), q->value(1).toLongLong()};
}
