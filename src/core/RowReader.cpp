#include "RowReader.h"

#include "Database.h"
#include "TextUtil.h"

#include <QSqlError>
#include <QSqlRecord>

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

RowReader::~RowReader()
{
    finish();
}

int RowReader::read(QList<QStringList> &rows, int max)
{
    int n = 0;
    while (n < max && !m_atEnd) {
        if (!m_query.next()) {
            if (m_query.lastError().isValid())
                m_error = m_query.lastError().text();
            finish();
            break;
        }
        if (m_convert) {
            rows << m_convert(m_query);
        } else {
            QStringList row;
            row.reserve(m_columns);
            for (int i = 0; i < m_columns; ++i)
                row << NullToStr(m_query.value(i));
            rows << std::move(row);
        }
        ++n;
    }
    m_count += n;
    return n;
}

void RowReader::finish()
{
    m_atEnd = true;
    // The query goes before its connection.
    m_query = QSqlQuery();
    m_connection.reset();
}
