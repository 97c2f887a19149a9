/*
 * Drives a PostgreSQL server through Qt SQL for the backup tool. One named connection, opened by
 * open on the server's maintenance database and closed by the destructor, carries the work lock,
 * the catalog queries and the CREATE, DROP and RENAME statements; open must succeed before those
 * members are used. commitMarks makes its own short-lived connection, and rowCounts works on any
 * connection given by name. Most failures leave the server's message in m_error for error(). The
 * tool's own databases are named by sidePrefix plus a kind and a random token, and sideDatabases
 * finds them again by that pattern.
 */
#include "ServerAdmin.h"

#include "Database.h"
#include "SqlDialect.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

const QString kDriver = QStringLiteral("QPSQL");
// The server keeps 63 bytes of a name and cuts the rest without an error.
constexpr int kNameBytes = 63;
const QString kTokenPattern = QStringLiteral("^(check|restore|old)_[0-9a-f]{8}$");

// Prefers the server's own message, falling back to the driver's text when the server gave none.
QString sqlError(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

QString quoted(const QString &name)
{
    return Database::quoteName(name);
}

} // namespace

ServerAdmin::ServerAdmin(const ServerSettings &shop)
    : m_shop(shop)
    , m_connection(uniqueConnectionName(QStringLiteral("admin")))
{ }

ServerAdmin::~ServerAdmin()
{
    disconnect(m_connection);
}

QString ServerAdmin::uniqueConnectionName(const QString &purpose)
{
    // The atomic counter keeps names unique within the process across threads, for example
    // "backuptool-admin-1", then "backuptool-admin-2".
    static std::atomic<int> counter {0};
    return QStringLiteral("backuptool-%1-%2").arg(purpose).arg(++counter);
}

ServerSettings ServerAdmin::at(const QString &database) const
{
    ServerSettings s = m_shop;
    s.database = database;
    return s;
}

bool ServerAdmin::connect(const QString &connectionName, const QString &database,
                          QString *error) const
{
    // The name is registered before the open is tried, so callers must disconnect it even when
    // this returns false.
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, connectionName);
    db.setHostName(m_shop.host);
    db.setPort(m_shop.port);
    db.setDatabaseName(database);
    if (!m_shop.user.isEmpty())
        db.setUserName(m_shop.user);
    if (!m_shop.password.isEmpty())
        db.setPassword(m_shop.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=Torvik-backup"));
    if (db.open()) {
        // Lowers the messages the server sends to warnings and above, so notices such as those
        // from DROP DATABASE IF EXISTS are not passed on. The result is not checked.
        QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
        return true;
    }
    *error = QStringLiteral("서버 %1 에 연결할 수 없습니다: %2")
                     .arg(at(database).displayName(), sqlError(db.lastError()));
    return false;
}

void ServerAdmin::disconnect(const QString &connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // The handle is scoped so that it is gone before removeDatabase, which Qt expects when a
        // connection is removed.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

bool ServerAdmin::open()
{
    // An open connection is reused. Otherwise any stale registration under the same name is
    // removed before connecting again.
    if (QSqlDatabase::database(m_connection, false).isOpen())
        return true;
    disconnect(m_connection);
    if (connect(m_connection, QStringLiteral("postgres"), &m_error))
        return true;
    // A server whose "postgres" database was dropped still has template1; the first error
    // is the one that tells why the server cannot be reached.
    disconnect(m_connection);
    QString ignored;
    // The template1 error goes into ignored, so if both attempts fail, m_error keeps the first
    // one.
    if (connect(m_connection, QStringLiteral("template1"), &ignored)) {
        m_error.clear();
        return true;
    }
    return false;
}

bool ServerAdmin::lockWork(Work work)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The try-lock forms return at once instead of waiting. The shared form lets several backups
    // hold the lock together; the exclusive form needs no other holder.
    q.prepare(work == Work::Shared
                      ? QStringLiteral("SELECT pg_try_advisory_lock_shared(hashtext(?))")
                      : QStringLiteral("SELECT pg_try_advisory_lock(hashtext(?))"));
    // The key includes the shop's database name, so tools working on different databases of one
    // server do not block each other.
    q.addBindValue(QStringLiteral("torvik-backuptool:") + m_shop.database);
    if (!q.exec() || !q.next()) {
        m_error = sqlError(q.lastError());
        return false;
    }
    m_error.clear();
    // False here means the lock is held elsewhere; in that case m_error is empty, unlike when the
    // query failed.
    return q.value(0).toBool();
}

