/*
 * Checks that SelectionFormula turns brace-field formulas into nested, parenthesized SQL with ?
 * placeholders and a separate ordered list of bound values, for both SQLite and Postgres. It also
 * checks that malformed or overly deep formulas are refused with a positioned error, empty SQL and
 * no values. Text quoted through FormulaText::literal must stay one bound value. Long chains must
 * parse and run against a TestShop database. SortField and FormulaAssignment must read their own
 * small syntaxes. Each *_data function feeds rows to the slot of the same name through QtTest's
 * data-driven mechanism.
 */
#include "FormulaAssignment.h"
#include "FormulaText.h"
#include "LikePattern.h"
#include "SelectionFormula.h"
#include "SortField.h"
#include "TestShop.h"

#include <QtTest>

namespace {

// Renders with the SQLite dialect, where LIKE stays LIKE; the expected strings in the tables are
// written in this form.
QString sqliteSql(const SelectionFormula &f)
{
    return f.sql(SqlDialect::of(SqlEngine::Sqlite));
}

} // namespace

// Selection formulas, sort keys and formula assignments exactly as the screens build them.
class TestSelectionFormula : public QObject
{
    Q_OBJECT
private slots:
    void translates_data();
    void translates();
    void rejects_data();
    void rejects();
    void typedTextStaysOneValue_data();
    void typedTextStaysOneValue();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void fieldsAreNamedForTheStore();
    void longChainsRun_data();
    void longChainsRun();
    void sortFields_data();
    void sortFields();
    void formulaAssignments_data();
    void formulaAssignments();
};

