#include "Database.h"

#include "FileLock.h"
#include "StoreLock.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QTimer>

#include <sqlite3.h>

namespace {
const int kSqliteBusy = 5;
const int kSqliteLocked = 6;
// Within the program no statement stays open from one action to the next, so only another
// program makes a statement wait. Past this the user is told, unless a backup snapshot is
// what holds the store: that one ends by itself, and the save waits for it.
const int kPatienceMs = 5000;
const int kHourglassMs = 500;
} // namespace

int Database::waitWhileBusy(void *database, int count)
{
    // SQLite's own pauses, then a tenth of a second at a time.
    static const int kPauses[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50};
    static const int kSteps = int(sizeof(kPauses) / sizeof(kPauses[0]));
    int waited = 0;
    for (int i = 0; i < count; ++i)
        waited += i < kSteps ? kPauses[i] : 100;
    if (waited >= kPatienceMs
        && !FileLock::isHeldExclusively(static_cast<Database *>(database)->m_snapshotLock)) {
        return 0;
    }
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (waited >= kHourglassMs && waited < kHourglassMs + 100 && gui
        && QThread::currentThread() == gui->thread()) {
        // The hourglass until the event loop runs again, that is, until the statement is done.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QTimer::singleShot(0, [] { QGuiApplication::restoreOverrideCursor(); });
    }
    QThread::msleep(count < kSteps ? kPauses[count] : 100);
    return 1;
}

Database::Database(const QString &connectionName)
    : m_connection(connectionName)
{ }

Database::~Database()
{
    close();
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && handle().isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool Database::connectFile(const QString &path, bool create)
{
    close();
    clearError();
    if (!create && !QFileInfo::exists(path)) {
        m_lastError = QStringLiteral("%1 화일을 찾을 수 없습니다.").arg(path);
        m_lastErrorCode = 14; // SQLITE_CANTOPEN
        return false;
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        // With a rollback journal a reader holds off a commit; see waitWhileBusy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kPatienceMs));
        if (!db.open()) {
            setError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            return false;
        }
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_sqlite = *static_cast<sqlite3 *const *>(handle.constData());
        waitForSnapshots(path);
    }
    m_path = path;
    return true;
}

void Database::waitForSnapshots(const QString &path)
{
    if (!m_sqlite)
        return;
    // The snapshot's marker lies beside the stores (see StoreLock).
    m_snapshotLock = QDir(QFileInfo(path).absolutePath()).filePath(StoreLock::snapshotFileName());
    sqlite3_busy_handler(m_sqlite, &Database::waitWhileBusy, this);
}

bool Database::inTransaction() const
{
    return Transaction::isOpen(*this) || (m_sqlite && sqlite3_get_autocommit(m_sqlite) == 0);
}

bool Database::openFile(const QString &path, bool create)
{
    if (!connectFile(path, create))
        return false;
    m_marksCommits = true;
    // A rollback journal, so that a transaction over two attached files commits atomically;
    // FULL makes a committed action survive a power cut.
    if (!useRollbackJournal(QStringLiteral("main"), path)
        || !exec(QStringLiteral("PRAGMA synchronous=FULL"))
        || !exec(QStringLiteral("PRAGMA foreign_keys=OFF"))) {
        return closeKeepingError();
    }
    return true;
}

bool Database::closeKeepingError()
{
    const QString error = m_lastError;
    const int code = m_lastErrorCode;
    close();
    m_lastError = error;
    m_lastErrorCode = code;
    return false;
}

bool Database::openForeign(const QString &path)
{
    if (!connectFile(path, false))
        return false;
    if (!exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
        return closeKeepingError();
    }
    return true;
}

QString Database::journalMode()
{
    // A rollback journal, not WAL: only with one does SQLite commit a transaction over the
    // maintenance file and the attached base file atomically, through a super-journal.
    // TRUNCATE keeps an empty journal file between commits. With synchronous=FULL it costs
    // as many disk flushes as PERSIST, and two more than DELETE, whose commit of a single
    // file is not flushed at all and may come undone after a power cut.
    return QStringLiteral("truncate");
}

bool Database::useRollbackJournal(const QString &schema, const QString &path)
{
    const QString pragma = QStringLiteral("PRAGMA %1.").arg(quoteName(schema));
    const QString current = scalar(pragma + QStringLiteral("journal_mode")).toString();
    if (!m_lastError.isEmpty())
        return false;
    // A file of an earlier version is in WAL mode: whatever its log still holds goes into
    // the file before the log is given up.
    const bool wal = current.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    QString now;
    if (!wal || exec(pragma + QStringLiteral("wal_checkpoint(TRUNCATE)")))
        now = scalar(pragma + QStringLiteral("journal_mode=") + journalMode()).toString();
    if (now.compare(journalMode(), Qt::CaseInsensitive) == 0)
        return true;
    if (m_lastError.isEmpty() || m_lastErrorCode == kSqliteBusy
        || m_lastErrorCode == kSqliteLocked) {
        // Leaving WAL needs the file to itself.
        m_lastError = QStringLiteral("%1 화일을 다른 프로그램이 사용하고 있습니다. "
                                     "그 프로그램을 닫고 다시 하십시오.")
                              .arg(QFileInfo(path).fileName());
        m_lastErrorCode = kSqliteBusy;
    }
    return false;
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_path.clear();
    m_sqlite = nullptr;
    m_marksCommits = false;
    m_markTableReady = false;
}

bool Database::attach(const QString &path, const QString &alias)
{
    if (!exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(alias)), {path}))
        return false;
    const bool ok = useRollbackJournal(alias, path)
            && exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(quoteName(alias)));
    if (!ok) {
        const QString error = m_lastError;
        const int code = m_lastErrorCode;
        exec(QStringLiteral("DETACH DATABASE %1").arg(quoteName(alias)));
        m_lastError = error;
        m_lastErrorCode = code;
    }
    return ok;
}

