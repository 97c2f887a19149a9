/*
 * Table-driven test of AmountInWords: each row of words_data gives a digit string and the exact
 * words expected, and words() passes the string to AmountInWords and compares the result. The rows
 * cover a single digit, a lone 만 group, every place filled, groups of four zeros left out at 만 and
 * at 억, and numbers up to 14 digits. Three rows (15 digits, a minus sign, a comma) expect an empty
 * string.
 */
#include "AmountInWords.h"

#include <QtTest>

// The total of an estimate in words, read place by place with 십, 백, 천 and the groups 만,
// 억, 조; a group of four zeros says nothing.
class TestAmountInWords : public QObject
{
    Q_OBJECT
private slots:
    // Supplies the digits/expected rows that words() runs once each.
    void words_data();
    void words();
};

void TestAmountInWords::words_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("expected");
    // Zero gives only the frame 일금…원정 with nothing between, the same words the estimate screen
    // shows for a total of nothing.
    QTest::newRow("0") << "0"
                       << "일금원정";
    QTest::newRow("1") << "1"
                       << "일금일원정";
    QTest::newRow("10000") << "10000"
                           << "일금일만원정";
    // 1 is spoken before every place, 일천 and 일백 included, not just before the groups.
    QTest::newRow("11111: 일 before every place") << "11111"
                                                  << "일금일만일천일백일십일원정";
    QTest::newRow("150000") << "150000"
                            << "일금일십오만원정";
    QTest::newRow("1234567") << "1234567"
                             << "일금일백이십삼만사천오백육십칠원정";
    QTest::newRow("45000") << "45000"
                           << "일금사만오천원정";
    QTest::newRow("100000000") << "100000000"
                               << "일금일억원정";
    QTest::newRow("100010000") << "100010000"
                               << "일금일억일만원정";
    // 10000000 is 1000 in the 만 group and 0000 below it, so the 만 group reads 일천만 and the empty
    // group below adds nothing.
    QTest::newRow("만 kept under 9 digits") << "10000000"
                                            << "일금일천만원정";
    // 300000500 splits as 3 | 0000 | 0500: the empty 만 group adds neither digits nor 만, leaving 삼억
    // followed straight by 오백.
    QTest::newRow("만 left out over 억") << "300000500"
                                         << "일금삼억오백원정";
    QTest::newRow("250000000000") << "250000000000"
                                  << "일금이천오백억원정";
    QTest::newRow("1000000000000") << "1000000000000"
                                   << "일금일조원정";
    // 1000000020000 splits as 1 | 0000 | 0002 | 0000, so 억 is dropped while 이만 stays.
    QTest::newRow("억 left out, 만 kept") << "1000000020000"
                                          << "일금일조이만원정";
    QTest::newRow("억 kept under 조") << "2000300000000"
                                      << "일금이조삼억원정";
    QTest::newRow("14 digits") << "12345678901234"
                               << "일금일십이조삼천사백오십육억칠천팔백구십만일천이백삼십사원정";
    QTest::newRow("14 digits, all nines")
            << "99999999999999"
            << "일금구십구조구천구백구십구억구천구백구십구만구천구백구십구원정";
    // These three rows expect an empty QString: more than 14 digits, a sign or a separator all
    // give no words.
    QTest::newRow("15 digits") << "100000000000000" << QString();
    QTest::newRow("negative") << "-45000" << QString();
    QTest::newRow("separators") << "45,000" << QString();
}

void TestAmountInWords::words()
{
    QFETCH(QString, digits);
    // QTEST compares the words against this row's expected column and reports both on a mismatch.
    QTEST(AmountInWords(digits), "expected");
}

// Runs under a QCoreApplication, since this test needs no widgets.
QTEST_GUILESS_MAIN(TestAmountInWords)
#include "tst_amountinwords.moc"
