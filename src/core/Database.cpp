#include "Database.h"

#include "FileLock.h"
#include "ListStatement.h"
#include "RowReader.h"
#include "ServerSettings.h"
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
const int kPreparedKept = 200; // exec's prepared statements per connection
// The connect options of a server connection: a server that does not answer is given up
// after a few seconds, not a minute.
const QString kServerOptions = QStringLiteral("connect_timeout=5;application_name=Torvik");

void openServerConnection(QSqlDatabase &db, const ServerSettings &server)
{
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(server.database);
    if (!server.user.isEmpty())
        db.setUserName(server.user);
    if (!server.password.isEmpty())
        db.setPassword(server.password);
    db.setConnectOptions(kServerOptions);
    db.open();
}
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

Database::Database(const QString &connectionName, StoreId store)
    : m_connection(connectionName)
    , m_store(store)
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
    m_engine = SqlEngine::Sqlite;
    if (!create && !QFileInfo::exists(path)) {
        m_lastError = QStringLiteral("%1 화일을 찾을 수 없습니다.").arg(path);
        m_lastErrorCode = 14; // SQLITE_CANTOPEN
        m_lastErrorKind = SqlErrorKind::Other;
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
    return m_inSnapshot || Transaction::isOpen(*this)
            || (m_sqlite && sqlite3_get_autocommit(m_sqlite) == 0);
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
    // Inquiries read years of lines, most of them in customer order: pages mapped into
    // memory are read where they lie instead of being copied one call at a time.
    exec(QStringLiteral("PRAGMA main.mmap_size = 1073741824"));
    clearError();
    return true;
}

bool Database::closeKeepingError()
{
    const QString error = m_lastError;
    const int code = m_lastErrorCode;
    const SqlErrorKind kind = m_lastErrorKind;
    close();
    m_lastError = error;
    m_lastErrorCode = code;
    m_lastErrorKind = kind;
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
        m_lastErrorKind = SqlErrorKind::Busy;
    }
    return false;
}

bool Database::openServer(const ServerSettings &server)
{
    close();
    clearError();
    m_engine = SqlEngine::Postgres;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connection);
        openServerConnection(db, server);
        if (!db.isOpen()) {
            setError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            return false;
        }
    }
    m_path = server.displayName();
    m_server = std::make_unique<ServerSettings>(server);
    m_marksCommits = true;
    // The maintenance store joins the base tables, as its file attaches the base file.
    QStringList path {Database::quoteName(SqlDialect::storeName(m_store))};
    if (m_store == StoreId::Maintenance)
        path << Database::quoteName(SqlDialect::storeName(StoreId::Base));
    if (!exec(QStringLiteral("SET search_path TO ") + path.join(QStringLiteral(", ")))
        || !exec(QStringLiteral("SET client_min_messages TO warning"))) {
        return closeKeepingError();
    }
    return true;
}

void Database::close()
{
    m_prepared.clear(); // before the connection they were prepared on goes
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_path.clear();
    m_server.reset();
    m_lost = false;
    m_sqlite = nullptr;
    m_marksCommits = false;
    m_markTableReady = false;
    m_kept.clear();
}

bool Database::keepOnConnection(const QString &sql, const QVariantList &params)
{
    if (!exec(sql, params))
        return false;
    m_kept.append({sql, params});
    return true;
}

bool Database::attach(const QString &path, const QString &alias)
{
    if (m_engine != SqlEngine::Sqlite)
        return true;
    if (!exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(quoteName(alias)), {path}))
        return false;
    const bool ok = useRollbackJournal(alias, path)
            && exec(QStringLiteral("PRAGMA %1.synchronous=FULL").arg(quoteName(alias)));
    if (ok) {
        exec(QStringLiteral("PRAGMA %1.mmap_size = 268435456").arg(quoteName(alias)));
        clearError();
    }
    if (!ok) {
        const QString error = m_lastError;
        const int code = m_lastErrorCode;
        const SqlErrorKind kind = m_lastErrorKind;
        exec(QStringLiteral("DETACH DATABASE %1").arg(quoteName(alias)));
        m_lastError = error;
        m_lastErrorCode = code;
        m_lastErrorKind = kind;
    }
    return ok;
}

bool Database::exec(const QString &sql, const QVariantList &params)
{
    return perform(sql, params, true).has_value();
}

std::optional<QSqlQuery> Database::query(const QString &sql, const QVariantList &params)
{
    return perform(sql, params, false);
}

QSqlQuery &Database::bind(QSqlQuery &q, const QVariantList &params)
{
    for (qsizetype i = 0; i < params.size(); ++i) {
        // A null QString would be stored as Null; text columns hold '' instead. A Null is
        // written only when asked for with an invalid QVariant.
        const QVariant &p = params.at(i);
        if (p.typeId() == QMetaType::QString)
            q.bindValue(int(i), withoutControls(p.toString()));
        else
            q.bindValue(int(i), p);
    }
    return q;
}