void TestSelectionFormula::translates_data()
{
    // Columns: the formula as a screen writes it, the expected SQLite SQL, and the values bound to
    // the placeholders from left to right.
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");

    // Every LIKE condition ends with the same escape clause and closing bracket, so like rows
    // spell out only the field part. In C++ source '\\' is a single backslash.
    const QString like = QStringLiteral(" LIKE ? ESCAPE '\\')");
    // An empty or blank formula gives empty SQL and no values; translates checks that isEmpty
    // agrees with this.
    QTest::newRow("empty selects all") << QString() << QString() << QVariantList();
    QTest::newRow("blank selects all") << QStringLiteral("   ") << QString() << QVariantList();
    // Even an empty literal '' is bound as an empty QString and never written into the SQL.
    QTest::newRow("parts price list")
            << QStringLiteral("{정비부품.부품명} <> ''")
            << QStringLiteral("(\"정비부품\".\"부품명\" <> ?)") << QVariantList {QString()};
    QTest::newRow("reference price list")
            << QStringLiteral("{참조부품.부품명} <> ''")
            << QStringLiteral("(\"참조부품\".\"부품명\" <> ?)") << QVariantList {QString()};
    // Bare numbers are bound as qint64, and the leading blank and missing blank before '' change
    // nothing.
    QTest::newRow("receivables, all names, no blank before the quotes")
            << QStringLiteral(" {고객.고객명} <>'' and {고객미수금.미수금} <> 0")
            << QStringLiteral("((\"고객\".\"고객명\" <> ?) AND (\"고객미수금\".\"미수금\" <> ?))")
            << QVariantList {QString(), qint64(0)};
    // In a like pattern '*' becomes the SQL wildcard '%'.
    QTest::newRow("receivables, name begins with")
            << QStringLiteral("{고객.고객명} like '김*' and {고객미수금.미수금} <> 0")
            << QStringLiteral("((\"고객\".\"고객명\"") + like
                    + QStringLiteral(" AND (\"고객미수금\".\"미수금\" <> ?))")
            << QVariantList {QStringLiteral("김%"), qint64(0)};
    QTest::newRow("receivables, vehicle contains")
            << QStringLiteral("{고객.차량번호} like '*12가*' and {고객미수금.미수금} <> 0")
            << QStringLiteral("((\"고객\".\"차량번호\"") + like
                    + QStringLiteral(" AND (\"고객미수금\".\"미수금\" <> ?))")
            << QVariantList {QStringLiteral("%12가%"), qint64(0)};
    QTest::newRow("company receivables, two blanks before and")
            << QStringLiteral("{고객.소속회사} <> ''  and {고객미수금.미수금} > 0")
            << QStringLiteral("((\"고객\".\"소속회사\" <> ?) AND (\"고객미수금\".\"미수금\" > ?))")
            << QVariantList {QString(), qint64(0)};
    // AND chains group to the left: four conditions give three nested ANDs, each wrapping
    // everything read before it.
    QTest::newRow("service history with both dates")
            << QStringLiteral("{고객.고객명} = '홍길동' and {정비내역.구분} = '1' and "
                              "{정비내역.정비일자} >= '2005.01.01' and "
                              "{정비내역.정비일자} <= '2005.12.31'")
            << QStringLiteral(
                       "((((\"고객\".\"고객명\" = ?) AND (\"정비내역\".\"구분\" = ?)) AND "
                       "(\"정비내역\".\"정비일자\" >= ?)) AND (\"정비내역\".\"정비일자\" <= ?))")
            << QVariantList {QStringLiteral("홍길동"), QStringLiteral("1"),
                             QStringLiteral("2005.01.01"), QStringLiteral("2005.12.31")};
    // Keywords are matched in any case, and the bare 12 is bound as qint64(12), not as text.
    QTest::newRow("statement: code bare, >=' without blank, AND in capitals")
            << QStringLiteral("{고객.고객코드} = 12 AND {정비내역.정비일자} >='2005.01.01' AND "
                              "{정비내역.정비일자} <= '2005.12.31'")
            << QStringLiteral("(((\"고객\".\"고객코드\" = ?) AND (\"정비내역\".\"정비일자\" >= ?)) "
                              "AND (\"정비내역\".\"정비일자\" <= ?))")
            << QVariantList {qint64(12), QStringLiteral("2005.01.01"),
                             QStringLiteral("2005.12.31")};
    QTest::newRow("mobile number contains") << QStringLiteral("{고객.휴대폰} like '*1234*'")
                                            << QStringLiteral("(\"고객\".\"휴대폰\"") + like
                                            << QVariantList {QStringLiteral("%1234%")};
    // The expected value shows that a quote followed by more letters stays inside the text; only
    // the last quote before the end of the condition closes it.
    QTest::newRow("quote inside a name") << QStringLiteral("{고객.고객명} = 'O'Neil'")
                                         << QStringLiteral("(\"고객\".\"고객명\" = ?)")
                                         << QVariantList {QStringLiteral("O'Neil")};
    QTest::newRow("quote inside a name, more conditions follow")
            << QStringLiteral("{고객.고객명} = 'it's' and {정비내역.구분} = '1'")
            << QStringLiteral("((\"고객\".\"고객명\" = ?) AND (\"정비내역\".\"구분\" = ?))")
            << QVariantList {QStringLiteral("it's"), QStringLiteral("1")};
    QTest::newRow("quote inside a like pattern") << QStringLiteral("{고객.고객명} like 'O'N*'")
                                                 << QStringLiteral("(\"고객\".\"고객명\"") + like
                                                 << QVariantList {QStringLiteral("O'N%")};
    // A doubled quote inside text yields one quote in the bound value.
    QTest::newRow("doubled quote is one quote")
            << QStringLiteral("{고객.고객명} = 'O''Neil' and {정비내역.구분} = '1'")
            << QStringLiteral("((\"고객\".\"고객명\" = ?) AND (\"정비내역\".\"구분\" = ?))")
            << QVariantList {QStringLiteral("O'Neil"), QStringLiteral("1")};
    // Four quotes yield a value of one quote: the outer pair delimits and the inner pair
    // collapses.
    QTest::newRow("text that is one quote")
            << QStringLiteral("{고객.고객명} = ''''") << QStringLiteral("(\"고객\".\"고객명\" = ?)")
            << QVariantList {QStringLiteral("'")};
    // Here the doubled quote at the end yields a trailing quote in the value, abc'.
    QTest::newRow("text ending in a quote")
            << QStringLiteral("{고객.고객명} = 'abc''")
            << QStringLiteral("(\"고객\".\"고객명\" = ?)") << QVariantList {QStringLiteral("abc'")};
    // Brackets and the word 'and' inside quotes are part of the value and do not affect the
    // grouping.
    QTest::newRow("brackets and words inside a company name")
            << QStringLiteral("{고객.소속회사} = '(주) 한빛 and 동명' and {정비내역.구분} = '1'")
            << QStringLiteral("((\"고객\".\"소속회사\" = ?) AND (\"정비내역\".\"구분\" = ?))")
            << QVariantList {QStringLiteral("(주) 한빛 and 동명"), QStringLiteral("1")};
    // Only '*' is a wildcard; typed % and _ are escaped with a backslash, so '100%_*' is bound as
    // 100\%\_% (one backslash each).
    QTest::newRow("typed % and _ are no wildcards") << QStringLiteral("{고객.고객명} like '100%_*'")
                                                    << QStringLiteral("(\"고객\".\"고객명\"") + like
                                                    << QVariantList {QStringLiteral("100\\%\\_%")};
    // A NUL and a tab inside the pattern are dropped from the bound value, leaving only the letter
    // and the wildcard.
    QTest::newRow("control characters are no part of a like pattern")
            << QStringLiteral("{고객.고객명} like '김") + QChar(0) + QStringLiteral("\t*'")
            << QStringLiteral("(\"고객\".\"고객명\"") + like
            << QVariantList {QStringLiteral("김%")};
    QTest::newRow("or, parentheses")
            << QStringLiteral(
                       "({고객.고객명} = 'a' or {고객.고객명} = 'b') and {고객.차량번호} <> ''")
            << QStringLiteral("(((\"고객\".\"고객명\" = ?) OR (\"고객\".\"고객명\" = ?)) AND "
                              "(\"고객\".\"차량번호\" <> ?))")
            << QVariantList {QStringLiteral("a"), QStringLiteral("b"), QString()};
    // With no brackets, AND groups before OR: a AND b OR c becomes ((a AND b) OR c).
    QTest::newRow("and binds tighter than or")
            << QStringLiteral("{a.b} = 1 AND {a.c} = 2 OR {a.d} = 3")
            << QStringLiteral("(((\"a\".\"b\" = ?) AND (\"a\".\"c\" = ?)) OR (\"a\".\"d\" = ?))")
            << QVariantList {qint64(1), qint64(2), qint64(3)};
    QTest::newRow("not like") << QStringLiteral("{고객.고객명} not like '김*'")
                              << QStringLiteral("(\"고객\".\"고객명\" NOT") + like
                              << QVariantList {QStringLiteral("김%")};
    // A leading not wraps the whole following condition in its own NOT bracket.
    QTest::newRow("not before a condition")
            << QStringLiteral("not {고객.고객명} = ''")
            << QStringLiteral("(NOT (\"고객\".\"고객명\" = ?))") << QVariantList {QString()};
    // A value on the left stays on the left; the operator is not flipped.
    QTest::newRow("value on the left") << QStringLiteral("'2005.01.01' <= {정비내역.정비일자}")
                                       << QStringLiteral("(? <= \"정비내역\".\"정비일자\")")
                                       << QVariantList {QStringLiteral("2005.01.01")};
    // != is written as <>, and a leading minus is part of the number, bound as qint64(-100).
    QTest::newRow("negative number, < and !=")
            << QStringLiteral("{고객미수금.미수금} < -100 or {고객미수금.미수금} != 5")
            << QStringLiteral(
                       "((\"고객미수금\".\"미수금\" < ?) OR (\"고객미수금\".\"미수금\" <> ?))")
            << QVariantList {qint64(-100), qint64(5)};
    // Double-quoted text is read as a literal just like single-quoted text.
    QTest::newRow("double quotes")
            << QStringLiteral("{고객.고객명} = \"홍\"")
            << QStringLiteral("(\"고객\".\"고객명\" = ?)") << QVariantList {QStringLiteral("홍")};
    // Its SQL and values columns are left empty because translates handles this row by its tag and
    // expects a refusal.
    QTest::newRow("a double quote in a field name is quoted")
            << QStringLiteral("{고객.고\"객} = 1") << QString() << QVariantList();
}

