/*
 * Serves rows as string lists from a cursor, closing the cursor and then its connection as soon as
 * the rows run out. paged() reads a whole first page at once. When that page was full, it keeps a
 * Rest that can later yield a reader of all rows. Once the page is served, readRow() switches to
 * that reader and skips the rows whose key matches a page key, so no row comes twice. Errors from
 * the cursor or from the rest end the reader and are kept in m_error.
 */
#include "RowReader.h"

#include "Database.h"

#include <utility>

RowReader::RowReader(std::unique_ptr<RowCursor> rows, std::unique_ptr<Database> connection)
    : m_rows(std::move(rows))
    , m_connection(std::move(connection))
{ }

std::unique_ptr<RowReader> RowReader::none()
{
    auto reader = std::make_unique<RowReader>(nullptr, nullptr);
    reader->m_atEnd = true;
    return reader;
}

std::unique_ptr<RowReader> RowReader::paged(std::unique_ptr<RowCursor> page, int keyColumn,
                                            const Convert &convert, Rest rest)
{
    auto reader = std::make_unique<RowReader>(std::move(page), nullptr);
    reader->m_convert = convert;
    RowCursor &rows = *reader->m_rows;
    // The page cursor is read to its end here and then dropped, so it holds nothing while the page
    // is served.
    while (rows.next()) {
        reader->m_page << reader->row();
        reader->m_keys << rows.value(keyColumn);
    }
    reader->m_error = rows.error();
    reader->m_rows.reset();
    // Only a full page may have rows after it.
    if (reader->m_keys.size() >= kFirstPage && reader->m_error.isEmpty())
        reader->m_rest = std::move(rest);
    // An empty page without a rest is at its end from the start, and read() then returns 0.
    reader->m_atEnd = reader->m_page.isEmpty() && !reader->m_rest;
    return reader;
}

std::unique_ptr<RowReader> RowReader::paged(std::unique_ptr<RowCursor> page, int keyColumn,
                                            const Convert &convert,
                                            std::unique_ptr<RowReader> whole)
{
    // Handed to the rest once; a Rest is copied.
    auto held = std::make_shared<std::unique_ptr<RowReader>>(std::move(whole));
    // The shared holder lets the copyable Rest carry a move-only reader. The first call moves it
    // out, and any later call finds it empty and gets none().
    return paged(std::move(page), keyColumn, convert,
                 [held, keyColumn, convert](const QVariantList &keys) {
                     std::unique_ptr<RowReader> rest = std::move(*held);
                     if (!rest)
                         return none();
                     // The whole reader gets the page's keys to skip and the same converter, so
                     // its rows take the page's form.
                     rest->skip(keyColumn, keys);
                     rest->m_convert = convert;
                     return rest;
                 });
}

std::unique_ptr<RowReader> RowReader::failure(const QString &error)
{
    auto reader = none();
    reader->m_error = error;
    return reader;
}

void RowReader::skip(int keyColumn, const QVariantList &keys)
{
    m_skipColumn = keyColumn;
    m_skip.clear();
    // Keys are compared as text, both here and in readRow's check of m_rows->text(keyColumn). For
    // example, a key 42 matches a row whose column reads "42".
    for (const QVariant &key : keys)
        m_skip.insert(key.toString());
}

RowReader::~RowReader()
{
    finish();
}

int RowReader::read(QList<QStringList> &rows, int max)
{
    int n = 0;
    // Stops at max rows or at the end, and m_count adds up the rows over all calls.
    while (n < max && !m_atEnd && readRow(rows))
        ++n;
    m_count += n;
    return n;
}

bool RowReader::readRow(QList<QStringList> &rows)
{
    if (m_served < m_page.size()) {
        rows << std::move(m_page[m_served++]);
        // Without a rest, serving the last page row ends the reader at once, which frees the
        // connection before the caller asks again.
        if (m_served == m_page.size() && !m_rest)
            finish();
        return true;
    }
    if (m_rest) {
        // The page is served: the rest, without its rows.
        std::unique_ptr<RowReader> rest = std::exchange(m_rest, nullptr)(m_keys);
        m_page.clear();
        m_keys.clear();
        if (rest->failed()) {
            m_error = rest->error();
            finish();
            return false;
        }
        // Taking over the rest's cursor and connection keeps them alive after rest is destroyed at
        // the end of this block.
        m_rows = std::move(rest->m_rows);
        m_connection = std::move(rest->m_connection);
        m_skipColumn = rest->m_skipColumn;
        m_skip = std::move(rest->m_skip);
    }
    do {
        if (!m_rows || !m_rows->next()) {
            if (m_rows)
                m_error = m_rows->error();
            finish();
            return false;
        }
        // Each key once: the check ends with the last row passed over.
    } while (!m_skip.isEmpty() && m_skip.remove(m_rows->text(m_skipColumn)));
    rows << row();
    return true;
}

QStringList RowReader::row() const
{
    // A converter shapes the row itself. Otherwise every column becomes text, with Null as "".
    if (m_convert)
        return m_convert(*m_rows);
    const int columns = m_rows->columns();
    QStringList row;
    row.reserve(columns);
    for (int i = 0; i < columns; ++i)
        row << m_rows->text(i);
    return row;
}

void RowReader::finish()
{
    m_atEnd = true;
    // The rows go before their connection.
    m_rows.reset();
    m_connection.reset();
}
