/*
 * Copies a one-PC shop's three store files into a server's stores and checks the result before
 * committing. open() checks that the server can be reached, opens the files through openFiles()
 * and requires every store on both sides to be at the program's layout version. plan() pairs each
 * file table with its server table by case-insensitive name and counts the file's rows. run() then
 * works inside one transaction on the maintenance writer: it empties the server if asked, copies
 * each table with copyTable(), fills unpaid dates, resumes counters and compares counts and
 * per-customer sums. Errors collect in m_error through fail() and failWith().
 */
#include "ShopMove.h"

#include "Database.h"
#include "Schema.h"
#include "ServerCheck.h"
#include "Stores.h"
#include "Transaction.h"
#include "UnpaidSince.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

// How often a long table tells where it is (and may be stopped).
constexpr int kRowsPerReport = 500;

// openFiles() in the class and Connections::openFiles() index by int(store) in this order, so the
// order must follow StoreId's numbering.
const StoreId kStores[] = {StoreId::Base, StoreId::Maintenance, StoreId::Postal};

QString connectionName(const char *role)
{
    // The counter is shared by every call, so each connection name differs; for example, the first
    // call with "file" gives "torvik-move-file-1".
    static std::atomic<int> counter {0};
    return QStringLiteral("torvik-move-%1-%2").arg(QLatin1String(role)).arg(++counter);
}

// The layout's version and the commit mark belong to each store itself, not to the shop.
bool ownedByStore(const QString &table)
{
    // schema_version is matched in any case; the commit mark table must match exactly.
    return table.compare(QLatin1String("schema_version"), Qt::CaseInsensitive) == 0
            || table == Database::commitMarkTable();
}

// A customer's sums: lines, 금액, 활인, 판매금액, 입금액 of the lines, then 판매금액, 할인,
// 받을금액, 입금액, 미수금 of 고객미수금.
using CustomerSums = QMap<qint64, QList<qint64>>;
// Each customer's list holds ten values: the line sums at offsets 0 to 4 and the receivable sums
// at offsets 5 to 9.
constexpr int kLineSums = 5;
constexpr int kReceivableSums = 5;

// coalesce turns an empty sum into 0, and the CAST makes every sum read back as a 64-bit integer,
// so file and server lists compare equal value by value.
QString linesSums(const QString &table)
{
    return QStringLiteral("SELECT 고객코드, count(*), CAST(coalesce(sum(금액), 0) AS BIGINT), "
                          "CAST(coalesce(sum(활인), 0) AS BIGINT), "
                          "CAST(coalesce(sum(판매금액), 0) AS BIGINT), "
                          "CAST(coalesce(sum(입금액), 0) AS BIGINT) "
                          "FROM %1 GROUP BY 고객코드")
            .arg(table);
}

QString receivableSums(const QString &table)
{
    return QStringLiteral("SELECT 고객코드, CAST(coalesce(sum(판매금액), 0) AS BIGINT), "
                          "CAST(coalesce(sum(할인), 0) AS BIGINT), "
                          "CAST(coalesce(sum(받을금액), 0) AS BIGINT), "
                          "CAST(coalesce(sum(입금액), 0) AS BIGINT), "
                          "CAST(coalesce(sum(미수금), 0) AS BIGINT) "
                          "FROM %1 GROUP BY 고객코드")
            .arg(table);
}

// Adds the rows of sums (key first) to each customer's list at offset, of width values.
bool addSums(Database &db, const QString &sql, int offset, int width, CustomerSums *sums)
{
    // A failed query returns false and leaves the earlier sums in place.
    auto q = db.query(sql);
    if (!q)
        return false;
    while (q->next()) {
        QList<qint64> &values = (*sums)[q->value(0).toLongLong()];
        // Each customer named by any query gets all ten slots, zero-filled. A width of 0 therefore
        // only registers the customer. For example, the row (7, 100, 10, 90, 50, 40) from
        // receivableSums fills slots 5 to 9 of customer 7's list.
        values.resize(kLineSums + kReceivableSums, 0);
        for (int i = 0; i < width; ++i)
            values[offset + i] = q->value(i + 1).toLongLong();
    }
    return true;
}

} // namespace

