/*
 * Tests the backup catalogue's archive naming, listing and pruning, along with the startup
 * reminder and the backup folder settings. The helper place writes a small file under the
 * catalogue's own naming scheme, plus a checksum file when it is asked for a verified archive.
 * Each test fills its own temporary folder with archives of chosen kinds, times and verified
 * state. It then asks the catalogue what it lists, what rotate keeps and what removeLeftovers
 * deletes.
 */
#include "BackupCatalog.h"
#include "BackupReminder.h"
#include "BackupSettings.h"
#include "Settings.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// An archive as far as the catalogue is concerned: a name and, when verified, a checksum.
QString place(const QString &folder, BackupEntry::Kind kind, const QDateTime &time, bool verified)
{
    // The name comes from archiveName, so parseName accepts it and the catalogue lists the file; a
    // hand-made name could be skipped as foreign.
    const QString path = QDir(folder).filePath(BackupCatalog::archiveName(kind, time));
    QFile f(path);
    // qFatal ends the whole run instead of failing one case, because nothing after it would have a
    // folder to work on.
    if (!f.open(QIODevice::WriteOnly))
        qFatal("place: %s", qPrintable(path));
    f.write("zip");
    f.close();
    QString error;
    // The checksum is a fixed 64-character value, the length of a hex SHA-256, not the file's real
    // hash; the catalogue checks here only need the checksum file to exist.
    if (verified && !BackupCatalog::writeChecksum(path, QByteArray(64, 'a'), &error))
        qFatal("place: %s", qPrintable(error));
    // Only the file name is returned, because that is what BackupEntry::fileName holds in the
    // comparisons.
    return QFileInfo(path).fileName();
}

// The default hour 18 is the evening backup used throughout, so at(day) here and in dayNames must
// give the same time for expected names to match placed ones.
QDateTime at(const QDate &day, int hour = 18)
{
    return QDateTime(day, QTime(hour, 0));
}

// These are the names of each day's evening Backup archive with no serial, the same names place
// wrote for those days.
QStringList dayNames(const QList<QDate> &days)
{
    QStringList names;
    for (const QDate &d : days)
        names << BackupCatalog::archiveName(BackupEntry::Kind::Backup, at(d));
    return names;
}

// Sorting both sides lets QCOMPARE ignore the order in which entries() lists archives.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// QtTest runs each private slot as a test, and a slot named X_data supplies the rows for X.
class TestBackupCatalog : public QObject
{
    Q_OBJECT
private slots:
    void namesReadBack();
    void fourHundredDaysOfBackups();
    void keepRules_data();
    void keepRules();
    void halfWrittenAndForeignFilesDoNotCount();
    void startupReminder_data();
    void startupReminder();
    void foldersFollowTheDataFolder();
};

void TestBackupCatalog::namesReadBack()
{
    const QDateTime time(QDate(2024, 3, 9), QTime(7, 5, 3));
    for (auto kind : {BackupEntry::Kind::Backup, BackupEntry::Kind::BeforeRestore,
                      BackupEntry::Kind::AfterSales}) {
        // The kind, time and serial all survive the round trip through a name for each of the
        // three kinds.
        const auto entry = BackupCatalog::parseName(BackupCatalog::archiveName(kind, time, 2));
        QVERIFY(entry);
        QCOMPARE(entry->kind, kind);
        QCOMPARE(entry->time, time);
        QCOMPARE(entry->serial, 2);
    }
    // Without a serial the name carries none: 07:05:03 on 2024-03-09 becomes the date part
    // 2024.03.09 and the time part 070503.
    QCOMPARE(BackupCatalog::archiveName(BackupEntry::Kind::Backup, time),
             QStringLiteral("torvik-backup-2024.03.09-070503.zip"));
    // Two backups in the same second do not overwrite each other.
    QTemporaryDir dir;
    const BackupCatalog catalog(dir.path());
    const QString first = place(dir.path(), BackupEntry::Kind::Backup, time, true);
    // The plain name for that second is already on disk, so newArchivePath gives the next one,
    // with the suffix -1.
    QCOMPARE(QFileInfo(catalog.newArchivePath(BackupEntry::Kind::Backup, time)).fileName(),
             QStringLiteral("torvik-backup-2024.03.09-070503-1.zip"));
    // entries() lists the newest archive first, which the test of four hundred days also relies
    // on.
    QCOMPARE(catalog.entries().first().fileName, first);
}

