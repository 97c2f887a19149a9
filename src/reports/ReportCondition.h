#pragma once

#include "ReportField.h"

#include <QVariant>
#include <QVariantList>

// One condition a screen puts on a report's records: a field compared with what the user
// typed or chose. The values are bound to the statement, never written into it, and matched
// as they are: a quote, '*', '%' or '_' in a value is that character. A value compared with a
// text column goes in as text (dates are "yyyy.mm.dd" text), with a number column as a number.
struct ReportCondition
{
    enum class Op {
        Equals,
        NotEquals,
        Contains,
        BeginsWith,
        Between, // both ends included
        AtLeast,
        AtMost,
        Greater,
        NotEmpty, // neither missing nor ''
    };

    ReportField field;
    Op op = Op::Equals;
    QVariantList values;

    bool operator==(const ReportCondition &other) const = default;

    static ReportCondition equals(const ReportField &field, const QVariant &value)
    {
        return {field, Op::Equals, {value}};
    }
    static ReportCondition notEquals(const ReportField &field, const QVariant &value)
    {
        return {field, Op::NotEquals, {value}};
    }
    static ReportCondition contains(const ReportField &field, const QString &text)
    {
        return {field, Op::Contains, {text}};
    }
    static ReportCondition beginsWith(const ReportField &field, const QString &text)
    {
        return {field, Op::BeginsWith, {text}};
    }
    static ReportCondition between(const ReportField &field, const QVariant &from,
                                   const QVariant &to)
    {
        return {field, Op::Between, {from, to}};
    }
    static ReportCondition atLeast(const ReportField &field, const QVariant &value)
    {
        return {field, Op::AtLeast, {value}};
    }
    static ReportCondition atMost(const ReportField &field, const QVariant &value)
    {
        return {field, Op::AtMost, {value}};
    }
    static ReportCondition greater(const ReportField &field, const QVariant &value)
    {
        return {field, Op::Greater, {value}};
    }
    static ReportCondition notEmpty(const ReportField &field) { return {field, Op::NotEmpty, {}}; }
};
