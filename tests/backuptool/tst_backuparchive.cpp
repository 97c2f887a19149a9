/*
 * Tests the backup tool end to end on BackupShop fixtures. The cases cover snapshots taken while
 * another connection keeps committing, restore round trips compared by dump, damaged archives
 * being refused, and backups or restores killed part-way in a child process and then settled by
 * whichever of program and tool starts first. Each test builds its own shop, makes an archive
 * through backUp, then changes, breaks or kills. It judges the result by dumps, row counts, file
 * hashes and the catalog's entries. The child process and the tool binary come from the
 * BACKUPVICTIM_PATH and BACKUPTOOL_PATH paths set at build time.
 */
#include "ArchiveVerifier.h"
#include "BackupCatalog.h"
#include "BackupFixture.h"
#include "BackupJob.h"
#include "Database.h"
#include "RestoreJob.h"
#include "RestoreJournal.h"
#include "StoreLock.h"
#include "StoreRelease.h"
#include "ToolActions.h"
#include "Transaction.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// Only these two stores are written to by the tests; 우편번호.db appears only in dumps and in restore
// checks.
const QString kBase = QStringLiteral("기초자료.db");
const QString kMaintenance = QStringLiteral("정비내역.db");

// Runs one backup of the shop's DBS folder into its BACKUP folder, labelled "하드". The default time
// is the moment of the call.
BackupOutcome backUp(BackupShop &shop, const QDateTime &when = QDateTime::currentDateTime(),
                     const WorkProgress &progress = {})
{
    BackupJob job(progress);
    return job.run(shop.dbsDir(), shop.backupDir(), BackupEntry::Kind::Backup,
                   QStringLiteral("하드"), when);
}

// Breaks a store the way a failing disk or a careless hand does: garbage over its start.
void breakStore(const QString &path)
{
    // Overwrites the first 4096 bytes without truncating. SQLite keeps its header in the first 100
    // bytes, so the file no longer opens as a database. A failed QVERIFY here returns only from
    // this helper.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(4096, 'x'));
}

} // namespace

class TestBackupArchive : public QObject
{
    Q_OBJECT
private slots:
    void backupWhileAnotherConnectionWrites();
    void backupsAndTwoFileSavesNeverWaitForEachOther();
    void restoreRoundTripIsRowIdentical_data();
    void restoreRoundTripIsRowIdentical();
    void damagedArchiveIsRefusedAndChangesNothing_data();
    void damagedArchiveIsRefusedAndChangesNothing();
    void killedBackupLeavesEarlierArchivesIntact_data();
    void killedBackupLeavesEarlierArchivesIntact();
    void killedRestoreIsSettledWhole_data();
    void killedRestoreIsSettledWhole();
    void stoppedRestoreNeverOverwritesLaterWork_data();
    void stoppedRestoreNeverOverwritesLaterWork();
    void programHoldingTheStoresIsSeen();
    void commandLine_data();
    void commandLine();
};

