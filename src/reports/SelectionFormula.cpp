/*
 * Turns a selection formula such as "{고객.고객명} like '김*' and {t.c} > 3" into an SQL fragment with
 * placeholders. Lexer splits the text into tokens, and SelectionParser builds m_sql from them:
 * each field becomes a "{n}" mark indexing m_fields, each value becomes "?" appended to m_values
 * in the order it appears, and each like operator becomes the "{like}" mark. sql() later swaps the
 * marks for column names and the dialect's like keyword. parse runs the lexer, then the parser,
 * and on any error leaves only the text and a message giving the 1-based character position.
 */
#include "SelectionFormula.h"

#include "Database.h"
#include "LikePattern.h"

namespace {

// pos is the token's character index in the formula and is what error messages point at; an End
// token sits at the text's length.
struct Token
{
    enum Kind { Field, Text, Number, Compare, Open, Close, And, Or, Not, Like, End };
    Kind kind = End;
    qsizetype pos = 0;
    QString text; // comparison operator or the text value
    QVariant number;
    ReportField field;
};

bool isWordChar(QChar c)
{
    // isLetterOrNumber accepts Hangul as well as Latin letters, so Korean words count as whole
    // words too.
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

qsizetype skipSpaces(const QString &s, qsizetype i)
{
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return i;
}

// The keyword at i (and, or, not, like), case-insensitive and as a whole word.
bool keywordAt(const QString &s, qsizetype i, QLatin1String word)
{
    // A word longer than what remains of the text can never match.
    if (s.size() - i < word.size())
        return false;
    if (QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    // The next character must not be a word character, so "order" is not taken as the keyword
    // "or".
    return i + word.size() >= s.size() || !isWordChar(s.at(i + word.size()));
}

// Whether the quote at j ends a text: the formula must go on from there with what can follow
// a value. Screens splice typed text between quotes, so a quote inside a name ("O'Neil")
// is part of the text.
bool closesText(const QString &s, qsizetype j)
{
    qsizetype k = skipSpaces(s, j + 1);
    // After the quote and any spaces, the end of the formula or a closing bracket always ends the
    // text.
    if (k >= s.size() || s.at(k) == QLatin1Char(')'))
        return true;
    // "and"/"or" only ends the text when something that can start a condition follows it: a field,
    // a bracket, a quote, a number, a minus sign or "not".
    for (QLatin1String word : {QLatin1String("and"), QLatin1String("or")}) {
        if (keywordAt(s, k, word)) {
            const qsizetype n = skipSpaces(s, k + word.size());
            if (n < s.size()) {
                const QChar c = s.at(n);
                if (c == QLatin1Char('{') || c == QLatin1Char('(') || c == QLatin1Char('\'')
                    || c == QLatin1Char('"') || c.isDigit() || c == QLatin1Char('-')
                    || keywordAt(s, n, QLatin1String("not"))) {
                    return true;
                }
            }
        }
    }
    // A value on the left of a comparison: 'x' = {t.c}
    if (s.at(k) == QLatin1Char('=') || s.at(k) == QLatin1Char('<') || s.at(k) == QLatin1Char('>')) {
        // Skips the rest of a two-character operator such as "<=", "<>" or ">=" before looking for
        // the field.
        qsizetype n = k + 1;
        while (n < s.size() && (s.at(n) == QLatin1Char('=') || s.at(n) == QLatin1Char('>')))
            ++n;
        n = skipSpaces(s, n);
        return n < s.size() && s.at(n) == QLatin1Char('{');
    }
    return false;
}

// Keeps only a reference to the formula text, so a Lexer must not outlive the string it was built
// on.
class Lexer
{
public:
    explicit Lexer(const QString &s)
        : m_s(s)
    { }

    // Appends tokens in text order and always ends the list with an End token; on failure it
    // returns false with the message and character position filled in.
    bool run(QList<Token> &out, QString &error, qsizetype &errorPos)
    {
        qsizetype i = 0;
        while (true) {
            i = skipSpaces(m_s, i);
            Token t;
            t.pos = i;
            if (i >= m_s.size()) {
                t.kind = Token::End;
                out << t;
                return true;
            }
            const QChar c = m_s.at(i);
            if (c == QLatin1Char('{')) {
                // The field is whatever lies between the brace and the first '}' after it, for
                // example "{t.c}" gives "t.c" to ReportField::parse.
                const qsizetype close = m_s.indexOf(QLatin1Char('}'), i);
                if (close < 0)
                    return fail(error, errorPos, i, QStringLiteral("'{' 뒤에 '}'가 없습니다"));
                const auto field = ReportField::parse(m_s.mid(i + 1, close - i - 1));
                if (!field) {
                    return fail(error, errorPos, i,
                                QStringLiteral("필드는 {테이블.열} 모양이어야 합니다: %1")
                                        .arg(m_s.mid(i, close - i + 1)));
                }
                t.kind = Token::Field;
                t.field = *field;
                i = close + 1;
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                if (!readText(i, t, error, errorPos))
                    return false;
            } else if (c.isDigit()
                       || (c == QLatin1Char('-') && i + 1 < m_s.size()
                           && m_s.at(i + 1).isDigit())) {
                qsizetype j = i + 1;
                while (j < m_s.size() && m_s.at(j).isDigit())
                    ++j;
                bool fraction = false;
                // "3." with no digit after the dot is not a fraction: the number ends at 3 and the
                // dot is lexed on its own.
                if (j + 1 < m_s.size() && m_s.at(j) == QLatin1Char('.')
                    && m_s.at(j + 1).isDigit()) {
                    fraction = true;
                    j += 2;
                    while (j < m_s.size() && m_s.at(j).isDigit())
                        ++j;
                }
                // "12abc" is refused as one bad number instead of being split into a number and a
                // word.
                if (j < m_s.size() && isWordChar(m_s.at(j)))
                    return fail(error, errorPos, i, QStringLiteral("숫자가 잘못되었습니다"));
                const QString digits = m_s.mid(i, j - i);
                bool ok = false;
                if (fraction) {
                    t.number = digits.toDouble(&ok);
                } else {
                    // Whole numbers become qlonglong and fractions double; a whole number too
                    // large for qlonglong fails conversion and gives the "too large" error.
                    t.number = digits.toLongLong(&ok);
                }
                if (!ok)
                    return fail(error, errorPos, i, QStringLiteral("숫자가 너무 큽니다"));
                t.kind = Token::Number;
                i = j;
            } else if (c == QLatin1Char('(')) {
                t.kind = Token::Open;
                ++i;
            } else if (c == QLatin1Char(')')) {
                t.kind = Token::Close;
                ++i;
            } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')
                       || c == QLatin1Char('!')) {
                QString op(c);
                if (i + 1 < m_s.size()) {
                    const QChar d = m_s.at(i + 1);
                    if ((c == QLatin1Char('<') && (d == QLatin1Char('>') || d == QLatin1Char('=')))
                        || (c == QLatin1Char('>') && d == QLatin1Char('='))
                        || (c == QLatin1Char('!') && d == QLatin1Char('='))) {
                        op += d;
                    }
                }
                // A lone '!' is refused, while "!=" is stored as "<>", so the parser only ever
                // sees =, <, >, <>, <= and >=.
                if (op == QLatin1String("!"))
                    return fail(error, errorPos, i, QStringLiteral("알 수 없는 연산자 '!'"));
                i += op.size();
                t.kind = Token::Compare;
                t.text = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
            } else if (isWordChar(c)) {
                qsizetype j = i;
                while (j < m_s.size() && isWordChar(m_s.at(j)))
                    ++j;
                // Keywords are matched case-insensitively; any other bare word is an error, so
                // text values must always be quoted.
                const QString word = m_s.mid(i, j - i).toLower();
                if (word == QLatin1String("and"))
                    t.kind = Token::And;
                else if (word == QLatin1String("or"))
                    t.kind = Token::Or;
                else if (word == QLatin1String("not"))
                    t.kind = Token::Not;
                else if (word == QLatin1String("like"))
                    t.kind = Token::Like;
                else
                    return fail(error, errorPos, i,
                                QStringLiteral("알 수 없는 낱말 '%1'").arg(m_s.mid(i, j - i)));
                i = j;
            } else {
                return fail(error, errorPos, i, QStringLiteral("알 수 없는 글자 '%1'").arg(c));
            }
            out << t;
        }
    }

private:
    // The quoted text at i. A doubled quote inside stands for one quote and never ends the
    // text (typed text is put into formulas that way); of the single quotes, the first after
    // which the formula can go on ends it, and failing that the last one (the parser then
    // says what is wrong after it).
    bool readText(qsizetype &i, Token &t, QString &error, qsizetype &errorPos)
    {
        // Example: in "{t.n} = 'O''Neil'", the doubled quote copies "O'" and skips both quotes,
        // and the final quote ends the text, giving O'Neil. In "{t.n} = 'O'Neil'", the quote after
        // O is followed by "Neil", so closesText refuses it and the final quote ends the text,
        // again giving O'Neil.
        const QChar quote = m_s.at(i);
        QString text;
        qsizetype from = i + 1; // start of the part not yet copied into text
        qsizetype last = -1; // the last single quote seen
        for (qsizetype k = m_s.indexOf(quote, i + 1); k >= 0; k = m_s.indexOf(quote, k + 1)) {
            if (k + 1 < m_s.size() && m_s.at(k + 1) == quote) {
                text += QStringView(m_s).mid(from, k + 1 - from);
                from = k + 2;
                ++k;
                continue;
            }
            if (closesText(m_s, k)) {
                text += QStringView(m_s).mid(from, k - from);
                t.kind = Token::Text;
                t.text = text;
                i = k + 1;
                return true;
            }
            last = k;
        }
        // last stays -1 only when every quote after the opening one belonged to a doubled pair, or
        // when there is none.
        if (last < 0) {
            // Nothing but doubled quotes: the last quote of the last pair ends the text.
            const qsizetype end = m_s.lastIndexOf(quote);
            // With no other quote in the formula, lastIndexOf finds the opening quote itself, so
            // end equals i and the text is reported unclosed at the opening quote.
            if (end <= i)
                return fail(error, errorPos, i, QStringLiteral("따옴표가 닫히지 않았습니다"));
            last = end;
        }
        // No quote ends the text where the formula can go on: as written up to the last one.
        t.kind = Token::Text;
        // Here the text is taken raw between the quotes, so a doubled quote in it stays doubled.
        t.text = m_s.mid(i + 1, last - i - 1);
        i = last + 1;
        return true;
    }

    static bool fail(QString &error, qsizetype &errorPos, qsizetype pos, const QString &text)
    {
        error = text;
        errorPos = pos;
        return false;
    }

    const QString &m_s;
};

// Written into m_sql in place of LIKE, so the dialect's keyword is chosen only when sql() runs; it
// differs from the "{n}" field marks only by its exact text.
const QString kLikeMark = QStringLiteral("{like}");

// A "*" is the wildcard; everything else is matched as written, as a typed search word is.
QString likePattern(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char('*'));
    for (QString &piece : pieces)
        piece = LikePattern::escape(piece);
    return pieces.join(QLatin1Char('%'));
}

} // namespace