bool ServerAdmin::carryDatabaseRights(const QString &database)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT pg_get_userbyid(datdba), datacl IS NULL FROM pg_database "
                             "WHERE datname = ?"));
    q.addBindValue(m_shop.database);
    if (!q.exec()) {
        m_error = sqlError(q.lastError());
        return false;
    }
    // A database name that exists on the server but has no row cannot occur; no row means the
    // shop's database does not exist.
    if (!q.next())
        return true; // no shop's database yet: nothing to carry
    const QString owner = q.value(0).toString();
    const bool defaults = q.value(1).toBool();
    // The owner change comes first, then the rights. With datacl NULL the database has default
    // rights, and only the owner is carried.
    QStringList statements {
            QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(quoted(database), quoted(owner))};
    if (!defaults) {
        // Granted as the shop's database has it, from nothing: a right taken from everyone
        // stays taken.
        statements << QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(quoted(database));
        // aclexplode gives one row per right and grantee, with grantee 0 standing for PUBLIC.
        q.prepare(QStringLiteral(
                "SELECT CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(a.grantee) END, "
                "a.privilege_type, a.is_grantable, a.grantee = 0 "
                "FROM pg_database d, aclexplode(d.datacl) a WHERE d.datname = ?"));
        q.addBindValue(m_shop.database);
        if (!q.exec()) {
            m_error = sqlError(q.lastError());
            return false;
        }
        while (q.next()) {
            const QString grantee = q.value(3).toBool() ? QStringLiteral("PUBLIC")
                                                        : quoted(q.value(0).toString());
            statements << QStringLiteral("GRANT %1 ON DATABASE %2 TO %3%4")
                                  .arg(q.value(1).toString(), quoted(database), grantee,
                                       q.value(2).toBool() ? QStringLiteral(" WITH GRANT OPTION")
                                                           : QString());
        }
    }
    // Stops at the first refused statement, so earlier statements stay applied.
    for (const QString &sql : std::as_const(statements)) {
        if (!run(sql))
            return false;
    }
    return true;
}

std::optional<QString> ServerAdmin::commitMarks(const QString &database) const
{
    // A separate connection keeps the read independent of m_connection and lets it reach database
    // itself.
    const QString name = uniqueConnectionName(QStringLiteral("marks"));
    QString error;
    std::optional<QString> marks;
    if (connect(name, database, &error)) {
        // Starts as an empty text; each mark is appended with a newline, and any failed query
        // turns the whole result into nullopt.
        marks = QString();
        QSqlQuery q(QSqlDatabase::database(name, false));
        for (const StoreId store : {StoreId::Base, StoreId::Maintenance, StoreId::Postal}) {
            const QString sql = QStringLiteral("SELECT 표시 FROM %1.%2 ORDER BY 번호")
                                        .arg(quoted(SqlDialect::storeName(store)),
                                             quoted(Database::commitMarkTable()));
            if (!q.exec(sql)) {
                marks.reset();
                break;
            }
            while (q.next())
                *marks += q.value(0).toString() + QLatin1Char('\n');
        }
    }
    // Runs even when connect failed, because connect registers the name before opening.
    disconnect(name);
    return marks;
}

bool ServerAdmin::rename(const QString &from, const QString &to)
{
    return run(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(quoted(from), quoted(to)));
}

bool ServerAdmin::run(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    bool ok = false;
    if (params.isEmpty()) {
        // Without parameters the text is sent as it is; with parameters it is prepared and bound
        // in order.
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        ok = ok && q.exec();
    }
    if (!ok)
        m_error = sqlError(q.lastError());
    return ok;
}

int ServerAdmin::majorVersion()
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SHOW server_version_num")) || !q.next())
        return 0;
    // server_version_num is the major version times 10000 plus the minor, for example 150004 /
    // 10000 = 15.
    return q.value(0).toInt() / 10000;
}

QString ServerAdmin::sidePrefix() const
{
    // Room for "__restore_" and the token after the shop's name.
    QString name = m_shop.database;
    // Chops the name one UTF-16 unit at a time until it plus 19 bytes fits the limit. Example: 20
    // Hangul syllables take 60 UTF-8 bytes; 60 + 19 = 79 > 63, so the name is cut to 14 syllables,
    // 42 + 19 = 61.
    while (!name.isEmpty() && name.toUtf8().size() + 19 > kNameBytes)
        name.chop(1);
    return name + QStringLiteral("__");
}