// Holds the file connections and the server stores, and decides which connection each read or
// write uses.
struct ShopMove::Connections
{
    // The move: the server's stores, opened here.
    Connections(const DataPaths &paths, const ServerSettings &server)
        : owned(std::make_unique<Stores>(paths, server))
        , target(owned.get())
    {
        // Used by a move: the Stores are created and owned here, and every write later goes
        // through one writer.
        openFiles();
    }
    // Stores opened elsewhere, each written through its own connection.
    explicit Connections(Stores &into)
        : target(&into)
        , oneWriter(false)
    {
        openFiles();
    }
    void openFiles()
    {
        for (StoreId store : kStores)
            files.push_back(std::make_unique<Database>(connectionName("file"), store));
    }
    // Depends on openFiles() pushing the stores in kStores order.
    Database &file(StoreId store) { return *files[int(store)]; }
    Database &server(StoreId store)
    {
        return store == StoreId::Base           ? target->base()
                : store == StoreId::Maintenance ? target->maintenance()
                                                : target->postal();
    }
    // For the move every write goes through one connection, so that one transaction holds
    // them all: it reaches the other stores' tables by their qualified names.
    Database &writer(StoreId store) { return oneWriter ? target->maintenance() : server(store); }
    // Gives the quoted table name as the writer's connection reaches that store's table.
    QString onServer(StoreId store, const QString &table)
    {
        return writer(store).table(store, Database::quoteName(table));
    }

    std::vector<std::unique_ptr<Database>> files;
    std::unique_ptr<Stores> owned;
    // Always set; it points at owned when the move opened the stores itself.
    Stores *target;
    bool oneWriter = true;
};

ShopMove::ShopMove(const DataPaths &from, const ServerSettings &to)
    : m_from(from)
    , m_to(to)
{ }

ShopMove::~ShopMove() = default;

QString ShopMove::comparingText()
{
    return QStringLiteral("옮긴 자료 비교");
}

// Records the text and returns false, so a bool method can end with return fail(...).
bool ShopMove::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool ShopMove::failWith(const QString &what, const Database &db)
{
    QString text = what;
    // A description of the error kind is added only when the kind is specific, followed by the
    // driver's own text in parentheses.
    if (db.lastErrorKind() != SqlErrorKind::None && db.lastErrorKind() != SqlErrorKind::Other)
        text += QLatin1Char('\n') + SqlDialect::describe(db.lastErrorKind());
    if (!db.lastError().isEmpty())
        text += QStringLiteral("\n(%1)").arg(db.lastError());
    return fail(text);
}

// Only a declined progress call sets m_stopped. The stop message then replaces any earlier error,
// and the method returns true.
bool ShopMove::stopped()
{
    if (!m_stopped)
        return false;
    return !fail(QStringLiteral("자료 옮기기를 멈췄습니다. 서버의 자료는 그대로입니다."));
}

// The files as they are: a store of another version is refused, as its tables would not
// match the server's.
bool ShopMove::openFiles()
{
    // Indexed by int(store), the same order as kStores.
    const QString paths[] = {m_from.basePath, m_from.maintenancePath, m_from.postalPath};
    for (StoreId store : kStores) {
        const QString &path = paths[int(store)];
        Database &file = m_db->file(store);
        if (!QFileInfo::exists(path))
            return fail(QStringLiteral("이 컴퓨터에 %1 화일이 없습니다.").arg(path));
        if (!file.openForeign(path))
            return failWith(QStringLiteral("%1 화일을 열 수 없습니다.").arg(path), file);
        const int version = Schema::storedVersion(file);
        // A newer file is refused with Schema's message. An older one must first be brought up to
        // date by opening it in the program.
        if (version > Schema::currentVersion(store))
            return fail(Schema::newerMessage(store, version));
        if (version < Schema::currentVersion(store)) {
            return fail(QStringLiteral("이 컴퓨터의 %1 자료가 옛 판입니다.\n"
                                       "프로그램으로 자료를 한 번 연 뒤(로그인 후 각 화면) "
                                       "다시 옮기십시오.")
                                .arg(SqlDialect::storeName(store)));
        }
    }
    return true;
}