// Recursive descent over the tokens; "and" binds tighter than "or", as in the SQL it becomes.
class SelectionParser
{
public:
    // Writes straight into out: the fields and values it appends are what the marks and
    // placeholders of the finished SQL refer to.
    SelectionParser(const QList<Token> &tokens, SelectionFormula &out)
        : m_tokens(tokens)
        , m_out(out)
    { }

    bool run()
    {
        // The whole formula is an or-chain; any token left before End, as in "{t.c} = 1 2", is an
        // error at that token.
        QString sql;
        if (!parseOr(sql))
            return false;
        if (peek().kind != Token::End)
            return fail(peek().pos, QStringLiteral("조건이 끝난 뒤에 남은 글자가 있습니다"));
        m_out.m_sql = sql;
        return true;
    }

    qsizetype errorPos = 0;
    QString error;

private:
    const Token &peek(int ahead = 0) const
    {
        // peek and take clamp to the last token, which the lexer guarantees is End, so reading
        // past the end keeps yielding End instead of going out of range.
        const qsizetype i = qMin(m_pos + ahead, m_tokens.size() - 1);
        return m_tokens.at(i);
    }
    const Token &take() { return m_tokens.at(m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos); }

    bool fail(qsizetype pos, const QString &text)
    {
        error = text;
        errorPos = pos;
        return false;
    }

