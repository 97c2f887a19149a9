#include "StoreLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The data folder's lock is the operating system's: whatever a dead program left in the
// file never keeps anyone out, and a lock file that cannot be made is told as such.
class TestStoreLock : public QObject
{
    Q_OBJECT
private slots:
    void leftoverFileLocksNobodyOut_data();
    void leftoverFileLocksNobodyOut();
    void heldLockExcludesOthersUntilReleased();
    void lockOfAKilledProcessIsFree();
    void lockFileThatCannotBeCreated_data();
    void lockFileThatCannotBeCreated();
};

void TestStoreLock::leftoverFileLocksNobodyOut_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty (power cut after start)") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\x01\xff\xfe garbage \n\n\x00", 16);
    // What an earlier version wrote: the process id of a process that is alive (this one).
    QTest::newRow("a living process id")
            << QByteArray::number(QCoreApplication::applicationPid()) + "\nhost\nTorvik\n";
}

void TestStoreLock::leftoverFileLocksNobodyOut()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dbs;
    QFile file(QDir(dbs.path()).filePath(StoreLock::fileName()));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    StoreLock lock(dbs.path());
    QCOMPARE(lock.lock(), FileLock::Result::Locked);
    QVERIFY(lock.isLocked());
}

void TestStoreLock::heldLockExcludesOthersUntilReleased()
{
    QTemporaryDir dbs;
    StoreLock program(dbs.path());
    QVERIFY(program.tryLock());
    StoreLock other(dbs.path());
    QCOMPARE(other.lock(), FileLock::Result::HeldElsewhere);
    program.unlock();
    QCOMPARE(other.lock(), FileLock::Result::Locked);
}

void TestStoreLock::lockOfAKilledProcessIsFree()
{
    QTemporaryDir dbs;
    const QString path = QDir(dbs.path()).filePath(StoreLock::fileName());
    // Another process takes the lock as the program does and is then killed.
    QProcess holder;
    holder.start(
            QStringLiteral("flock"),
            {QStringLiteral("--no-fork"), path, QStringLiteral("sleep"), QStringLiteral("60")});
    QVERIFY(holder.waitForStarted());
    StoreLock lock(dbs.path());
    for (int i = 0; i < 100 && !FileLock::isHeldExclusively(path); ++i)
        QTest::qWait(20);
    QCOMPARE(lock.lock(), FileLock::Result::HeldElsewhere);
    holder.kill();
    QVERIFY(holder.waitForFinished());
    QCOMPARE(lock.lock(), FileLock::Result::Locked);
}

void TestStoreLock::lockFileThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("data folder is a file") << "file";
    QTest::newRow("lock file is a folder") << "folder";
}

void TestStoreLock::lockFileThatCannotBeCreated()
{
    QFETCH(QString, situation);
    QTemporaryDir root;
    const QString dbs = QDir(root.path()).filePath(QStringLiteral("DBS"));
    if (situation == QLatin1String("file")) {
        QFile file(dbs);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir().mkpath(QDir(dbs).filePath(StoreLock::fileName())));
    }
    StoreLock lock(dbs);
    QCOMPARE(lock.lock(), FileLock::Result::CannotCreate);
    QVERIFY(lock.createError().contains(QStringLiteral("잠금 파일")));
    QVERIFY(!lock.isLocked());
}

QTEST_GUILESS_MAIN(TestStoreLock)
#include "tst_storelock.moc"