// The server's stores, made when the database has none yet.
bool ShopMove::open()
{
    // The connections and checks are kept once made, so a call to serverHoldsShop() followed by
    // run() opens the server only once.
    if (m_db)
        return true;
    const ServerCheck::Outcome reached = ServerCheck::check(m_to);
    if (!reached.reached())
        return fail(reached.message);
    m_db = std::make_unique<Connections>(m_from, m_to);
    QString error;
    // openFiles() sets its own message. error is filled only by createMissing(), so the file's
    // message survives when the files fail.
    if (!openFiles() || !m_db->target->createMissing(&error)) {
        if (!error.isEmpty())
            fail(QStringLiteral("서버에 자료의 표를 만들지 못했습니다.\n(%1)").arg(error));
        // Dropping the connections makes the next open() start over.
        m_db.reset();
        return false;
    }
    for (StoreId store : kStores) {
        Database &server = m_db->server(store);
        // A server that cannot be opened yields version -1 and so the connection message.
        const int version = server.openServer(m_to) ? Schema::storedVersion(server) : -1;
        if (version < 0)
            failWith(QStringLiteral("자료 서버에 연결할 수 없습니다."), server);
        else if (version > Schema::currentVersion(store))
            fail(Schema::newerMessage(store, version));
        else if (version < Schema::currentVersion(store))
            fail(QStringLiteral("서버의 %1 자료가 이 프로그램보다 옛 판입니다.\n"
                                "서버의 자료로 프로그램을 한 번 시작해 자료를 새 판으로 "
                                "바꾼 뒤 다시 옮기십시오.")
                         .arg(SqlDialect::storeName(store)));
        else
            continue;
        // Reached only after one of the failing branches; a matching version continues to the next
        // store.
        m_db.reset();
        return false;
    }
    return true;
}

// Used for a test fill: a scratch ShopMove writes into borrowed stores, each through its own
// connection and transaction. Nothing is checked for occupancy, cleared or compared. No progress
// callback is set, so the total of 0 is never shown.
bool ShopMove::copyInto(const DataPaths &from, Stores &to, QString *error)
{
    ShopMove copy(from, ServerSettings {});
    copy.m_db = std::make_unique<Connections>(to);
    const auto failed = [&] {
        *error = copy.m_error;
        return false;
    };
    if (!copy.openFiles() || !copy.plan())
        return failed();
    for (StoreId store : kStores) {
        Database &writer = copy.m_db->writer(store);
        Transaction t(writer);
        if (!t.isActive()) {
            copy.failWith(QStringLiteral("자료를 넣기 시작하지 못했습니다."), writer);
            return failed();
        }
        qint64 done = 0;
        for (const Table &table : std::as_const(copy.m_tables)) {
            if (table.store == store && !copy.copyTable(table, &done, 0))
                return failed();
        }
        // Counters are resumed before the commit, so they become visible together with the rows.
        if (!copy.resumeCounters(store))
            return failed();
        if (!t.commit()) {
            copy.failWith(QStringLiteral("자료를 저장하지 못했습니다."), writer);
            return failed();
        }
    }
    return true;
}

// The tables to copy and their rows; every table of the files must have its table on the
// server (the same version makes the same tables).
bool ShopMove::plan()
{
    // Both lists are rebuilt, so calling plan() again adds no duplicates.
    m_tables.clear();
    m_serverTables.clear();
    for (StoreId store : kStores) {
        Database &file = m_db->file(store);
        Database &server = m_db->server(store);
        QHash<QString, QString> onServer;
        for (const QString &table : server.tables()) {
            if (ownedByStore(table))
                continue;
            onServer.insert(table.toLower(), table);
            // Every server table is listed, including ones the files lack, so occupied() and
            // clearServer() cover the whole server database.
            m_serverTables << qMakePair(store, table);
        }
        for (const QString &table : file.tables()) {
            if (ownedByStore(table))
                continue;
            // The lookup is by lower-case name. A file table "Parts" matches a server table
            // "parts" and is recorded with source "Parts" and target "parts".
            if (!onServer.contains(table.toLower())) {
                return fail(QStringLiteral("이 컴퓨터의 %1 자료에 있는 %2 표가 서버에는 "
                                           "없습니다. 자료를 옮기지 않았습니다.")
                                    .arg(SqlDialect::storeName(store), table));
            }
            // The count is taken before copying; compareCounts() later expects exactly this many
            // rows on the server.
            const QVariant rows = file.scalar(
                    QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteName(table)));
            if (!rows.isValid())
                return failWith(QStringLiteral("%1 표를 읽을 수 없습니다.").arg(table), file);
            m_tables << Table {store, table, onServer.value(table.toLower()), rows.toLongLong()};
        }
    }
    return true;
}

