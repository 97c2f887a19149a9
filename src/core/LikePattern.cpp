/*
 * Builds LIKE patterns from typed text: control characters are dropped and backslash, % and _ get
 * a backslash so they match literally; beginsWith appends %, contains wraps in %.
 */
#include "LikePattern.h"

#include <QLocale>

bool LikePattern::patternFits(const QString &pattern)
{
    // Counts UTF-8 bytes, so each Hangul syllable uses three.
    return pattern.toUtf8().size() <= kMaxPatternBytes;
}

QString LikePattern::tooLongMessage()
{
    return QStringLiteral("찾을 글자가 너무 깁니다. %1자까지 찾을 수 있습니다.")
            .arg(QLocale(QLocale::Korean).toString(kMaxWordLength));
}

QString LikePattern::escape(const QString &typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control)
            continue;
        // "50%_off" becomes "50\%\_off".
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString LikePattern::beginsWith(const QString &typed)
{
    return escape(typed) + QLatin1Char('%');
}

QString LikePattern::contains(const QString &typed)
{
    return QLatin1Char('%') + escape(typed) + QLatin1Char('%');
}