// Each writer transaction adds exactly two rows, so the live count ends at before + 2 × written.
// The archived count must lie strictly between before and after and differ from before by an even
// number. For example, with before = 30240 (240 fixture rows plus 30000 bulk), 30250 means five
// whole transactions were captured.
void TestBackupArchive::backupWhileAnotherConnectionWrites()
{
    BackupShop shop;
    // With the default shop, before is 240 + 30000 = 30240.
    shop.addBulk(30000); // several megabytes: the snapshot takes many steps
    const qint64 before = shop.rows(kMaintenance, QStringLiteral("정비내역"));

    // The program goes on working in its own thread: it stores a service line and its
    // payment in one transaction, again and again, until the backup is done. Its commits
    // wait while the snapshot reads, as the program's do.
    std::atomic<bool> stop {false};
    std::atomic<int> written {0};
    QString writeError;
    const QString path = shop.storePath(kMaintenance);
    std::unique_ptr<QThread> program(QThread::create([&] {
        Database writer(QStringLiteral("writer"));
        if (!writer.openFile(path, false)) {
            writeError = writer.lastError();
            return;
        }
        while (!stop) {
            Transaction t(writer);
            const bool ok
                    = writer.exec(QStringLiteral("INSERT INTO 정비내역 (구분, 고객코드, 판매금액) "
                                                 "VALUES ('1', 2, 500)"))
                    && writer.exec(QStringLiteral("INSERT INTO 정비내역 (구분, 고객코드, 입금액) "
                                                  "VALUES ('2', 2, 500)"))
                    && t.commit();
            if (!ok) {
                writeError = writer.lastError();
                return;
            }
            ++written;
            QThread::msleep(2);
        }
    }));
    program->start();
    // The backup starts only after at least four commits, so writes are already under way when the
    // snapshot begins. A writer error ends the wait early and is reported below.
    QTRY_VERIFY(written > 3 || !writeError.isEmpty());
    const BackupOutcome outcome = backUp(shop, QDateTime::currentDateTime());
    const int atEnd = written;
    // Waiting for four more commits after the backup returns shows the writer kept going, and it
    // makes after exceed archived.
    QTRY_VERIFY(written > atEnd + 3 || !writeError.isEmpty());
    stop = true;
    program->wait();
    QVERIFY2(writeError.isEmpty(), qPrintable(writeError));
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    const qint64 after = shop.rows(kMaintenance, QStringLiteral("정비내역"));
    // written is read only after the thread has stopped, so every counted commit is in the store.
    QCOMPARE(after, before + 2 * written);
    // The archive holds one moment: some of the writes, never half of one.
    const qint64 archived
            = outcome.manifest.file(kMaintenance)->rows.value(QStringLiteral("정비내역"));
    QVERIFY(archived > before && archived < after);
    // An odd difference would mean the archive holds one row of a pair without the other.
    QCOMPARE((archived - before) % 2, 0);

    QTemporaryDir unpacked;
    // Verifying unpacks the archive into the temporary folder, so the copy can then be opened
    // directly as a store.
    const VerifyReport check = ArchiveVerifier().verify(outcome.archivePath, unpacked.path());
    QVERIFY2(check.ok, qPrintable(check.error));
    Database copy(QStringLiteral("copy"));
    QVERIFY(copy.openFile(QDir(unpacked.path()).filePath(kMaintenance), false));
    QCOMPARE(copy.scalar(QStringLiteral("SELECT count(*) FROM 정비내역")).toLongLong(), archived);
    // The writer's sales and payments are all 500 for customer 2. The difference is 0 only if
    // every archived sale has its payment beside it.
    QCOMPARE(copy.scalar(QStringLiteral("SELECT sum(판매금액) - sum(입금액) FROM 정비내역 "
                                        "WHERE 고객코드 = 2 AND 판매금액 + 입금액 = 500"))
                     .toLongLong(),
             0);
    QVERIFY(BackupCatalog(shop.backupDir()).lastVerifiedBackup().has_value());
}

void TestBackupArchive::backupsAndTwoFileSavesNeverWaitForEachOther()
{
    // The program's two-file save locks 정비내역 and then the attached 기초자료; a snapshot
    // that took them the other way round held one while waiting for the other, and each side
    // failed after its busy timeout.
    BackupShop shop;
    shop.addBulk(20000);
    std::atomic<bool> stop {false};
    std::atomic<int> written {0};
    QString writeError;
    std::unique_ptr<QThread> program(QThread::create([&] {
        Database writer(QStringLiteral("two-file writer"));
        // The writer attaches 기초자료 as "base" and first inserts its own 고객미수금 row for code -1. Each
        // later transaction writes 정비내역 and then base, in that order.
        if (!writer.openFile(shop.storePath(kMaintenance), false)
            || !writer.attach(shop.storePath(kBase), QStringLiteral("base"))
            || !writer.exec(QStringLiteral("INSERT INTO base.고객미수금 (고객코드, 미수금) "
                                           "VALUES (-1, 0)"))) {
            writeError = writer.lastError();
            return;
        }
        while (!stop) {
            Transaction t(writer);
            const bool ok
                    = writer.exec(QStringLiteral("INSERT INTO 정비내역 (구분, 고객코드, 판매금액) "
                                                 "VALUES ('1', -1, 500)"))
                    && writer.exec(
                            QStringLiteral("UPDATE base.고객미수금 SET 미수금 = 미수금 + 500 "
                                           "WHERE 고객코드 = -1"))
                    && t.commit();
            if (!ok) {
                writeError = writer.lastError();
                return;
            }
            ++written;
        }
    }));
    program->start();
    QTRY_VERIFY(written > 3 || !writeError.isEmpty());
    QStringList backupErrors;
    // Five backups run in a row while the writer keeps committing. The loop stops early once the
    // writer has failed.
    for (int i = 0; i < 5 && writeError.isEmpty(); ++i) {
        // Each run is stamped one second later than the one before, so no two runs carry the same
        // time.
        const BackupOutcome outcome = backUp(shop, QDateTime::currentDateTime().addSecs(i));
        if (!outcome.ok)
            backupErrors << outcome.error;
    }
    stop = true;
    program->wait();
    QVERIFY2(writeError.isEmpty(), qPrintable(writeError));
    // Comparing against an empty list prints every backup error when the test fails.
    QCOMPARE(backupErrors, QStringList());
    QVERIFY(written > 0);
}