void TestSelectionFormula::translates()
{
    QFETCH(QString, formula);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    const SelectionFormula f = SelectionFormula::parse(formula);
    // Selected by tag prefix; the row named "double quotes" begins differently and still goes
    // through the normal comparison.
    if (QByteArray(QTest::currentDataTag()).startsWith("a double quote")) {
        QVERIFY(!f.isValid()); // names with quotes never reach the SQL
        return;
    }
    QVERIFY2(f.isValid(), qPrintable(f.error()));
    QCOMPARE(sqliteSql(f), sql);
    // Values are compared in placeholder order, so a swapped pair would fail even with identical
    // SQL.
    QCOMPARE(f.values(), values);
    // isEmpty must be true exactly for the rows whose expected SQL is empty.
    QCOMPARE(f.isEmpty(), sql.isEmpty());
    // A server matches letters in either case only through ILIKE.
    QString server = sql;
    // Postgres output must equal the SQLite output with LIKE replaced by ILIKE; the surrounding
    // blanks limit the replacement to the keyword.
    server.replace(QStringLiteral(" LIKE "), QStringLiteral(" ILIKE "));
    QCOMPARE(f.sql(SqlDialect::of(SqlEngine::Postgres)), server);
}

void TestSelectionFormula::rejects_data()
{
    // message only has to appear somewhere in the error text, not match it whole.
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    // An empty customer code, as a screen with no customer would send it.
    QTest::newRow("no value after =")
            << QStringLiteral("{고객.고객코드} =  AND {정비내역.정비일자} >='2005.01.01'")
            << QStringLiteral("필드나 값이 있어야 합니다");
    // A formula that stops where a value is expected gets a different message from the case above,
    // where a keyword follows the operator.
    QTest::newRow("formula ends after =")
            << QStringLiteral("{고객.고객명} = ") << QStringLiteral("조건이 끝나지 않았습니다");
    QTest::newRow("quote never closed") << QStringLiteral("{고객.고객명} = 'abc")
                                        << QStringLiteral("따옴표가 닫히지 않았습니다");
    QTest::newRow("brace never closed")
            << QStringLiteral("{고객.고객명 = 'a'") << QStringLiteral("'}'가 없습니다");
    // A field must name both a table and a column, separated by a dot.
    QTest::newRow("field without column")
            << QStringLiteral("{고객} = 'a'") << QStringLiteral("{테이블.열}");
    QTest::newRow("no operator") << QStringLiteral("{고객.고객명} 'a'")
                                 << QStringLiteral("비교 연산자");
    QTest::newRow("bracket not closed")
            << QStringLiteral("({고객.고객명} = 'a'") << QStringLiteral("')'가 없습니다");
    QTest::newRow("dangling and") << QStringLiteral("{고객.고객명} = 'a' and")
                                  << QStringLiteral("조건이 끝나지 않았습니다");
    // The right side of like must be quoted text; a number is refused.
    QTest::newRow("like without text")
            << QStringLiteral("{고객.고객명} like 5") << QStringLiteral("like 뒤에는");
    // A comparison needs a field on at least one side; two values are refused.
    QTest::newRow("two values") << QStringLiteral("'a' = 1") << QStringLiteral("한쪽은 필드");
    // Typed text that tries to add a condition is never SQL; here it cannot even be read.
    QTest::newRow("a quote-and-or attempt")
            << QStringLiteral("{고객.고객명} = 'x' or 'a'='a'") << QStringLiteral("비교 연산자");
    // The same rule refuses a condition made of numbers only.
    QTest::newRow("numbers only") << QStringLiteral("1 = 1") << QStringLiteral("한쪽은 필드");
    // Text left after a complete condition is an error rather than being ignored.
    QTest::newRow("something left over")
            << QStringLiteral("{고객.고객명} = 'a' {고객.차량번호}") << QStringLiteral("남은 글자");
    // The second '=' is read where a value or field should begin, so it is refused there.
    QTest::newRow("double =") << QStringLiteral("{고객.고객명} == 'a'")
                              << QStringLiteral("필드나 값이 있어야 합니다");
    // Unknown characters and words are quoted back in the error.
    QTest::newRow("unknown character") << QStringLiteral("{고객.고객명} = 1 & {고객.차량번호} = 2")
                                       << QStringLiteral("알 수 없는 글자 '&'");
    QTest::newRow("unknown word") << QStringLiteral("{고객.고객명} = 1 xor {고객.차량번호} = 2")
                                  << QStringLiteral("알 수 없는 낱말 'xor'");
    QTest::newRow("bad number") << QStringLiteral("{고객.고객코드} = 12abc")
                                << QStringLiteral("숫자가 잘못되었습니다");
    // A search word as long as a book, put into the customer list's selection.
    QTest::newRow("like text longer than SQLite takes") << QStringLiteral("{고객.고객명} like '")
                    + QString(16667, QChar(u'가'))
                    + QStringLiteral("*'") << LikePattern::tooLongMessage();
    // A column name without braces is an unknown word, so plain SQL identifiers cannot be written
    // into a formula.
    QTest::newRow("SQL instead of a field")
            << QStringLiteral("고객명 = 'a'") << QStringLiteral("알 수 없는 낱말 '고객명'");
}