QString ServerAdmin::newSideName(const QString &kind) const
{
    // The token is zero-padded to eight lowercase hex digits (0x1a2b gives "00001a2b") to match
    // kTokenPattern.
    const quint32 token = QRandomGenerator::system()->generate();
    return sidePrefix() + kind + QLatin1Char('_')
            + QStringLiteral("%1").arg(token, 8, 16, QLatin1Char('0'));
}

QStringList ServerAdmin::sideDatabases()
{
    QStringList names;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT datname FROM pg_database"))) {
        m_error = sqlError(q.lastError());
        return names;
    }
    const QString prefix = sidePrefix();
    static const QRegularExpression token(kTokenPattern);
    while (q.next()) {
        const QString name = q.value(0).toString();
        // The prefix and the whole remainder must match, so "shop__restore_0a1b2c3d" is found but
        // "shop__restore_x" is not.
        if (name.startsWith(prefix) && token.match(name.mid(prefix.size())).hasMatch())
            names << name;
    }
    return names;
}

bool ServerAdmin::exists(const QString &database)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
    q.addBindValue(database);
    // A failed query counts as absent, and m_error is left as it was.
    return q.exec() && q.next();
}

bool ServerAdmin::create(const QString &database)
{
    // A copy of template0 takes nothing the shop's server may have added to template1.
    return run(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'")
                       .arg(quoted(database)));
}

bool ServerAdmin::drop(const QString &database)
{
    // IF EXISTS makes a database that is already gone count as dropped.
    return run(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(quoted(database)));
}

int ServerAdmin::connections(const QString &database)
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT count(*) FROM pg_stat_activity "
                             "WHERE datname = ? AND pid <> pg_backend_pid()"));
    q.addBindValue(database);
    if (!q.exec() || !q.next()) {
        m_error = sqlError(q.lastError());
        return -1;
    }
    return q.value(0).toInt();
}

bool ServerAdmin::swap(const QString &aside, const QString &replacement, bool *inUse)
{
    *inUse = false;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // Asked before the transaction: with no shop's database, only the replacement is renamed.
    const bool shopThere = exists(m_shop.database);
    if (!db.transaction()) {
        m_error = sqlError(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    // Both renames run in one transaction, so either both take effect or neither does.
    bool ok = !shopThere
            || q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                              .arg(quoted(m_shop.database), quoted(aside)));
    ok = ok
            && q.exec(QStringLiteral("ALTER DATABASE %1 RENAME TO %2")
                              .arg(quoted(replacement), quoted(m_shop.database)));
    if (!ok) {
        // 55006: object in use; a program connected to either database.
        *inUse = q.lastError().nativeErrorCode() == QLatin1String("55006");
        m_error = sqlError(q.lastError());
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        m_error = sqlError(db.lastError());
        return false;
    }
    return true;
}

std::optional<QMap<QString, qint64>> ServerAdmin::rowCounts(const QString &connectionName,
                                                            QString *error)
{
    // Works on whichever connection is named, so the counts come from that connection's current
    // transaction.
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT schemaname, tablename FROM pg_tables "
                             "WHERE schemaname IN (?, ?, ?) ORDER BY 1, 2"));
    for (const StoreId store : {StoreId::Base, StoreId::Maintenance, StoreId::Postal})
        q.addBindValue(SqlDialect::storeName(store));
    if (!q.exec()) {
        *error = sqlError(q.lastError());
        return std::nullopt;
    }
    // All table names are read before any count runs, so the listing query is finished first.
    QList<QPair<QString, QString>> tables;
    while (q.next())
        tables.append({q.value(0).toString(), q.value(1).toString()});
    QMap<QString, qint64> counts;
    for (const auto &[schema, table] : std::as_const(tables)) {
        QSqlQuery count(db);
        if (!count.exec(
                    QStringLiteral("SELECT count(*) FROM %1.%2").arg(quoted(schema), quoted(table)))
            || !count.next()) {
            *error = sqlError(count.lastError());
            return std::nullopt;
        }
        // Keys are "schema.table". Schemas with no tables give an empty map, not nullopt.
        counts.insert(schema + QLatin1Char('.') + table, count.value(0).toLongLong());
    }
    return counts;
}
