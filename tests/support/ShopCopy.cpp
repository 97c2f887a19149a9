#include "ShopCopy.h"

#include "DataPaths.h"
#include "Stores.h"
#include "Transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

bool fail(QString *error, const QString &what)
{
    *error = what;
    return false;
}

// Each counter of the server's store goes on after the largest key in its table.
bool resumeCounters(Database &to, QString *error)
{
    QList<QPair<QString, QString>> counters;
    auto q = to.query(QStringLiteral("SELECT table_name::text, column_name::text "
                                     "FROM information_schema.columns "
                                     "WHERE table_schema = current_schema() "
                                     "AND is_identity = 'YES'"));
    if (!q)
        return fail(error, to.lastError());
    while (q->next())
        counters << qMakePair(q->value(0).toString(), q->value(1).toString());
    for (const auto &[table, column] : std::as_const(counters)) {
        const QString sql = QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), "
                                           "(SELECT coalesce(max(%1), 0) + 1 FROM %2), false)")
                                    .arg(Database::quoteName(column), Database::quoteName(table));
        if (!to.exec(sql, {Database::quoteName(table), column}))
            return fail(error, to.lastError());
    }
    return true;
}

bool copyStore(const QString &path, Database &to, QString *error)
{
    Database from(QStringLiteral("shop-copy-source"));
    if (!from.openForeign(path))
        return fail(error, from.lastError());
    Transaction t(to);
    if (!t.isActive())
        return fail(error, to.lastError());
    for (const QString &table : from.tables()) {
        // The layout's version and the commit mark belong to each store itself.
        if (table == QLatin1String("schema_version") || table == Database::commitMarkTable())
            continue;
        // The server keeps Latin names in lower case.
        QHash<QString, QString> stored;
        for (const QString &c : to.columns(table))
            stored.insert(c.toLower(), c);
        QStringList source;
        QStringList target;
        QStringList marks;
        for (const QString &c : from.columns(table)) {
            source << Database::quoteName(c);
            target << Database::quoteName(stored.value(c.toLower(), c));
            marks << QStringLiteral("?");
        }
        auto rows = from.query(
                QStringLiteral("SELECT %1 FROM %2")
                        .arg(source.join(QStringLiteral(", ")), Database::quoteName(table)));
        if (!rows)
            return fail(error, from.lastError());
        // One prepared insert for all rows: a server prepares each statement anew.
        QSqlQuery insert(to.handle());
        if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(Database::quoteName(table),
                                         target.join(QStringLiteral(", ")),
                                         marks.join(QStringLiteral(", "))))) {
            return fail(error, insert.lastError().text());
        }
        while (rows->next()) {
            for (int i = 0; i < marks.size(); ++i)
                insert.bindValue(i, rows->value(i));
            if (!insert.exec())
                return fail(error, table + QStringLiteral(": ") + insert.lastError().text());
        }
    }
    if (to.engine() == SqlEngine::Postgres && !resumeCounters(to, error))
        return false;
    return t.commit() || fail(error, to.lastError());
}

} // namespace

bool copyShop(const DataPaths &from, Stores &to, QString *error)
{
    return copyStore(from.basePath, to.base(), error)
            && copyStore(from.maintenancePath, to.maintenance(), error)
            && copyStore(from.postalPath, to.postal(), error);
}