// Every refusal must carry the character position marker and leave both SQL and values empty.
void TestSelectionFormula::rejects()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    const SelectionFormula f = SelectionFormula::parse(formula);
    QVERIFY(!f.isValid());
    QVERIFY2(f.error().contains(message), qPrintable(f.error()));
    QVERIFY(f.error().contains(QStringLiteral("번째 글자")));
    QVERIFY(sqliteSql(f).isEmpty());
    QVERIFY(f.values().isEmpty());
}

void TestSelectionFormula::typedTextStaysOneValue_data()
{
    // Each row is text a user might type that would change the grammar if it were pasted into a
    // formula unquoted.
    QTest::addColumn<QString>("typed");
    QTest::newRow("a condition of its own") << QStringLiteral("x' or {고객.고객코드} > '0");
    QTest::newRow("two quoted words") << QStringLiteral("김' and '이");
    QTest::newRow("one quote") << QStringLiteral("'");
    QTest::newRow("two quotes") << QStringLiteral("''");
    QTest::newRow("ends in a quote") << QStringLiteral("abc'");
    QTest::newRow("begins with a quote") << QStringLiteral("'abc");
    QTest::newRow("quote, blank, and") << QStringLiteral("a' and {고객.고객명} like '");
    QTest::newRow("brackets") << QStringLiteral(") or (");
    QTest::newRow("double quotes") << QStringLiteral("\" or \"\"=\"");
    QTest::newRow("backslash and percent") << QStringLiteral("100%\\");
    // Ten thousand brackets inside quotes must not trip the nesting limit that
    // deepNestingIsRefused tests.
    QTest::newRow("ten thousand brackets") << QString(10000, QLatin1Char('('));
    QTest::newRow("empty") << QString();
}

