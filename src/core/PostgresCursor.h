#pragma once

#include "RowCursor.h"

#include <QByteArray>
#include <QSqlError>
#include <QVariantList>

#include <memory>

struct pg_conn;
struct pg_result;

// A statement's rows read from the server a batch at a time, through a cursor the server
// keeps: while the caller reads one batch, the server makes the next. Each batch comes as
// one reply, without the per-row reply and copy of reading a row at a time. For lists read
// on a connection of their own, which nothing else uses until the cursor is gone.
class PostgresCursor final : public RowCursor
{
public:
    // Rows asked for at a time.
    static constexpr int kBatch = 2000;

    // Declares the statement (its "?" marks bound to params, in order) and asks for its
    // first batch, without waiting for it: the server works on the rows while the caller
    // goes on. Null, with error set (the server's state as its native code), when the
    // statement cannot run.
    static std::unique_ptr<PostgresCursor> open(pg_conn *connection, const QString &sql,
                                                const QVariantList &params, QSqlError &error);
    ~PostgresCursor() override;
    PostgresCursor(const PostgresCursor &) = delete;
    PostgresCursor &operator=(const PostgresCursor &) = delete;

    bool next() override;
    // Known from the first row on.
    int columns() const override { return m_columns; }
    QVariant value(int column) const override;
    QString text(int column) const override;
    qint64 integer(int column) const override;
    bool isNull(int column) const override;

    // The statement with its "?" marks numbered as the server takes them ($1, $2, …); marks
    // inside quotes are left as they are.
    static QByteArray numbered(const QString &sql);

private:
    PostgresCursor(pg_conn *connection, QByteArray name, bool ownTransaction);
    bool ask();
    bool receive();
    void end();

    pg_conn *m_connection;
    QByteArray m_name;
    bool m_ownTransaction;
    pg_result *m_batch = nullptr;
    int m_row = -1;
    int m_rows = 0;
    int m_columns = 0;
    bool m_asked = false;
    bool m_last = false;
    bool m_ended = false;
};
