#include "DashboardStore.h"

#include "DateUtil.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <limits>

namespace {

QString marks(qsizetype count)
{
    QStringList out;
    for (qsizetype i = 0; i < count; ++i)
        out << QStringLiteral("?");
    return out.join(QStringLiteral(", "));
}

} // namespace

DashboardStore::DashboardStore(Stores &stores)
    : m_stores(stores)
{ }

bool DashboardStore::failed()
{
    m_lastError = m_stores.maintenance().lastError();
    return false;
}

std::optional<PeriodTotals> DashboardStore::period(const QString &from, const QString &to)
{
    // Sums are cast back to whole numbers: a server adds large integers in decimal.
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT CAST(coalesce(sum(금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(활인), 0) AS BIGINT), "
                           "CAST(coalesce(sum(판매금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(입금액), 0) AS BIGINT) "
                           "FROM 정비내역 WHERE 정비일자 BETWEEN ? AND ?"),
            {from, to});
    if (!q || !q->next()) {
        failed();
        return std::nullopt;
    }
    return PeriodTotals {q->value(0).toLongLong(), q->value(1).toLongLong(),
                         q->value(2).toLongLong(), q->value(3).toLongLong()};
}

std::optional<QList<MonthTotals>> DashboardStore::months(const QDate &today, int count)
{
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1 - count);
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT substr(정비일자, 1, 7), CAST(coalesce(sum(금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(입금액), 0) AS BIGINT) FROM 정비내역 "
                           "WHERE 정비일자 BETWEEN ? AND ? GROUP BY substr(정비일자, 1, 7)"),
            {DateText(first), DateText(today)});
    if (!q) {
        failed();
        return std::nullopt;
    }
    QHash<QString, MonthTotals> found;
    while (q->next()) {
        const QString month = NullToStr(q->value(0));
        found.insert(month, {month, q->value(1).toLongLong(), q->value(2).toLongLong()});
    }
    QList<MonthTotals> out;
    for (int i = 0; i < count; ++i) {
        const QString month = DateText(first.addMonths(i)).left(7);
        out << found.value(month, MonthTotals {month, 0, 0});
    }
    return out;
}

std::optional<ReceivableAges> DashboardStore::ages(const QDate &today)
{
    // A balance is no older than N days when the charges of the last N days cover it (see
    // the class comment): the credits have settled everything before them.
    QVariantList params;
    for (const int days : ReceivableAges::kGroupDays)
        params << DateText(today.addDays(-days));
    params << DateText(today.addDays(-ReceivableAges::kGroupDays[2]));
    auto q = m_stores.maintenance().query(
            QStringLiteral(
                    "SELECT CASE WHEN s.미수금 <= coalesce(r.a30, 0) THEN 0 "
                    "WHEN s.미수금 <= coalesce(r.a60, 0) THEN 1 "
                    "WHEN s.미수금 <= coalesce(r.a90, 0) THEN 2 ELSE 3 END AS g, count(*), "
                    "CAST(sum(s.미수금) AS BIGINT) FROM 고객미수금 s LEFT JOIN "
                    "(SELECT 고객코드, "
                    "sum(CASE WHEN 정비일자 >= ? AND 판매금액 > 0 THEN 판매금액 ELSE 0 END) AS "
                    "a30, "
                    "sum(CASE WHEN 정비일자 >= ? AND 판매금액 > 0 THEN 판매금액 ELSE 0 END) AS "
                    "a60, "
                    "sum(CASE WHEN 정비일자 >= ? AND 판매금액 > 0 THEN 판매금액 ELSE 0 END) AS a90 "
                    "FROM 정비내역 WHERE 정비일자 >= ? GROUP BY 고객코드) r "
                    "ON r.고객코드 = s.고객코드 WHERE s.미수금 > 0 GROUP BY 1"),
            params);
    if (!q) {
        failed();
        return std::nullopt;
    }
    ReceivableAges ages;
    while (q->next()) {
        const int group = q->value(0).toInt();
        if (group < 0 || group >= ReceivableAges::kGroups)
            continue;
        ages.customers[group] = q->value(1).toInt();
        ages.amount[group] = q->value(2).toLongLong();
    }
    return ages;
}

std::optional<QList<Balance>> DashboardStore::largest(const QDate &today, int count)
{
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT 고객코드, 미수금 FROM 고객미수금 WHERE 미수금 > 0 "
                           "ORDER BY 미수금 DESC, 고객코드 LIMIT ?"),
            {count});
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<Balance> out;
    QList<qint64> codes;
    while (q->next()) {
        Balance b;
        b.customer = q->value(0).toLongLong();
        b.balance = q->value(1).toLongLong();
        out << b;
        codes << b.customer;
    }
    if (codes.isEmpty())
        return out;
    const auto since = unpaidSince(today, codes, count);
    if (!since)
        return std::nullopt;
    for (Balance &b : out) {
        for (const Balance &s : *since) {
            if (s.customer == b.customer) {
                b.oldestUnpaid = s.oldestUnpaid;
                b.days = s.days;
            }
        }
    }
    if (!fillNames(out))
        return std::nullopt;
    return out;
}

std::optional<QList<Balance>> DashboardStore::oldest(const QDate &today, int count)
{
    auto out = unpaidSince(today, {}, count);
    if (!out || !fillNames(*out))
        return std::nullopt;
    return out;
}

