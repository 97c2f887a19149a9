/*
 * Lists the change record's rows from the base and the maintenance store, filtered by a
 * ChangeFilter, and gathers the PCs named in them. The filter becomes one WHERE clause of
 * positional placeholders, with params appended in the same order, and both stores run it
 * unchanged. A store without the record table is skipped. The first query that fails stops the
 * call, and its error is kept for lastError().
 */
#include "ChangeStore.h"

#include "Database.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

// A time is the date plus " hh:mm:ss". '~' sorts after the space, so every time of the date
// compares below the bound, while any later date compares above it on its digits.
QString nextDay(const QString &date)
{
    // "yyyy.MM.dd" sorts as text; the day after ends the period.
    return date + QStringLiteral("~");
}

} // namespace

ChangeStore::ChangeStore(Stores &stores)
    : m_stores(stores)
{ }

std::optional<QList<ChangeRow>> ChangeStore::list(const ChangeFilter &filter)
{
    QStringList where;
    QVariantList params;
    if (!filter.from.isEmpty()) {
        where << QStringLiteral("시각 >= ?");
        params << filter.from;
    }
    // The bound is "< the date with '~'", which makes the end date inclusive.
    if (!filter.to.isEmpty()) {
        where << QStringLiteral("시각 < ?");
        params << nextDay(filter.to);
    }
    // The single customer and the customer list can both apply; they are joined with AND.
    if (filter.customer > 0) {
        where << QStringLiteral("고객코드 = ?");
        params << filter.customer;
    }
    if (filter.customers) {
        // An empty list means no matching customer was found, so no rows are returned and no store
        // is queried.
        if (filter.customers->isEmpty())
            return QList<ChangeRow>();
        where << QStringLiteral("고객코드 IN (%1)")
                         .arg(QStringList(filter.customers->size(), QStringLiteral("?"))
                                      .join(QStringLiteral(", ")));
        for (const qint64 code : *filter.customers)
            params << code;
    }
    if (!filter.pc.isEmpty()) {
        where << QStringLiteral("컴퓨터 = ?");
        params << filter.pc;
    }
    // A kind that tablesOf does not know adds no tables. If none of the chosen kinds is known, the
    // list is empty.
    QStringList tables;
    for (const QString &kind : filter.kinds)
        tables += ChangeRow::tablesOf(kind);
    if (!filter.kinds.isEmpty()) {
        if (tables.isEmpty())
            return QList<ChangeRow>();
        where << QStringLiteral("자료 IN (%1)")
                         .arg(QStringList(tables.size(), QStringLiteral("?"))
                                      .join(QStringLiteral(", ")));
        for (const QString &t : std::as_const(tables))
            params << t;
    }
    const QString condition = where.isEmpty()
            ? QString()
            : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QList<ChangeRow> rows;
    // The base store is read first, then the maintenance store. Both get the same condition and
    // params.
    for (Database *db : {&m_stores.base(), &m_stores.maintenance()}) {
        if (!db->hasTable(SqlDialect::changeTable()))
            continue;
        // ownTable gives the record table's name as this connection reaches it. Within one store,
        // rows come newest first, and rows of the same second come by descending number.
        auto q = db->query(QStringLiteral("SELECT 번호, 시각, 묶음, 컴퓨터, 사용자, 동작, 자료, "
                                          "열쇠, 고객코드, 이전, 이후 FROM %1%2 "
                                          "ORDER BY 시각 DESC, 번호 DESC")
                                   .arg(db->ownTable(SqlDialect::changeTable()), condition),
                           params);
        if (!q) {
            m_lastError = db->lastError();
            return std::nullopt;
        }
        while (q->next()) {
            ChangeRow row;
            row.number = q->value(0).toLongLong();
            row.time = NullToStr(q->value(1));
            row.batch = NullToStr(q->value(2));
            row.pc = NullToStr(q->value(3));
            row.user = NullToStr(q->value(4));
            row.action = NullToStr(q->value(5));
            row.table = NullToStr(q->value(6));
            row.key = NullToStr(q->value(7));
            row.customer = q->value(8).toLongLong();
            row.before = NullToStr(q->value(9));
            row.after = NullToStr(q->value(10));
            rows << row;
        }
    }
    // Newest first; rows of the same second keep their store's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ChangeRow &a, const ChangeRow &b) { return a.time > b.time; });
    return rows;
}

std::optional<QStringList> ChangeStore::computers()
{
    QStringList names;
    // Names are merged across both stores. Empty names and repeats are dropped, and the result is
    // sorted as text.
    for (Database *db : {&m_stores.base(), &m_stores.maintenance()}) {
        if (!db->hasTable(SqlDialect::changeTable()))
            continue;
        auto q = db->query(QStringLiteral("SELECT DISTINCT 컴퓨터 FROM %1")
                                   .arg(db->ownTable(SqlDialect::changeTable())));
        if (!q) {
            m_lastError = db->lastError();
            return std::nullopt;
        }
        while (q->next()) {
            const QString name = NullToStr(q->value(0));
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    names.sort();
    return names;
}