std::optional<QSqlQuery> Database::perform(const QString &sql, const QVariantList &params,
                                           bool keep)
{
    // A single write of our stores commits as a transaction of its own, so that its outcome
    // is checked as a transaction's is.
    static const QRegularExpression write(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (m_marksCommits && !inTransaction() && write.match(sql).hasMatch()) {
        Transaction t(*this);
        if (!t.isActive())
            return std::nullopt;
        auto q = run(sql, params, keep);
        if (!q || !t.commit())
            return std::nullopt;
        return q;
    }
    return run(sql, params, keep);
}

void Database::prepareCommitMarks()
{
    // The mark's table comes with the store's layout; until a store has been brought up to
    // it (its own upgrade runs without marks), its commits are not checked.
    if (!m_marksCommits || m_markTableReady)
        return;
    const QString error = m_lastError;
    const int code = m_lastErrorCode;
    const SqlErrorKind kind = m_lastErrorKind;
    m_markTableReady = hasTable(commitMarkTable());
    m_lastError = error;
    m_lastErrorCode = code;
    m_lastErrorKind = kind;
}

bool Database::writeCommitMark(QString *mark)
{
    mark->clear();
    if (!m_markTableReady)
        return true;
    const QString text = QString::number(QRandomGenerator::global()->generate64(), 36);
    auto q = run(QStringLiteral("UPDATE %1 SET 표시 = ? WHERE 번호 = 1")
                         .arg(ownTable(commitMarkTable())),
                 {text}, false);
    if (!q)
        return false;
    if (q->numRowsAffected() < 1
        && !run(QStringLiteral("INSERT INTO %1 (번호, 표시) VALUES (1, ?)")
                        .arg(ownTable(commitMarkTable())),
                {text}, false)) {
        return false;
    }
    *mark = text;
    return true;
}

Database::MarkStored Database::commitMarkStored(const QString &mark) const
{
    // A fresh connection sees only what is committed; on a file it also plays back the
    // journal of a commit that did not take effect.
    const QString name = m_connection + QStringLiteral("-check");
    MarkStored stored = MarkStored::Unknown;
    {
        QSqlDatabase check;
        if (m_server) {
            check = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            openServerConnection(check, *m_server);
        } else {
            check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            check.setDatabaseName(m_path);
            check.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kPatienceMs));
            check.open();
        }
        if (check.isOpen()) {
            QSqlQuery q(check);
            if (q.exec(QStringLiteral("SELECT 표시 FROM %1 WHERE 번호 = 1")
                               .arg(ownTable(commitMarkTable())))) {
                stored = q.next() && q.value(0).toString() == mark ? MarkStored::Yes
                                                                   : MarkStored::No;
            }
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(name);
    return stored;
}

bool Database::reconnectIfLost()
{
    if (!m_lost || !m_server || inTransaction())
        return true;
    const ServerSettings server = *m_server;
    const auto kept = m_kept;
    if (openServer(server)) {
        for (const auto &[sql, params] : kept) {
            if (!keepOnConnection(sql, params))
                return false;
        }
        return true;
    }
    m_kept = kept;
    // Still gone: the next action tries again.
    m_server = std::make_unique<ServerSettings>(server);
    m_engine = SqlEngine::Postgres;
    m_lost = true;
    return false;
}

std::optional<QSqlQuery> Database::run(const QString &sql, const QVariantList &params, bool keep)
{
    if (!reconnectIfLost())
        return std::nullopt;
    auto q = runOnce(sql, params, keep);
    // A connection lost between two actions (a restarted server, a network hiccup) is found
    // again at the start of the next one, which has done nothing yet. Inside an action the
    // failure stands: the server has undone what the action began.
    if (!q && m_lost && !inTransaction() && reconnectIfLost())
        q = runOnce(sql, params, keep);
    return q;
}

std::optional<QSqlQuery> Database::runOnce(const QString &sql, const QVariantList &params,
                                           bool keep)
{
    clearError();
    if (!isOpen()) {
        m_lastError = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
        m_lastErrorCode = -1;
        m_lastErrorKind = SqlErrorKind::Other;
        return std::nullopt;
    }
    QSqlQuery q(handle());
    q.setForwardOnly(true);
    // A statement without values runs as it is: a server prepares only queries and changes
    // of rows, not the setting, schema and transaction statements, and saves the round trips.
    if (params.isEmpty()) {
        if (!q.exec(sql)) {
            setError(q.lastError());
            return std::nullopt;
        }
        return q;
    }
    if (keep) {
        std::shared_ptr<QSqlQuery> &kept = m_prepared[sql];
        if (!kept) {
            // A bound on what a long session keeps: statements made of typed values are few,
            // but nothing forbids them.
            if (m_prepared.size() > kPreparedKept) {
                m_prepared.clear();
                return runOnce(sql, params, keep);
            }
            kept = std::make_shared<QSqlQuery>(handle());
            kept->setForwardOnly(true);
            if (!kept->prepare(sql)) {
                setError(kept->lastError());
                m_prepared.remove(sql);
                return std::nullopt;
            }
        }
        const bool done = bind(*kept, params).exec();
        if (!done)
            setError(kept->lastError());
        kept->finish(); // lets go of the statement's hold on the store until its next run
        if (!done)
            return std::nullopt;
        return QSqlQuery(); // exec reads nothing back
    }
    if (!q.prepare(sql)) {
        setError(q.lastError());
        return std::nullopt;
    }
    if (!bind(q, params).exec()) {
        setError(q.lastError());
        return std::nullopt;
    }
    return q;
}

std::unique_ptr<RowCursor> Database::rows(const QString &sql, const QVariantList &params)
{
    // Nothing else reads a snapshot's connection while its list is read.
    return m_inSnapshot ? ownRows(sql, params) : queryRows(sql, params);
}

std::unique_ptr<RowCursor> Database::queryRows(const QString &sql, const QVariantList &params)
{
    auto q = query(sql, params);
    return q ? dialect().cursor(std::move(*q)) : nullptr;
}

std::unique_ptr<RowCursor> Database::ownRows(const QString &sql, const QVariantList &params)
{
    clearError();
    QVariantList bound;
    bound.reserve(params.size());
    for (const QVariant &p : params)
        bound << (p.typeId() == QMetaType::QString ? QVariant(withoutControls(p.toString())) : p);
    QSqlError error;
    auto cursor = dialect().ownCursor(handle(), sql, bound, error);
    if (cursor)
        return cursor;
    if (!error.isValid())
        return queryRows(sql, params);
    setError(error);
    return nullptr;
}

std::unique_ptr<Database> Database::ownConnection(const QString &purpose)
{
    clearError();
    if (!m_server) {
        m_lastError = QStringLiteral("Data Base MDB가 선언되지 않았습니다.");
        m_lastErrorCode = -1;
        m_lastErrorKind = SqlErrorKind::Other;
        return nullptr;
    }
    static int serial = 0;
    auto own = std::make_unique<Database>(
            QStringLiteral("%1-%2-%3").arg(m_connection, purpose).arg(++serial), m_store);
    if (!own->openServer(*m_server)) {
        takeError(*own);
        return nullptr;
    }
    return own;
}

void Database::takeError(const Database &other)
{
    m_lastError = other.m_lastError;
    m_lastErrorCode = other.m_lastErrorCode;
    m_lastErrorKind = other.m_lastErrorKind;
}

std::unique_ptr<RowReader> Database::reader(const QString &sql, const QVariantList &params)
{
    if (dialect().readsBesideOtherStatements()) {
        auto r = rows(sql, params);
        if (!r)
            return nullptr;
        return std::make_unique<RowReader>(std::move(r), nullptr);
    }
    // The rows stream over a connection of their own until the last is read, so that this
    // one takes the window's other statements meanwhile.
    auto own = ownConnection(QStringLiteral("reader"));
    if (!own)
        return nullptr;
    auto r = own->ownRows(sql, params);
    if (!r) {
        takeError(*own);
        return nullptr;
    }
    return std::make_unique<RowReader>(std::move(r), std::move(own));
}

std::unique_ptr<Database> Database::snapshot()
{
    auto own = ownConnection(QStringLiteral("snapshot"));
    if (!own)
        return nullptr;
    if (!own->exec(own->dialect().beginSnapshot())) {
        takeError(*own);
        return nullptr;
    }
    // A connection that breaks is not made again: the rest would not see the snapshot.
    own->m_inSnapshot = true;
    return own;
}

std::unique_ptr<RowReader>
Database::reader(const ListStatement &list,
                 const std::function<QStringList(const RowCursor &)> &convert)
{
    if (!list.paged()) {
        auto r = reader(list.sql(), list.params);
        if (r && convert)
            r->setConvert(convert);
        return r;
    }
    if (!dialect().readsBesideOtherStatements()) {
        // The whole list starts on a connection of its own, and the engine works on it while
        // the first page is read and shown; the rest is the whole list without the page's
        // rows. Both read the list in the same order.
        auto whole = reader(list.sql(), list.params);
        if (!whole)
            return nullptr;
        auto page = rows(list.firstPage(RowReader::kFirstPage), list.params);
        if (!page)
            return nullptr;
        return RowReader::paged(std::move(page), list.keyColumn, convert, std::move(whole));
    }
    auto page = rows(list.firstPage(RowReader::kFirstPage), list.params);
    if (!page)
        return nullptr;
    return RowReader::paged(std::move(page), list.keyColumn, convert,
                            [this, list, convert](const QVariantList &keys) {
                                auto r = reader(list.rest(int(keys.size())), list.params + keys);
                                if (!r)
                                    return RowReader::failure(lastError());
                                if (convert)
                                    r->setConvert(convert);
                                return r;
                            });
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    auto q = query(sql, params);
    if (!q || !q->next())
        return QVariant();
    return q->value(0);
}

qint64 Database::insert(const QString &sql, const QVariantList &params, const QString &key)
{
    // Its own transaction (a savepoint inside one): the key is read and the statement done
    // before the commit, which a statement still in progress would hold off.
    Transaction t(*this);
    if (!t.isActive())
        return 0;
    auto q = run(sql + QStringLiteral(" RETURNING ") + key, params, false);
    if (!q)
        return 0;
    if (!q->next()) {
        setError(q->lastError());
        if (m_lastError.isEmpty()) {
            m_lastError = QStringLiteral("저장한 자료의 번호를 알 수 없습니다.");
            m_lastErrorCode = 1;
            m_lastErrorKind = SqlErrorKind::Other;
        }
        return 0;
    }
    const qint64 id = q->value(0).toLongLong();
    q->finish();
    return t.commit() ? id : 0;
}

QStringList Database::tables()
{
    QStringList names;
    auto q = query(dialect().tablesQuery(m_store));
    while (q && q->next())
        names << q->value(0).toString();
    return names;
}

bool Database::hasTable(const QString &table)
{
    return tables().contains(table, Qt::CaseInsensitive);
}

bool Database::createOwnSchema()
{
    if (m_engine != SqlEngine::Postgres)
        return true;
    return exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ")
                + quoteName(SqlDialect::storeName(m_store)));
}

