#pragma once

#include <QList>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <memory>

class Database;

// A statement's rows as text, read a slice at a time, so that a long list shows its first
// rows at once and the rest follows while the window stays responsive. Made by
// Database::reader(); a reader that needs a connection of its own owns it and closes it
// with the last row.
class RowReader
{
public:
    // One grid row from the query's current record; by default every column, Null as "".
    using Convert = std::function<QStringList(const QSqlQuery &query)>;

    RowReader(QSqlQuery query, std::unique_ptr<Database> connection);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // A reader without rows, for a search that lists nothing.
    static std::unique_ptr<RowReader> none();

    void setConvert(Convert convert) { m_convert = std::move(convert); }

    // Appends up to max rows to rows and answers how many; fewer only at the end or on a
    // failed read (failed()).
    int read(QList<QStringList> &rows, int max);
    bool atEnd() const { return m_atEnd; }
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Rows read so far.
    int count() const { return m_count; }

private:
    void finish();

    QSqlQuery m_query;
    std::unique_ptr<Database> m_connection;
    Convert m_convert;
    QString m_error;
    int m_columns = 0;
    int m_count = 0;
    bool m_atEnd = false;
};
