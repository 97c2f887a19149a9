#pragma once

#include <QString>

// Typed text as a quoted text of a report formula: '…' with every quote inside doubled, which
// the selection formulas and the formula values read back as one quote. Whatever was typed,
// it stays one value and can never end the quoted text early and add conditions of its own.
// A "*" stays what it is in the formula: the wildcard of a like pattern.
class FormulaText
{
public:
    static QString literal(const QString &typed);
    // The same without the enclosing quotes, for a text put between quotes of its own
    // (such as '*' + inner + '*').
    static QString inner(const QString &typed);
};
