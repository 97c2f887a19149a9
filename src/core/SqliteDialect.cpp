#include "SqliteDialect.h"

#include "ChangeSource.h"
#include "SqliteCursor.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// SQLite's primary result codes (the extended codes keep them in their low byte).
constexpr int kError = 1;
constexpr int kBusy = 5;
constexpr int kLocked = 6;
constexpr int kIoError = 10;
constexpr int kFull = 13;
constexpr int kCantOpen = 14;
constexpr int kConstraint = 19;

} // namespace

QString SqliteDialect::beginWrite() const
{
    // The write lock is taken at the start, so that two programs' actions never interleave
    // and one of them has to be undone at its commit.
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString SqliteDialect::integerType() const
{
    return QStringLiteral("INTEGER");
}

QString SqliteDialect::textType(int size) const
{
    return size > 0 ? QStringLiteral("TEXT(%1)").arg(size) : QStringLiteral("TEXT");
}

QString SqliteDialect::counterKey() const
{
    // AUTOINCREMENT: a key is never given out twice, even after the last row was deleted.
    return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
}

QString SqliteDialect::like() const
{
    // SQLite's LIKE matches A-Z in either case and every other character only itself.
    return QStringLiteral(" LIKE ? ESCAPE '\\'");
}

std::unique_ptr<RowCursor> SqliteDialect::cursor(QSqlQuery query) const
{
    return SqliteCursor::over(std::move(query));
}

std::unique_ptr<RowCursor> SqliteDialect::ownCursor(const QSqlDatabase &, const QString &,
                                                    const QVariantList &, QSqlError &error) const
{
    // A file is read beside other statements on the same connection (rows()).
    error = QSqlError();
    return nullptr;
}

QString SqliteDialect::unindexed(const QString &column) const
{
    // A unary plus keeps the planner from walking the column's index for the order, which
    // for every row of a long list costs a look-up into the table.
    return QLatin1Char('+') + column;
}

QString SqliteDialect::fixedJoin() const
{
    // SQLite keeps the tables of a CROSS JOIN in the order written.
    return QStringLiteral("CROSS JOIN");
}

QString SqliteDialect::lockKey() const
{
    // A write transaction begins IMMEDIATE: it already has the file to itself.
    return {};
}

QString SqliteDialect::changeChannel() const
{
    // One program works on a data folder at a time.
    return {};
}

QString SqliteDialect::notify() const
{
    return {};
}

QString SqliteDialect::tablesQuery(StoreId) const
{
    // Search indexes are tables here (with tables of their own inside), yet no table of the
    // store: they are built again from the table they index.
    return QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                          "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                          "AND name NOT LIKE '%!_찾기' ESCAPE '!' "
                          "AND name NOT LIKE '%!_찾기!_%' ESCAPE '!' ORDER BY name");
}

QString SqliteDialect::columnsQuery(StoreId) const
{
    return QStringLiteral("SELECT name FROM pragma_table_info(?, 'main') ORDER BY cid");
}

QString SqliteDialect::countersQuery(StoreId) const
{
    // AUTOINCREMENT keeps its counter at the largest key ever stored, copied rows included.
    return QString();
}

QString SqliteDialect::resumeCounter(const QString &, const QString &) const
{
    return QString();
}

QString SqliteDialect::rowIdentity() const
{
    return QStringLiteral("rowid");
}

QString SqliteDialect::qualify(StoreId owner, StoreId from, const QString &table) const
{
    // Only the maintenance file attaches another one (the base file, as "base").
    if (owner == StoreId::Base && from == StoreId::Maintenance)
        return QStringLiteral("base.") + table;
    return table;
}

SqlErrorKind SqliteDialect::errorKind(const QSqlError &error) const
{
    if (error.type() == QSqlError::NoError)
        return SqlErrorKind::None;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return SqlErrorKind::Other;
    switch (code) {
    case kBusy:
    case kLocked:
        return SqlErrorKind::Busy;
    case kFull:
        return SqlErrorKind::DiskFull;
    case kConstraint:
        return SqlErrorKind::Constraint;
    case kIoError:
    case kCantOpen:
        return SqlErrorKind::ConnectionLost;
    case kError:
    default:
        return SqlErrorKind::Other;
    }
}

QString SqliteDialect::searchSupport() const
{
    // FTS5 comes with the library.
    return {};
}

QStringList SqliteDialect::buildSearchIndex(const QString &table, const QString &key,
                                            const QString &column) const
{
    // A contentless full-text table of the column's trigrams beside the table, keyed by the
    // table's key: it holds no second copy of the text.
    const QString index = searchIndexName(table);
    return {QStringLiteral("DROP TABLE IF EXISTS %1").arg(index),
            QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='', columnsize=0, "
                           "tokenize='trigram')")
                    .arg(index, column),
            QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %2 FROM %4")
                    .arg(index, column, key, table)};
}

QStringList SqliteDialect::moveSearchIndex(const QString &from, const QString &to) const
{
    return {QStringLiteral("DROP TABLE IF EXISTS %1").arg(searchIndexName(to)),
            QStringLiteral("ALTER TABLE %1 RENAME TO %2")
                    .arg(searchIndexName(from), searchIndexName(to))};
}

QStringList SqliteDialect::dropSearchIndex(const QString &table) const
{
    return {QStringLiteral("DROP TABLE IF EXISTS %1").arg(searchIndexName(table))};
}

