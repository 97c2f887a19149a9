/*
 * Writes a list of ReportCondition as parenthesised SQL terms joined by AND, each value a '?'
 * placeholder whose value is appended to the caller's list in the same order as the placeholders.
 * Column names come from the FieldName function and text-ness from the IsText function given at
 * construction. Text columns receive text values; other columns receive numbers, converted by
 * value(). Contains and BeginsWith go through LikePattern and the dialect's LIKE form. The first
 * condition that cannot be written stops write with false and a message; sql is assigned only on
 * success.
 */
#include "ReportConditionSql.h"

#include "LikePattern.h"
#include "SqlDialect.h"

#include <QStringList>

namespace {

using Op = ReportCondition::Op;

// How many values each operator takes; write rejects a condition with any other count.
int valueCount(Op op)
{
    switch (op) {
    case Op::NotEmpty:
        return 0;
    case Op::Between:
        return 2;
    default:
        return 1;
    }
}

// The operator of a single-value comparison; Equals, and every operator without its own case,
// becomes " = ?".
QString comparison(Op op)
{
    switch (op) {
    case Op::NotEquals:
        return QStringLiteral(" <> ?");
    case Op::AtLeast:
        return QStringLiteral(" >= ?");
    case Op::AtMost:
        return QStringLiteral(" <= ?");
    case Op::Greater:
        return QStringLiteral(" > ?");
    default:
        return QStringLiteral(" = ?");
    }
}

} // namespace

ReportConditionSql::ReportConditionSql(const SqlDialect &dialect,
                                       const SelectionFormula::FieldName &name,
                                       const IsText &isText)
    : m_dialect(dialect)
    , m_name(name)
    , m_isText(isText)
{ }

// For a text column the value goes in as its text, a null as an empty string. Otherwise a non-text
// value that converts to double passes unchanged; text is trimmed and tried first as a whole
// number, then as a fraction. Example: " 12 " gives 12 as qlonglong, "1.5" gives 1.5, and "abc" or
// a null non-text value is refused with a message.
bool ReportConditionSql::value(const ReportCondition &c, const QVariant &v, QVariant &out,
                               QString *error) const
{
    if (m_isText(c.field)) {
        // A server compares text only with text; a number handed for a text column
        // (구분 1) means its digits.
        out = v.isNull() ? QString() : v.toString();
        return true;
    }
    if (v.metaType().id() != QMetaType::QString) {
        if (!v.isNull() && v.canConvert<double>()) {
            out = v;
            return true;
        }
    } else {
        bool ok = false;
        const QString text = v.toString().trimmed();
        const qlonglong whole = text.toLongLong(&ok);
        if (ok) {
            out = whole;
            return true;
        }
        const double fraction = text.toDouble(&ok);
        if (ok) {
            out = fraction;
            return true;
        }
    }
    if (error) {
        *error = QStringLiteral("%1에는 숫자만 올 수 있습니다: '%2'")
                         .arg(c.field.display(), v.toString());
    }
    return false;
}

bool ReportConditionSql::write(const QList<ReportCondition> &conditions, QString &sql,
                               QVariantList &values, QString *error) const
{
    QStringList terms;
    for (const ReportCondition &c : conditions) {
        // Checked before anything else, so the at(0), at(1) and first() calls below are in range.
        if (c.values.size() != valueCount(c.op)) {
            if (error) {
                *error = QStringLiteral("%1의 조건에 값이 %2개 있어야 합니다.")
                                 .arg(c.field.display())
                                 .arg(valueCount(c.op));
            }
            return false;
        }
        const QString column = m_name(c.field);
        const bool text = m_isText(c.field);
        switch (c.op) {
        case Op::Contains:
        case Op::BeginsWith: {
            // A pattern search is only written for text columns.
            if (!text) {
                if (error)
                    *error = QStringLiteral("%1은(는) 글자 열이 아니어서 글자로 찾을 수 "
                                            "없습니다.")
                                     .arg(c.field.display());
                return false;
            }
            const QString typed = c.values.first().toString();
            const QString pattern = c.op == Op::Contains ? LikePattern::contains(typed)
                                                         : LikePattern::beginsWith(typed);
            // An over-long pattern is refused with LikePattern's own message.
            if (!LikePattern::patternFits(pattern)) {
                if (error)
                    *error = LikePattern::tooLongMessage();
                return false;
            }
            terms << QLatin1Char('(') + column + m_dialect.like(pattern) + QLatin1Char(')');
            values << pattern;
            break;
        }
        case Op::NotEmpty:
            // On a text column the term is column <> '', which in SQL is not true for NULL either,
            // so both missing and empty values are excluded; other columns use IS NOT NULL and
            // bind no value.
            if (text) {
                terms << QLatin1Char('(') + column + QStringLiteral(" <> ?)");
                values << QString();
            } else {
                terms << QLatin1Char('(') + column + QStringLiteral(" IS NOT NULL)");
            }
            break;
        case Op::Between: {
            QVariant from;
            QVariant to;
            // Both ends are converted before the term is written, so a failing end stops the write
            // before this condition adds a term or value.
            if (!value(c, c.values.at(0), from, error) || !value(c, c.values.at(1), to, error))
                return false;
            terms << QLatin1Char('(') + column + QStringLiteral(" >= ? AND ") + column
                            + QStringLiteral(" <= ?)");
            values << from << to;
            break;
        }
        default: {
            QVariant v;
            if (!value(c, c.values.first(), v, error))
                return false;
            terms << QLatin1Char('(') + column + comparison(c.op) + QLatin1Char(')');
            values << v;
            break;
        }
        }
    }
    // With no conditions, sql becomes an empty string.
    sql = terms.join(QStringLiteral(" AND "));
    return true;
}