QStringList Database::columns(const QString &table)
{
    QStringList names;
    auto q = query(dialect().columnsQuery(m_store), {table});
    if (!q)
        return names;
    while (q->next())
        names << q->value(0).toString();
    return names;
}

QString Database::ownTable(const QString &table) const
{
    if (m_engine == SqlEngine::Postgres)
        return quoteName(SqlDialect::storeName(m_store)) + QLatin1Char('.') + table;
    return QStringLiteral("main.") + table;
}

QString Database::table(StoreId owner, const QString &table) const
{
    return dialect().qualify(owner, m_store, table);
}

QString Database::withoutControls(const QString &text)
{
    // Tab and line ends belong to memos and letters; anything else below a space is no
    // character a shop types, and PostgreSQL refuses NUL outright.
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r'))
            out += c;
    }
    return out.isNull() ? QStringLiteral("") : out;
}

QString Database::quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void Database::setError(const QSqlError &error)
{
    m_lastErrorKind = dialect().errorKind(error);
    if (m_lastErrorKind == SqlErrorKind::ConnectionLost && m_server)
        m_lost = true;
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    switch (m_lastErrorKind) {
    case SqlErrorKind::Busy:
    case SqlErrorKind::Serialization:
    case SqlErrorKind::DiskFull:
    case SqlErrorKind::ConnectionLost:
        // The same sentence on both engines, with the engine's own words for the support staff.
        m_lastError = SqlDialect::describe(m_lastErrorKind) + QStringLiteral(" (") + text.trimmed()
                + QLatin1Char(')');
        break;
    default:
        m_lastError = text.trimmed();
        break;
    }
    bool ok = false;
    m_lastErrorCode = error.nativeErrorCode().toInt(&ok);
    if (!ok || m_engine != SqlEngine::Sqlite)
        m_lastErrorCode = SqlDialect::errorNumber(m_lastErrorKind);
}

void Database::clearError()
{
    m_lastError.clear();
    m_lastErrorCode = 0;
    m_lastErrorKind = SqlErrorKind::None;
}

bool Database::lockKey(qint64 key)
{
    const QString statement = dialect().lockKey();
    return statement.isEmpty() || exec(statement, {key});
}

bool Database::notify(const QString &message)
{
    const QString statement = dialect().notify();
    return statement.isEmpty() || exec(statement, {message});
}

bool Database::listen(const std::function<void(const QString &message)> &heard)
{
    const QString channel = dialect().changeChannel();
    QSqlDriver *driver = handle().driver();
    if (channel.isEmpty() || !driver || !driver->subscribeToNotification(channel))
        return false;
    QObject::connect(driver, &QSqlDriver::notification, driver,
                     [channel, heard](const QString &name, QSqlDriver::NotificationSource,
                                      const QVariant &payload) {
                         if (name == channel)
                             heard(payload.toString());
                     });
    return true;
}
