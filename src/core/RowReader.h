#pragma once

#include "RowCursor.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantList>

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
    // One grid row from the cursor's current row; by default every column, Null as "".
    using Convert = std::function<QStringList(const RowCursor &row)>;
    // The reader of the rows after a first page, given the keys of the page's rows.
    using Rest = std::function<std::unique_ptr<RowReader>(const QVariantList &keys)>;

    // Rows of a list's first page: what a window shows before it paints.
    static constexpr int kFirstPage = 100;

    // rows null: a reader without rows.
    RowReader(std::unique_ptr<RowCursor> rows, std::unique_ptr<Database> connection);
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // A reader without rows, for a search that lists nothing.
    static std::unique_ptr<RowReader> none();
    // A reader whose statement failed with error.
    static std::unique_ptr<RowReader> failure(const QString &error);
    // Reads page, a list's first page of at most kFirstPage rows whose column keyColumn
    // tells them apart, at once (convert makes its rows), so that its connection is free
    // again; when the page is full, the rows after it come from rest.
    static std::unique_ptr<RowReader> paged(std::unique_ptr<RowCursor> page, int keyColumn,
                                            const Convert &convert, Rest rest);
    // The same where the rest is whole, the list from its start, begun before the page was
    // read: the page's rows are passed over by their key before they are made.
    static std::unique_ptr<RowReader> paged(std::unique_ptr<RowCursor> page, int keyColumn,
                                            const Convert &convert,
                                            std::unique_ptr<RowReader> whole);

    // How rows are made from the cursor; set before the first read.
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
    // Rows whose column keyColumn holds one of keys are passed over before they are made.
    void skip(int keyColumn, const QVariantList &keys);
    bool readRow(QList<QStringList> &rows);
    QStringList row() const;
    void finish();

    std::unique_ptr<RowCursor> m_rows;
    std::unique_ptr<Database> m_connection;
    Convert m_convert;
    // A first page read ahead, and the reader of the rest once it is served.
    QList<QStringList> m_page;
    int m_skipColumn = -1;
    QSet<QString> m_skip;
    qsizetype m_served = 0;
    QVariantList m_keys;
    Rest m_rest;
    QString m_error;
    int m_count = 0;
    bool m_atEnd = false;
};
