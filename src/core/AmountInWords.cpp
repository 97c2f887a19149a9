#include "AmountInWords.h"

namespace {

constexpr int kMaxDigits = 14;

// The words of "1" to "9"; "1" is "일" in every place, also before 십, 백 and 천.
const char16_t *const kDigitWords[]
        = {u"", u"일", u"이", u"삼", u"사", u"오", u"육", u"칠", u"팔", u"구"};

// Place n counted from the right (1 = units).
QString placeWord(int n)
{
    switch (n % 4) {
    case 2:
        return QStringLiteral("십");
    case 3:
        return QStringLiteral("백");
    case 0:
        return QStringLiteral("천");
    default:
        return QString();
    }
}

QString groupWord(int n)
{
    switch (n) {
    case 5:
        return QStringLiteral("만");
    case 9:
        return QStringLiteral("억");
    case 13:
        return QStringLiteral("조");
    default:
        return QString();
    }
}

} // namespace

QString AmountInWords(const QString &digits)
{
    const int length = int(digits.size());
    if (length > kMaxDigits)
        return QString();
    for (const QChar ch : digits) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return QString();
    }
    // The digit at place n (counted from the right), '0' beyond the text.
    const auto digitAt = [&digits, length](int n) {
        return n <= length ? digits.at(length - n) : QLatin1Char('0');
    };
    const auto allZero = [&digitAt](int from, int to) {
        for (int n = from; n <= to; ++n) {
            if (digitAt(n) != QLatin1Char('0'))
                return false;
        }
        return true;
    };
    // A group whose four digits are all zero says nothing, not "억만".
    const bool skipMan = length >= 9 && allZero(5, 8);
    const bool skipEok = length >= 13 && allZero(9, 12);

    QString words = QStringLiteral("일금");
    for (int n = length; n >= 1; --n) {
        const int digit = digitAt(n).unicode() - u'0';
        if (digit != 0) {
            words += QString::fromUtf16(kDigitWords[digit]);
            words += placeWord(n);
        }
        if ((n == 5 && skipMan) || (n == 9 && skipEok))
            continue;
        words += groupWord(n);
    }
    return words + QStringLiteral("원정");
}
