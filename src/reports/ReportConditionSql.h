#pragma once

#include "ReportCondition.h"
#include "SelectionFormula.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class SqlDialect;

// Writes a screen's conditions as one SQL condition for an engine, the values bound in order.
class ReportConditionSql
{
public:
    // Whether a field is a text column of its table.
    using IsText = std::function<bool(const ReportField &)>;

    ReportConditionSql(const SqlDialect &dialect, const SelectionFormula::FieldName &name,
                       const IsText &isText);

    // The conditions AND-ed; false with *error in words for the user when a value cannot be
    // compared with its column (no number for a number column, a pattern too long).
    bool write(const QList<ReportCondition> &conditions, QString &sql, QVariantList &values,
               QString *error) const;

private:
    bool value(const ReportCondition &c, const QVariant &v, QVariant &out, QString *error) const;

    const SqlDialect &m_dialect;
    SelectionFormula::FieldName m_name;
    IsText m_isText;
};