void TestSelectionFormula::typedTextStaysOneValue()
{
    QFETCH(QString, typed);
    // As the customer list puts a typed name into its selection, and a value compared as is.
    const SelectionFormula like = SelectionFormula::parse(
            QStringLiteral("{고객.고객명} like ") + FormulaText::literal(typed + QLatin1Char('*')));
    QVERIFY2(like.isValid(), qPrintable(like.error()));
    // The SQL is the same for every row; whatever was typed shows up only in the bound value.
    QCOMPARE(sqliteSql(like), QStringLiteral("(\"고객\".\"고객명\" LIKE ? ESCAPE '\\')"));
    QString pattern = typed;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    pattern.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    QCOMPARE(like.values(), QVariantList {pattern + QLatin1Char('%')});

    // The literal is followed by a second condition, so any quote left unescaped would shift where
    // that condition begins.
    const SelectionFormula equal = SelectionFormula::parse(
            QStringLiteral("{고객.고객명} = ") + FormulaText::literal(typed)
            + QStringLiteral(" and {고객미수금.미수금} <> 0"));
    QVERIFY2(equal.isValid(), qPrintable(equal.error()));
    // The value must come back exactly as typed, followed by the 0 from the second condition.
    QCOMPARE(equal.values(), (QVariantList {typed, qint64(0)}));
    // Exactly two fields means no field spelled inside the typed text, such as in the first row,
    // was read as a real field.
    QCOMPARE(equal.fields().size(), 2);

    // An assignment must give back the same typed text from the same literal quoting.
    const auto value
            = FormulaAssignment::parse(QStringLiteral("name1 = ") + FormulaText::literal(typed));
    QVERIFY(value);
    QCOMPARE(value->value, typed);
}

