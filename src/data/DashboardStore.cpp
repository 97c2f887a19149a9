/*
 * Answers the owner's figures with statements on the maintenance store: sums of 정비내역 lines over a
 * period or by month, and 고객미수금 balances grouped or ranked by the kept date of their oldest unpaid
 * line. Each public method runs its statement and, when the store gives no query, keeps the
 * store's error through failed() and answers nullopt. The balance lists share balances(), which
 * reads key, 미수금 and that date, counts the age in days up to the day asked, and then has
 * fillNames() add each customer's name, vehicle and mobile in batches of keys.
 */
#include "DashboardStore.h"

#include "DateUtil.h"
#include "Stores.h"
#include "TextUtil.h"
#include "UnpaidSince.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// A list of count placeholders joined by commas for an IN list: 3 gives "?, ?, ?"; 0 gives an
// empty text.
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

// Keeps the maintenance store's error for lastError() and answers false, so fillNames() can return
// it as its own result.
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
    // A sum with no GROUP BY gives one row even over no lines (coalesce makes it 0), so no row at
    // all means the statement failed.
    if (!q || !q->next()) {
        failed();
        return std::nullopt;
    }
    return PeriodTotals {q->value(0).toLongLong(), q->value(1).toLongLong(),
                         q->value(2).toLongLong(), q->value(3).toLongLong()};
}

std::optional<QList<MonthTotals>> DashboardStore::months(const QDate &today, int count)
{
    // The first day of the oldest month shown: a today in March with count 12 gives the first of
    // April of the year before.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1 - count);
    // By day, which follows the index on the date, and added up into months here: grouping
    // by month in the statement sorts every line of the year first.
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT 정비일자, CAST(coalesce(sum(금액), 0) AS BIGINT), "
                           "CAST(coalesce(sum(입금액), 0) AS BIGINT) FROM 정비내역 "
                           "WHERE 정비일자 BETWEEN ? AND ? GROUP BY 정비일자"),
            {DateText(first), DateText(today)});
    if (!q) {
        failed();
        return std::nullopt;
    }
    QHash<QString, MonthTotals> found;
    while (q->next()) {
        // The first seven characters of "yyyy.mm.dd" are the month "yyyy.mm", so the days of one
        // month add into one entry.
        const QString month = NullToStr(q->value(0)).left(7);
        MonthTotals &m = found[month];
        m.month = month;
        m.amount += q->value(1).toLongLong();
        m.paid += q->value(2).toLongLong();
    }
    QList<MonthTotals> out;
    // Walks every month from first, so the list is oldest first with exactly count entries, and a
    // month absent from the hash comes out with zeros.
    for (int i = 0; i < count; ++i) {
        const QString month = DateText(first.addMonths(i)).left(7);
        out << found.value(month, MonthTotals {month, 0, 0});
    }
    return out;
}

std::optional<ReceivableAges> DashboardStore::ages(const QDate &today)
{
    // By the kept date of the oldest unpaid line; "" (no charge at all) is older than any.
    QVariantList params;
    // One cut-off per boundary, 30, 60 and 90 days back. A date on or after the 30-day cut-off is
    // group 0, as ReceivableAges::group puts 30 days in group 0; "" or NULL passes no comparison
    // and lands in group 3.
    for (const int days : ReceivableAges::kGroupDays)
        params << DateText(today.addDays(-days));
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT CASE WHEN %1 >= ? THEN 0 WHEN %1 >= ? THEN 1 "
                           "WHEN %1 >= ? THEN 2 ELSE 3 END AS g, count(*), "
                           "CAST(sum(미수금) AS BIGINT) FROM 고객미수금 WHERE 미수금 > 0 "
                           "GROUP BY 1")
                    .arg(UnpaidSince::column()),
            params);
    if (!q) {
        failed();
        return std::nullopt;
    }
    ReceivableAges ages;
    while (q->next()) {
        const int group = q->value(0).toInt();
        // Skips a group number outside the four slots; GROUP BY gives each group at most once, so
        // the values are set, not added.
        if (group < 0 || group >= ReceivableAges::kGroups)
            continue;
        ages.customers[group] = q->value(1).toInt();
        ages.amount[group] = q->value(2).toLongLong();
    }
    return ages;
}