// Any single row in any listed server table counts as a shop; the scan stops at the first one
// found. nullopt means a table could not be read.
std::optional<bool> ShopMove::occupied()
{
    for (const auto &[store, table] : std::as_const(m_serverTables)) {
        Database &server = m_db->server(store);
        auto q = server.query(
                QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Database::quoteName(table)));
        if (!q) {
            failWith(QStringLiteral("서버의 %1 표를 읽을 수 없습니다.").arg(table), server);
            return std::nullopt;
        }
        if (q->next())
            return true;
    }
    return false;
}

std::optional<bool> ShopMove::serverHoldsShop()
{
    // A stale error from an earlier call is cleared first.
    m_error.clear();
    if (!open() || !plan())
        return std::nullopt;
    return occupied();
}

bool ShopMove::clearServer()
{
    // Every delete goes through the maintenance writer, so during run() the deletes belong to the
    // copy's transaction.
    Database &writer = m_db->writer(StoreId::Maintenance);
    for (const auto &[store, table] : std::as_const(m_serverTables)) {
        if (!writer.exec(QStringLiteral("DELETE FROM %1").arg(m_db->onServer(store, table)))) {
            return failWith(
                    QStringLiteral("서버에 있던 %1 표의 자료를 지우지 못했습니다.").arg(table),
                    writer);
        }
    }
    return true;
}

bool ShopMove::copyTable(const Table &table, qint64 *done, qint64 total)
{
    Database &file = m_db->file(table.store);
    Database &writer = m_db->writer(table.store);
    // The server keeps Latin names in lower case.
    QHash<QString, QString> stored;
    // Maps each lower-case column name to the server's spelling.
    for (const QString &c : m_db->server(table.store).columns(table.target))
        stored.insert(c.toLower(), c);
    QStringList source;
    QStringList target;
    QStringList marks;
    for (const QString &c : file.columns(table.source)) {
        // Every file column must exist on the server. Server columns that the file lacks are left
        // out of the insert.
        if (!stored.contains(c.toLower())) {
            return fail(QStringLiteral("%1 표의 %2 칸이 서버에는 없습니다. 자료를 옮기지 "
                                       "않았습니다.")
                                .arg(table.source, c));
        }
        source << Database::quoteName(c);
        // source, target and marks grow together, so position i in the select is bound to
        // placeholder i.
        target << Database::quoteName(stored.value(c.toLower()));
        marks << QStringLiteral("?");
    }
    auto rows = file.query(
            QStringLiteral("SELECT %1 FROM %2")
                    .arg(source.join(QStringLiteral(", ")), Database::quoteName(table.source)));
    if (!rows)
        return failWith(QStringLiteral("%1 표를 읽을 수 없습니다.").arg(table.source), file);
    // One prepared insert for all rows: the server prepares each statement anew.
    QSqlQuery insert(writer.handle());
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(m_db->onServer(table.store, table.target),
                                     target.join(QStringLiteral(", ")),
                                     marks.join(QStringLiteral(", "))))) {
        return fail(QStringLiteral("서버의 %1 표에 자료를 넣을 수 없습니다.\n(%2)")
                            .arg(table.target, insert.lastError().text()));
    }
    qint64 copied = 0;
    while (rows->next()) {
        for (int i = 0; i < marks.size(); ++i)
            insert.bindValue(i, rows->value(i));
        if (!insert.exec()) {
            return fail(QStringLiteral("%1 표의 자료를 서버에 넣지 못했습니다.\n(%2)")
                                .arg(table.source, insert.lastError().text()));
        }
        ++copied;
        // The callback is called every 500 rows with the overall position. For example, with 1,200
        // rows done before this table, the 500th row reports 1,700. A false return sets m_stopped
        // and leaves m_error empty; run() later gives the stop message through stopped().
        if (copied % kRowsPerReport == 0 && m_progress
            && !m_progress(table.source, *done + copied, total)) {
            m_stopped = true;
            return false;
        }
    }
    *done += copied;
    // done has already grown by this table's rows, so the next table continues the count.
    return true;
}