void TestSelectionFormula::deepNestingIsRefused_data()
{
    QTest::addColumn<QString>("formula");
    // Positions count from 1, as the error's position suffix does.
    QTest::addColumn<int>("position"); // where the first level too deep is, from 1
    const QString condition = QStringLiteral("{고객.고객코드} = 1");
    // 32 levels are allowed, so the 33rd bracket, at position 33, is the first one refused.
    QTest::newRow("10 000 brackets")
            << QString(10000, QLatin1Char('(')) + condition + QString(10000, QLatin1Char(')'))
            << 33;
    // Each "not " takes 4 characters, so the 33rd begins at 32 * 4 + 1 = 129.
    QTest::newRow("50 000 not") << QStringLiteral("not ").repeated(50000) + condition << 32 * 4 + 1;
    // The expected 81 = 16 * 5 + 1 means a not and a bracket each count one level: 16 repeats use
    // all 32, and the 17th not is refused.
    QTest::newRow("not and brackets")
            << QStringLiteral("not (").repeated(20) + condition + QString(20, QLatin1Char(')'))
            << 16 * 5 + 1;
    // Unclosed brackets are refused at the same depth, before the missing closer is reached.
    QTest::newRow("brackets never closed") << QString(100000, QLatin1Char('(')) << 33;
}

void TestSelectionFormula::deepNestingIsRefused()
{
    QFETCH(QString, formula);
    QFETCH(int, position);
    const SelectionFormula f = SelectionFormula::parse(formula);
    QVERIFY(!f.isValid());
    QVERIFY2(f.error().contains(QStringLiteral("너무 깊게")), qPrintable(f.error()));
    // The error must end with exactly this position, not merely mention one.
    QVERIFY2(f.error().endsWith(QStringLiteral("(%1번째 글자)").arg(position)),
             qPrintable(f.error()));
    QVERIFY(sqliteSql(f).isEmpty());

    // As deep as allowed is read.
    const QString condition = QStringLiteral("{고객.고객코드} = 1");
    // Exactly 32 brackets and exactly 32 nots are accepted, which pins the limit from both sides.
    QVERIFY(SelectionFormula::parse(QString(32, QLatin1Char('(')) + condition
                                    + QString(32, QLatin1Char(')')))
                    .isValid());
    QVERIFY(SelectionFormula::parse(QStringLiteral("not ").repeated(32) + condition).isValid());
}

