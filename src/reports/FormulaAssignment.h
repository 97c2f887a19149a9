#pragma once

#include <QString>

#include <optional>

// A formula value as text: name = 'value'. Everything between the first
// quote after '=' and the last quote is the value, so quotes typed inside it stay; a doubled
// quote inside stands for one (FormulaText::literal() writes typed text that way).
struct FormulaAssignment
{
    QString name;
    QString value;

    static std::optional<FormulaAssignment> parse(const QString &text, QString *error = nullptr);
};
