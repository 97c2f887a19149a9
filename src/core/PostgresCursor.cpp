/*
 * Reads a statement's rows through a server-side cursor, declared in the caller's open transaction
 * or in a read-only one of its own. open() numbers the "?" marks, declares the cursor with the
 * bound parameters and sends the first FETCH without waiting. next() walks the rows of the current
 * batch. receive() takes the waiting reply and at once asks for the next batch. end() runs from
 * the last row, from a failure or from the destructor. It drops any outstanding reply and rolls
 * back its own transaction or closes the cursor in the caller's. Values are converted from the
 * server's text by column type.
 */
#include "PostgresCursor.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The server's type numbers of the columns the stores' lists read (pg_type): text, whole
// numbers, decimals and yes/no. Any other type is read as its text.
enum : Oid {
    // Type numbers fixed by PostgreSQL's pg_type catalogue; value(), text() and integer() switch
    // on them.
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kNumeric = 1700,
};

bool isWhole(Oid type)
{
    return type == kInt2 || type == kInt4 || type == kInt8 || type == kOid;
}

bool isFloating(Oid type)
{
    return type == kFloat4 || type == kFloat8 || type == kNumeric;
}

// A value as the server reads a parameter's text, and whether it is Null.
std::pair<QByteArray, bool> parameter(const QVariant &value)
{
    // Numbers and yes/no as their text read back exactly; Database binds a null QString as
    // '', as its other statements do.
    if (!value.isValid() || value.isNull())
        return {QByteArray(), true};
    // Everything non-null is sent as text, and the server converts it to the parameter's inferred
    // type.
    return {value.toString().toUtf8(), false};
}

QString messageOf(const PGresult *result, pg_conn *connection)
{
    // A result's own message is preferred; without a result, or with an empty message, the
    // connection's last error is used.
    const char *message = result ? PQresultErrorMessage(result) : "";
    if (!message || !*message)
        message = PQerrorMessage(connection);
    return QString::fromUtf8(message).trimmed();
}

// The error as Qt SQL's driver reports it: the server's state as the native code, and a
// connection that broke as a connection error.
QSqlError errorOf(const PGresult *result, pg_conn *connection)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // A connection no longer OK marks the error as a connection error, whatever the statement was.
    const auto type = PQstatus(connection) == CONNECTION_OK ? QSqlError::StatementError
                                                            : QSqlError::ConnectionError;
    return QSqlError(QString(), messageOf(result, connection), type,
                     state ? QString::fromLatin1(state) : QString());
}

// Runs a statement without rows and waits for it; its error, none when it ran.
QSqlError command(pg_conn *connection, const QByteArray &sql)
{
    // A null result from PQexec has status PGRES_FATAL_ERROR in libpq, so it reaches errorOf()
    // like any failure.
    PGresult *result = PQexec(connection, sql.constData());
    const QSqlError error = PQresultStatus(result) == PGRES_COMMAND_OK
            ? QSqlError()
            : errorOf(result, connection);
    PQclear(result);
    return error;
}

} // namespace