void TestBackupCatalog::fourHundredDaysOfBackups()
{
    QTemporaryDir dir;
    const BackupCatalog catalog(dir.path());
    const QDate first(2024, 1, 1);
    QDate today;
    // The loop runs from 2024-01-01 to day 399, which is 2025-02-03 because 2024 has 366 days.
    for (int d = 0; d < 400; ++d) {
        today = first.addDays(d);
        // Every seventh day the shop backs up three times; once the day is two days past,
        // only the evening one stays.
        if (d % 7 == 0) {
            place(dir.path(), BackupEntry::Kind::Backup, at(today, 9), true);
            place(dir.path(), BackupEntry::Kind::Backup, at(today, 12), true);
        }
        const QString newest = place(dir.path(), BackupEntry::Kind::Backup, at(today), true);
        // rotate runs once a day, as the program would run it, so each day's pruning starts from
        // the previous day's result.
        catalog.rotate(today);
        const QList<BackupEntry> left = catalog.entries();
        QCOMPARE(left.first().fileName, newest);
        // The bound of 44 allows for 30 recent days, up to 12 monthly archives and the two extra
        // backups of a busy day.
        QVERIFY2(left.size() <= 30 + 12 + 2, qPrintable(today.toString()));
    }
    // 399 = 57 × 7, so the last day has all three backups and its morning ones must still be
    // there.
    QCOMPARE(first.daysTo(today) % 7, 0); // today has three backups, and all stay

    // The last 30 days, and the last backup of each earlier month of the past year.
    QList<QDate> expected;
    // The 30 most recent days run from 2025-01-05 to 2025-02-03.
    for (int d = 0; d < 30; ++d)
        expected << today.addDays(-d);
    for (int m = 0; m < 12; ++m) {
        // For m = 0 the month is 2025-02, and for m = 11 it is 2024-03. The earliest monthly
        // archive kept is therefore 2024-03-31, and everything from January and February 2024 is
        // gone.
        const QDate month = QDate(today.year(), today.month(), 1).addMonths(-m);
        // The current month's last day lies in the future, so it is capped at today. Here that
        // gives today itself, which the daily list already holds, so contains skips it.
        const QDate lastOfMonth = qMin(today, month.addMonths(1).addDays(-1));
        if (!expected.contains(lastOfMonth))
            expected << lastOfMonth;
    }
    QStringList kept;
    for (const BackupEntry &e : catalog.entries())
        kept << e.fileName;
    // Only today's 9 and 12 o'clock archives remain; those of earlier busy days were removed once
    // the day was two days past.
    const QStringList morning {
            BackupCatalog::archiveName(BackupEntry::Kind::Backup, at(today, 9)),
            BackupCatalog::archiveName(BackupEntry::Kind::Backup, at(today, 12))};
    // Every placed archive is verified, so the archive kept for each day is its evening one.
    QCOMPARE(sorted(kept), sorted(dayNames(expected) + morning));
    // Each archive went with its checksum file.
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.sha256")}).size(), kept.size());
}