    bool parseOr(QString &sql)
    {
        // Each term is an and-chain parsed in text order, so the values it appends stay in the
        // order of their "?" marks.
        QStringList terms {QString()};
        if (!parseAnd(terms.last()))
            return false;
        while (peek().kind == Token::Or) {
            take();
            terms << QString();
            if (!parseAnd(terms.last()))
                return false;
        }
        sql = chain(terms, QStringLiteral(" OR "));
        return true;
    }

    bool parseAnd(QString &sql)
    {
        QStringList terms {QString()};
        if (!parseNot(terms.last()))
            return false;
        while (peek().kind == Token::And) {
            take();
            terms << QString();
            if (!parseNot(terms.last()))
                return false;
        }
        sql = chain(terms, QStringLiteral(" AND "));
        return true;
    }

    bool parseNot(QString &sql)
    {
        // "not" applies to what follows it: "not {t.c} = 1" gives "(NOT ({0} = ?))", and "not not"
        // nests.
        const Token::Kind kind = peek().kind;
        if (kind != Token::Not && kind != Token::Open)
            return parseComparison(sql);
        // Brackets and "not" nest by recursion: far deeper than any screen's formula is
        // refused rather than run out of stack (SQLite too refuses much deeper nesting).
        const Token &first = take();
        // m_depth counts the open brackets and nots on the current path; when it reaches kMaxDepth
        // the formula is refused at the token that would go one level deeper.
        if (m_depth == kMaxDepth) {
            return fail(first.pos,
                        QStringLiteral("괄호와 not이 너무 깊게 겹쳤습니다 (%1단계까지)")
                                .arg(kMaxDepth));
        }
        ++m_depth;
        bool ok = false;
        if (kind == Token::Not) {
            QString inner;
            ok = parseNot(inner);
            sql = QStringLiteral("(NOT ") + inner + QLatin1Char(')');
        } else {
            ok = parseOr(sql);
            if (ok && peek().kind != Token::Close)
                ok = fail(first.pos, QStringLiteral("'(' 에 맞는 ')'가 없습니다"));
            if (ok)
                take();
        }
        --m_depth;
        return ok;
    }

