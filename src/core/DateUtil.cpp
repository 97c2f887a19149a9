/*
 * Converts between QDate and the "yyyy.MM.dd" text used for dates, and turns typed or imported
 * date text into that form. NormDateAny reads dates written with separators or Korean
 * year/month/day marks and hands bare digit runs to NormDate. The weekday helpers renumber Qt's
 * Monday-first days so that Sunday comes first.
 */
#include "DateUtil.h"

#include "Session.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const char kFormat[] = "yyyy.MM.dd";
}

QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(QLatin1String(kFormat)) : QString();
}

QDate DateFromText(const QString &text)
{
    return QDate::fromString(text, QLatin1String(kFormat));
}

QString TodayText()
{
    return DateText(QDate::currentDate());
}

QString NormDate(const QString &text, const QString &separator)
{
    QString digits = text;
    if (!separator.isEmpty())
        digits.remove(separator);
    digits = digits.trimmed();
    if (digits.isEmpty())
        return QString();
    for (const QChar c : digits) {
        if (!c.isDigit() || c.unicode() > 0x7f)
            return QString();
    }
    // As the number is formatted "00.00.00": the last six digits make three groups and
    // any further digits stay in front of the first.
    while (digits.size() > 6 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() < 6)
        digits = QString(6 - digits.size(), QLatin1Char('0')) + digits;
    // The year is every digit before the last four, so "240305" and "20240305" both give
    // 2024.03.05. A year of one, three or more than four digits gives an empty result.
    const QString yearText = digits.left(digits.size() - 4);
    const int month = digits.mid(digits.size() - 4, 2).toInt();
    const int day = digits.right(2).toInt();
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 30 ? 2000 : 1900;
    else if (yearText.size() != 4)
        return QString();
    // An impossible date such as month 13 makes an invalid QDate, which DateText turns into an
    // empty string.
    const QDate date(year, month, day);
    return DateText(date);
}

QString NormDateAny(const QString &text)
{
    QString t = text.trimmed();
    // A time after the date (as databases export it) says nothing about the day.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    if (space > 0 && t.indexOf(QLatin1Char(':'), space) > 0)
        t.truncate(space);
    static const QRegularExpression parts(
            QStringLiteral("^(\\d{2}|\\d{4})\\s*[./\\-년]\\s*(\\d{1,2})\\s*[./\\-월]\\s*(\\d{1,2})"
                           "\\s*[.일]?$"));
    const QRegularExpressionMatch m = parts.match(t);
    // Text without separators, such as "240305", goes to NormDate's digit grouping.
    if (!m.hasMatch())
        return NormDate(t, QString());
    int year = m.captured(1).toInt();
    // As in NormDate, a two-digit year below 30 counts as 20xx and any other as 19xx.
    if (m.captured(1).size() == 2)
        year += year < 30 ? 2000 : 1900;
    return DateText(QDate(year, m.captured(2).toInt(), m.captured(3).toInt()));
}

QDate MonthEnd(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid())
        return QDate();
    // The first of the next month minus one day, so February 2024 ends on the 29th.
    return first.addMonths(1).addDays(-1);
}

int WeekdayNo(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return 0;
    // Sunday (7) becomes 1 and Monday (1) becomes 2. An invalid date answers 0.
    return date.dayOfWeek() % 7 + 1; // Qt: Monday 1 .. Sunday 7
}

QString KorWeekday(int year, int month, int day)
{
    static const QStringList names = {
            QStringLiteral("일요일"), QStringLiteral("월요일"), QStringLiteral("화요일"),
            QStringLiteral("수요일"), QStringLiteral("목요일"), QStringLiteral("금요일"),
            QStringLiteral("토요일"),
    };
    const int n = WeekdayNo(year, month, day);
    // n is 1 for Sunday, which matches the first name in the list.
    return n == 0 ? QString() : names.at(n - 1);
}

void SetToday(Session &session)
{
    session.workDate = TodayText();
}
