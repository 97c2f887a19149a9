#include "PhoneNumber.h"

namespace {

QString grouped(const QString &digits, int first, int second)
{
    return digits.left(first) + QLatin1Char('-') + digits.mid(first, second) + QLatin1Char('-')
            + digits.mid(first + second);
}

} // namespace

QString PhoneNumber::normalise(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString digits;
    for (const QChar c : trimmed) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digits += c;
        else if (!QStringLiteral(" -.()").contains(c))
            return trimmed;
    }
    if (digits.isEmpty())
        return trimmed;
    // Saved as a number, the leading 0 is gone: nine or ten bare digits are a whole number
    // without it ("1012345678" was 010-1234-5678, "212345678" 02-1234-5678). Eight are
    // left alone: a local number (2345-6789) looks the same.
    if (digits == trimmed && !digits.startsWith(QLatin1Char('0'))
        && (digits.size() == 9 || digits.size() == 10)) {
        digits.prepend(QLatin1Char('0'));
    }
    const int n = int(digits.size());
    if (digits.startsWith(QLatin1String("02"))) {
        if (n == 9)
            return grouped(digits, 2, 3);
        if (n == 10)
            return grouped(digits, 2, 4);
    } else if (digits.startsWith(QLatin1Char('0'))) {
        if (n == 10)
            return grouped(digits, 3, 3);
        if (n == 11)
            return grouped(digits, 3, 4);
    }
    // A local number without its area code (123-4567, 2345-6789) or a nationwide one
    // (1588-1234); any other length as written.
    const bool local = !digits.startsWith(QLatin1Char('0'));
    if (local && n == 7)
        return digits.left(3) + QLatin1Char('-') + digits.mid(3);
    if (local && n == 8)
        return digits.left(4) + QLatin1Char('-') + digits.mid(4);
    return trimmed;
}