// For "a = ? and b = '?'" the output is "a = $1 and b = '?'". A doubled quote inside a string
// closes and reopens the quote, so it keeps the state right.
QByteArray PostgresCursor::numbered(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int mark = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            out += u'$' + QString::number(++mark);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

std::unique_ptr<PostgresCursor> PostgresCursor::open(pg_conn *connection, const QString &sql,
                                                     const QVariantList &params, QSqlError &error)
{
    error = QSqlError();
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        error = QSqlError(QString(), QString::fromUtf8(PQerrorMessage(connection)).trimmed(),
                          QSqlError::ConnectionError);
        return nullptr;
    }
    // A cursor lives in a transaction: the caller's (a snapshot) or one of its own.
    const PGTransactionStatusType state = PQtransactionStatus(connection);
    // Active, failed or unknown transaction states mean the connection is busy or unusable, so no
    // cursor is declared on it.
    if (state != PQTRANS_IDLE && state != PQTRANS_INTRANS) {
        error = QSqlError(QString(), QStringLiteral("서버 연결이 다른 작업 중입니다."),
                          QSqlError::StatementError, QStringLiteral("25000"));
        return nullptr;
    }
    const bool ownTransaction = state == PQTRANS_IDLE;
    if (ownTransaction) {
        error = command(connection, QByteArrayLiteral("BEGIN READ ONLY"));
        if (error.isValid())
            return nullptr;
    }
    // The server plans a cursor for its first rows unless told that every row is read.
    error = command(connection, QByteArrayLiteral("SET LOCAL cursor_tuple_fraction = 1"));
    static int serial = 0;
    // The counter gives each cursor of the process a distinct name, so two cursors in one
    // transaction do not collide.
    const QByteArray name = QByteArrayLiteral("torvik_rows_") + QByteArray::number(++serial);
    if (!error.isValid()) {
        // texts owns the bytes that values points into, and both live until PQexecParams has sent
        // them; a null pointer in values sends SQL NULL.
        std::vector<QByteArray> texts;
        std::vector<const char *> values;
        texts.reserve(params.size());
        values.reserve(params.size());
        for (const QVariant &p : params) {
            auto [text, null] = parameter(p);
            texts.push_back(std::move(text));
            values.push_back(null ? nullptr : texts.back().constData());
        }
        const QByteArray declare = QByteArrayLiteral("DECLARE ") + name
                + QByteArrayLiteral(" NO SCROLL CURSOR FOR ") + numbered(sql);
        // No parameter types are given, so the server infers them from the statement; values go as
        // text and results come back as text.
        PGresult *result = PQexecParams(connection, declare.constData(), int(values.size()),
                                        nullptr, values.data(), nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            error = errorOf(result, connection);
        PQclear(result);
    }
    if (error.isValid()) {
        // Rolling back the cursor's own transaction leaves the connection idle as it was found; in
        // the caller's transaction nothing is undone here.
        if (ownTransaction)
            command(connection, QByteArrayLiteral("ROLLBACK"));
        return nullptr;
    }
    std::unique_ptr<PostgresCursor> cursor(new PostgresCursor(connection, name, ownTransaction));
    // If the first FETCH cannot be sent, ask() has already ended the cursor. Its destructor then
    // finds it ended and does nothing more.
    if (!cursor->ask()) {
        error = QSqlError(QString(), cursor->error(), QSqlError::ConnectionError);
        return nullptr;
    }
    return cursor;
}

PostgresCursor::PostgresCursor(pg_conn *connection, QByteArray name, bool ownTransaction)
    : m_connection(connection)
    , m_name(std::move(name))
    , m_ownTransaction(ownTransaction)
{ }

PostgresCursor::~PostgresCursor()
{
    end();
}

// PQsendQuery returns at once; the reply is collected later by receive(), so the server fills the
// batch meanwhile.
bool PostgresCursor::ask()
{
    const QByteArray fetch = QByteArrayLiteral("FETCH FORWARD ") + QByteArray::number(kBatch)
            + QByteArrayLiteral(" FROM ") + m_name;
    if (!PQsendQuery(m_connection, fetch.constData())) {
        m_error = messageOf(nullptr, m_connection);
        end();
        return false;
    }
    m_asked = true;
    return true;
}

bool PostgresCursor::receive()
{
    PQclear(std::exchange(m_batch, nullptr));
    m_row = -1;
    m_rows = 0;
    // This blocks until the FETCH reply arrives; libpq needs PQgetResult drained to null before
    // another query can be sent.
    PGresult *result = PQgetResult(m_connection);
    // The end of the reply.
    while (PGresult *more = PQgetResult(m_connection))
        PQclear(more);
    m_asked = false;
    if (PQresultStatus(result) != PGRES_TUPLES_OK) {
        m_error = messageOf(result, m_connection);
        PQclear(result);
        return false;
    }
    m_batch = result;
    m_rows = PQntuples(result);
    m_columns = PQnfields(result);
    // A short batch means the cursor is exhausted. With 4500 rows the batches are 2000, 2000 and
    // 500, the last marked last. With exactly 4000 a third, empty batch comes back, and next()
    // ends on its zero rows.
    m_last = m_rows < kBatch;
    // The next batch is made while this one is read.
    return m_last || ask();
}

bool PostgresCursor::next()
{
    // The first call finds m_row -1 and m_rows 0, so it goes to receive() for the batch open()
    // asked for.
    if (m_ended)
        return false;
    if (m_row + 1 < m_rows) {
        ++m_row;
        return true;
    }
    // A failed or empty batch ends the cursor; the failure's text stays in m_error.
    if (m_last || !receive() || m_rows == 0) {
        end();
        return false;
    }
    m_row = 0;
    return true;
}

void PostgresCursor::end()
{
    // end() runs again from the destructor, so the flag makes it run once.
    if (m_ended)
        return;
    m_ended = true;
    PQclear(std::exchange(m_batch, nullptr));
    m_rows = 0;
    m_row = -1;
    // On a broken connection nothing more can be sent, so the transaction and cursor are left to
    // the server.
    if (PQstatus(m_connection) != CONNECTION_OK)
        return;
    if (m_asked) {
        // Left before the last row: a batch still being made on a transaction of the
        // cursor's own is stopped rather than waited for.
        PQconsumeInput(m_connection);
        // A cancelled statement aborts its transaction in PostgreSQL. It is cancelled only when
        // the transaction is the cursor's own and about to be rolled back anyway; in the caller's
        // transaction the reply is waited for.
        if (m_ownTransaction && PQisBusy(m_connection)) {
            if (PGcancel *cancel = PQgetCancel(m_connection)) {
                char message[256];
                PQcancel(cancel, message, int(sizeof message));
                PQfreeCancel(cancel);
            }
        }
        while (PGresult *result = PQgetResult(m_connection))
            PQclear(result);
        m_asked = false;
    }
    // Rolling back its own transaction drops the cursor too; in the caller's, only the cursor is
    // closed, leaving the snapshot usable.
    if (m_ownTransaction)
        command(m_connection, QByteArrayLiteral("ROLLBACK"));
    else
        command(m_connection, QByteArrayLiteral("CLOSE ") + m_name);
}

// A Null comes back as a null QVariant of the column's type. Nonnegative bigints are parsed
// unsigned and negative ones signed.
QVariant PostgresCursor::value(int column) const
{
    // The same values as Qt SQL's driver gives for these types.
    const Oid type = PQftype(m_batch, column);
    const bool null = PQgetisnull(m_batch, m_row, column);
    const char *text = PQgetvalue(m_batch, m_row, column);
    switch (type) {
    case kBool:
        return null ? QVariant(QMetaType::fromType<bool>()) : QVariant(text[0] == 't');
    case kInt8:
        if (null)
            return QVariant(QMetaType::fromType<qlonglong>());
        if (text[0] == '-')
            return QVariant(qlonglong(std::strtoll(text, nullptr, 10)));
        return QVariant(qulonglong(std::strtoull(text, nullptr, 10)));
    case kInt2:
    case kInt4:
    case kOid:
        return null ? QVariant(QMetaType::fromType<int>()) : QVariant(std::atoi(text));
    case kFloat4:
    case kFloat8:
    case kNumeric: {
        if (null)
            return QVariant(QMetaType::fromType<double>());
        bool ok = false;
        const double number = QByteArray(text).toDouble(&ok);
        if (ok)
            return number;
        const QByteArray word = QByteArray(text).toLower();
        if (word == "nan")
            return qQNaN();
        if (word == "infinity")
            return qInf();
        if (word == "-infinity")
            return -qInf();
        return QVariant();
    }
    default:
        return null ? QVariant(QMetaType::fromType<QString>())
                    : QVariant(QString::fromUtf8(text, PQgetlength(m_batch, m_row, column)));
    }
}

QString PostgresCursor::text(int column) const
{
    const Oid type = PQftype(m_batch, column);
    // Yes/no and fractional columns are left to RowCursor's conversion; other types return the
    // server's text as it came, and Null as an empty string.
    if (type == kBool || isFloating(type))
        return RowCursor::text(column);
    if (PQgetisnull(m_batch, m_row, column))
        return QString();
    return QString::fromUtf8(PQgetvalue(m_batch, m_row, column),
                             PQgetlength(m_batch, m_row, column));
}

qint64 PostgresCursor::integer(int column) const
{
    // Whole-number columns are parsed straight from the text, with Null as 0; other types go
    // through RowCursor::integer().
    if (!isWhole(PQftype(m_batch, column)))
        return RowCursor::integer(column);
    if (PQgetisnull(m_batch, m_row, column))
        return 0;
    return std::strtoll(PQgetvalue(m_batch, m_row, column), nullptr, 10);
}

bool PostgresCursor::isNull(int column) const
{
    return PQgetisnull(m_batch, m_row, column);
}
