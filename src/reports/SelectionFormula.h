#pragma once

#include "ReportField.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class SqlDialect;

// A record-selection formula as templates and callers holding only text write it, e.g.
//   {고객.고객명} like '김*' and {고객미수금.미수금} <> 0
// turned into an SQL condition with bound values. Texts typed by the user go in as values,
// never as SQL; field names are quoted and checked against the report's tables by the caller
// (fields()). Inside a quoted text a doubled quote stands for one (FormulaText::literal()
// writes typed text that way, so it can never end the text early); a single quote ends the
// text only where the formula goes on (before and/or, a ')' or the end).
class SelectionFormula
{
public:
    static SelectionFormula parse(const QString &text);

    bool isValid() const { return m_error.isEmpty(); }
    // An empty (or blank) formula selects every record.
    bool isEmpty() const { return m_sql.isEmpty(); }
    // Why the formula could not be read, in words for the user; empty when valid.
    QString error() const { return m_error; }
    QString text() const { return m_text; }

    // How a field is named in the statement: its table's name in the statement and the
    // column as the store keeps it.
    using FieldName = std::function<QString(const ReportField &)>;
    // The condition for an engine, e.g. ("고객"."고객명" LIKE ? ESCAPE '\'); the values go
    // with it in order. Without name, fields are written "table"."column" as typed.
    QString sql(const SqlDialect &dialect, const FieldName &name = {}) const;
    QVariantList values() const { return m_values; }
    // Every field the condition names, in order, once for each time it is named.
    QList<ReportField> fields() const { return m_fields; }

private:
    friend class SelectionParser;
    QString m_text;
    // The condition with each field written {n} (the n-th of m_fields) and each LIKE written
    // {like}: both are known only once the engine and the store's names are.
    QString m_sql;
    QVariantList m_values;
    QList<ReportField> m_fields;
    QString m_error;
};