std::optional<QList<Balance>> DashboardStore::largest(const QDate &today, int count)
{
    // Ties on 미수금 are ordered by 고객코드, so equal balances come out in a fixed order.
    return balances(today,
                    QStringLiteral("WHERE 미수금 > 0 ORDER BY 미수금 DESC, 고객코드 LIMIT ?"),
                    {count});
}

std::optional<QList<Balance>> DashboardStore::oldest(const QDate &today, int count)
{
    // In the order of the index on the date; "" has no age and is left out.
    return balances(today,
                    QStringLiteral("WHERE %1 > '' AND 미수금 > 0 ORDER BY %1, 고객코드 LIMIT ?")
                            .arg(UnpaidSince::column()),
                    {count});
}

std::optional<QList<Balance>> DashboardStore::ageingList(const QDate &today)
{
    // Those whose age cannot be told come last.
    return balances(today,
                    QStringLiteral("WHERE 미수금 > 0 ORDER BY CASE WHEN %1 > '' THEN 0 ELSE 1 END, "
                                   "%1, 고객코드")
                            .arg(UnpaidSince::column()),
                    {});
}

std::optional<QList<MonthSales>> DashboardStore::monthlySales(const QString &from,
                                                              const QString &to)
{
    // The months come as "yyyy.mm": with ".01" and ".99" appended, the text range takes in every
    // day text of both end months.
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
        // Methods 2, 3 and 4 fill slots 1 to 3; slot 0 is the paid total less those, so a payment
        // of method 1, none or any other counts as cash.
        for (int i = 1; i < 4; ++i)
            m.paidBy[i] = q->value(4 + i).toLongLong();
        m.paidBy[0] = m.totals.paid - m.paidBy[1] - m.paidBy[2] - m.paidBy[3];
        out << m;
    }
    return out;
}

std::optional<QList<Balance>> DashboardStore::balances(const QDate &today, const QString &rest,
                                                       const QVariantList &params)
{
    // rest follows the FROM clause directly, so it has to begin with WHERE or ORDER BY.
    auto q = m_stores.maintenance().query(
            QStringLiteral("SELECT 고객코드, 미수금, %1 FROM 고객미수금 ")
                            .arg(UnpaidSince::column())
                    + rest,
            params);
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<Balance> out;
    while (q->next()) {
        Balance b;
        b.customer = q->value(0).toLongLong();
        b.balance = q->value(1).toLongLong();
        b.oldestUnpaid = NullToStr(q->value(2));
        const QDate since = DateFromText(b.oldestUnpaid);
        // A day count only when the kept text reads as a date; "" or any other text gives -1,
        // which the lists show as unknown.
        b.days = since.isValid() ? since.daysTo(today) : -1;
        out << b;
    }
    // Releases the first query before fillNames() runs its own statements on the same store.
    q.reset();
    // A failed name look-up fails the whole list rather than answering balances without names.
    if (!fillNames(out))
        return std::nullopt;
    return out;
}

bool DashboardStore::fillNames(QList<Balance> &balances)
{
    // Each key's place in the list, so rows that come back in any order fill the right entry.
    QHash<qint64, qsizetype> at;
    for (qsizetype i = 0; i < balances.size(); ++i)
        at.insert(balances.at(i).customer, i);
    // A few hundred keys a statement: the engines limit the number of values.
    constexpr qsizetype kChunk = 500;
    // Batches of kChunk keys: 1,200 balances make three statements of 500, 500 and 200 keys.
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
            // A key that was not asked for is skipped; a balance whose 고객 row is gone keeps an
            // empty name, vehicle and mobile.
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