void TestBackupCatalog::keepRules_data()
{
    QTest::addColumn<QDate>("today");
    // "<kind> <yyyy.MM.dd HH> <v|u>" with the ones expected to stay marked by a leading '+'.
    QTest::addColumn<QStringList>("archives");

    // In the first row, forty unverified evening backups cover 2024.03.01 to 2024.04.09. Only d ≥
    // 10, from 03.11 on, are the last 30 days and stay. The old verified one from 2023 stays as
    // the newest verified backup.
    QStringList oldVerified {"+B 2023.01.10 18 v"};
    for (int d = 0; d < 40; ++d) {
        const QDate day = QDate(2024, 3, 1).addDays(d);
        oldVerified << QStringLiteral("%1B %2 18 u")
                               .arg(d >= 10 ? "+" : "", day.toString("yyyy.MM.dd"));
    }
    QTest::newRow("the newest verified stays however old") << QDate(2024, 4, 9) << oldVerified;
    // On 04.06 the verified morning backup beats the unverified evening one. On 04.05 neither is
    // verified, and the later one stays.
    QTest::newRow("a checked backup wins its day")
            << QDate(2024, 4, 9)
            << QStringList {"+B 2024.04.06 09 v", "B 2024.04.06 18 u", "B 2024.04.05 09 u",
                            "+B 2024.04.05 18 u", "+B 2024.04.09 18 v"};
    // An evening backup taken after a mistake must not cost the morning's good one.
    QTest::newRow("every backup of today and yesterday stays")
            << QDate(2024, 4, 9)
            << QStringList {"+B 2024.04.09 09 v", "+B 2024.04.09 12 u", "+B 2024.04.09 18 v",
                            "+B 2024.04.08 09 v", "+B 2024.04.08 18 v", "B 2024.04.07 09 v",
                            "+B 2024.04.07 18 v"};
    // 06.03 is neither within 30 calendar days of 09.01 nor June's last backup, yet it must stay.
    // So the daily rule counts days that have a backup, and here there are only five of them.
    QTest::newRow("holidays do not cost the days before them")
            << QDate(2024, 9, 1)
            << QStringList {"+B 2024.06.03 18 v", "+B 2024.06.20 18 v", "+B 2024.07.01 18 v",
                            "+B 2024.08.30 18 v", "+B 2024.09.01 18 v"};
    // The R archive of 01.05 is more than a month older than 04.09 and goes. The one of 02.05 is
    // also that old but stays, as the newest R.
    QTest::newRow("copies before a restore stay a month, the newest always")
            << QDate(2024, 4, 9)
            << QStringList {"R 2024.01.05 10 v", "+R 2024.02.05 10 v", "+B 2024.04.09 18 v"};
    QTest::newRow("recent copies before a restore stay")
            << QDate(2024, 4, 9)
            << QStringList {"+R 2024.03.20 10 v", "+R 2024.04.01 10 v", "+B 2024.04.09 18 v"};
    // An AfterSales archive from 2020, unverified, survives a rotate in 2026.
    QTest::newRow("archives for the support staff are never removed")
            << QDate(2026, 4, 9) << QStringList {"+A 2020.01.05 10 u", "+B 2026.04.09 18 v"};
}

void TestBackupCatalog::keepRules()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, archives);
    QTemporaryDir dir;
    QStringList expected;
    for (const QString &spec : archives) {
        // Every '+' is removed before splitting, so the parts are kind letter, date, hour and v/u.
        // Any letter other than B or R is read as AfterSales.
        const QStringList parts = QString(spec).remove(QLatin1Char('+')).split(QLatin1Char(' '));
        const BackupEntry::Kind kind = parts[0] == QLatin1String("B") ? BackupEntry::Kind::Backup
                : parts[0] == QLatin1String("R") ? BackupEntry::Kind::BeforeRestore
                                                 : BackupEntry::Kind::AfterSales;
        const QDate day = QDate::fromString(parts[1], QStringLiteral("yyyy.MM.dd"));
        // The hour goes to at(), and "v" gives the archive a checksum file.
        const QString name = place(dir.path(), kind, at(day, parts[2].toInt()),
                                   parts[3] == QLatin1String("v"));
        if (spec.startsWith(QLatin1Char('+')))
            expected << name;
    }
    // The catalogue is built only after every file is placed, so its first listing sees them all.
    const BackupCatalog catalog(dir.path());
    catalog.rotate(today);
    QStringList kept;
    for (const BackupEntry &e : catalog.entries())
        kept << e.fileName;
    QCOMPARE(sorted(kept), sorted(expected));
}

