/*
 * Builds and runs the customer look-up selects on the 고객 table, and builds the matching customer
 * report request. `customers` and `values` each choose a where and order by tail from the kind,
 * with the typed text passed as a bound parameter built by LikePattern. `rows` joins the column
 * list, runs the statement through the shared Database and turns every value into a string row. A
 * failed query keeps the database's error in m_lastError and yields nullopt. `customerReport`
 * chooses the report's sort field and selection formula for the same kinds.
 */
#include "CustomerLookupStore.h"

#include "Database.h"
#include "FormulaText.h"
#include "LikePattern.h"
#include "TextUtil.h"

#include <QSqlQuery>

namespace {

bool isPhone(const QString &kind)
{
    return kind == QStringLiteral("자택전화") || kind == QStringLiteral("직장전화")
            || kind == QStringLiteral("휴대폰");
}

// By name without walking the name index: reading every customer through the index costs
// a table look-up per row, several times a plain scan and sort.
const QString kByName = QStringLiteral(" order by +고객명, 고객코드");

} // namespace

CustomerLookupStore::CustomerLookupStore(Database &base)
    : m_db(base)
{ }

// The pick list ends with 고객코드, so each row carries its customer's code as its last cell.
QStringList CustomerLookupStore::pickColumns()
{
    return {QStringLiteral("고객명"), QStringLiteral("차량번호"), QStringLiteral("차량명"),
            QStringLiteral("고객코드")};
}

QStringList CustomerLookupStore::valueColumns()
{
    return {QStringLiteral("고객명"), QStringLiteral("차량번호"), QStringLiteral("소속회사"),
            QStringLiteral("차량명")};
}

std::optional<QList<QStringList>> CustomerLookupStore::customers(const QString &kind,
                                                                 const QString &text)
{
    // Vehicle numbers and phone numbers match anywhere in the column; names match only at the
    // start.
    const QStringList columns = pickColumns();
    // The kind names the column; only these names ever reach the statement.
    if (kind == QStringLiteral("차량번호")) {
        return rows(columns,
                    QStringLiteral(" where 차량번호") + LikePattern::likeClause()
                            + QStringLiteral(" order by 차량번호, 고객코드"),
                    {LikePattern::contains(text)});
    }
    if (kind == QStringLiteral("고객명")) {
        // An empty name lists every customer by name.
        if (text.isEmpty())
            return rows(columns, kByName, {});
        return rows(columns,
                    QStringLiteral(" where 고객명") + LikePattern::likeClause()
                            + QStringLiteral(" order by 고객명, 고객코드"),
                    {LikePattern::beginsWith(text)});
    }
    if (isPhone(kind)) {
        // Only the three phone column names pass isPhone, so kind is always a known column when it
        // is pasted into the statement.
        return rows(columns, QStringLiteral(" where ") + kind + LikePattern::likeClause() + kByName,
                    {LikePattern::contains(text)});
    }
    // Any other kind lists every customer by code, and the text is ignored.
    return rows(columns, QStringLiteral(" order by 고객코드"), {});
}

std::optional<QList<QStringList>> CustomerLookupStore::values(const QString &kind,
                                                              const QString &text)
{
    const QStringList columns = valueColumns();
    if (kind == QStringLiteral("차량번호")) {
        // Unlike the pick list, an empty vehicle number lists every customer.
        if (text.isEmpty())
            return rows(columns, QStringLiteral(" order by 차량번호, 고객코드"), {});
        return rows(columns,
                    QStringLiteral(" where 차량번호") + LikePattern::likeClause()
                            + QStringLiteral(" order by 차량번호, 고객코드"),
                    {LikePattern::contains(text)});
    }
    if (kind == QStringLiteral("고객명") || kind == QStringLiteral("소속회사")) {
        if (text.isEmpty()) {
            if (kind == QStringLiteral("고객명"))
                return rows(columns, kByName, {});
            // An empty company lists only customers that have one, which leaves out rows with an
            // empty 소속회사.
            return rows(columns,
                        QStringLiteral(" where 소속회사 <> '' order by 소속회사, 고객코드"), {});
        }
        // Both kinds are column names checked just above, so they can be pasted into the where and
        // order by clauses.
        return rows(columns,
                    QStringLiteral(" where ") + kind + LikePattern::likeClause()
                            + QStringLiteral(" order by ") + kind + QStringLiteral(", 고객코드"),
                    {LikePattern::beginsWith(text)});
    }
    // An unknown kind gives an empty list rather than nullopt, so callers can tell it apart from a
    // failed query.
    return QList<QStringList>();
}

std::optional<QList<QStringList>> CustomerLookupStore::rows(const QStringList &columns,
                                                            const QString &tail,
                                                            const QVariantList &params)
{
    auto q = m_db.query(QStringLiteral("select ") + columns.join(QStringLiteral(", "))
                                + QStringLiteral(" from 고객") + tail,
                        params);
    if (!q) {
        m_lastError = m_db.lastError();
        return std::nullopt;
    }
    // Each row gets exactly one cell per column, in the order of `columns`: with the four pick
    // columns, cell 3 is the 고객코드.
    const int n = int(columns.size());
    QList<QStringList> out;
    while (q->next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << NullToStr(q->value(i));
        out << row;
    }
    return out;
}

ListPrintRequest CustomerLookupStore::customerReport(const QString &kind, const QString &text)
{
    ListPrintRequest request;
    request.reportFile = QStringLiteral("C:\\voz\\RPT\\고객현황.RPT");
    // The report uses `*` wildcards, matching the patterns of `customers`: anywhere in the text
    // for vehicle and phone numbers, at the start for names.
    if (kind == QStringLiteral("차량번호")) {
        request.sortField = QStringLiteral("+{고객.차량번호}");
        request.selection = QStringLiteral("{고객.차량번호} like ")
                + FormulaText::literal(QLatin1Char('*') + text + QLatin1Char('*'));
    } else if (kind == QStringLiteral("고객명")) {
        request.sortField = QStringLiteral("+{고객.고객명}");
        request.selection = QStringLiteral("{고객.고객명} like ")
                + FormulaText::literal(text + QLatin1Char('*'));
    } else if (isPhone(kind)) {
        request.sortField = QStringLiteral("+{고객.고객명}");
        request.selection = QStringLiteral("{고객.") + kind + QStringLiteral("} like ")
                + FormulaText::literal(QLatin1Char('*') + text + QLatin1Char('*'));
    }
    // For any other kind, the sort field and selection keep their defaults.
    return request;
}
