#pragma once

#include "RowCursor.h"

#include <QSqlQuery>

// A cursor over a Qt SQL query, for any engine.
class QueryCursor : public RowCursor
{
public:
    explicit QueryCursor(QSqlQuery query);

    bool next() override;
    int columns() const override { return m_columns; }
    QVariant value(int column) const override { return m_query.value(column); }

private:
    QSqlQuery m_query;
    int m_columns = 0;
};
