#pragma once

#include <QString>

// Turns typed text into a LIKE pattern. Whatever the user typed is matched literally
// (a typed % or _ is not a wildcard); use the pattern with Database::like().
// Control characters (NUL, tab, line ends…) are left out: no key types them into a search
// box, and SQLite reads a NUL as the end of the pattern, so "x<NUL>y" found everyone.
class LikePattern
{
public:
    // SQLite refuses a longer pattern, with an English message.
    static constexpr int kMaxPatternBytes = 50000;
    // The longest search word. A character takes at most three bytes in a pattern (an
    // escaped % two), so any word this long fits, with the wildcards around it.
    static constexpr int kMaxWordLength = 16000;

    // Whether typed is short enough to be searched for; otherwise tooLongMessage() says so.
    static bool fits(const QString &typed) { return typed.size() <= kMaxWordLength; }
    // Whether SQLite takes a finished pattern.
    static bool patternFits(const QString &pattern);
    static QString tooLongMessage();

    static QString beginsWith(const QString &typed);
    static QString contains(const QString &typed);
    static QString escape(const QString &typed);
};