bool ShopMove::resumeCounters(StoreId store)
{
    Database &writer = m_db->writer(store);
    // An empty query means this engine has no counters to set for the store.
    const QString sql = writer.dialect().countersQuery(store);
    if (sql.isEmpty())
        return true;
    QList<QPair<QString, QString>> counters;
    auto q = writer.query(sql);
    if (!q)
        return failWith(QStringLiteral("서버의 번호 매기기를 읽지 못했습니다."), writer);
    // All pairs are read before the first counter statement runs on the same writer.
    while (q->next())
        counters << qMakePair(q->value(0).toString(), q->value(1).toString());
    for (const auto &[table, column] : std::as_const(counters)) {
        const QString name = m_db->onServer(store, table);
        // The statement comes from the dialect; the table and column names are also bound as
        // values.
        if (!writer.exec(writer.dialect().resumeCounter(name, Database::quoteName(column)),
                         {name, column})) {
            return failWith(QStringLiteral("서버의 %1 표 번호를 맞추지 못했습니다.").arg(table),
                            writer);
        }
    }
    return true;
}

bool ShopMove::compareCounts()
{
    for (const Table &table : std::as_const(m_tables)) {
        Database &writer = m_db->writer(table.store);
        // The count is read through the writer, so it sees the rows copied by the still-open
        // transaction.
        const QVariant rows
                = writer.scalar(QStringLiteral("SELECT count(*) FROM %1")
                                        .arg(m_db->onServer(table.store, table.target)));
        if (!rows.isValid())
            return failWith(QStringLiteral("서버의 %1 표를 셀 수 없습니다.").arg(table.target),
                            writer);
        if (rows.toLongLong() != table.rows) {
            return fail(QStringLiteral("%1 표의 행 수가 다릅니다 (이 컴퓨터 %2, 서버 %3). "
                                       "서버의 자료는 그대로입니다.")
                                .arg(table.source)
                                .arg(table.rows)
                                .arg(rows.toLongLong()));
        }
        // The summary grows only for tables that match. run() clears it again on any failure.
        ++m_summary.tables;
        m_summary.rows += table.rows;
    }
    return true;
}

bool ShopMove::compareCustomers()
{
    const QString lines = QStringLiteral("정비내역");
    const QString receivables = QStringLiteral("고객미수금");
    Database &writer = m_db->writer(StoreId::Maintenance);
    CustomerSums files;
    CustomerSums server;
    Database &lineFile = m_db->file(StoreId::Maintenance);
    Database &baseFile = m_db->file(StoreId::Base);
    // File line sums come from the maintenance file; receivables and customers come from the base
    // file.
    if (!addSums(lineFile, linesSums(lines), 0, kLineSums, &files))
        return failWith(QStringLiteral("이 컴퓨터의 고객별 합계를 읽을 수 없습니다."), lineFile);
    if (!addSums(baseFile, receivableSums(receivables), kLineSums, kReceivableSums, &files))
        return failWith(QStringLiteral("이 컴퓨터의 고객별 미수금을 읽을 수 없습니다."), baseFile);
    // Every customer, also one without lines (all sums 0 on both sides).
    const QString codes = QStringLiteral("SELECT 고객코드 FROM %1");
    // Adding every customer code with width 0 gives customers without any lines the full list of
    // zeros.
    if (!addSums(baseFile, codes.arg(QStringLiteral("고객")), 0, 0, &files))
        return failWith(QStringLiteral("이 컴퓨터의 고객을 읽을 수 없습니다."), baseFile);
    // Server sums are read through the writer with qualified table names, so they see the
    // uncommitted copy.
    if (!addSums(writer, codes.arg(writer.table(StoreId::Base, QStringLiteral("고객"))), 0, 0,
                 &server)
        || !addSums(writer, linesSums(writer.table(StoreId::Maintenance, lines)), 0, kLineSums,
                    &server)
        || !addSums(writer, receivableSums(writer.table(StoreId::Base, receivables)), kLineSums,
                    kReceivableSums, &server)) {
        return failWith(QStringLiteral("서버의 고객별 합계를 읽을 수 없습니다."), writer);
    }
    // The keys of both sides are joined.
    QList<qint64> customers = files.keys();
    for (qint64 key : server.keys()) {
        if (!files.contains(key))
            customers << key;
    }
    for (qint64 key : std::as_const(customers)) {
        // A customer found on only one side meets an empty list on the other side, which differs
        // from ten zeros. For example, customer 12 present only on the server fails here.
        if (files.value(key) != server.value(key)) {
            return fail(QStringLiteral("고객코드 %1 고객의 정비내역·입금·미수금 합계가 "
                                       "이 컴퓨터와 서버에서 다릅니다. 서버의 자료는 "
                                       "그대로입니다.")
                                .arg(key));
        }
    }
    m_summary.customers = int(customers.size());
    return true;
}