void TestBackupArchive::restoreRoundTripIsRowIdentical_data()
{
    QTest::addColumn<bool>("breakBase");
    QTest::newRow("changed since the backup") << false;
    QTest::newRow("base store broken by hand") << true;
}

// The archive is taken first. The shop then gains three customers and, in one row, a broken 기초자료.
// Restoring must bring back exactly the archived dump and leave no journal or staging folder. The
// catalog then holds two entries, the first being the copy made just before the restore. That copy
// can itself be restored when nothing was broken. When 기초자료 was broken, the copy keeps it raw: the
// manifest marks it raw, its bytes match the manifest's sha256, restorable() is false, and
// restoring the copy is refused as Damaged.
void TestBackupArchive::restoreRoundTripIsRowIdentical()
{
    QFETCH(bool, breakBase);
    BackupShop shop;
    const QString original = shop.dump();
    const BackupOutcome made = backUp(shop, QDateTime(QDate(2024, 6, 1), QTime(18, 0)));
    QVERIFY2(made.ok, qPrintable(made.error));

    // Three customers with two lines each add 3 고객, 3 통장 and 3 × 3 = 9 정비내역 rows, so later differs
    // from original.
    shop.addCustomers(3, 2, QStringLiteral("나중"));
    const QString later = shop.dump();
    QVERIFY(later != original);
    if (breakBase)
        breakStore(shop.storePath(kBase));

    ToolActions tool(shop.dbsDir());
    const ActionOutcome restored = tool.restore(made.archivePath, shop.backupDir(),
                                                QDateTime(QDate(2024, 6, 2), QTime(9, 0)));
    QVERIFY2(restored.ok(), qPrintable(restored.text));
    QCOMPARE(shop.dump(), original);
    QVERIFY(!RestoreJournal::exists(shop.dbsDir()));
    QCOMPARE(filesIn(shop.dbsDir(), QStringLiteral(".restore-*")), QStringList());

    // What was there before the restore is kept, and can itself be put back unless it was
    // broken beyond reading.
    const QList<BackupEntry> entries = BackupCatalog(shop.backupDir()).entries();
    QCOMPARE(entries.size(), 2);
    const BackupEntry &kept = entries.first();
    QCOMPARE(kept.kind, BackupEntry::Kind::BeforeRestore);
    QVERIFY(kept.verified);
    QTemporaryDir unpacked;
    const VerifyReport check = ArchiveVerifier().verify(kept.path, unpacked.path());
    QVERIFY2(check.ok, qPrintable(check.error));
    // Only a before-restore copy whose stores all still open is restorable.
    QCOMPARE(check.restorable(), !breakBase);
    if (!breakBase) {
        QVERIFY(tool.restore(kept.path, shop.backupDir(), QDateTime::currentDateTime()).ok());
        QCOMPARE(shop.dump(), later);
    } else {
        QVERIFY(check.manifest.file(kBase)->raw);
        QCOMPARE(fileSha256(QDir(unpacked.path()).filePath(kBase)),
                 check.manifest.file(kBase)->sha256);
        QCOMPARE(tool.restore(kept.path, shop.backupDir(), QDateTime::currentDateTime()).result,
                 ToolResult::Damaged);
        // The refused restore left the stores as the first restore made them.
        QCOMPARE(shop.dump(), original);
    }
}

