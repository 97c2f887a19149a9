/*
 * Splits a rule's keywords into space-free words and decides whether a service line is the rule's
 * service: by part code when both sides have one, otherwise by a case-insensitive search for the
 * words in the line's text.
 */
#include "ServiceRule.h"

namespace {

QString withoutBlanks(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace

QStringList ServiceRule::words() const
{
    QStringList out;
    for (const QString &word : keywords.split(QLatin1Char(','))) {
        const QString w = withoutBlanks(word.trimmed());
        if (!w.isEmpty())
            out << w;
    }
    return out;
}

bool ServiceRule::matches(const QString &text, qint64 linePartCode) const
{
    // A line with a different part code does not count, even when its text holds a word.
    if (partCode != 0 && linePartCode != 0)
        return partCode == linePartCode;
    const QString plain = withoutBlanks(text);
    for (const QString &word : words()) {
        if (plain.contains(word, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool ServiceRule::isComplete() const
{
    return (partCode != 0 || !words().isEmpty()) && (interval.km > 0 || interval.months > 0);
}
