#include "TextUtil.h"

namespace {

// The UTF-16 units of the character at i: a surrogate pair is one character. A lone
// surrogate counts as a character of its own and is kept as it is.
qsizetype charUnits(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
}

int charBytes(QChar first)
{
    return first.unicode() < 0x80 ? 1 : 2;
}

} // namespace

QString NullToStr(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toString();
}

// These walk the text itself: a round trip through UCS-4 loses a leading U+FEFF and turns
// lone surrogates into U+FFFD, and a cut text must be a prefix of the text.
int ByteLen(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); i += charUnits(text, i))
        n += charBytes(text.at(i));
    return n;
}

QString CutByBytes(const QString &text, int n)
{
    if (n <= 0)
        return QString();
    int bytes = 0;
    for (qsizetype i = 0; i < text.size(); i += charUnits(text, i)) {
        if (bytes == n)
            return text.left(i);
        const int width = charBytes(text.at(i));
        // A double-byte character that would cross the limit is dropped; a space keeps the
        // result n bytes wide.
        if (bytes + width > n)
            return text.left(i) + QLatin1Char(' ');
        bytes += width;
    }
    return text;
}

QString FixWidth(const QVariant &value, int n)
{
    if (n <= 0)
        return QString();
    const QString text = NullToStr(value);
    qsizetype units = 0;
    int count = 0;
    while (units < text.size() && count < n) {
        units += charUnits(text, units);
        ++count;
    }
    return text.left(units) + QString(n - count, QLatin1Char(' '));
}