// Damage kinds: invert byte 60; invert the middle byte; invert the byte 40 from the end; cut the
// file to two thirds; or replace it with 5000 'z' bytes. For a 900000-byte archive these are
// offsets 60, 450000 and 899960, or a 600000-byte file.
void TestBackupArchive::damagedArchiveIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("withChecksum");
    QTest::newRow("flipped byte in the manifest") << "manifest" << true;
    QTest::newRow("flipped byte in a store") << "middle" << true;
    QTest::newRow("flipped byte in a store, no checksum file") << "middle" << false;
    QTest::newRow("flipped byte in the central directory") << "end" << true;
    QTest::newRow("cut short") << "truncate" << false;
    QTest::newRow("no archive at all") << "garbage" << false;
}

void TestBackupArchive::damagedArchiveIsRefusedAndChangesNothing()
{
    QFETCH(QString, damage);
    QFETCH(bool, withChecksum);
    BackupShop shop;
    const BackupOutcome made = backUp(shop, QDateTime(QDate(2024, 6, 1), QTime(18, 0)));
    QVERIFY2(made.ok, qPrintable(made.error));
    const QString archive = made.archivePath;
    const qint64 size = QFileInfo(archive).size();
    if (damage == QLatin1String("manifest")) {
        flipByte(archive, 60);
    } else if (damage == QLatin1String("middle")) {
        flipByte(archive, size / 2);
    } else if (damage == QLatin1String("end")) {
        flipByte(archive, size - 40);
    } else {
        QFile f(archive);
        QVERIFY(f.open(QIODevice::ReadWrite));
        if (damage == QLatin1String("truncate"))
            QVERIFY(f.resize(size * 2 / 3));
        else
            QVERIFY(f.resize(0) && f.write(QByteArray(5000, 'z')) == 5000);
    }
    // Without the checksum file, the damage has to be found from the archive's own contents.
    if (!withChecksum)
        QVERIFY(QFile::remove(BackupCatalog::checksumPath(archive)));

    // Rows added after the damage make the current state differ from the archive, so any partial
    // restore would show in the dump.
    shop.addCustomers(2, 1, QStringLiteral("오늘"));
    const QString current = shop.dump();
    ToolActions tool(shop.dbsDir());
    const ActionOutcome verified = tool.verify(archive);
    QCOMPARE(verified.result, ToolResult::Damaged);
    QVERIFY2(verified.text.contains(QStringLiteral("손상")), qPrintable(verified.text));

    const ActionOutcome restored
            = tool.restore(archive, shop.backupDir(), QDateTime::currentDateTime());
    QCOMPARE(restored.result, ToolResult::Damaged);
    QVERIFY(restored.text.contains(QStringLiteral("자료는 바뀌지 않았습니다")));
    QCOMPARE(shop.dump(), current);
    // Only the original backup is listed: a refused restore makes no before-restore copy.
    QCOMPARE(BackupCatalog(shop.backupDir()).entries().size(), 1); // no before-restore copy
    // Listing every dot-name and then filtering catches files and folders with ".restore-"
    // anywhere in the name.
    QCOMPARE(filesIn(shop.dbsDir(), QStringLiteral(".*")).filter(QStringLiteral(".restore-")),
             QStringList());
    QCOMPARE(filesIn(shop.dbsDir(), QStringLiteral(".backup-work*")), QStringList());
}

void TestBackupArchive::killedBackupLeavesEarlierArchivesIntact_data()
{
    QTest::addColumn<QString>("stage");
    QTest::newRow("while copying the stores") << "snapshot";
    QTest::newRow("while writing the archive") << "archive";
    QTest::newRow("before the archive was checked") << "verify";
}

