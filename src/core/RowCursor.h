#pragma once

#include <QString>
#include <QVariant>

// The rows of a statement that ran, read forward one at a time. Lists read their values
// through it; each engine reads them in its fastest way (see SqlDialect::cursor).
class RowCursor
{
public:
    virtual ~RowCursor() = default;

    // Moves to the next row (the first, on the first call); false after the last row or on a
    // failed read (failed()).
    virtual bool next() = 0;
    virtual int columns() const = 0;

    // The current row's value of column, as Qt SQL gives it.
    virtual QVariant value(int column) const = 0;
    // The value as text; Null as "".
    virtual QString text(int column) const;
    // The value as a whole number; Null as 0.
    virtual qint64 integer(int column) const;
    virtual bool isNull(int column) const;

    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }

protected:
    QString m_error;
};