// The caller names each field as its store does; the marks never show, whatever the
// field's name holds.
void TestSelectionFormula::fieldsAreNamedForTheStore()
{
    // The literal '{like}*' is text, not a field, even though it contains braces.
    const SelectionFormula f = SelectionFormula::parse(
            QStringLiteral("{통장.Code} = 1 and not {고객.고객명} like '{like}*' and "
                           "{통장.Code} <> {고객.고객코드}"));
    QVERIFY2(f.isValid(), qPrintable(f.error()));
    // fields() lists each field occurrence, so the repeated {통장.Code} counts twice, giving 4.
    QCOMPARE(f.fields().size(), 4);
    // The naming callback's result is written as is, without the default double quotes, and here
    // it lowercases the column.
    const auto name = [](const ReportField &field) {
        return QStringLiteral("t_%1.%2").arg(field.table, field.column.toLower());
    };
    // A comparison between two fields binds nothing, so only two values remain for the four
    // fields.
    QCOMPARE(f.sql(SqlDialect::of(SqlEngine::Postgres), name),
             QStringLiteral("(((t_통장.code = ?) AND (NOT (t_고객.고객명 ILIKE ? ESCAPE '\\'))) "
                            "AND (t_통장.code <> t_고객.고객코드))"));
    QCOMPARE(f.values(), (QVariantList {qint64(1), QStringLiteral("{like}%")}));
}

void TestSelectionFormula::longChainsRun_data()
{
    QTest::addColumn<QString>("joiner");
    QTest::addColumn<int>("terms");
    // The table rows are 0, 1, 2 and 7, so an OR chain over 0, 1 and 2 finds 3 rows.
    QTest::addColumn<int>("matches"); // rows the store finds, -1: not run
    QTest::newRow("2 000 or") << QStringLiteral(" or ") << 2000 << 3;
    // An AND chain needs c to equal two different numbers at once, so it finds nothing.
    QTest::newRow("2 000 and") << QStringLiteral(" and ") << 2000 << 0;
    QTest::newRow("9 or") << QStringLiteral(" or ") << 9 << 3;
    // Two terms are c = 0 and c = 1, again finding nothing.
    QTest::newRow("2 and") << QStringLiteral(" and ") << 2 << 0;
    // Read only: SQLite itself takes seconds over 20 000 bound values.
    QTest::newRow("20 000 or") << QStringLiteral(" or ") << 20000 << -1;
}

void TestSelectionFormula::longChainsRun()
{
    QFETCH(QString, joiner);
    QFETCH(int, terms);
    QFETCH(int, matches);
    QStringList conditions;
    for (int i = 0; i < terms; ++i)
        conditions << QStringLiteral("{t.c} = %1").arg(i % 3);
    const SelectionFormula f = SelectionFormula::parse(conditions.join(joiner));
    QVERIFY2(f.isValid(), qPrintable(f.error()));
    QCOMPARE(f.values().size(), terms);
    // The last value is (terms - 1) % 3, for example 1999 % 3 = 1 for 2000 terms.
    QCOMPARE(f.values().last(), QVariant(qint64((terms - 1) % 3)));
    // Rows marked -1 are only parsed, not run against a database.
    if (matches < 0)
        return;

    // The condition is one the store's engine accepts, with every value where it belongs.
    TestShop shop;
    Database &db = shop.base();
    // The integer column type comes from the dialect, so the table can be created by whichever
    // engine TestShop provides.
    QVERIFY2(db.exec(QStringLiteral("CREATE TABLE t (c %1)").arg(db.dialect().integerType())),
             qPrintable(db.lastError()));
    // Row 7 matches no term, so the chain must not match everything.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t (c) VALUES (0), (1), (2), (7)")));
    // The bound values are passed in placeholder order to the store's own engine, which checks
    // that the SQL and the values line up.
    const QVariant found = db.scalar(
            QStringLiteral("SELECT count(*) FROM t WHERE ") + f.sql(db.dialect()), f.values());
    QVERIFY2(found.isValid(), qPrintable(db.lastError()));
    QCOMPARE(found.toLongLong(), matches);
}