// The bulk rows make each stage report more than once, so the child freezes inside the chosen
// stage, after its second report, with part of that stage's output on disk. The earlier archive is
// dated a day back so that it stays distinct from the killed run. Afterwards the earlier archive
// must be byte-identical and still the last verified backup. A run killed at verification is
// listed as unverified; a run killed earlier is not listed at all.
void TestBackupArchive::killedBackupLeavesEarlierArchivesIntact()
{
    QFETCH(QString, stage);
    BackupShop shop;
    shop.addBulk(20000);
    const BackupOutcome earlier = backUp(shop, QDateTime::currentDateTime().addDays(-1));
    QVERIFY2(earlier.ok, qPrintable(earlier.error));
    const QByteArray earlierHash = fileSha256(earlier.archivePath);

    QProcess victim;
    victim.start(QStringLiteral(BACKUPVICTIM_PATH), {shop.dbsDir(), shop.backupDir(), stage});
    QVERIFY(victim.waitForStarted());
    QVERIFY2(victim.waitForReadyRead(30000), "the backup never reached the stage");
    // The child prints this single line when it freezes. Anything else means it finished, failed
    // or never reached the stage.
    QCOMPARE(victim.readAllStandardOutput(), QByteArray("stopped\n"));
    victim.kill(); // SIGKILL: no clean-up of any kind
    QVERIFY(victim.waitForFinished(5000));

    QCOMPARE(fileSha256(earlier.archivePath), earlierHash);
    const BackupCatalog catalog(shop.backupDir());
    const QList<BackupEntry> entries = catalog.entries();
    QCOMPARE(catalog.lastVerifiedBackup()->path, earlier.archivePath);
    if (stage == QLatin1String("verify")) {
        // Complete and renamed, but never checked: listed, and not as verified.
        QCOMPARE(entries.size(), 2);
        QVERIFY(!entries.first().verified);
    } else {
        QCOMPARE(entries.size(), 1);
    }

    // The next run of the tool clears what the killed one left and backs up as usual.
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tool reads the shop's settings, where the fixture set the backup data path to the DBS
    // folder.
    env.insert(QStringLiteral("TORVIK_SETTINGS_DIR"), shop.root() + QStringLiteral("/settings"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(BACKUPTOOL_PATH), {QStringLiteral("--backup"), shop.backupDir()});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    // The tool's next run removes the killed run's partial archive and its work folder before
    // backing up.
    QCOMPARE(filesIn(shop.backupDir(), QStringLiteral("*.part")), QStringList());
    QCOMPARE(filesIn(shop.dbsDir(), QStringLiteral(".backup-work-*")), QStringList());
    QCOMPARE(fileSha256(earlier.archivePath), earlierHash);
    QVERIFY(catalog.lastVerifiedBackup()->path != earlier.archivePath);
}

namespace {

// Starts a restore of archive in a separate process and kills it just before its rename
// number renamesDone + 1 (0: right after its journal was written).
void killRestore(BackupShop &shop, const QString &archive, int renamesDone)
{
    QProcess victim;
    victim.start(QStringLiteral(BACKUPVICTIM_PATH),
                 {shop.dbsDir(), shop.backupDir(), QStringLiteral("restore"), archive,
                  QString::number(renamesDone)});
    QVERIFY(victim.waitForStarted());
    QVERIFY2(victim.waitForReadyRead(30000), "the restore never reached the rename");
    QCOMPARE(victim.readAllStandardOutput(), QByteArray("stopped\n"));
    victim.kill(); // SIGKILL: no clean-up of any kind
    QVERIFY(victim.waitForFinished(5000));
    // The restore writes its journal before its first rename, so the journal must exist after any
    // of these kills.
    QVERIFY(RestoreJournal::exists(shop.dbsDir()));
}

// The program's start: settles a stopped restore before it opens the stores.
RestoreJournal::Outcome startProgram(BackupShop &shop)
{
    return RestoreJournal::settle(shop.dbsDir()).outcome;
}

// Stands in for the tool's start. It notes whether a journal was pending and runs cleanUp. It
// reports Failed if cleanUp fails, otherwise Finished when a journal was pending and Nothing when
// none was. cleanUp's own outcome is not inspected beyond success.
RestoreJournal::Outcome startTool(BackupShop &shop)
{
    const bool pending = RestoreJournal::exists(shop.dbsDir());
    QString error;
    if (!ToolActions(shop.dbsDir()).cleanUp(shop.backupDir(), &error))
        return RestoreJournal::Outcome::Failed;
    return pending ? RestoreJournal::Outcome::Finished : RestoreJournal::Outcome::Nothing;
}

} // namespace

// Six kill points times two starters give twelve rows: kills after 0 to 5 renames, each settled
// first by the program or by the tool.
void TestBackupArchive::killedRestoreIsSettledWhole_data()
{
    QTest::addColumn<int>("renamesDone");
    QTest::addColumn<bool>("programFirst");
    // Three stores, each replaced by two renames: the old one out, the new one in.
    for (int renames = 0; renames < 6; ++renames) {
        for (bool programFirst : {true, false}) {
            QTest::addRow("killed after %d renames, %s started first", renames,
                          programFirst ? "program" : "tool")
                    << renames << programFirst;
        }
    }
}

// The archived dump is taken before five customers are added, so a finished restore is
// recognisable. Failures inside killRestore return only from the helper, and currentTestFailed
// stops the test here. The second starter must then find nothing to settle and keep the twenty
// customers added in between.
void TestBackupArchive::killedRestoreIsSettledWhole()
{
    QFETCH(int, renamesDone);
    QFETCH(bool, programFirst);
    BackupShop shop;
    const QString archived = shop.dump();
    const BackupOutcome made = backUp(shop);
    QVERIFY(made.ok);
    shop.addCustomers(5, 1, QStringLiteral("새"));
    killRestore(shop, made.archivePath, renamesDone);
    if (QTest::currentTestFailed())
        return;

    // Whichever starts first finishes the restore as a whole.
    QCOMPARE(programFirst ? startProgram(shop) : startTool(shop),
             RestoreJournal::Outcome::Finished);
    QCOMPARE(shop.dump(), archived);
    QVERIFY(!RestoreJournal::exists(shop.dbsDir()));
    QCOMPARE(filesIn(shop.dbsDir(), QStringLiteral(".restore-*")), QStringList());

    // The day's work goes on; the other one, started later, takes none of it away.
    shop.addCustomers(20, 1, QStringLiteral("오늘"));
    const QString worked = shop.dump();
    QCOMPARE(programFirst ? startTool(shop) : startProgram(shop), RestoreJournal::Outcome::Nothing);
    QCOMPARE(shop.dump(), worked);
}

void TestBackupArchive::stoppedRestoreNeverOverwritesLaterWork_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("keepsCurrent");
    // An earlier version started on half-restored stores and saved into one of them.
    QTest::newRow("written to since")
            << "written" << int(RestoreJournal::Outcome::SetAside) << true;
    QTest::newRow("journal of an earlier version")
            << "old journal" << int(RestoreJournal::Outcome::SetAside) << true;
    // The unpacked copy of a store was damaged meanwhile: the old stores come back.
    QTest::newRow("staged store damaged")
            << "damaged" << int(RestoreJournal::Outcome::Undone) << false;
}

