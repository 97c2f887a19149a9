#include "FormulaText.h"

QString FormulaText::literal(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : typed) {
        if (c == QLatin1Char('\''))
            out += QLatin1Char('\'');
        out += c;
    }
    out += QLatin1Char('\'');
    return out;
}
