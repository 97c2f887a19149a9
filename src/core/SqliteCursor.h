#pragma once

#include "RowCursor.h"

#include <QSqlQuery>

#include <memory>

struct sqlite3_stmt;

// A cursor over a query on a SQLite file that reads its rows from the statement itself:
// text straight from the file's UTF-8, numbers as numbers, without Qt SQL's copy of every
// value. The query keeps the statement (and runs it and binds its values, with the
// connection's error handling); its first row comes through Qt SQL, which leaves the
// statement on that row, and the cursor steps on from there.
class SqliteCursor : public RowCursor
{
public:
    // A SqliteCursor where the query's statement can be reached, otherwise a QueryCursor.
    static std::unique_ptr<RowCursor> over(QSqlQuery query);

    SqliteCursor(QSqlQuery query, sqlite3_stmt *statement);

    bool next() override;
    int columns() const override { return m_columns; }
    QVariant value(int column) const override;
    QString text(int column) const override;
    qint64 integer(int column) const override;
    bool isNull(int column) const override;

private:
    void end();

    QSqlQuery m_query;
    sqlite3_stmt *m_statement;
    int m_columns = 0;
    bool m_started = false;
};