// The restore is killed after three renames. Three situations follow. In the first, a row is
// written into the already replaced 기초자료. In the second, the journal's "files" member is rewritten
// as a plain list of names. In the third, byte 100 of the staged 우편번호.db is inverted in the single
// ".restore-" folder with six characters after the dash. Settling must give the expected outcome
// with a message and remove the journal. The kept cases must leave 기초자료 unchanged, restore 정비내역's
// row count and set the restore's files aside in one 복구중단- folder.
void TestBackupArchive::stoppedRestoreNeverOverwritesLaterWork()
{
    QFETCH(QString, situation);
    QFETCH(int, outcome);
    QFETCH(bool, keepsCurrent);
    BackupShop shop;
    const BackupOutcome made = backUp(shop);
    QVERIFY(made.ok);
    shop.addCustomers(5, 1, QStringLiteral("새"));
    const QString beforeRestore = shop.dump();
    const qint64 lines = shop.rows(kMaintenance, QStringLiteral("정비내역"));
    // Killed between the stores: 기초자료 replaced, 정비내역 on its way out.
    killRestore(shop, made.archivePath, 3);
    if (QTest::currentTestFailed())
        return;
    QFile journal(RestoreJournal::path(shop.dbsDir()));
    if (situation == QLatin1String("written")) {
        Database program(QStringLiteral("program"));
        QVERIFY(program.openFile(shop.storePath(kBase), false));
        QVERIFY(program.exec(QStringLiteral("INSERT INTO 고객 (고객명) VALUES ('나중')")));
    } else if (situation == QLatin1String("old journal")) {
        QVERIFY(journal.open(QIODevice::ReadOnly));
        // The "files" member is replaced by a bare array of the three names, and whatever it held
        // before is dropped.
        QJsonObject o = QJsonDocument::fromJson(journal.readAll()).object();
        journal.close();
        o.insert(QStringLiteral("files"),
                 QJsonArray {QStringLiteral("기초자료.db"), QStringLiteral("정비내역.db"),
                             QStringLiteral("우편번호.db")});
        QVERIFY(journal.open(QIODevice::WriteOnly | QIODevice::Truncate));
        journal.write(QJsonDocument(o).toJson());
        journal.close();
    } else {
        const QStringList stages = filesIn(shop.dbsDir(), QStringLiteral(".restore-??????"));
        QCOMPARE(stages.size(), 1);
        // Byte 100 lies just past the 100-byte SQLite header of the staged copy.
        flipByte(QDir(shop.dbsDir()).filePath(stages.first() + QStringLiteral("/우편번호.db")),
                 100);
    }
    const QString written = shop.storePath(kBase);
    // The hash is taken after any write above, so the comparison shows settle left 기초자료 exactly as
    // it was.
    const QByteArray base = fileSha256(written);

    const RestoreJournal::Settled settled = RestoreJournal::settle(shop.dbsDir());
    QCOMPARE(int(settled.outcome), outcome);
    QVERIFY(!settled.text.isEmpty());
    QVERIFY(!journal.exists());
    if (!keepsCurrent) {
        QCOMPARE(shop.dump(), beforeRestore);
        return;
    }
    // The store in use is as it was; the one taken out for its replacement is back as it
    // was; the restore's files are kept aside, not removed, and not applied later.
    QCOMPARE(fileSha256(written), base);
    QCOMPARE(shop.rows(kMaintenance, QStringLiteral("정비내역")), lines);
    const QStringList kept = filesIn(shop.dbsDir(), QStringLiteral("복구중단-*"));
    QCOMPARE(kept.size(), 1);
    QVERIFY(QFileInfo::exists(
            QDir(shop.dbsDir()).filePath(kept.first() + QStringLiteral("/정비내역.db"))));
    const QString settledState = shop.dump();
    // A later tool start finds no journal and must not apply the set-aside files.
    QCOMPARE(startTool(shop), RestoreJournal::Outcome::Nothing);
    QCOMPARE(shop.dump(), settledState);
}