void TestSelectionFormula::sortFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("descending");
    // A leading + or no sign means ascending and - means descending; blanks inside the braces are
    // trimmed.
    QTest::newRow("ascending") << QStringLiteral("+{정비내역.정비일자}") << true
                               << QStringLiteral("정비내역") << QStringLiteral("정비일자") << false;
    QTest::newRow("descending") << QStringLiteral("-{고객.고객명}") << true
                                << QStringLiteral("고객") << QStringLiteral("고객명") << true;
    QTest::newRow("no sign, blanks")
            << QStringLiteral("  { 고객.차량번호 } ") << true << QStringLiteral("고객")
            << QStringLiteral("차량번호") << false;
    QTest::newRow("no braces") << QStringLiteral("+고객.고객명") << false << QString() << QString()
                               << false;
    QTest::newRow("no column") << QStringLiteral("+{고객}") << false << QString() << QString()
                               << false;
    // Any text after the closing brace makes the whole key invalid.
    QTest::newRow("SQL after the key") << QStringLiteral("+{고객.고객명}; drop table 고객") << false
                                       << QString() << QString() << false;
}

void TestSelectionFormula::sortFields()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QString error;
    // On failure the error is written through the pointer and no value is returned.
    const auto s = SortField::parse(text, &error);
    QCOMPARE(s.has_value(), valid);
    if (!valid) {
        QVERIFY(error.contains(QStringLiteral("정렬 필드")));
        return;
    }
    // QTEST compares against the named column of the current data row.
    QTEST(s->field.table, "table");
    QTEST(s->field.column, "column");
    QTEST(s->descending, "descending");
}

void TestSelectionFormula::formulaAssignments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // Assignment values are always text: '-1,234' stays as written, and a bare 1234 also comes
    // back as "1234".
    QTest::newRow("date") << QStringLiteral("발행일자 = '2005.12.31'") << true
                          << QStringLiteral("발행일자") << QStringLiteral("2005.12.31");
    QTest::newRow("amount") << QStringLiteral("전미수 = '-1,234'") << true
                            << QStringLiteral("전미수") << QStringLiteral("-1,234");
    QTest::newRow("empty value") << QStringLiteral("XDate = ''") << true << QStringLiteral("XDate")
                                 << QString();
    QTest::newRow("quote inside") << QStringLiteral("name1 = 'O'Neil'") << true
                                  << QStringLiteral("name1") << QStringLiteral("O'Neil");
    // An '=' inside quotes belongs to the value; only the first one outside quotes separates the
    // name.
    QTest::newRow("= inside") << QStringLiteral("Name = 'a = b'") << true << QStringLiteral("Name")
                              << QStringLiteral("a = b");
    // A leading @ is dropped from the name, and no blanks are needed around '='.
    QTest::newRow("no blanks, @") << QStringLiteral("@Type='전체'") << true
                                  << QStringLiteral("Type") << QStringLiteral("전체");
    QTest::newRow("doubled quote") << QStringLiteral("name1 = 'O''Neil'") << true
                                   << QStringLiteral("name1") << QStringLiteral("O'Neil");
    QTest::newRow("bare number") << QStringLiteral("합계 = 1234") << true << QStringLiteral("합계")
                                 << QStringLiteral("1234");
    QTest::newRow("no =") << QStringLiteral("발행일자 '2005'") << false << QString() << QString();
    // A missing '=' or a missing name is refused.
    QTest::newRow("no name") << QStringLiteral(" = '2005'") << false << QString() << QString();
}

void TestSelectionFormula::formulaAssignments()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QString error;
    const auto a = FormulaAssignment::parse(text, &error);
    QCOMPARE(a.has_value(), valid);
    if (!valid) {
        // The error shows the expected name = 'value' form.
        QVERIFY(error.contains(QStringLiteral("이름 = '값'")));
        return;
    }
    QTEST(a->name, "name");
    QTEST(a->value, "value");
}

// QTEST_MAIN supplies main and runs every private slot; including the moc file is needed because
// this Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestSelectionFormula)
#include "tst_selectionformula.moc"
