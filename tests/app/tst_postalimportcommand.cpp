/*
 * Runs the postal import on a temporary folder holding a Seoul province file, plus a second file
 * in one row, and checks four things: the exit code, the summary on the stream that row expects,
 * the progress line on the output, and how many 테헤란로 rows a fresh store then finds. The "not text"
 * row expects 0 rows afterwards, so one unreadable file keeps the readable Seoul file's rows out
 * of the store as well.
 */
#include "PostalFixture.h"
#include "PostalImportCommand.h"
#include "PostalStore.h"
#include "TestShop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// torvik --import-postal: the summary on the output and the exit code, on the shop's store.
class TestPostalImportCommand : public QObject
{
    Q_OBJECT
private slots:
    void importsAndSays_data();
    void importsAndSays();
};

void TestPostalImportCommand::importsAndSays_data()
{
    QTest::addColumn<QByteArray>("second"); // a second province file; empty: none
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("found"); // rows of 테헤란로 afterwards
    QTest::newRow("imported") << QByteArray() << 0 << "우편번호 자료를 가져왔습니다: 파일 1개, 4곳."
                              << 2;
    QTest::newRow("not text") << QByteArray(
            "\x00\x01",
            2) << 1 << "우편번호 자료를 가져오지 않았습니다. 전에 있던 자료는 그대로입니다."
                              << 0;
}

void TestPostalImportCommand::importsAndSays()
{
    QFETCH(QByteArray, second);
    QFETCH(int, code);
    QFETCH(QString, said);
    QFETCH(int, found);
    TestShop shop;
    QTemporaryDir dir;
    QFile seoul(dir.filePath("서울특별시.txt"));
    QVERIFY(seoul.open(QIODevice::WriteOnly));
    seoul.write(PostalFixture::text(PostalFixture::seoul()));
    seoul.close();
    // With no second file only the Seoul file is read, which is why the summary counts one file.
    if (!second.isEmpty()) {
        QFile other(dir.filePath("제주특별자치도.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(second);
    }

    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(PostalImportCommand::run(dir.path(), shop.server(), shop.stores().paths(),
                                      shop.prompter(), outStream, errStream),
             code);
    // The success summary is looked for on the output and the refusal on the error stream; both
    // streams go into the failure message so a misplaced text can be seen.
    QVERIFY2((code == 0 ? out : err).contains(said), qPrintable(out + err));
    QVERIFY2(out.contains(QStringLiteral("우편번호 자료 가져오기 …\n")), qPrintable(out));
    // A new PostalStore over the shop's stores reads back only what the command committed, not
    // anything the command still holds.
    QCOMPARE(PostalStore(shop.stores(), shop.prompter())
                     .search(PostalStore::By::Town, QStringLiteral("테헤란로"))
                     .size(),
             found);
}

QTEST_MAIN(TestPostalImportCommand)
#include "tst_postalimportcommand.moc"