    bool operand(QString &sql, bool &isField)
    {
        const Token &t = take();
        switch (t.kind) {
        case Token::Field:
            isField = true;
            // The mark uses the field's index before it is appended, so "{0}" is the first field
            // read, "{1}" the second, and so on.
            sql = QLatin1Char('{') + QString::number(m_out.m_fields.size()) + QLatin1Char('}');
            m_out.m_fields << t.field;
            return true;
        case Token::Text:
            isField = false;
            // Values never go into the SQL text: each one becomes a "?" and is appended to
            // m_values, which keeps them in the same order as their marks.
            m_out.m_values << t.text;
            sql = QStringLiteral("?");
            return true;
        case Token::Number:
            isField = false;
            m_out.m_values << t.number;
            sql = QStringLiteral("?");
            return true;
        case Token::End:
            return fail(t.pos,
                        QStringLiteral("조건이 끝나지 않았습니다: 필드나 값이 있어야 합니다"));
        default:
            return fail(t.pos, QStringLiteral("필드나 값이 있어야 합니다"));
        }
    }

    bool parseComparison(QString &sql)
    {
        const qsizetype start = peek().pos;
        QString left;
        bool leftField = false;
        if (!operand(left, leftField))
            return false;
        bool negate = false;
        // "not" after a field is taken only as part of "not like"; anything else leaves it in
        // place, and it then fails as a missing comparison operator.
        if (peek().kind == Token::Not && peek(1).kind == Token::Like) {
            take();
            negate = true;
        }
        if (peek().kind == Token::Like) {
            const Token &like = take();
            // Only a field may stand before like, so "'x' like 'y'" is refused at the start of the
            // comparison.
            if (!leftField)
                return fail(start, QStringLiteral("like 앞에는 필드가 있어야 합니다"));
            const Token &pattern = take();
            if (pattern.kind != Token::Text) {
                // A like at the very end of the formula is reported at the like token itself, not
                // at the end of the text.
                return fail(pattern.kind == Token::End ? like.pos : pattern.pos,
                            QStringLiteral("like 뒤에는 따옴표로 묶은 글자가 있어야 합니다"));
            }
            const QString value = likePattern(pattern.text);
            if (!LikePattern::patternFits(value))
                return fail(pattern.pos, LikePattern::tooLongMessage());
            m_out.m_values << value;
            // Example: "{t.c} not like '김*'" gives "({0} NOT{like})" with the converted pattern as
            // its value; sql() replaces the mark later.
            sql = QLatin1Char('(') + left + (negate ? QStringLiteral(" NOT") : QString())
                    + kLikeMark + QLatin1Char(')');
            return true;
        }
        if (peek().kind != Token::Compare) {
            return fail(peek().pos,
                        QStringLiteral("비교 연산자(=, <>, >, >=, <, <=, like)가 있어야 합니다"));
        }
        const QString op = take().text;
        QString right;
        bool rightField = false;
        if (!operand(right, rightField))
            return false;
        // At least one side must be a field: "1 = 1" is refused, while "{a.x} = {b.y}" and "'x' =
        // {t.c}" are accepted.
        if (!leftField && !rightField)
            return fail(start, QStringLiteral("비교의 한쪽은 필드여야 합니다"));
        // Every comparison is bracketed on its own, so chains and "not" can put comparisons
        // together without caring about precedence.
        sql = QLatin1Char('(') + left + QLatin1Char(' ') + op + QLatin1Char(' ') + right
                + QLatin1Char(')');
        return true;
    }

