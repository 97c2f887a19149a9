#include "RowReader.h"

#include "Database.h"
#include "TextUtil.h"

#include <QSqlError>
#include <QSqlRecord>

#include <utility>

RowReader::RowReader(QSqlQuery query, std::unique_ptr<Database> connection)
    : m_query(std::move(query))
    , m_connection(std::move(connection))
    , m_columns(m_query.record().count())
{ }

std::unique_ptr<RowReader> RowReader::none()
{
    auto reader = std::make_unique<RowReader>(QSqlQuery(), nullptr);
    reader->m_atEnd = true;
    return reader;
}

std::unique_ptr<RowReader> RowReader::paged(QSqlQuery page, int keyColumn, const Convert &convert,
                                            Rest rest)
{
    auto reader = std::make_unique<RowReader>(std::move(page), nullptr);
    reader->m_convert = convert;
    while (reader->m_query.next()) {
        reader->m_page << reader->row();
        reader->m_keys << reader->m_query.value(keyColumn);
    }
    if (reader->m_query.lastError().isValid())
        reader->m_error = reader->m_query.lastError().text();
    reader->m_query = QSqlQuery();
    // Only a full page may have rows after it.
    if (reader->m_keys.size() >= kFirstPage && reader->m_error.isEmpty())
        reader->m_rest = std::move(rest);
    reader->m_atEnd = reader->m_page.isEmpty() && !reader->m_rest;
    return reader;
}

std::unique_ptr<RowReader> RowReader::failure(const QString &error)
{
    auto reader = none();
    reader->m_error = error;
    return reader;
}

RowReader::~RowReader()
{
    finish();
}

int RowReader::read(QList<QStringList> &rows, int max)
{
    int n = 0;
    while (n < max && !m_atEnd && readRow(rows))
        ++n;
    m_count += n;
    return n;
}

bool RowReader::readRow(QList<QStringList> &rows)
{
    if (m_served < m_page.size()) {
        rows << std::move(m_page[m_served++]);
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
        m_query = std::move(rest->m_query);
        m_connection = std::move(rest->m_connection);
        m_columns = m_query.record().count();
    }
    if (!m_query.next()) {
        if (m_query.lastError().isValid())
            m_error = m_query.lastError().text();
        finish();
        return false;
    }
    rows << row();
    return true;
}

QStringList RowReader::row() const
{
    if (m_convert)
        return m_convert(m_query);
    QStringList row;
    row.reserve(m_columns);
    for (int i = 0; i < m_columns; ++i)
        row << NullToStr(m_query.value(i));
    return row;
}

void RowReader::finish()
{
    m_atEnd = true;
    // The query goes before its connection.
    m_query = QSqlQuery();
    m_connection.reset();
}
