#include "ClosingStore.h"

#include "Stores.h"
#include "TextUtil.h"

#include <QSqlQuery>

namespace {

// A payment is a line of kind "2"; anything else is a service line. A method other than
// card, transfer or other is cash, as lines from before methods were recorded are.
const char kDayFigures[]
        = "SELECT CAST(coalesce(sum(금액), 0) AS BIGINT), CAST(coalesce(sum(활인), 0) AS BIGINT), "
          "CAST(coalesce(sum(판매금액), 0) AS BIGINT), CAST(coalesce(sum(입금액), 0) AS BIGINT), "
          "CAST(coalesce(sum(CASE WHEN 결제방법 = 2 THEN 입금액 ELSE 0 END), 0) AS BIGINT), "
          "CAST(coalesce(sum(CASE WHEN 결제방법 = 3 THEN 입금액 ELSE 0 END), 0) AS BIGINT), "
          "CAST(coalesce(sum(CASE WHEN 결제방법 = 4 THEN 입금액 ELSE 0 END), 0) AS BIGINT), "
          "count(CASE WHEN 구분 = '2' AND 결제방법 NOT IN (2, 3, 4) AND 현금영수증 <> 0 "
          "THEN 1 END), "
          "CAST(coalesce(sum(CASE WHEN 구분 = '2' AND 결제방법 NOT IN (2, 3, 4) "
          "AND 현금영수증 <> 0 THEN 입금액 ELSE 0 END), 0) AS BIGINT), "
          "count(CASE WHEN 구분 = '2' AND 결제방법 NOT IN (2, 3, 4) AND 현금영수증 = 0 "
          "AND 입금액 > 0 THEN 1 END), "
          "CAST(coalesce(sum(CASE WHEN 구분 = '2' AND 결제방법 NOT IN (2, 3, 4) "
          "AND 현금영수증 = 0 AND 입금액 > 0 THEN 입금액 ELSE 0 END), 0) AS BIGINT), "
          "count(DISTINCT 고객코드), "
          "count(DISTINCT CASE WHEN coalesce(구분, '') <> '2' THEN 고객코드 END) "
          "FROM 정비내역 WHERE 정비일자 = ?";

// What every line dated before the day leaves owing: the kept balances of 고객미수금 (rebuilt
// from the lines with every change) less what the lines from the day on added to them. Those
// are the day's and the few later ones, read through the date index, instead of every line.
// A line whose customer has no balance row counts on neither side.
const char kOpeningReceivable[]
        = "SELECT CAST((SELECT coalesce(sum(미수금), 0) FROM 고객미수금) - "
          "(SELECT coalesce(sum(l.판매금액 - l.입금액), 0) FROM 정비내역 l "
          "JOIN 고객미수금 s ON s.고객코드 = l.고객코드 WHERE l.정비일자 >= ?) AS BIGINT)";

} // namespace

ClosingStore::ClosingStore(Stores &stores)
    : m_stores(stores)
{ }

std::optional<DailyClosing> ClosingStore::closing(const QString &date)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(QString::fromUtf8(kDayFigures), {date});
    if (!q || !q->next()) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    DailyClosing c;
    c.date = date;
    c.amount = q->value(0).toLongLong();
    c.discount = q->value(1).toLongLong();
    c.due = q->value(2).toLongLong();
    c.paid = q->value(3).toLongLong();
    c.paidBy[int(PaymentMethod::Card) - 1] = q->value(4).toLongLong();
    c.paidBy[int(PaymentMethod::Transfer) - 1] = q->value(5).toLongLong();
    c.paidBy[int(PaymentMethod::Other) - 1] = q->value(6).toLongLong();
    c.paidBy[int(PaymentMethod::Cash) - 1] = c.paid - c.paidBy[1] - c.paidBy[2] - c.paidBy[3];
    c.receiptCount = q->value(7).toInt();
    c.receiptAmount = q->value(8).toLongLong();
    c.unreceiptedCount = q->value(9).toInt();
    c.unreceiptedAmount = q->value(10).toLongLong();
    c.customers = q->value(11).toInt();
    c.vehicles = q->value(12).toInt();
    auto opening = db.query(QString::fromUtf8(kOpeningReceivable), {date});
    if (!opening || !opening->next()) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    c.openingReceivable = opening->value(0).toLongLong();
    c.closingReceivable = c.openingReceivable + c.due - c.paid;
    return c;
}

std::optional<QList<UnreceiptedPayment>> ClosingStore::withoutReceipt(const QString &from,
                                                                      const QString &to)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(QStringLiteral("SELECT l.정비코드, l.고객코드, l.정비일자, c.고객명, "
                                     "c.차량번호, l.입금액 FROM 정비내역 l "
                                     "LEFT JOIN 고객 c ON c.고객코드 = l.고객코드 "
                                     "WHERE l.정비일자 BETWEEN ? AND ? AND l.구분 = '2' "
                                     "AND l.결제방법 NOT IN (2, 3, 4) AND l.현금영수증 = 0 "
                                     "AND l.입금액 > 0 ORDER BY l.정비일자, l.정비코드"),
                      {from, to});
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QList<UnreceiptedPayment> out;
    while (q->next()) {
        out << UnreceiptedPayment {q->value(0).toLongLong(), q->value(1).toLongLong(),
                                   NullToStr(q->value(2)),   NullToStr(q->value(3)),
                                   NullToStr(q->value(4)),   q->value(5).toLongLong()};
    }
    return out;
}
