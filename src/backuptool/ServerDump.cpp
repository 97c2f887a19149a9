/*
 * Dumps the shop's three schemas with the server's dump tool, taking the dump at the same moment
 * as a row count. take opens a read-only repeatable-read transaction, exports its snapshot, counts
 * every table inside it, then runs the tool with --snapshot so that the file holds exactly the
 * counted rows. It then records the file's name, size, rows and SHA-256 in m_file. Every failure
 * stores its message through fail and returns false, and a scope guard removes the snapshot
 * connection on each return after it opened.
 */
#include "ServerDump.h"

#include "ServerAdmin.h"
#include "ServerTools.h"
#include "SqlDialect.h"
#include "StoreSnapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

ServerDump::ServerDump(WorkProgress progress)
    : m_progress(std::move(progress))
{ }

bool ServerDump::take(const ServerSettings &server, const QString &workDir)
{
    // Cleared first, so a failed take leaves no result from an earlier one.
    m_file = ManifestFile();
    m_error.clear();
    report(m_progress, Stage::Snapshot, QStringLiteral("서버에 연결하고 있습니다."), 0);
    ServerAdmin admin(server);
    if (!admin.open())
        return fail(admin.error());
    // The dump tool is chosen to suit the server's major version.
    const ServerTools tools = ServerTools::find(admin.majorVersion());
    if (!tools.found())
        return fail(tools.error());

    const QString connection = ServerAdmin::uniqueConnectionName(QStringLiteral("snapshot"));
    QString error;
    if (!admin.connect(connection, server.database, &error)) {
        // connect registers the name even when it fails, so the name is removed here; the guard
        // below only covers a connection that opened.
        ServerAdmin::disconnect(connection);
        return fail(error);
    }
    const auto done = qScopeGuard([&] { ServerAdmin::disconnect(connection); });
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"))
        || !q.exec(QStringLiteral("SELECT pg_export_snapshot()")) || !q.next()) {
        return fail(QStringLiteral("서버 자료를 읽을 수 없습니다: ")
                    + q.lastError().databaseText());
    }
    const QString snapshot = q.value(0).toString();
    report(m_progress, Stage::Snapshot, QStringLiteral("서버 자료의 줄 수를 세고 있습니다."), 5);
    // Counted on the same connection, inside the exported snapshot, so the counts describe the
    // data the dump will hold.
    const auto rows = ServerAdmin::rowCounts(connection, &error);
    if (!rows)
        return fail(QStringLiteral("서버 자료의 표를 셀 수 없습니다: ") + error);
    // No tables in any of the three schemas means there is nothing to back up.
    if (rows->isEmpty())
        return fail(QStringLiteral("서버 자료 %1 에 백업할 자료가 없습니다.")
                            .arg(server.displayName()));

    m_file.name = Manifest::dumpName();
    const QString path = QDir(workDir).filePath(m_file.name);
    QStringList args {QStringLiteral("--format=custom"), QStringLiteral("--file"), path,
                      QStringLiteral("--snapshot"), snapshot};
    for (const StoreId store : {StoreId::Base, StoreId::Maintenance, StoreId::Postal}) {
        // Quoted: the pattern is the schema's exact name.
        args << QStringLiteral("--schema")
             << QLatin1Char('"') + SqlDialect::storeName(store) + QLatin1Char('"');
    }
    args << ServerTools::connectionArguments(server) << QStringLiteral("--dbname")
         << server.database;
    const QString step = QStringLiteral("서버 자료를 내려받고 있습니다.");
    if (!ServerTools::run(tools.dump(), args, server, m_progress, Stage::Snapshot, step, 10,
                          &error)) {
        return fail(QStringLiteral("서버 자료를 내려받지 못했습니다.\n") + error);
    }
    // The transaction holding the exported snapshot must stay open until the dump has finished; it
    // ends only here, and its result is not checked.
    q.exec(QStringLiteral("COMMIT"));

    m_file.rows = *rows;
    m_file.size = QFileInfo(path).size();
    m_file.sha256 = StoreSnapshot::sha256(path);
    // An empty checksum is taken to mean the file could not be read.
    if (m_file.sha256.isEmpty())
        return fail(QStringLiteral("%1 을(를) 읽을 수 없습니다.").arg(path));
    report(m_progress, Stage::Snapshot, QStringLiteral("서버 자료를 내려받았습니다."), 100);
    return true;
}

bool ServerDump::fail(const QString &message)
{
    m_error = message;
    return false;
}