QString SqliteDialect::searchCondition(const QString &table, const QString &key,
                                       const QString &) const
{
    const QString index = searchIndexName(table);
    return QStringLiteral("%1 IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)").arg(key, index);
}

QString SqliteDialect::searchValue(const QString &piece) const
{
    // One quoted phrase: the trigram tokenizer finds it anywhere in the text.
    QString quoted = piece;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString SqliteDialect::refreshStatistics(const QString &) const
{
    // Without figures the planner takes an equality on an indexed column to be selective,
    // which is what the look-ups want; ANALYZE would read every index of the table.
    return {};
}

bool SqliteDialect::changeTriggersPerConnection() const
{
    // A file's triggers cannot reach what the connection said about the writer: they are
    // the connection's own, made again on every connection that writes.
    return true;
}

QStringList SqliteDialect::identifyWriter() const
{
    return {QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS 변경맥락 "
                           "(컴퓨터 TEXT, 사용자 TEXT, 시차 INTEGER)"),
            QStringLiteral("DELETE FROM temp.변경맥락"),
            QStringLiteral("INSERT INTO temp.변경맥락 (컴퓨터, 사용자, 시차) VALUES (?, ?, ?)")};
}

QStringList SqliteDialect::recordChanges(const ChangeSource &source) const
{
    const auto name = [](const QString &n) {
        return QLatin1Char('"') + n + QLatin1Char('"');
    };
    const auto value = [&](const QString &row, const QString &column) {
        const QString cell = row + QLatin1Char('.') + name(column);
        return source.front.contains(column) ? QStringLiteral("substr(%1, 1, 6)").arg(cell) : cell;
    };
    QStringList recorded;
    for (const QString &column : source.columns) {
        if (!source.hidden.contains(column))
            recorded << column;
    }
    const auto key = [&](const QString &row) {
        QStringList parts;
        for (const QString &column : source.key)
            parts << row + QLatin1Char('.') + name(column);
        return parts.join(QStringLiteral(" || '-' || "));
    };
    const auto customer = [&](const QString &row) {
        return source.customer.isEmpty() ? QStringLiteral("NULL")
                                         : row + QLatin1Char('.') + name(source.customer);
    };
    const auto whole = [&](const QString &row) {
        QStringList pairs;
        for (const QString &column : recorded)
            pairs << QStringLiteral("'%1', %2").arg(column, value(row, column));
        return QStringLiteral("json_object(%1)").arg(pairs.join(QStringLiteral(", ")));
    };
    QStringList differs, cells;
    for (const QString &column : recorded) {
        differs << value(QStringLiteral("OLD"), column) + QStringLiteral(" IS NOT ")
                        + value(QStringLiteral("NEW"), column);
        cells << QStringLiteral("SELECT '%1' AS k, %2 AS o, %3 AS n")
                         .arg(column, value(QStringLiteral("OLD"), column),
                              value(QStringLiteral("NEW"), column));
    }
    const QString changed = QStringLiteral("(SELECT json_group_object(k, %1) FROM (%2) "
                                           "WHERE o IS NOT n)");
    const QString cellList = cells.join(QStringLiteral(" UNION ALL "));
    const QString insert = QStringLiteral(
            "INSERT INTO 변경기록 (시각, 묶음, 컴퓨터, 사용자, 동작, 자료, 열쇠, 고객코드, 이전, "
            "이후) SELECT strftime('%Y.%m.%d %H:%M:%S', 'now', 시차 || ' seconds'), "
            "coalesce((SELECT 표시 FROM 저장확인 WHERE 번호 = 1), ''), 컴퓨터, 사용자, ");
    const QString trigger = QStringLiteral("변경기록_")
            + QString(source.on).replace(QLatin1Char('.'), QLatin1Char('_'));
    const auto make = [&](const QString &what, const QString &event, const QString &when,
                          const QString &rest) {
        const QString triggerName = name(trigger + QLatin1Char('_') + what);
        return QStringList {QStringLiteral("DROP TRIGGER IF EXISTS temp.") + triggerName,
                            QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON %3 %4BEGIN %5%6 "
                                           "FROM 변경맥락; END")
                                    .arg(triggerName, event, source.on, when, insert, rest)};
    };
    const QString table = QLatin1Char('\'') + source.table + QLatin1Char('\'');
    return make(QStringLiteral("추가"), QStringLiteral("INSERT"), QString(),
                QStringLiteral("'추가', %1, %2, %3, '', %4")
                        .arg(table, key(QStringLiteral("NEW")), customer(QStringLiteral("NEW")),
                             whole(QStringLiteral("NEW"))))
            + make(QStringLiteral("수정"), QStringLiteral("UPDATE"),
                   QStringLiteral("WHEN %1 ").arg(differs.join(QStringLiteral(" OR "))),
                   QStringLiteral("'수정', %1, %2, %3, %4, %5")
                           .arg(table, key(QStringLiteral("NEW")), customer(QStringLiteral("NEW")),
                                changed.arg(QStringLiteral("o"), cellList),
                                changed.arg(QStringLiteral("n"), cellList)))
            + make(QStringLiteral("삭제"), QStringLiteral("DELETE"), QString(),
                   QStringLiteral("'삭제', %1, %2, %3, %4, ''")
                           .arg(table, key(QStringLiteral("OLD")), customer(QStringLiteral("OLD")),
                                whole(QStringLiteral("OLD"))));
}