std::optional<QList<Balance>> DashboardStore::ageingList(const QDate &today)
{
    auto aged = unpaidSince(today, {}, std::numeric_limits<int>::max());
    if (!aged)
        return std::nullopt;
    auto q = m_stores.maintenance().query(QStringLiteral(
            "SELECT 고객코드, 미수금 FROM 고객미수금 WHERE 미수금 > 0 ORDER BY 고객코드"));
    if (!q) {
        failed();
        return std::nullopt;
    }
    QSet<qint64> seen;
    for (const Balance &b : std::as_const(*aged))
        seen.insert(b.customer);
    while (q->next()) {
        if (seen.contains(q->value(0).toLongLong()))
            continue;
        Balance b;
        b.customer = q->value(0).toLongLong();
        b.balance = q->value(1).toLongLong();
        aged->append(b);
    }
    if (!fillNames(*aged))
        return std::nullopt;
    return aged;
}

std::optional<QList<MonthSales>> DashboardStore::monthlySales(const QString &from,
                                                              const QString &to)
{
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT substr(정비일자, 1, 7), CAST(coalesce(sum(금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(활인), 0) AS BIGINT), "
                           "CAST(coalesce(sum(판매금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(입금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(CASE WHEN 결제방법 = 2 THEN 입금액 ELSE 0 END), 0) "
                           "AS BIGINT), "
                           "CAST(coalesce(sum(CASE WHEN 결제방법 = 3 THEN 입금액 ELSE 0 END), 0) "
                           "AS BIGINT), "
                           "CAST(coalesce(sum(CASE WHEN 결제방법 = 4 THEN 입금액 ELSE 0 END), 0) "
                           "AS BIGINT) "
                           "FROM 정비내역 WHERE 정비일자 BETWEEN ? AND ? "
                           "GROUP BY substr(정비일자, 1, 7) ORDER BY 1"),
            {from + QStringLiteral(".01"), to + QStringLiteral(".99")});
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<MonthSales> out;
    while (q->next()) {
        MonthSales m;
        m.month = NullToStr(q->value(0));
        m.totals = {q->value(1).toLongLong(), q->value(2).toLongLong(), q->value(3).toLongLong(),
                    q->value(4).toLongLong()};
        for (int i = 1; i < 4; ++i)
            m.paidBy[i] = q->value(4 + i).toLongLong();
        m.paidBy[0] = m.totals.paid - m.paidBy[1] - m.paidBy[2] - m.paidBy[3];
        out << m;
    }
    return out;
}

std::optional<QList<Balance>> DashboardStore::unpaidSince(const QDate &today,
                                                          const QList<qint64> &customers, int limit)
{
    // For each charge, what the customer was charged after it; the oldest charge that leaves
    // less than the balance after it is the oldest unpaid one.
    QVariantList params;
    QString only;
    if (!customers.isEmpty()) {
        only = QStringLiteral(" AND s.고객코드 IN (%1)").arg(marks(customers.size()));
        for (const qint64 code : customers)
            params << code;
    }
    params << limit;
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT 고객코드, min(정비일자), max(owed) FROM ("
                           "SELECT l.고객코드, l.정비일자, s.미수금 AS owed, "
                           "coalesce(sum(l.판매금액) OVER (PARTITION BY l.고객코드 "
                           "ORDER BY l.정비일자 DESC, l.정비코드 DESC "
                           "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS later "
                           "FROM 고객미수금 s JOIN 정비내역 l ON l.고객코드 = s.고객코드 "
                           "WHERE s.미수금 > 0 AND l.판매금액 > 0%1) x "
                           "WHERE later < owed GROUP BY 고객코드 ORDER BY 2, 1 LIMIT ?")
                    .arg(only),
            params);
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<Balance> out;
    while (q->next()) {
        Balance b;
        b.customer = q->value(0).toLongLong();
        b.oldestUnpaid = NullToStr(q->value(1));
        b.balance = q->value(2).toLongLong();
        const QDate since = DateFromText(b.oldestUnpaid);
        b.days = since.isValid() ? since.daysTo(today) : -1;
        out << b;
    }
    return out;
}

bool DashboardStore::fillNames(QList<Balance> &balances)
{
    QHash<qint64, qsizetype> at;
    for (qsizetype i = 0; i < balances.size(); ++i)
        at.insert(balances.at(i).customer, i);
    // A few hundred keys a statement: the engines limit the number of values.
    constexpr qsizetype kChunk = 500;
    for (qsizetype first = 0; first < balances.size(); first += kChunk) {
        QVariantList codes;
        for (qsizetype i = first; i < std::min(first + kChunk, balances.size()); ++i)
            codes << balances.at(i).customer;
        auto q = m_stores.maintenance().query(
                QStringLiteral("SELECT 고객코드, 고객명, 차량번호, 휴대폰 FROM 고객 "
                               "WHERE 고객코드 IN (%1)")
                        .arg(marks(codes.size())),
                codes);
        if (!q)
            return failed();
        while (q->next()) {
            const qsizetype i = at.value(q->value(0).toLongLong(), -1);
            if (i < 0)
                continue;
            Balance &b = balances[i];
            b.name = NullToStr(q->value(1));
            b.vehicle = NullToStr(q->value(2));
            b.mobile = NullToStr(q->value(3));
        }
    }
    return true;
}
