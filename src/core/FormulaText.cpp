/*
 * Quotes typed text for report formulas by doubling each single quote.
 */
#include "FormulaText.h"

QString FormulaText::literal(const QString &typed)
{
    return QLatin1Char('\'') + inner(typed) + QLatin1Char('\'');
}

QString FormulaText::inner(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 2);
    // Example: O'Neil becomes O''Neil, and literal() gives 'O''Neil'.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    return out;
}
