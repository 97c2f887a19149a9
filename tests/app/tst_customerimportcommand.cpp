/*
 * Runs CustomerImportCommand::run against a TestShop, captures its output and error streams in
 * strings, and checks the exit code and the customers table afterwards. One test imports two files
 * in turn, showing that a mapping given once is reused and that the fill choice completes empty
 * fields. The data-driven test checks that each refused run leaves the table empty.
 */
#include "CustomerImportCommand.h"
#include "TestShop.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

// torvik --import-customers: a list imported without windows, all or nothing.
class TestCustomerImportCommand : public QObject
{
    Q_OBJECT

private slots:
    void importsAndRemembersTheMapping();
    void refusedRunsChangeNothing_data();
    void refusedRunsChangeNothing();

private:
    struct Run
    {
        int code = -1;
        QString out;
        QString err;
    };
    Run run(TestShop &shop, const QString &file, const QString &mapping = QString(),
            const QString &duplicates = QString());
    QString write(TestShop &shop, const QString &name, const QString &text);
    static int customers(TestShop &shop);
};

TestCustomerImportCommand::Run TestCustomerImportCommand::run(TestShop &shop, const QString &file,
                                                              const QString &mapping,
                                                              const QString &duplicates)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    // The shop's own stores stay open meanwhile, as another program's would: the command
    // opens its own.
    result.code = CustomerImportCommand::run({file, mapping, duplicates, shop.server()},
                                             shop.stores().paths(), shop.settings(), out, err);
    return result;
}

QString TestCustomerImportCommand::write(TestShop &shop, const QString &name, const QString &text)
{
    const QString path = shop.root() + QLatin1Char('/') + name;
    QFile f(path);
    // A file that cannot be written stops the whole test run at once.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // The text is written as UTF-8 so the Hangul headers and names arrive as typed.
    f.write(text.toUtf8());
    return path;
}

int TestCustomerImportCommand::customers(TestShop &shop)
{
    // Counts every row of 고객, the figure each test checks after a run.
    return shop.base().scalar(QStringLiteral("SELECT count(*) FROM 고객")).toInt();
}

void TestCustomerImportCommand::importsAndRemembersTheMapping()
{
    TestShop shop;
    const QString first = write(shop, QStringLiteral("첫.csv"),
                                QStringLiteral("성명,차번,연락처,상호\n홍길동,12가3456,01012345678,"
                                               "한빛운수\n,,,\n김철수,34나5678,,\n"));
    // 상호 is no header the program knows: the list says it is the company.
    Run r = run(shop, first, QStringLiteral("고객명,차량번호,휴대폰,소속회사"));
    // QVERIFY2 shows the error stream when the code is not 0.
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The ",,," line is all empty, so only two of the three data lines become customers.
    QVERIFY2(r.out.contains(QStringLiteral("추가 2명")), qPrintable(r.out));
    QCOMPARE(customers(shop), 2);
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT 소속회사 FROM 고객 WHERE 차량번호 = ?"),
                             {QStringLiteral("12가3456")})
                     .toString(),
             QStringLiteral("한빛운수"));

    // The next list, without a mapping, takes the remembered one for 상호; the known
    // vehicle's empty fields are filled; a row with a wrong date is listed by its line.
    const QString second = write(shop, QStringLiteral("둘.csv"),
                                 QStringLiteral("차번,상호,보험만기\n34나5678,대한상사,2025-01-31\n"
                                                "56다7890,,2025-02-30\n"));
    // No mapping is passed, and "fill" is the duplicates choice.
    r = run(shop, second, QString(), QStringLiteral("fill"));
    // The run still ends with code 0, although one of its rows is refused.
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(
                     QStringLiteral("3번째 줄: 보험만기 \"2025-02-30\"은(는) 날짜가 아닙니다")),
             qPrintable(r.out));
    QVERIFY2(r.out.contains(QStringLiteral("빈 칸 채움 1명")), qPrintable(r.out));
    // The refused row adds nobody and the known vehicle is only updated, so the count stays at 2.
    QCOMPARE(customers(shop), 2);
    // The date given as 2025-01-31 is read back from the table as 2025.01.31.
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT 소속회사 || '/' || 보험만기 FROM 고객 WHERE "
                                            "차량번호 = ?"),
                             {QStringLiteral("34나5678")})
                     .toString(),
             QStringLiteral("대한상사/2025.01.31"));
}

void TestCustomerImportCommand::refusedRunsChangeNothing_data()
{
    QTest::addColumn<QString>("text"); // empty: no such file
    QTest::addColumn<QString>("mapping");
    QTest::addColumn<QString>("duplicates");
    // The rows expect code 1 for a file that cannot be opened and code 2 for the other refusals.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    const QString list = QStringLiteral("고객명,차량번호\n홍길동,12가3456\n");
    QTest::newRow("no such file") << QString() << QString() << QString() << 1
                                  << QStringLiteral("파일을 열 수 없습니다");
    QTest::newRow("unknown field") << list << QStringLiteral("고객명,번호") << QString() << 2
                                   << QStringLiteral("모르는 항목 이름입니다: \"번호\"");
    // The error for an unknown duplicates choice need only mention --duplicates.
    QTest::newRow("unknown choice")
            << list << QString() << QStringLiteral("merge") << 2 << QStringLiteral("--duplicates");
    // Neither header a nor header b names a customer column.
    QTest::newRow("nothing names a customer")
            << QStringLiteral("a,b\n1,2\n") << QString() << QString() << 2
            << QStringLiteral("고객명이나 차량번호로 가져올 열이 없습니다");
}

void TestCustomerImportCommand::refusedRunsChangeNothing()
{
    QFETCH(QString, text);
    TestShop shop;
    // An empty text makes the row point at a file that is never written.
    const QString file = text.isEmpty() ? shop.root() + QStringLiteral("/없음.csv")
                                        : write(shop, QStringLiteral("목록.csv"), text);
    QFETCH(QString, mapping);
    QFETCH(QString, duplicates);
    const Run r = run(shop, file, mapping, duplicates);
    QTEST(r.code, "code");
    QFETCH(QString, message);
    // The message is checked as a substring, so each row names only the telling part of the error.
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // Nothing at all may be imported when a run is refused.
    QCOMPARE(customers(shop), 0);
}

QTEST_GUILESS_MAIN(TestCustomerImportCommand)
#include "tst_customerimportcommand.moc"
