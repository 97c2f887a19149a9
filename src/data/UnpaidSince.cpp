#include "UnpaidSince.h"

#include "Database.h"
#include "TextUtil.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Each customer's oldest unpaid charge, of the customers whose lines `filter` picks (a
// condition on 정비내역): for every charge, what the customer was charged after it; the
// oldest charge that leaves less than the balance after it is unpaid. The one definition the
// kept dates and every full computation share.
QString oldestUnpaid(const QString &filter)
{
    return QStringLiteral("SELECT 고객코드, min(정비일자) AS since FROM ("
                          "SELECT 고객코드, 정비일자, 판매금액, "
                          "sum(판매금액 - 입금액) OVER (PARTITION BY 고객코드) AS owed, "
                          "coalesce(sum(CASE WHEN 판매금액 > 0 THEN 판매금액 ELSE 0 END) "
                          "OVER (PARTITION BY 고객코드 ORDER BY 정비일자 DESC, 정비코드 DESC "
                          "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS later "
                          "FROM 정비내역 WHERE %1) x "
                          "WHERE 판매금액 > 0 AND later < owed GROUP BY 고객코드")
            .arg(filter);
}

} // namespace

QString UnpaidSince::column()
{
    return QStringLiteral("미수시작일");
}

bool UnpaidSince::addColumn(Database &db)
{
    const QString table = QStringLiteral("고객미수금");
    if (!db.columns(table).contains(column())
        && !db.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3 DEFAULT ''")
                            .arg(table, column(), db.dialect().textType()))) {
        return false;
    }
    // The oldest balances are read in date order from the index alone; "" (nothing owed, or
    // no charge) comes first and is passed over.
    return db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(table, column()))
            && db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_고객미수금_미수시작일 "
                                      "ON %1 (%2, 고객코드, 미수금)")
                               .arg(table, column()));
}

std::optional<QString> UnpaidSince::worked(Database &db, qint64 customer)
{
    auto q = db.query(oldestUnpaid(QStringLiteral("고객코드 = ?")), {customer});
    if (!q)
        return std::nullopt;
    return q->next() ? NullToStr(q->value(1)) : QString();
}

std::optional<QString> UnpaidSince::kept(Database &db, qint64 customer)
{
    auto q = db.query(QStringLiteral("SELECT %1 FROM 고객미수금 WHERE 고객코드 = ?").arg(column()),
                      {customer});
    if (!q || !q->next())
        return std::nullopt;
    return NullToStr(q->value(0));
}

std::optional<QHash<qint64, QString>> UnpaidSince::workedAll(Database &db)
{
    auto q = db.query(oldestUnpaid(QStringLiteral("1 = 1")));
    if (!q)
        return std::nullopt;
    QHash<qint64, QString> out;
    while (q->next())
        out.insert(q->value(0).toLongLong(), NullToStr(q->value(1)));
    return out;
}

bool UnpaidSince::keep(Database &db, qint64 customer)
{
    return db.exec(QStringLiteral("UPDATE 고객미수금 SET %1 = coalesce((SELECT since FROM (%2) u), "
                                  "'') WHERE 고객코드 = ?")
                           .arg(column(), oldestUnpaid(QStringLiteral("고객코드 = ?"))),
                   {customer, customer});
}

bool UnpaidSince::fillUnknown(Database &db)
{
    // A base store not brought up to date yet has no dates to fill (the login does that
    // first); a store whose dates are all known costs one look into the index.
    auto probe = db.query(QStringLiteral("SELECT * FROM 고객미수금 WHERE 1 = 0"));
    if (!probe || probe->record().indexOf(column()) < 0)
        return true;
    probe.reset();
    const QVariant any = db.scalar(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM 고객미수금 WHERE %1 IS NULL "
                           "LIMIT 1) n")
                    .arg(column()));
    if (!any.isValid())
        return false;
    if (any.toLongLong() == 0)
        return true;
    const QString unknown
            = QStringLiteral("SELECT 고객코드 FROM 고객미수금 WHERE %1 IS NULL").arg(column());
    return db.exec(QStringLiteral("UPDATE 고객미수금 SET %1 = u.since FROM (%2) u "
                                  "WHERE u.고객코드 = 고객미수금.고객코드 "
                                  "AND 고객미수금.%1 IS NULL")
                           .arg(column(),
                                oldestUnpaid(QStringLiteral("고객코드 IN (%1)").arg(unknown))))
            && db.exec(
                    QStringLiteral("UPDATE 고객미수금 SET %1 = '' WHERE %1 IS NULL").arg(column()));
}