    // Terms joined as "((a OR b) OR c)", built in one pass. A long chain is first halved
    // until its parts are short, which keeps the brackets SQLite has to hold open at once
    // (it refuses about a hundred) few; the terms and their values keep their order.
    static QString chain(const QStringList &terms, const QString &op)
    {
        // Example with three terms: "((" + a + " OR " + b + ")" + " OR " + c + ")" gives "((a OR
        // b) OR c)"; a single term gets no brackets.
        QString out;
        appendChain(out, terms, 0, terms.size(), op);
        return out;
    }

    static void appendChain(QString &out, const QStringList &terms, qsizetype from, qsizetype to,
                            const QString &op)
    {
        const qsizetype n = to - from;
        // A chain of more than kShortChain terms is split in two, and each half is treated the
        // same way. For 20 terms the halves have 10 each, then 5 each, so the brackets open at
        // once grow with the logarithm of the count instead of the count itself.
        if (n > kShortChain) {
            const qsizetype middle = from + n / 2;
            out += QLatin1Char('(');
            appendChain(out, terms, from, middle, op);
            out += op;
            appendChain(out, terms, middle, to, op);
            out += QLatin1Char(')');
            return;
        }
        // n - 1 brackets are opened up front, and each term after the first closes one, so a run
        // of n terms always balances.
        out += QString(n - 1, QLatin1Char('('));
        out += terms.at(from);
        for (qsizetype i = from + 1; i < to; ++i) {
            out += op;
            out += terms.at(i);
            out += QLatin1Char(')');
        }
    }

    // kMaxDepth bounds the recursion of parseNot and parseOr; kShortChain is the longest run that
    // appendChain writes flat.
    static constexpr int kMaxDepth = 32;
    static constexpr qsizetype kShortChain = 8;

    const QList<Token> &m_tokens;
    SelectionFormula &m_out;
    qsizetype m_pos = 0;
    int m_depth = 0;
};

QString SelectionFormula::sql(const SqlDialect &dialect, const FieldName &name) const
{
    // The marks are the only braces: fields and values are never written into m_sql.
    QString out;
    out.reserve(m_sql.size() * 2);
    // Each mark is copied out by replacement, and the text between marks is copied as it stands;
    // done is where the next plain part begins.
    qsizetype done = 0;
    for (qsizetype open = m_sql.indexOf(QLatin1Char('{')); open >= 0;
         open = m_sql.indexOf(QLatin1Char('{'), done)) {
        const qsizetype close = m_sql.indexOf(QLatin1Char('}'), open);
        out += QStringView(m_sql).mid(done, open - done);
        const QStringView mark = QStringView(m_sql).mid(open, close + 1 - open);
        if (mark == kLikeMark) {
            out += dialect.like();
        } else {
            // The digits between the braces index m_fields. With no name function given, the field
            // is written as Database::quoteName of its table, a dot, and Database::quoteName of
            // its column.
            const ReportField &f = m_fields.at(mark.mid(1, mark.size() - 2).toInt());
            out += name ? name(f)
                        : Database::quoteName(f.table) + QLatin1Char('.')
                            + Database::quoteName(f.column);
        }
        done = close + 1;
    }
    out += QStringView(m_sql).mid(done);
    return out;
}

SelectionFormula SelectionFormula::parse(const QString &text)
{
    SelectionFormula f;
    f.m_text = text;
    // Blank or all-space text keeps an empty SQL fragment, no fields, no values and no error.
    if (text.trimmed().isEmpty())
        return f;
    QList<Token> tokens;
    QString error;
    qsizetype pos = 0;
    // The parser runs only when lexing succeeded, and its error and position then replace the
    // lexer's.
    bool ok = Lexer(text).run(tokens, error, pos);
    if (ok) {
        SelectionParser parser(tokens, f);
        ok = parser.run();
        error = parser.error;
        pos = parser.errorPos;
    }
    if (!ok) {
        // On failure the partial SQL, fields and values are discarded together, so an error never
        // comes with a half-built fragment; m_text stays.
        f.m_sql.clear();
        f.m_values.clear();
        f.m_fields.clear();
        // The position is shown 1-based: an error at index 0 is reported as character 1.
        f.m_error = QStringLiteral("%1 (%2번째 글자)").arg(error).arg(pos + 1);
    }
    return f;
}
