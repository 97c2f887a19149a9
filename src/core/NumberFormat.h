#pragma once

#include <QString>

#include <concepts>
#include <optional>

// The number patterns of screens and print-outs: "#,###" (0 shows empty), "#,##0"
// (0 shows "0"), "#,###,###" and "###,###,###" (both as "#,###"). Negative values carry a
// leading "-".

// Whole amounts, exact over the whole 64-bit range.
QString FormatNumber(qint64 value, const QString &pattern = QStringLiteral("#,###"));
// Other whole numbers go the same way, never through double.
template<std::integral T>
QString FormatNumber(T value, const QString &pattern = QStringLiteral("#,###"))
{
    return FormatNumber(static_cast<qint64>(value), pattern);
}
// Values with a fraction (VAT), rounded half away from zero. A double holds whole numbers
// exactly only up to 2^53: amounts go through the overload above.
QString FormatNumber(double value, const QString &pattern = QStringLiteral("#,###"));

// Reads what the user typed as a whole number: thousands separators and spaces are ignored,
// a leading sign is allowed. nullopt when it is no number or has more than maxDigits digits.
std::optional<qint64> ParseWholeNumber(const QString &text, int maxDigits = 14);
