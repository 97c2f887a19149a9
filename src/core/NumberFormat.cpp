/*
 * Formats whole and fractional numbers with comma thousands groups, and parses typed whole
 * numbers. The integer overload writes digits right to left into a fixed buffer. The double
 * overload rounds, then groups the digits of its magnitude through grouped(). Both show zero as
 * "0" or empty, decided by the pattern.
 */
#include "NumberFormat.h"

#include <cmath>
#include <iterator>

namespace {

QString grouped(const QString &digits, bool negative)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative)
        out += QLatin1Char('-');
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each digit that starts a group of three counted from the right: for
        // "1234567" (n 7) that is before i 1 and 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

QString zero(const QString &pattern)
{
    // Only the pattern's last character decides: "#,##0" gives "0", "#,###" gives "".
    return pattern.endsWith(QLatin1Char('0')) ? QStringLiteral("0") : QString();
}

} // namespace

QString FormatNumber(qint64 value, const QString &pattern)
{
    if (value == 0)
        return zero(pattern);
    // The magnitude as unsigned, so that the most negative value has one too.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    // Written from the right into a buffer, separators and all: one allocation, as long
    // lists format a number or two for every row.
    char16_t buffer[32];
    // The longest result is 19 digits, 6 commas and a sign, 26 characters, so 32 always fits.
    qsizetype at = std::size(buffer);
    for (int digits = 0; magnitude > 0 || digits == 0; ++digits) {
        // A comma is written before every fourth, seventh… digit from the right, as the digits go
        // leftwards.
        if (digits > 0 && digits % 3 == 0)
            buffer[--at] = u',';
        buffer[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    }
    if (value < 0)
        buffer[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(buffer + at), qsizetype(std::size(buffer)) - at);
}

QString FormatNumber(double value, const QString &pattern)
{
    if (!std::isfinite(value))
        return QString();
    // -2.5 becomes -3. -0.4 rounds to -0.0, which compares equal to 0.0 and so takes the zero
    // branch.
    const double rounded = std::round(value); // half away from zero
    if (rounded == 0.0)
        return zero(pattern);
    return grouped(QString::number(std::fabs(rounded), 'f', 0), rounded < 0);
}

std::optional<qint64> ParseWholeNumber(const QString &text, int maxDigits)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    // Leading zeros are dropped before the digits are counted, so "0007" is one digit; a lone "0"
    // stays.
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    // Capping at 18 digits keeps value * 10 within qint64: eighteen nines is below 9.22e18.
    if (t.isEmpty() || t.size() > maxDigits || maxDigits > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return negative ? -value : value;
}
