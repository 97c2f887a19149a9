/*
 * Tests how the program starts its two companions, the scheduler and the cashbook, and how it asks
 * before opening support pages. Each case runs on a TestShop with temporary folders and settings,
 * a RecordingLauncher that only records each start, and a scripted prompter that records every
 * message. Before the cashbook starts, its old data file is converted into the new one. The
 * fixture helpers build SQLite files from plain statements, and rows() reads them back as
 * "|"-joined strings, so whole tables can be compared at once. The tests check the converted rows,
 * what happens to the files afterwards, the messages shown and the settings left behind, and that
 * a failed conversion changes neither file.
 */
#include "CashbookConversion.h"
#include "CompanionLink.h"
#include "CompanionLocator.h"
#include "RecordingLauncher.h"
#include "SupportPages.h"
#include "TestShop.h"

#include <QFile>
#include <QSqlRecord>
#include <QtTest>

using Companion = CompanionLocator::Companion;

namespace {

// Line break between the not-found text and the path it names, as the expected messages are built.
const QString kCrLf = QStringLiteral("\r\n");

// Creates the folder if needed and leaves an empty file in it; the lookups only need the file to
// exist. A QVERIFY failing here returns from this helper only, but the test is still marked as
// failed.
void placeFile(const QString &folder, const QString &name)
{
    QVERIFY(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Runs statements on a file, creating it; journal "delete" leaves it as most programs keep
// their files, "wal" as this program keeps its own.
void build(const QString &path, const QStringList &statements,
           const QString &journal = QStringLiteral("delete"))
{
    // The named connection is opened with its second argument set and closed again before
    // returning, so the code under test later opens the file on its own.
    Database db(QStringLiteral("fixture"));
    QVERIFY2(db.openFile(path, true), qPrintable(db.lastError()));
    for (const QString &sql : statements)
        QVERIFY2(db.exec(sql), qPrintable(db.lastError() + QLatin1Char('\n') + sql));
    // The journal mode is set after all statements have run, so the file is left in the requested
    // mode when the code under test first meets it.
    QVERIFY(db.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(journal)));
    db.close();
}

// Every row of a statement, columns joined by "|"; Null shows as "<null>".
QStringList rows(const QString &path, const QString &sql)
{
    // A separate connection name from build(), so a read-back never shares a connection with a
    // fixture being written.
    Database db(QStringLiteral("readback"));
    // A file that cannot be opened comes back as a one-line list naming the path, so a QCOMPARE
    // shows it as a mismatch instead of stopping the test elsewhere.
    if (!db.openForeign(path))
        return {QStringLiteral("cannot open ") + path};
    QStringList out;
    auto q = db.query(sql);
    // A failed query likewise comes back as its error text as the only row.
    if (!q)
        return {db.lastError()};
    while (q->next()) {
        QStringList values;
        for (int i = 0; i < q->record().count(); ++i) {
            // Each column is turned into text in order; for example the old account row (4,
            // 'O''Neil 상사', NULL) reads back as "4|O'Neil 상사|<null>".
            values << (q->value(i).isNull() ? QStringLiteral("<null>") : q->value(i).toString());
        }
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QString journalMode(const QString &path)
{
    const QStringList mode = rows(path, QStringLiteral("PRAGMA journal_mode"));
    return mode.value(0);
}

// The old cashbook: accounts with and without a name (one with a quote), entries of every
// kind the conversion tells apart.
void buildOldCashbook(const QString &path)
{
    // The two old tables hold accounts (Content) and entries (InOutCash, whose Sub column holds
    // the kind with varying spaces). Against the expected constants, account 3 (no name) is left
    // out, and so are entry 3 (no amount) and entry 4 (no kind). Entry 2, whose kind is written
    // without the inner space, lands in outlay (0|12000), while entries 1 and 5 go to income.
    // Entry 6 is inserted before 5 but converted after it. The file is left in WAL mode.
    build(path,
          {"CREATE TABLE Content (Code INTEGER, Content TEXT, Section INTEGER)",
           "CREATE TABLE InOutCash (Code INTEGER, CurDate TEXT, Bigo TEXT, Sub TEXT, "
           "Detail TEXT, Cash INTEGER)",
           "INSERT INTO Content VALUES (2, '부품대', 2)",
           "INSERT INTO Content VALUES (1, '매출', 1)", "INSERT INTO Content VALUES (3, NULL, 1)",
           "INSERT INTO Content VALUES (4, 'O''Neil 상사', NULL)",
           "INSERT INTO InOutCash VALUES (1, '2024.01.05', '엔진오일', ' 수 입  ', '매출', 50000)",
           "INSERT INTO InOutCash VALUES (2, '2024.01.06', '', '수입', '식대', 12000)",
           "INSERT INTO InOutCash VALUES (3, '2024.01.07', 'x', '지 출', '부품대', NULL)",
           "INSERT INTO InOutCash VALUES (4, '2024.01.08', 'y', NULL, '기타', 100)",
           "INSERT INTO InOutCash VALUES (6, '2024.12.31', 'z', '지 출', '부품대', 3300)",
           "INSERT INTO InOutCash VALUES (5, '2024.02.10', NULL, '수 입', 'O''Neil 상사', 7000)"},
          QStringLiteral("wal"));
}

// The new cashbook's file as its installer leaves it.
void buildNewCashbook(const QString &path)
{
    // Both tables start empty, and the file keeps the default "delete" journal that build() sets.
    build(path,
          {"CREATE TABLE accounts (Code INTEGER, Name TEXT, Section INTEGER)",
           "CREATE TABLE rivodoro (id INTEGER PRIMARY KEY, code INTEGER, sDate TEXT, "
           "AcntName TEXT, detail TEXT, income INTEGER, outlay INTEGER, balance INTEGER)"});
}

// Accounts as read back from the new file: code 3 is gone, the order is by code although code 2
// was inserted first, and the quote and the missing section survive.
const QStringList kConvertedAccounts = {"1|매출|1", "2|부품대|2", "4|O'Neil 상사|<null>"};
// Entries as code|date|account|detail|income|outlay. Dots in dates become dashes (2024.01.05 to
// 2024-01-05), an empty or null Bigo becomes an empty detail, and each amount goes to either
// income or outlay, with 0 in the other.
const QStringList kConvertedEntries
        = {"1|2024-01-05|매출|엔진오일|50000|0", "2|2024-01-06|식대||0|12000",
           "5|2024-02-10|O'Neil 상사||7000|0", "6|2024-12-31|부품대|z|0|3300"};

} // namespace

// A shop whose program folder and settings are temporary, with the companions started
// through a launcher that only records.
struct Companions
{
    // The link is built from the shop's context and the recording launcher. shop and launcher are
    // declared before link, so both are fully constructed by the time link receives them.
    Companions()
        : link(shop.context(), launcher)
    {
        // The program folder is only named here, not created; each test creates it with mkpath or
        // placeFile as needed.
        link.setProgramFolder(programFolder());
    }
    QString programFolder() { return shop.root() + QStringLiteral("/program"); }
    QString otherFolder() { return shop.root() + QStringLiteral("/elsewhere"); }
    QString dbs() { return shop.stores().paths().dbsDir; }
    QString dbsFile(const QString &name) { return QDir(dbs()).filePath(name); }
    // Starts one companion the way the menu does. The cashbook also receives the old data file's
    // name, which is what triggers the conversion.
    bool show(Companion companion)
    {
        // The menu hands the data directory with its final separator.
        const QString dir = dbs() + QLatin1Char('/');
        // Given ".../dbs/", the start is expected with the argument
        // QDir::toNativeSeparators(".../dbs"), so the link drops the trailing separator before
        // passing the folder on.
        return companion == Companion::Schedule
                ? link.ShowSchedule(dir)
                : link.ShowRivodoro(dir, CashbookConversion::oldDataName());
    }
    QString setting(Companion companion)
    {
        return companion == Companion::Schedule ? shop.settings().scheduleAppPath()
                                                : shop.settings().cashbookAppPath();
    }
    // Checks whether the key exists rather than reading its value, so the "after" column can tell
    // a setting that was never written from one that was written empty.
    bool hasSetting(Companion companion)
    {
        return companion == Companion::Schedule
                ? shop.settings().contains("Kestrel스케줄", "General", "AppPath")
                : shop.settings().contains("Rivodoro", "General", "AppPath");
    }
    void setSetting(Companion companion, const QString &folder)
    {
        if (companion == Companion::Schedule)
            shop.settings().setScheduleAppPath(folder);
        else
            shop.settings().setCashbookAppPath(folder);
    }
    // Declaration order matters here: link is initialised from shop and launcher, so both must
    // stay above it.
    TestShop shop;
    RecordingLauncher launcher;
    CompanionLink link;
};

class TestCompanions : public QObject
{
    Q_OBJECT
private slots:
    void lookUp_data();
    void lookUp();
    void refusedStartIsReported_data();
    void refusedStartIsReported();
    void conversionCopiesOnce();
    void failedConversionLeavesBothFiles_data();
    void failedConversionLeavesBothFiles();
    void supportPages_data();
    void supportPages();
};

// The rows show the search order. The program folder is tried first, even when the setting points
// elsewhere or at a removed folder, and then the folder in the setting. When nothing is found, the
// message names the folder in the setting if that folder exists; if the set folder is gone, the
// message names the program folder and the setting is rewritten to it. With no setting at all, the
// message names no path.
void TestCompanions::lookUp_data()
{
    // beside: the name of the file in the program folder; elsewhere: in another folder;
    // setting: "" none, "elsewhere", "gone" (a folder that no longer exists).
    // started / message: the folder started from or named in the message ("" none,
    // "plain" for the message without a path); after: the setting afterwards.
    QTest::addColumn<QString>("beside");
    QTest::addColumn<QString>("elsewhere");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::newRow("beside the program, setting untouched") << "exe"
                                                           << "exe"
                                                           << "gone"
                                                           << "program"
                                                           << ""
                                                           << "gone";
    QTest::newRow("beside the program, no setting") << "exe"
                                                    << ""
                                                    << ""
                                                    << "program"
                                                    << ""
                                                    << "";
    QTest::newRow("in the set folder") << ""
                                       << "exe"
                                       << "elsewhere"
                                       << "elsewhere"
                                       << ""
                                       << "elsewhere";
    QTest::newRow("set folder gone, found nowhere") << ""
                                                    << ""
                                                    << "gone"
                                                    << ""
                                                    << "program"
                                                    << "program";
    QTest::newRow("set folder without it") << ""
                                           << ""
                                           << "elsewhere"
                                           << ""
                                           << "elsewhere"
                                           << "elsewhere";
    QTest::newRow("no setting, not beside") << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "plain"
                                            << "";
#ifndef Q_OS_WIN
    // Outside Windows a file without the ".exe" ending is found as well; the "bare" files are
    // placed only in these rows.
    QTest::newRow("without .exe beside the program") << "bare"
                                                     << ""
                                                     << ""
                                                     << "program"
                                                     << ""
                                                     << "";
    QTest::newRow("without .exe in the set folder") << ""
                                                    << "bare"
                                                    << "elsewhere"
                                                    << "elsewhere"
                                                    << ""
                                                    << "elsewhere";
#endif
}

void TestCompanions::lookUp()
{
    QFETCH(QString, beside);
    QFETCH(QString, elsewhere);
    QFETCH(QString, setting);
    QFETCH(QString, started);
    QFETCH(QString, message);
    QFETCH(QString, after);

    // Every row is run for both companions, each on a fresh shop, so settings and recorded starts
    // never carry over between them.
    for (const Companion companion : {Companion::Schedule, Companion::Cashbook}) {
        Companions c;
        const QString exe = CompanionLocator::executableName(companion);
        const auto fileName = [&exe](const QString &kind) {
            // chopped(4) removes the last four characters, the ".exe" of executableName, to give
            // the bare form.
            return kind == "bare" ? exe.chopped(4) : exe;
        };
        QVERIFY(QDir().mkpath(c.programFolder()));
        QVERIFY(QDir().mkpath(c.otherFolder()));
        if (!beside.isEmpty())
            placeFile(c.programFolder(), fileName(beside));
        if (!elsewhere.isEmpty())
            placeFile(c.otherFolder(), fileName(elsewhere));
        // This folder is never created; it stands for a setting whose folder has been removed.
        const QString gone = c.shop.root() + QStringLiteral("/uninstalled");
        // Any value other than "program" or "elsewhere" maps to the removed folder. Paths are in
        // native form because that is how they are stored in the settings and shown in messages.
        const auto folderOf = [&](const QString &which) {
            if (which == "program")
                return QDir::toNativeSeparators(c.programFolder());
            if (which == "elsewhere")
                return QDir::toNativeSeparators(c.otherFolder());
            return QDir::toNativeSeparators(gone);
        };
        if (!setting.isEmpty())
            c.setSetting(companion, folderOf(setting));

        // show() returns true exactly when a start was expected, so a found-but-missing case must
        // still return false.
        QCOMPARE(c.show(companion), !started.isEmpty());

        if (started.isEmpty()) {
            QVERIFY(c.launcher.starts().isEmpty());
        } else {
            QCOMPARE(c.launcher.starts().size(), 1);
            const RecordingLauncher::Start &start = c.launcher.starts().first();
            const QString folder = started == "program" ? c.programFolder() : c.otherFolder();
            // The program path and the working directory are compared in Qt's own '/' form, while
            // the single argument is the data folder in native form.
            QCOMPARE(start.program,
                     QDir(folder).filePath(fileName(started == "program" ? beside : elsewhere)));
            QCOMPARE(start.arguments, QStringList {QDir::toNativeSeparators(c.dbs())});
            QCOMPARE(start.workingDirectory, folder);
        }

        const QList<ScriptedPrompter::Shown> &shown = c.shop.prompter().shown();
        if (message.isEmpty()) {
            QVERIFY2(shown.isEmpty(), qPrintable(c.shop.prompter().texts().join('\n')));
        } else {
            QCOMPARE(shown.size(), 1);
            QString expected = CompanionLocator::notFoundText(companion);
            if (message != "plain")
                expected += kCrLf + QDir::toNativeSeparators(QDir(folderOf(message)).filePath(exe));
            QCOMPARE(shown.first().text, expected);
            QCOMPARE(shown.first().title, QStringLiteral("Torvik"));
        }

        // An empty "after" demands that no key was written at all, not just an empty value.
        if (after.isEmpty())
            QVERIFY(!c.hasSetting(companion));
        else
            QCOMPARE(c.setting(companion), folderOf(after));
    }
}

// The companion is stored as an int in the data column and cast back in the test.
void TestCompanions::refusedStartIsReported_data()
{
    QTest::addColumn<int>("companion");
    QTest::addColumn<QString>("procedure");
    QTest::newRow("scheduler") << int(Companion::Schedule)
                               << "ShowSchedule of Module modScheduleLink";
    QTest::newRow("cashbook") << int(Companion::Cashbook)
                              << "ShowRivodoro of Module modRivodoroLink";
}

// With the executable present but the launcher set to fail, show() returns false and the
// launcher's reason appears in a numbered error text that names the procedure.
void TestCompanions::refusedStartIsReported()
{
    QFETCH(int, companion);
    QFETCH(QString, procedure);
    Companions c;
    placeFile(c.programFolder(), CompanionLocator::executableName(Companion(companion)));
    c.launcher.failWith(QStringLiteral("실행 권한이 없습니다"));
    QVERIFY(!c.show(Companion(companion)));
    QCOMPARE(c.shop.prompter().texts(),
             QStringList {"Error 75 (실행 권한이 없습니다) in procedure " + procedure});
}

// One full conversion followed by a start; then a second old file appears and is left alone.
void TestCompanions::conversionCopiesOnce()
{
    Companions c;
    placeFile(c.programFolder(), CompanionLocator::executableName(Companion::Cashbook));
    const QString oldPath = c.dbsFile(CashbookConversion::oldDataName());
    const QString newPath = c.dbsFile(CashbookConversion::newDataName());
    const QString convertedPath = c.dbsFile(CashbookConversion::convertedName());
    buildOldCashbook(oldPath);
    buildNewCashbook(newPath);

    // The conversion happens first, and then the start still goes ahead, so exactly one start is
    // recorded.
    QVERIFY(c.show(Companion::Cashbook));
    QCOMPARE(c.launcher.starts().size(), 1);
    QCOMPARE(rows(newPath, "SELECT Code, Name, Section FROM accounts ORDER BY rowid"),
             kConvertedAccounts);
    QCOMPARE(rows(newPath,
                  "SELECT code, sDate, AcntName, detail, income, outlay "
                  "FROM rivodoro ORDER BY rowid"),
             kConvertedEntries);
    // The old file is kept under its new name, whole; the new one keeps its journal.
    QVERIFY(!QFileInfo::exists(oldPath));
    // All six old entries remain under the converted name, including the two that were not carried
    // over.
    QCOMPARE(rows(convertedPath, "SELECT count(*) FROM InOutCash"), QStringList {"6"});
    QCOMPARE(journalMode(newPath), QStringLiteral("delete"));

    const QList<ScriptedPrompter::Shown> &shown = c.shop.prompter().shown();
    // Two messages: a notice under the upgrade title, then a completion message under the
    // program's own title that ends by pointing the user at the balance tool.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(0).text.startsWith("현금출납장 DB가 업데이트 되었습니다.\r\n"));
    QCOMPARE(shown.at(0).title, QStringLiteral("현금출납장DB 업그레이드"));
    QVERIFY(shown.at(1).text.startsWith("현금출납장 DB 업그레이드가 완료 되었습니다.\r\n\r\n"));
    QVERIFY(shown.at(1).text.endsWith("[도구] - [잔액 재정리]를 실행하여 주세요."));
    QCOMPARE(shown.at(1).title, QStringLiteral("Torvik"));

    // Another old file turning up later is not converted again.
    c.shop.prompter().clear();
    buildOldCashbook(oldPath);
    QVERIFY(c.show(Companion::Cashbook));
    QCOMPARE(c.launcher.starts().size(), 2);
    QVERIFY(c.shop.prompter().shown().isEmpty());
    // The new file still holds four entries and the re-created old file stays where it is, so
    // nothing was converted a second time.
    QCOMPARE(rows(newPath, "SELECT count(*) FROM rivodoro"), QStringList {"4"});
    QVERIFY(QFileInfo::exists(oldPath));
}

// "refused" makes an insert fail partway through, "unreadable" hides the old entries table, and
// "missing" removes the new file. For "missing", the title column holds a marker that the test
// replaces with the new file's native path.
void TestCompanions::failedConversionLeavesBothFiles_data()
{
    // failure: what goes wrong; title and text: the message it ends with (text a part of it).
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("an entry refused halfway")
            << "refused"
            << "Torvik"
            << "(디스크 오류) in procedure ConvRivoDoro of Module modRivodoroLink";
    QTest::newRow("old entries unreadable") << "unreadable"
                                            << "Query"
                                            << "Jet Data Base Engine의 식을 확인하세요.\n";
    QTest::newRow("new cashbook file missing") << "missing"
                                               << "new file"
                                               << "현금출납장 신버전 DB를 찾을 수 없습니다.\r\n";
}

void TestCompanions::failedConversionLeavesBothFiles()
{
    QFETCH(QString, failure);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Companions c;
    placeFile(c.programFolder(), CompanionLocator::executableName(Companion::Cashbook));
    const QString oldPath = c.dbsFile(CashbookConversion::oldDataName());
    const QString newPath = c.dbsFile(CashbookConversion::newDataName());
    buildOldCashbook(oldPath);
    if (failure != "missing")
        buildNewCashbook(newPath);
    // The trigger aborts only the insert of entry 5, after the accounts and entries 1 and 2 have
    // gone in; the unchanged table afterwards shows that none of them were kept.
    if (failure == "refused") {
        // The accounts and the first entries are in by then.
        build(newPath,
              {"CREATE TRIGGER refuse BEFORE INSERT ON rivodoro WHEN NEW.code = 5 "
               "BEGIN SELECT RAISE(ABORT, '디스크 오류'); END"});
    } else if (failure == "unreadable") {
        // With the table renamed, the conversion's read of the old entries fails, while the rows
        // are still there to be compared.
        build(oldPath, {"ALTER TABLE InOutCash RENAME TO InOutCash_damaged"});
    }
    // Snapshots of both files, taken before and after the failed start; the table name follows the
    // rename in the "unreadable" case.
    const auto oldRows = [&] {
        return rows(oldPath, "SELECT * FROM Content")
                + rows(oldPath,
                       "SELECT * FROM "
                               + QString(failure == "unreadable" ? "InOutCash_damaged"
                                                                 : "InOutCash"));
    };
    const auto newRows = [&] {
        return rows(newPath, "SELECT * FROM accounts") + rows(newPath, "SELECT * FROM rivodoro");
    };
    const QStringList oldBefore = oldRows();
    // In the "missing" case there is no new file to read, so no snapshot is taken.
    const QStringList newBefore = failure == "missing" ? QStringList() : newRows();

    // A failed conversion also stops the start: show() returns false and the launcher records
    // nothing.
    QVERIFY(!c.show(Companion::Cashbook));
    QVERIFY(c.launcher.starts().isEmpty());
    const ScriptedPrompter::Shown last = c.shop.prompter().shown().last();
    QCOMPARE(last.title, title == "new file" ? QDir::toNativeSeparators(newPath) : title);
    QVERIFY2(last.text.contains(text), qPrintable(last.text));
    QCOMPARE(oldRows(), oldBefore);
    if (failure != "missing")
        QCOMPARE(newRows(), newBefore);
    // The old file was not renamed, so its converted name does not exist.
    QVERIFY(!QFileInfo::exists(c.dbsFile(CashbookConversion::convertedName())));

    // Once the cause is gone the next start converts, and every row arrives once.
    if (failure == "refused")
        build(newPath, {"DROP TRIGGER refuse"});
    else if (failure == "unreadable")
        build(oldPath, {"ALTER TABLE InOutCash_damaged RENAME TO InOutCash"});
    else
        buildNewCashbook(newPath);
    QVERIFY(c.show(Companion::Cashbook));
    QCOMPARE(rows(newPath, "SELECT Code, Name, Section FROM accounts ORDER BY rowid"),
             kConvertedAccounts);
    QCOMPARE(rows(newPath,
                  "SELECT code, sDate, AcntName, detail, income, outlay "
                  "FROM rivodoro ORDER BY rowid"),
             kConvertedEntries);
}

// remote picks the page, yes is the answer given, and browser is what the opener reports. The
// no-browser case is only needed once, since both pages share the same path.
void TestCompanions::supportPages_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("browser");
    QTest::newRow("support page") << false << true << true;
    QTest::newRow("support page declined") << false << false << true;
    QTest::newRow("remote support") << true << true << true;
    QTest::newRow("remote support declined") << true << false << true;
    QTest::newRow("no browser") << false << true << false;
}

void TestCompanions::supportPages()
{
    QFETCH(bool, remote);
    QFETCH(bool, yes);
    QFETCH(bool, browser);
    ScriptedPrompter prompter;
    QStringList opened;
    // The opener records each address it is handed and reports success only when the row allows
    // it.
    SupportPages pages(prompter, [&opened, browser](const QString &address) {
        opened << address;
        return browser;
    });
    if (yes)
        prompter.answerYes();
    else
        prompter.answerNo();

    const bool result = remote ? pages.OpenRemoteSupport() : pages.OpenSupportPage();
    // The result is true only when the user agreed and the opener succeeded.
    QCOMPARE(result, yes && browser);

    const QString address
            = remote ? SupportPages::remoteSupportAddress() : SupportPages::supportAddress();
    // Both addresses share one fixed site prefix.
    QVERIFY(address.startsWith("http://www.torvik.co.kr/"));
    // Nothing is opened after a "no" answer.
    QCOMPARE(opened, yes ? QStringList {address} : QStringList());
    const ScriptedPrompter::Shown &question = prompter.shown().first();
    QCOMPARE(question.kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(question.text,
             remote ? QStringLiteral("원격지원서비스를 실행하시겠습니까?")
                    : QStringLiteral("고객지원센터 홈페이지로 이동하시겠습니까?"));
    // The question is asked with "yes" as its default.
    QVERIFY(question.defaultYes);
    // When the opener fails, a second message follows and names the address, so the user can open
    // it by hand.
    QCOMPARE(prompter.shown().size(), yes && !browser ? 2 : 1);
    if (yes && !browser)
        QVERIFY(prompter.shown().last().text.contains(address));
}

QTEST_MAIN(TestCompanions)
#include "tst_companions.moc"
