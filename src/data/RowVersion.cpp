/*
 * Saves a record only if no other save came first. update writes the assignments and raises 수정차수
 * by one in a single statement, matching both the key and the version loaded. When no row changes,
 * whyUnchanged counts the rows with the key to tell Stale from Gone.
 */
#include "RowVersion.h"

#include "Database.h"

#include <QSqlQuery>

QStringList RowVersion::tables()
{
    return {QStringLiteral("고객"),      QStringLiteral("기타참조"), QStringLiteral("정비부품"),
            QStringLiteral("참조부품"),  QStringLiteral("견적보관"), QStringLiteral("안내장"),
            QStringLiteral("사용자등록")};
}

RowVersion::Outcome RowVersion::update(Database &db, const QString &table,
                                       const QString &assignments, const QVariantList &values,
                                       const QString &keyColumn, const QVariant &key,
                                       qint64 version)
{
    // With version 4 loaded, the row becomes 5; a second PC still holding 4 then matches nothing.
    // values are bound first, then the key and the version, matching the order of the
    // placeholders.
    auto q = db.query(QStringLiteral("UPDATE %1 SET %2, %3 = %3 + 1 WHERE %4 = ? AND %3 = ?")
                              .arg(table, assignments, column(), keyColumn),
                      values + QVariantList {key, version});
    if (!q)
        return Outcome::Failed;
    if (q->numRowsAffected() > 0)
        return Outcome::Saved;
    return whyUnchanged(db, table, keyColumn, key);
}

RowVersion::Outcome RowVersion::whyUnchanged(Database &db, const QString &table,
                                             const QString &keyColumn, const QVariant &key)
{
    const QVariant found = db.scalar(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    // An invalid value from the count means the look-up itself failed.
    if (!found.isValid())
        return Outcome::Failed;
    return found.toLongLong() > 0 ? Outcome::Stale : Outcome::Gone;
}