// A StoreLock held together with an open, written connection makes the folder not free, and the
// holder is reported by name. A 300 ms wait times out without disturbing the holder's connection.
// Both are released when their scope ends. Passing a StoreLock to waitFree leaves it locked once
// the folder is free, and a second lock then fails.
void TestBackupArchive::programHoldingTheStoresIsSeen()
{
    BackupShop shop;
    QVERIFY(StoreRelease::isFree(shop.dbsDir()));
    {
        // As the program holds them while it runs, with a store open and written.
        StoreLock program(shop.dbsDir());
        QVERIFY(program.tryLock());
        Database db(QStringLiteral("program"));
        QVERIFY(db.openFile(shop.storePath(kMaintenance), false));
        QString holder;
        QVERIFY(!StoreRelease::isFree(shop.dbsDir(), &holder));
        QCOMPARE(holder, QStringLiteral("Torvik"));
        QVERIFY(!StoreRelease::waitFree(shop.dbsDir(), 300));
        // The probe took nothing from the program: it still writes.
        QVERIFY(db.exec(QStringLiteral("INSERT INTO 정비내역 (구분) VALUES ('1')")));
    }
    QVERIFY(StoreRelease::isFree(shop.dbsDir()));
    // While the tool works it keeps the stores: the program cannot take them.
    {
        StoreLock tool(shop.dbsDir());
        // waitFree takes the passed lock, as isLocked shows next.
        QVERIFY(StoreRelease::waitFree(shop.dbsDir(), 300, {}, &tool));
        QVERIFY(tool.isLocked());
        QVERIFY(!StoreLock(shop.dbsDir()).tryLock());
    }
    // A store broken by hand does not look like a program holding it.
    breakStore(shop.storePath(kBase));
    // A broken store with no lock held still counts as free.
    QVERIFY(StoreRelease::isFree(shop.dbsDir()));
}