ShopMove::Outcome ShopMove::run(bool replace)
{
    // Error, stop flag and summary are reset, so a second run starts clean.
    m_error.clear();
    m_stopped = false;
    m_summary = {};
    if (!open() || !plan())
        return Outcome::Failed;
    const std::optional<bool> holdsShop = occupied();
    if (!holdsShop)
        return Outcome::Failed;
    // A server that already holds a shop returns Occupied before any transaction starts.
    if (*holdsShop && !replace) {
        fail(QStringLiteral("서버의 %1 데이터베이스에 이미 다른 자료가 있습니다. "
                            "자료를 옮기지 않았습니다.")
                     .arg(m_to.database));
        return Outcome::Occupied;
    }
    QString why;
    // The hook runs only when an existing shop is about to be replaced. An empty reason gets the
    // plain refusal text.
    if (*holdsShop && m_beforeReplace && !m_beforeReplace(m_to, &why)) {
        fail(why.isEmpty() ? QStringLiteral("서버의 자료를 바꾸지 않았습니다.")
                           : why + QStringLiteral("\n서버의 자료를 바꾸지 않았습니다."));
        return Outcome::Stopped;
    }

    // The row total is the sum of the planned file counts, used only for progress.
    qint64 total = 0;
    for (const Table &table : std::as_const(m_tables))
        total += table.rows;
    qint64 done = 0;
    Database &writer = m_db->writer(StoreId::Maintenance);
    bool ok = false;
    {
        Transaction t(writer);
        if (!t.isActive()) {
            failWith(QStringLiteral("서버에서 자료 옮기기를 시작하지 못했습니다."), writer);
            return Outcome::Failed;
        }
        // The server is cleared inside the same transaction as the copy, and only when it held a
        // shop.
        ok = !(*holdsShop) || clearServer();
        for (const Table &table : std::as_const(m_tables)) {
            if (!ok)
                break;
            // A declined call at a table's start sets m_stopped, and the next line then skips the
            // copy.
            if (m_progress && !m_progress(table.source, done, total))
                m_stopped = true;
            ok = !m_stopped && copyTable(table, &done, total);
        }
        // One more call announces the comparison step.
        if (ok && m_progress && !m_progress(comparingText(), done, total))
            m_stopped = true;
        // A date the files had not worked out yet is worked out from the copied lines.
        ok = ok && !m_stopped
                && (UnpaidSince::fillUnknown(writer)
                    || failWith(QStringLiteral("서버에서 미수 시작일을 계산하지 못했습니다."),
                                writer))
                && resumeCounters(StoreId::Base) && resumeCounters(StoreId::Maintenance)
                && resumeCounters(StoreId::Postal) && compareCounts() && compareCustomers();
        // A commit that fails turns ok false and records its error.
        if (ok && !t.commit())
            ok = failWith(QStringLiteral("서버에 자료를 저장하지 못했습니다."), writer);
    }
    if (ok)
        return Outcome::Moved;
    // A failed or stopped run reports no summary.
    m_summary = {};
    if (stopped())
        return Outcome::Stopped;
    return Outcome::Failed;
}
