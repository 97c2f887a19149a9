/*
 * Builds the SQL text of a ListStatement in three forms: the whole list as one statement, a first
 * page capped by a row count under the index-friendly condition and order, and the remaining rows.
 * The remaining rows leave out the keys already read through a list of bound "?" marks.
 */
#include "ListStatement.h"

namespace {

QString orderBy(const QString &order)
{
    return order.isEmpty() ? QString() : QStringLiteral(" order by ") + order;
}

} // namespace

QString ListStatement::sql() const
{
    return select + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where)
            + orderBy(order);
}

QString ListStatement::firstPage(int rows) const
{
    // An empty firstWhere or firstOrder falls back to where and order, so a statement without
    // index variants pages the same way.
    const QString &condition = firstWhere.isEmpty() ? where : firstWhere;
    return select + (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition)
            + orderBy(firstOrder.isEmpty() ? order : firstOrder)
            + QStringLiteral(" limit %1").arg(rows);
}

QString ListStatement::rest(int keys) const
{
    QString marks;
    marks.reserve(keys * 2);
    for (int i = 0; i < keys; ++i)
        marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    // For keys 3 the marks are "?,?,?". The condition is bracketed so that an "or" inside where
    // cannot bind to the added "and".
    const QString notRead = key + QStringLiteral(" not in (") + marks + QLatin1Char(')');
    return select + QStringLiteral(" where ")
            + (where.isEmpty() ? notRead
                               : QLatin1Char('(') + where + QStringLiteral(") and ") + notRead)
            + orderBy(order);
}