// Checks that names outside the scheme and half-written .part files are neither listed nor counted
// as backups. removeLeftovers deletes the .part file and leaves foreign files alone.
void TestBackupCatalog::halfWrittenAndForeignFilesDoNotCount()
{
    QTemporaryDir dir;
    const QDate today(2024, 6, 1);
    place(dir.path(), BackupEntry::Kind::Backup, at(today.addDays(-40)), true);
    // None of these names parse: one is a plain text file, one has the archive prefix but no date
    // and time, and one has a different prefix.
    const QStringList foreign {QStringLiteral("notes.txt"), QStringLiteral("torvik-backup-x.zip"),
                               QStringLiteral("other-2024.05.01.zip")};
    // The .part file carries today's archive name, so if it were counted it would be the newest
    // backup.
    const QString part = BackupCatalog::archiveName(BackupEntry::Kind::Backup, at(today))
            + QStringLiteral(".part");
    // Each file is created empty; QFile closes it when it goes out of scope at the end of the
    // iteration.
    for (const QString &name : foreign + QStringList {part}) {
        QFile f(QDir(dir.path()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const BackupCatalog catalog(dir.path());
    QCOMPARE(catalog.entries().size(), 1);
    // The newest verified backup is still the one from 40 days back, even though a .part of today
    // sits beside it.
    QCOMPARE(catalog.lastVerifiedBackup()->time.date(), today.addDays(-40));
    catalog.rotate(today);
    catalog.removeLeftovers();
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    QVERIFY(!left.contains(part));
    for (const QString &name : foreign)
        QVERIFY(left.contains(name));
}

void TestBackupCatalog::startupReminder_data()
{
    // The current time is fixed at 2024-06-01 09:00, and each row's backup is placed daysAgo days
    // before it.
    QTest::addColumn<int>("daysAgo"); // -1: no backup at all
    QTest::addColumn<bool>("verified");
    QTest::addColumn<bool>("turnedOff");
    QTest::addColumn<QString>("expected");
    QTest::newRow("yesterday") << 1 << true << false << "";
    // Seven days is still quiet; the reminder starts at eight days.
    QTest::newRow("exactly a week") << 7 << true << false << "";
    // 2024-06-01 minus 8 days is 2024-05-24, the date the text must show.
    QTest::newRow("eight days") << 8 << true << false
                                << "마지막 백업이 8일 전(2024.05.24)입니다. 종료할 때 "
                                   "[하드백업]으로 자료를 보관하십시오.";
    QTest::newRow("never")
            << -1 << true << false
            << "확인된 백업이 없습니다. 종료할 때 [하드백업]으로 자료를 보관하십시오.";
    // An unverified backup from yesterday gives the same text as no backup at all, so only
    // verified backups count.
    QTest::newRow("only an unchecked one")
            << 1 << false << false
            << "확인된 백업이 없습니다. 종료할 때 [하드백업]으로 자료를 보관하십시오.";
    QTest::newRow("turned off") << 30 << true << true << "";
}

void TestBackupCatalog::startupReminder()
{
    QFETCH(int, daysAgo);
    QFETCH(bool, verified);
    QFETCH(bool, turnedOff);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("settings")));
    // The data folder is DBS inside the temporary folder; backupFolder is derived from it as the
    // sibling BACKUP.
    settings.setBackupDataPath(QDir::toNativeSeparators(dir.filePath(QStringLiteral("DBS"))));
    BackupSettings backup(settings);
    // The startup reminder is on until it is turned off.
    QVERIFY(backup.startupReminder());
    if (turnedOff)
        backup.setStartupReminder(false);
    const QDateTime now(QDate(2024, 6, 1), QTime(9, 0));
    if (daysAgo >= 0) {
        // The backup folder is created only when a backup is placed; the -1 row leaves it absent.
        QDir().mkpath(backup.backupFolder());
        place(backup.backupFolder(), BackupEntry::Kind::Backup, now.addDays(-daysAgo), verified);
    }
    // startupText takes the Settings, not the BackupSettings object, so the turned-off flag has to
    // be stored in the Settings.
    QCOMPARE(BackupReminder::startupText(settings, now), expected);
}

void TestBackupCatalog::foldersFollowTheDataFolder()
{
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("settings")));
    // The path is stored with native separators, yet dbsDir returns it with '/', so the stored
    // form is converted back.
    settings.setBackupDataPath(QDir::toNativeSeparators(QStringLiteral("/shop/voz/DBS")));
    BackupSettings backup(settings);
    // dbsDir returns the data folder itself, and the backup folder sits beside it as BACKUP.
    QCOMPARE(backup.dbsDir(), QStringLiteral("/shop/voz/DBS"));
    QCOMPARE(backup.backupFolder(), QStringLiteral("/shop/voz/BACKUP"));
    // The second folder is empty until one is set.
    QCOMPARE(backup.secondFolder(), QString());
    backup.setBackupFolder(QStringLiteral("/mnt/usb/보관"));
    backup.setSecondFolder(QStringLiteral("/mnt/share"));
    // A fresh BackupSettings over the same Settings reads back both folders, so the setters write
    // into the Settings.
    QCOMPARE(BackupSettings(settings).backupFolder(), QStringLiteral("/mnt/usb/보관"));
    QCOMPARE(BackupSettings(settings).secondFolder(), QStringLiteral("/mnt/share"));
}

// The catalogue tests use no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestBackupCatalog)
#include "tst_backupcatalog.moc"