bool Database::exec(const QString &sql, const QVariantList &params)
{
    return query(sql, params).has_value();
}

std::optional<QSqlQuery> Database::query(const QString &sql, const QVariantList &params)
{
    // A single write of our stores commits as a transaction of its own, so that its outcome
    // is checked as a transaction's is.
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (m_marksCommits && !inTransaction() && write.match(sql).hasMatch()) {
        Transaction t(*this);
        if (!t.isActive())
            return std::nullopt;
        auto q = run(sql, params);
        if (!q || !t.commit())
            return std::nullopt;
        return q;
    }
    return run(sql, params);
}

void Database::prepareCommitMarks()
{
    if (!m_marksCommits || m_markTableReady)
        return;
    // Made outside any transaction, so that a failed first commit still finds it. A store
    // that cannot take it (read-only) commits without a mark, as before.
    const QString error = m_lastError;
    const int code = m_lastErrorCode;
    m_markTableReady = exec(QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 "
                                           "(번호 INTEGER PRIMARY KEY, 표시 TEXT NOT NULL)")
                                    .arg(quoteName(commitMarkTable())));
    m_marksCommits = m_markTableReady;
    m_lastError = error;
    m_lastErrorCode = code;
}

bool Database::writeCommitMark(QString *mark)
{
    mark->clear();
    if (!m_markTableReady)
        return true;
    const QString text = QString::number(QRandomGenerator::global()->generate64(), 36);
    const qint64 insertId = m_lastInsertId;
    const bool ok = run(QStringLiteral("INSERT OR REPLACE INTO main.%1 (번호, 표시) VALUES (1, ?)")
                                .arg(quoteName(commitMarkTable())),
                        {text})
                            .has_value();
    m_lastInsertId = insertId;
    if (ok)
        *mark = text;
    return ok;
}

Database::MarkStored Database::commitMarkStored(const QString &mark) const
{
    // A fresh connection sees only what is committed in the file; it also plays back the
    // journal of a commit that did not take effect.
    const QString name = m_connection + QStringLiteral("-check");
    MarkStored stored = MarkStored::Unknown;
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        check.setDatabaseName(m_path);
        check.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kPatienceMs));
        if (check.open()) {
            QSqlQuery q(check);
            if (q.exec(QStringLiteral("SELECT 표시 FROM %1 WHERE 번호 = 1")
                               .arg(quoteName(commitMarkTable())))) {
                stored = q.next() && q.value(0).toString() == mark ? MarkStored::Yes
                                                                   : MarkStored::No;
            }
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(name);
    return stored;
}

std::optional<QSqlQuery> Database::run(const QString &sql, const QVariantList &params)
{
    clearError();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
        m_lastErrorCode = -1;
        return std::nullopt;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        setError(q.lastError());
        return std::nullopt;
    }
    for (const QVariant &p : params) {
        // A null QString would be stored as Null; text columns hold '' instead. A Null is
        // written only when asked for with an invalid QVariant.
        if (p.typeId() == QMetaType::QString && p.toString().isNull())
            q.addBindValue(QStringLiteral(""));
        else
            q.addBindValue(p);
    }
    if (!q.exec()) {
        setError(q.lastError());
        return std::nullopt;
    }
    if (!q.isSelect()) {
        const QVariant id = q.lastInsertId();
        if (id.isValid())
            m_lastInsertId = id.toLongLong();
    }
    return q;
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    auto q = query(sql, params);
    if (!q || !q->next())
        return QVariant();
    return q->value(0);
}

bool Database::hasTable(const QString &table, const QString &schema)
{
    const QVariant n = scalar(QStringLiteral("SELECT count(*) FROM %1.sqlite_master "
                                             "WHERE type = 'table' AND name = ? COLLATE NOCASE")
                                      .arg(quoteName(schema)),
                              {table});
    return n.toInt() > 0;
}

QStringList Database::columns(const QString &table, const QString &schema)
{
    QStringList names;
    auto q = query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema});
    if (!q)
        return names;
    while (q->next())
        names << q->value(0).toString();
    return names;
}

QString Database::quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void Database::setError(const QSqlError &error)
{
    m_lastError = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    bool ok = false;
    m_lastErrorCode = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        m_lastErrorCode = 1;
}

void Database::clearError()
{
    m_lastError.clear();
    m_lastErrorCode = 0;
}
