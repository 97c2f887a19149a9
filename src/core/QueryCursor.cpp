#include "QueryCursor.h"

#include <QSqlError>
#include <QSqlRecord>

#include <utility>

QueryCursor::QueryCursor(QSqlQuery query)
    : m_query(std::move(query))
    , m_columns(m_query.record().count())
{ }

bool QueryCursor::next()
{
    if (m_query.next())
        return true;
    if (m_query.lastError().isValid())
        m_error = m_query.lastError().text();
    // The statement lets go of the store as soon as its last row is read.
    m_query = QSqlQuery();
    return false;
}
