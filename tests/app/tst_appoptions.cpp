/*
 * Checks AppOptions::parse on argument lists and checks AppOptions::helpText. Each data function
 * lists arguments without the program name. Each test prepends "torvik", parses, and compares the
 * resulting fields, expecting the error text to be either empty or the exact message.
 */
#include "AppOptions.h"

#include <QTest>

class TestAppOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void moveToServer_data();
    void moveToServer();
    void importPostal_data();
    void importPostal();
    void helpNamesEveryOption();
};

void TestAppOptions::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("serverGiven");
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("smoke");
    QTest::addColumn<bool>("version");
    QTest::addColumn<bool>("help");
    QTest::addColumn<QString>("wrong"); // the argument the error names; empty: no error

    const QString url = QStringLiteral("postgresql://shop@10.0.0.2:5432/torvik");
    // In the parse rows, wrong is the argument the error must quote after "알 수 없는 선택입니다: "; an
    // empty value demands no error at all.
    QTest::newRow("none") << QStringList() << false << QString() << false << false << false
                          << QString();
    QTest::newRow("server") << QStringList {QStringLiteral("--server"), url} << true << url << false
                            << false << false << QString();
    QTest::newRow("server=") << QStringList {QStringLiteral("--server=") + url} << true << url
                             << false << false << false << QString();
    // The missing address is reported where the address is judged.
    QTest::newRow("server without address") << QStringList {QStringLiteral("--server")} << true
                                            << QString() << false << false << false << QString();
    QTest::newRow("smoke") << QStringList {QStringLiteral("--smoke")} << false << QString() << true
                           << false << false << QString();
    QTest::newRow("-v") << QStringList {QStringLiteral("-v")} << false << QString() << false << true
                        << false << QString();
    // An unknown option does not stop the parse: --help after it is still read, and the error
    // still names --x.
    QTest::newRow("--help after a wrong option")
            << QStringList {QStringLiteral("--x"), QStringLiteral("--help")} << false << QString()
            << false << false << true << QStringLiteral("--x");
    // A mistyped --server must not start the program on the files of this PC.
    QTest::newRow("misspelt server")
            << QStringList {QStringLiteral("--sever"), url} << false << QString() << false << false
            << false << QStringLiteral("--sever");
    // A bare word is refused too, while the option before it keeps its effect, so smoke is still
    // true.
    QTest::newRow("stray word") << QStringList {QStringLiteral("--smoke"), QStringLiteral("자료")}
                                << false << QString() << true << false << false
                                << QStringLiteral("자료");
}

void TestAppOptions::parse()
{
    QFETCH(QStringList, arguments);
    // parse takes the first entry as the program name, as argv does.
    arguments.prepend(QStringLiteral("torvik"));
    const AppOptions options = AppOptions::parse(arguments);
    QTEST(options.serverGiven, "serverGiven");
    QTEST(options.server, "server");
    QTEST(options.smoke, "smoke");
    QTEST(options.version, "version");
    QTEST(options.help, "help");
    QFETCH(QString, wrong);
    // QVERIFY2 prints the unexpected error text if one appears.
    if (wrong.isEmpty())
        QVERIFY2(options.error.isEmpty(), qPrintable(options.error));
    else
        QCOMPARE(options.error, QStringLiteral("알 수 없는 선택입니다: ") + wrong);
}

void TestAppOptions::moveToServer_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("moveTo");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("error");
    const QString url = QStringLiteral("postgresql://shop@10.0.0.2/torvik");
    QTest::newRow("move") << QStringList {QStringLiteral("--move-to-server"), url} << url << false
                          << QString();
    // The --option=value form and a following --replace are accepted together.
    QTest::newRow("move= and replace")
            << QStringList {QStringLiteral("--move-to-server=") + url, QStringLiteral("--replace")}
            << url << true << QString();
    // Replacing a server's shop is never asked for by a stray option.
    QTest::newRow("replace alone") << QStringList {QStringLiteral("--replace")} << QString() << true
                                   << QStringLiteral("--replace 는 --move-to-server 와 함께만 "
                                                     "씁니다.");
}

void TestAppOptions::moveToServer()
{
    QFETCH(QStringList, arguments);
    arguments.prepend(QStringLiteral("torvik"));
    const AppOptions options = AppOptions::parse(arguments);
    QTEST(options.moveTo, "moveTo");
    // moveGiven must be true exactly when a move target was parsed.
    QCOMPARE(options.moveGiven, !options.moveTo.isEmpty());
    QTEST(options.replace, "replace");
    QTEST(options.error, "error");
    // In none of these rows does the move target count as --server.
    QVERIFY(!options.serverGiven);
}

void TestAppOptions::importPostal_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("error");
    const QString url = QStringLiteral("postgresql://shop@10.0.0.2/torvik");
    QTest::newRow("folder") << QStringList {"--import-postal", "/home/shop/우편번호"}
                            << "/home/shop/우편번호" << QString() << QString();
    // The path comes from the = form, and --server given after --import-postal is still read.
    QTest::newRow("zip= on a server")
            << QStringList {"--import-postal=zipcode_DB.zip", "--server", url} << "zipcode_DB.zip"
            << url << QString();
    // The option is still recorded when its path is missing; only the error tells this row apart.
    QTest::newRow("nothing after it") << QStringList {"--import-postal"} << QString() << QString()
                                      << "--import-postal 다음에는 우편번호 파일이나 폴더가 와야 "
                                         "합니다.";
}

void TestAppOptions::importPostal()
{
    QFETCH(QStringList, arguments);
    arguments.prepend(QStringLiteral("torvik"));
    const AppOptions options = AppOptions::parse(arguments);
    // Every row, the refused one included, must set importPostal.
    QVERIFY(options.importPostal);
    QTEST(options.postalPath, "path");
    QTEST(options.server, "server");
    QTEST(options.error, "error");
}

void TestAppOptions::helpNamesEveryOption()
{
    const QString help = AppOptions::helpText();
    // Each option and the VOZ_ROOT name must appear in the help text; QVERIFY2 names the one that
    // is missing.
    for (const char *option :
         {"--server", "--move-to-server", "--replace", "--import-customers", "--mapping",
          "--duplicates", "--import-postal", "--smoke", "--version", "--help", "VOZ_ROOT"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
}

// A main without a GUI, since parsing needs no windows.
QTEST_GUILESS_MAIN(TestAppOptions)
#include "tst_appoptions.moc"