// Exit codes per row: 0 for help and success, 1 for no action or two actions, 2 for a damaged
// archive, 3 for a restore while the stores are held (waiting 1 second), and 4 for a missing file.
// "<backups>" and "<archive>" are placeholders, replaced once the shop's paths exist. Situation
// "held" takes the program's lock and "damaged" inverts the archive's middle byte.
void TestBackupArchive::commandLine_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    const QString backups = QStringLiteral("<backups>");
    const QString archive = QStringLiteral("<archive>");
    QTest::newRow("help") << "" << QStringList {"--help"} << 0;
    QTest::newRow("no action") << "" << QStringList {"--wait", "3"} << 1;
    QTest::newRow("two actions") << "" << QStringList {"--verify", archive, "--restore", archive}
                                 << 1;
    QTest::newRow("backup") << "" << QStringList {"--backup", backups} << 0;
    QTest::newRow("backup while the program works")
            << "held" << QStringList {"--backup", backups} << 0;
    QTest::newRow("verify") << "" << QStringList {"--verify", archive} << 0;
    QTest::newRow("verify a damaged archive")
            << "damaged" << QStringList {"--verify", archive} << 2;
    QTest::newRow("verify a missing file") << "" << QStringList {"--verify", "nowhere.zip"} << 4;
    QTest::newRow("restore") << "" << QStringList {"--restore", archive} << 0;
    QTest::newRow("restore a damaged archive")
            << "damaged" << QStringList {"--restore", archive} << 2;
    QTest::newRow("restore while the program works")
            << "held" << QStringList {"--restore", archive, "--wait", "1"} << 3;
}

void TestBackupArchive::commandLine()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    BackupShop shop;
    const BackupOutcome made = backUp(shop, QDateTime(QDate(2024, 6, 1), QTime(18, 0)));
    QVERIFY(made.ok);
    if (situation == QLatin1String("damaged"))
        flipByte(made.archivePath, QFileInfo(made.archivePath).size() / 2);
    // The program holds its data folder while it runs.
    StoreLock program(shop.dbsDir());
    if (situation == QLatin1String("held"))
        QVERIFY(program.tryLock());
    // The row added after the archive makes a successful restore visible and any other change
    // detectable by the dump comparison.
    shop.addCustomers(1, 1, QStringLiteral("오늘"));
    const QString current = shop.dump();
    for (QString &a : arguments) {
        // Backups from the command line go to the shop's script folder, apart from the BACKUP
        // folder that holds the archive.
        a.replace(QStringLiteral("<backups>"), shop.root() + QStringLiteral("/script"));
        a.replace(QStringLiteral("<archive>"), made.archivePath);
    }

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TORVIK_SETTINGS_DIR"), shop.root() + QStringLiteral("/settings"));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(BACKUPTOOL_PATH), arguments);
    QVERIFY(tool.waitForFinished(60000));
    const QString output
            = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    QVERIFY2(tool.exitCode() == exitCode, qPrintable(output));
    // Every run, including refused ones, must print something on stdout or stderr.
    QVERIFY(!output.trimmed().isEmpty());
    const bool restored = arguments.contains(QStringLiteral("--restore")) && exitCode == 0;
    // Only a successful restore may change the stores; every other row must leave the dump as it
    // was.
    if (!restored)
        QCOMPARE(shop.dump(), current);
    if (arguments.contains(QStringLiteral("--backup")))
        QVERIFY(BackupCatalog(shop.root() + QStringLiteral("/script")).lastVerifiedBackup());
}

QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backuparchive.moc"
