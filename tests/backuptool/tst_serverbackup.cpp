/*
 * Tests backup, verify and restore when the shop's data is a PostgreSQL database on a test server.
 * ServerShop builds such a shop through TestShop, points the settings at it, and offers helpers
 * that open a named connection, run SQL, dump every row or list the tool's side databases, then
 * close and remove the connection. The tests drive ToolActions directly, the built tool and a
 * victim program through QProcess, and FrmBackupTool. After each step they compare dumps, read the
 * catalogue of the backup folder, and check that no side database or work folder is left. init
 * skips everything but the tools* test unless a test server is wanted.
 */
#include "ArchiveVerifier.h"
#include "BackupCatalog.h"
#include "BackupFixture.h"
#include "BackupSettings.h"
#include "Database.h"
#include "FrmBackupTool.h"
#include "Manifest.h"
#include "ScriptedPrompter.h"
#include "ServerAdmin.h"
#include "ServerTools.h"
#include "TestShop.h"
#include "ToolActions.h"
#include "Transaction.h"
#include "ZipReader.h"
#include "ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three schemas of the shop's data; the dump query lists the same names, and backupThenVerify
// requires each to have tables in the manifest.
const QString kSchemas[]
        = {QStringLiteral("기초자료"), QStringLiteral("정비내역"), QStringLiteral("우편번호")};

// A shop whose data is a database of the test server, with a few customers, and whose
// settings point this PC at it as the server settings window leaves them. Its programs have
// ended: nothing is connected.
class ServerShop
{
public:
    ServerShop()
        : m_shop(TestShop::Engine::Server)
    {
        // Adds three customers, c = 0, 1 and 2, so backupThenVerify expects 3 rows in its customer
        // table.
        for (int c = 0; c < 3; ++c)
            m_shop.addCustomer(QStringLiteral("고객%1").arg(c), QStringLiteral("12가%1").arg(c));
        // Every store connection is closed, so restores that wait for connected programs find
        // none.
        m_shop.stores().closeAll();
        ServerSettings::save(settings(), server(), false);
        // The data path root/DBS makes the derived backup folder root/BACKUP, which is what
        // backupDir() returns.
        settings().setBackupDataPath(QDir::toNativeSeparators(root() + QStringLiteral("/DBS")));
    }

    ServerSettings server() const { return *m_shop.server(); }
    QString root() const { return m_shop.root(); }
    QString backupDir() const { return root() + QStringLiteral("/BACKUP"); }
    Settings &settings() { return m_shop.settings(); }

    // A backup into the shop's backup folder, made at when.
    ActionOutcome backup(const QDateTime &when)
    {
        return tool().backup(backupDir(), BackupEntry::Kind::Backup, QStringLiteral("하드"), when);
    }

    // Each call returns a new ToolActions for the shop. waitMs is handed to setServerWait: 5000 by
    // default, and 1000 where a refusal is expected.
    ToolActions tool(int waitMs = 5000)
    {
        ToolActions actions(root() + QStringLiteral("/DBS"));
        actions.setServer(server());
        actions.setServerWait(waitMs);
        return actions;
    }

    // A connection to the shop's database, as a program on another PC holds one.
    QSqlDatabase connect(const QString &name) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server().host);
        db.setDatabaseName(server().database);
        db.setUserName(server().user);
        if (!db.open())
            qFatal("ServerShop: %s", qPrintable(db.lastError().text()));
        return db;
    }

    // The inner block destroys the query and the handle before removeDatabase, so nothing still
    // refers to the connection when it is removed.
    bool exec(const QString &sql) const
    {
        const QString name = QStringLiteral("server-shop-exec");
        bool ok = false;
        {
            QSqlDatabase db = connect(name);
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                qWarning("%s", qPrintable(q.lastError().text()));
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }

    // Every row of every table of the three schemas, as text: equal dumps are row-identical.
    QString dump() const
    {
        const QString name = QStringLiteral("server-shop-dump");
        QString text;
        {
            QSqlDatabase db = connect(name);
            QSqlQuery tables(db);
            tables.exec(QStringLiteral("SELECT schemaname, tablename FROM pg_tables WHERE "
                                       "schemaname IN ('기초자료', '정비내역', '우편번호') "
                                       "ORDER BY 1, 2"));
            while (tables.next()) {
                // The names are put in double quotes so they are used exactly as stored.
                const QString table
                        = QStringLiteral("\"%1\".\"%2\"")
                                  .arg(tables.value(0).toString(), tables.value(1).toString());
                text += table + QLatin1Char('\n');
                QSqlQuery rows(db);
                rows.exec(QStringLiteral("SELECT t::text FROM %1 t ORDER BY 1").arg(table));
                while (rows.next())
                    text += rows.value(0).toString() + QLatin1Char('\n');
            }
        }
        QSqlDatabase::removeDatabase(name);
        return text;
    }

    // A one-value question to the shop's database, as text.
    QString scalar(const QString &sql) const
    {
        const QString name = QStringLiteral("server-shop-scalar");
        QString value;
        {
            QSqlDatabase db = connect(name);
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                value = q.value(0).toString();
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }

    // The tool's own databases of this shop still on the server.
    QStringList sideDatabases() const
    {
        // qFatal stops the run if the server cannot be opened for administration, since every
        // side-database check depends on it.
        ServerAdmin admin(server());
        if (!admin.open())
            qFatal("ServerShop: %s", qPrintable(admin.error()));
        return admin.sideDatabases();
    }

private:
    TestShop m_shop;
};

// Rewrites an archive with its dump changed by edit and its manifest by editManifest, and
// without its checksum file, so that only the checks inside the archive can notice.
void rewriteArchive(const QString &archive, const std::function<void(QByteArray &)> &editDump,
                    const std::function<void(Manifest &, const QByteArray &)> &editManifest)
{
    ZipReader reader;
    // A failed QVERIFY here returns only from this helper; the caller checks
    // QTest::currentTestFailed afterwards.
    QVERIFY(reader.open(archive));
    QString name;
    qint64 size = 0;
    QByteArray manifestJson;
    QByteArray dump;
    while (reader.next(&name, &size)) {
        // into is a reference, so each chunk read goes straight into the buffer the entry's name
        // selects.
        QByteArray &into = name == Manifest::fileName() ? manifestJson : dump;
        QVERIFY(reader.read([&](const char *data, qsizetype n) {
            into.append(data, n);
            return true;
        }));
    }
    Manifest manifest;
    QString error;
    QVERIFY2(Manifest::fromJson(manifestJson, &manifest, &error), qPrintable(error));
    editDump(dump);
    editManifest(manifest, dump);

    QTemporaryDir work;
    // ZipWriter::addFile takes a path, so the edited dump is written to a temporary file first.
    const QString dumpPath = work.filePath(Manifest::dumpName());
    QFile dumpFile(dumpPath);
    QVERIFY(dumpFile.open(QIODevice::WriteOnly));
    dumpFile.write(dump);
    dumpFile.close();
    QFile out(archive);
    // Truncate empties the old archive before the new one is written over it.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ZipWriter zip;
    QVERIFY(zip.open(out.handle()));
    QVERIFY(zip.addData(Manifest::fileName(), manifest.toJson(), manifest.created));
    QVERIFY(zip.addFile(Manifest::dumpName(), dumpPath, manifest.created));
    QVERIFY(zip.finish());
    out.close();
    QFile::remove(BackupCatalog::checksumPath(archive));
}

QByteArray sha256(const QByteArray &data)
{
    // Hex SHA-256, in the form written into the manifest's sha256 field.
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

} // namespace

class TestServerBackup : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void toolsOfTheServersVersion_data();
    void toolsOfTheServersVersion();
    void backupThenVerify();
    void damagedArchiveIsRefused_data();
    void damagedArchiveIsRefused();
    void restoreBringsTheArchivedRowsBack();
    void restoreWaitsForConnectedPrograms();
    void restoreKeepsWhoMayConnect();
    void aSaveJustBeforeTheSwitchIsKept();
    void anotherPcsToolAtWorkKeepsOff_data();
    void anotherPcsToolAtWorkKeepsOff();
    void killedRestoreLeavesTheShopWhole_data();
    void killedRestoreLeavesTheShopWhole();
    void commandLine_data();
    void commandLine();
    void windowBacksUpAndRestoresTheServer();
};

void TestServerBackup::init()
{
    // init runs before every test function. Only those whose names start with "tools" need no
    // server, and the rest are skipped without one.
    const QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (!TestServer::wanted() && !test.startsWith(QLatin1String("tools")))
        QSKIP("backs up a server database: runs as tst_serverbackup_pg on the test server");
}

void TestServerBackup::toolsOfTheServersVersion_data()
{
    // "15:dump" installs pg_dump alone, without pg_restore.
    QTest::addColumn<QStringList>("installed"); // "<major>" or "<major>:dump" for pg_dump only
    QTest::addColumn<int>("serverMajor");
    QTest::addColumn<QString>("found"); // the version folder used, or "" when missing
    QTest::newRow("the server's own version") << QStringList {"14", "15", "16"} << 15 << "15";
    QTest::newRow("only a newer one") << QStringList {"16", "17"} << 15 << "16";
    QTest::newRow("only older ones") << QStringList {"13", "14"} << 15 << "";
    QTest::newRow("none at all") << QStringList {} << 15 << "";
    // Both programs must be present in the same version folder.
    QTest::newRow("pg_restore missing") << QStringList {"15:dump"} << 15 << "";
}

void TestServerBackup::toolsOfTheServersVersion()
{
    QFETCH(QStringList, installed);
    QFETCH(int, serverMajor);
    QFETCH(QString, found);
    QTemporaryDir root;
    // Builds root/<major>/bin with empty executable files, so find sees only names and
    // permissions.
    for (const QString &entry : installed) {
        const QString major = entry.section(QLatin1Char(':'), 0, 0);
        const QString bin = root.filePath(major + QStringLiteral("/bin"));
        QVERIFY(QDir().mkpath(bin));
        QStringList programs {QStringLiteral("pg_dump")};
        if (!entry.endsWith(QLatin1String(":dump")))
            programs << QStringLiteral("pg_restore");
        for (const QString &program : programs) {
            QFile f(QDir(bin).filePath(program));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
    }
    // Only the temporary root is searched. The server's own major version wins, and otherwise a
    // newer one: {16, 17} with a 15 server gives 16.
    const ServerTools tools = ServerTools::find(serverMajor, {root.path()});
    if (found.isEmpty()) {
        QVERIFY(!tools.found());
        // When nothing fits, the error names the client package for the server's major version,
        // for example postgresql-client-15.
        QVERIFY2(tools.error().contains(QStringLiteral("postgresql-client-%1").arg(serverMajor)),
                 qPrintable(tools.error()));
    } else {
        QVERIFY2(tools.found(), qPrintable(tools.error()));
        QCOMPARE(tools.dump(), root.filePath(found + QStringLiteral("/bin/pg_dump")));
        QCOMPARE(tools.restore(), root.filePath(found + QStringLiteral("/bin/pg_restore")));
    }
}

void TestServerBackup::backupThenVerify()
{
    ServerShop shop;
    // Another PC's program is in the middle of saving a customer: the backup works beside it
    // and holds what was committed when it began.
    const QString program = QStringLiteral("another-pc");
    ActionOutcome made;
    {
        // A second connection opens a transaction and inserts a customer, but commits only after
        // the backup has returned.
        QSqlDatabase other = shop.connect(program);
        QVERIFY(other.transaction());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("INSERT INTO \"기초자료\".\"고객\" "
                                                     "(\"고객명\") VALUES ('저장 중')")));
        // The backup does not wait for the open transaction.
        made = shop.backup(QDateTime::currentDateTime());
        QVERIFY(other.commit());
    }
    QSqlDatabase::removeDatabase(program);
    QVERIFY2(made.ok(), qPrintable(made.text));
    QVERIFY2(made.text.contains(QStringLiteral("서버 자료")), qPrintable(made.text));
    QCOMPARE(BackupCatalog(shop.backupDir()).lastVerifiedBackup()->path, made.archivePath);

    QTemporaryDir work;
    const VerifyReport check = ArchiveVerifier().verify(made.archivePath, work.path());
    // Without the server the dump cannot be checked: said so, and not taken for damage.
    QVERIFY(!check.ok);
    // ArchiveVerifier without a server can read the archive but cannot check the dump, so it
    // reports unchecked and not damaged.
    QVERIFY(check.unchecked && !check.damaged);
    const Manifest &manifest = check.manifest;
    QVERIFY(manifest.fromServer());
    QCOMPARE(manifest.format, Manifest::kServerFormat);
    QCOMPARE(manifest.files.size(), 1);
    // The count of 3 customers shows that the row not yet committed is not in the backup.
    QCOMPARE(manifest.files.first().rows.value(QStringLiteral("기초자료.고객")), 3);
    QCOMPARE(manifest.files.first().rows.value(QStringLiteral("기초자료.통장")), 3);
    for (const QString &schema : kSchemas) {
        const QStringList tables = manifest.files.first().rows.keys();
        QVERIFY2(!tables.filter(QRegularExpression(QLatin1Char('^') + schema + QLatin1Char('.')))
                          .isEmpty(),
                 qPrintable(schema));
    }

    // The shop's ToolActions has the server and verifies fully. One built over root with no server
    // fails with a message about the server.
    const ActionOutcome verified = shop.tool().verify(made.archivePath);
    QVERIFY2(verified.ok(), qPrintable(verified.text));
    const ActionOutcome elsewhere = ToolActions(shop.root()).verify(made.archivePath);
    QCOMPARE(elsewhere.result, ToolResult::Failed);
    QVERIFY(elsewhere.text.contains(QStringLiteral("서버")));
    // Verifying leaves no side database on the server and no .backup-work-* folder.
    QCOMPARE(shop.sideDatabases(), QStringList());
    QCOMPARE(filesIn(shop.backupDir(), QStringLiteral(".backup-work-*")), QStringList());
}

void TestServerBackup::damagedArchiveIsRefused_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("a byte of the archive") << "archive";
    QTest::newRow("a byte of the dump") << "dump";
    QTest::newRow("a dump cut short, its checksum rewritten") << "cut";
    QTest::newRow("a row count that does not match") << "count";
}

void TestServerBackup::damagedArchiveIsRefused()
{
    // archive flips a byte of the zip file itself. dump inverts a byte of the dump and leaves the
    // manifest's checksum stale. cut drops the last third of the dump and makes the manifest vouch
    // for it. count adds 1 to the customer row count.
    QFETCH(QString, damage);
    ServerShop shop;
    const ActionOutcome made = shop.backup(QDateTime::currentDateTime());
    QVERIFY2(made.ok(), qPrintable(made.text));
    const QString current = shop.dump();
    if (damage == QLatin1String("archive")) {
        flipByte(made.archivePath, QFileInfo(made.archivePath).size() / 2);
    } else {
        rewriteArchive(
                made.archivePath,
                [&](QByteArray &dump) {
                    if (damage == QLatin1String("dump"))
                        dump[dump.size() / 2] = char(~dump[dump.size() / 2]);
                    else if (damage == QLatin1String("cut"))
                        dump.chop(dump.size() / 3);
                },
                [&](Manifest &manifest, const QByteArray &dump) {
                    ManifestFile &f = manifest.files.first();
                    if (damage == QLatin1String("count"))
                        f.rows[QStringLiteral("기초자료.고객")] += 1;
                    // The manifest vouches for the short dump: only reading it can tell.
                    if (damage == QLatin1String("cut")) {
                        f.size = dump.size();
                        f.sha256 = sha256(dump);
                    }
                });
    }
    // A failure inside rewriteArchive only returned from it, so the test stops here.
    if (QTest::currentTestFailed())
        return;

    const ActionOutcome verified = shop.tool().verify(made.archivePath);
    QVERIFY2(verified.result == ToolResult::Damaged, qPrintable(verified.text));
    const ActionOutcome restored
            = shop.tool().restore(made.archivePath, shop.backupDir(), QDateTime::currentDateTime());
    // A damaged archive is refused before anything changes: the data stays the same, no
    // before-restore copy is made and no side database is left.
    QVERIFY2(restored.result == ToolResult::Damaged, qPrintable(restored.text));
    QVERIFY(restored.text.contains(QStringLiteral("자료는 바뀌지 않았습니다")));
    QCOMPARE(shop.dump(), current);
    QCOMPARE(BackupCatalog(shop.backupDir()).entries().size(), 1); // no before-restore copy
    QCOMPARE(shop.sideDatabases(), QStringList());
}

void TestServerBackup::restoreBringsTheArchivedRowsBack()
{
    ServerShop shop;
    const QString archived = shop.dump();
    // The backup is stamped a minute back, so the before-restore copy made now gets a later name
    // and is listed first.
    const ActionOutcome made = shop.backup(QDateTime::currentDateTime().addSecs(-60));
    QVERIFY2(made.ok(), qPrintable(made.text));
    QVERIFY(shop.exec(QStringLiteral("UPDATE \"기초자료\".\"고객\" SET \"고객명\" = '바뀐 이름' "
                                     "WHERE \"고객명\" = '고객1'")));
    QVERIFY(shop.exec(QStringLiteral("DELETE FROM \"기초자료\".\"통장\"")));
    const QString changed = shop.dump();
    QVERIFY(changed != archived);

    const ActionOutcome restored
            = shop.tool().restore(made.archivePath, shop.backupDir(), QDateTime::currentDateTime());
    QVERIFY2(restored.ok(), qPrintable(restored.text));
    QCOMPARE(shop.dump(), archived);
    QCOMPARE(shop.sideDatabases(), QStringList());

    // What the restore replaced is kept, checked, as the copy before the restore.
    const QList<BackupEntry> entries = BackupCatalog(shop.backupDir()).entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.first().kind, BackupEntry::Kind::BeforeRestore);
    QVERIFY(entries.first().verified);
    QVERIFY(restored.text.contains(QDir::toNativeSeparators(entries.first().path)));
    // Restoring the before-restore copy brings back the changed rows, so the copy held the data as
    // it was just before the restore.
    const ActionOutcome back = shop.tool().restore(entries.first().path, shop.backupDir(),
                                                   QDateTime::currentDateTime());
    QVERIFY2(back.ok(), qPrintable(back.text));
    QCOMPARE(shop.dump(), changed);
}

void TestServerBackup::restoreWaitsForConnectedPrograms()
{
    ServerShop shop;
    const ActionOutcome made = shop.backup(QDateTime::currentDateTime());
    QVERIFY2(made.ok(), qPrintable(made.text));
    QVERIFY(shop.exec(QStringLiteral("DELETE FROM \"기초자료\".\"통장\"")));
    const QString current = shop.dump();
    const QString program = QStringLiteral("another-pc");
    {
        // An open connection stands for a program on another PC that has not ended.
        QSqlDatabase held = shop.connect(program);
        // With a wait of 1000 ms the restore gives up as InUse, changes nothing and makes no
        // before-restore copy.
        const ActionOutcome refused = shop.tool(1000).restore(made.archivePath, shop.backupDir(),
                                                              QDateTime::currentDateTime());
        QCOMPARE(refused.result, ToolResult::InUse);
        QVERIFY2(refused.text.contains(QStringLiteral("프로그램을 종료한 뒤")),
                 qPrintable(refused.text));
        QVERIFY(refused.text.contains(QStringLiteral("자료는 바뀌지 않았습니다")));
    }
    // The connection is removed only after the block has destroyed its handle.
    QSqlDatabase::removeDatabase(program);
    QCOMPARE(shop.dump(), current);
    QCOMPARE(shop.sideDatabases(), QStringList());
    QCOMPARE(BackupCatalog(shop.backupDir()).entries().size(), 1);
}

// The shop's server may let only its own users connect; a restore keeps it that way and
// keeps the database's owner.
void TestServerBackup::restoreKeepsWhoMayConnect()
{
    ServerShop shop;
    // A random 32-bit value, as 8 zero-padded hex digits, gives each run its own role name.
    const QString clerk = QStringLiteral("torvik_clerk_%1")
                                  .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    // quoteName makes the database name usable as an identifier in the SQL below.
    const QString database = Database::quoteName(shop.server().database);
    QVERIFY(shop.exec(QStringLiteral("CREATE ROLE %1").arg(clerk)));
    QVERIFY(shop.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM PUBLIC").arg(database)));
    QVERIFY(shop.exec(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(database, clerk)));
    // Gives the owner, then every grantee=privilege pair sorted, with grantee 0 shown as PUBLIC,
    // so equal strings mean equal rights.
    const QString rights = QStringLiteral(
            "SELECT pg_get_userbyid(datdba) || ':' || array_to_string(ARRAY(SELECT "
            "CASE WHEN a.grantee = 0 THEN 'PUBLIC' ELSE pg_get_userbyid(a.grantee) END || '=' "
            "|| a.privilege_type FROM aclexplode(datacl) a ORDER BY 1), ',') "
            "FROM pg_database WHERE datname = current_database()");
    const QString before = shop.scalar(rights);
    QVERIFY2(before.contains(clerk + QStringLiteral("=CONNECT")), qPrintable(before));
    QVERIFY(!before.contains(QStringLiteral("PUBLIC")));

    const ActionOutcome made = shop.backup(QDateTime::currentDateTime());
    QVERIFY2(made.ok(), qPrintable(made.text));
    const ActionOutcome restored
            = shop.tool().restore(made.archivePath, shop.backupDir(), QDateTime::currentDateTime());
    QVERIFY2(restored.ok(), qPrintable(restored.text));
    QCOMPARE(shop.scalar(rights), before);
    // Roles belong to the whole server, not to one database, so the role's rights are revoked and
    // the role dropped here.
    QVERIFY(shop.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM %2").arg(database, clerk)));
    QVERIFY(shop.exec(QStringLiteral("DROP ROLE %1").arg(clerk)));
}

// A program that connects, saves and leaves after the copy before the restore was made and
// before the names switch: the copy is made again, so that its save is not lost.
void TestServerBackup::aSaveJustBeforeTheSwitchIsKept()
{
    ServerShop shop;
    const QString archived = shop.dump();
    const ActionOutcome made = shop.backup(QDateTime::currentDateTime().addSecs(-60));
    QVERIFY2(made.ok(), qPrintable(made.text));

    bool saved = false;
    // The progress callback runs the late save once, at the first Stage::Replace. It uses a
    // separate Database connection that commits an update to every customer name.
    ToolActions tool(shop.root() + QStringLiteral("/DBS"), [&](Stage stage, const QString &, int) {
        if (stage != Stage::Replace || saved)
            return;
        // saved is set before the save, so later Replace callbacks leave it alone.
        saved = true;
        Database program(QStringLiteral("late-save"));
        QVERIFY(program.openServer(shop.server()));
        Transaction t(program);
        QVERIFY(program.exec(
                QStringLiteral("UPDATE \"기초자료\".\"고객\" SET \"고객명\" = '늦은 저장'")));
        QVERIFY(t.commit());
    });
    tool.setServer(shop.server());
    tool.setServerWait(5000);
    const ActionOutcome restored
            = tool.restore(made.archivePath, shop.backupDir(), QDateTime::currentDateTime());
    QVERIFY2(restored.ok(), qPrintable(restored.text));
    QVERIFY(saved);
    // The restore still yields the archived data, because the late save went into the data being
    // replaced.
    QCOMPARE(shop.dump(), archived);
    QCOMPARE(shop.sideDatabases(), QStringList());

    // One copy before the restore, and it holds the late save.
    QList<BackupEntry> before;
    for (const BackupEntry &e : BackupCatalog(shop.backupDir()).entries()) {
        if (e.kind == BackupEntry::Kind::BeforeRestore)
            before << e;
    }
    QCOMPARE(before.size(), 1);
    QVERIFY(restored.text.contains(QDir::toNativeSeparators(before.first().path)));
    const ActionOutcome back = shop.tool().restore(before.first().path, shop.backupDir(),
                                                   QDateTime::currentDateTime());
    QVERIFY2(back.ok(), qPrintable(back.text));
    // Restoring the single before-restore copy brings back the late save, so that copy was made
    // after it.
    QVERIFY(shop.dump().contains(QStringLiteral("늦은 저장")));
}

void TestServerBackup::anotherPcsToolAtWorkKeepsOff_data()
{
    // A restoring PC holds the work lock as Alone and a backing-up PC as Shared. Only a backup
    // beside a backup may run.
    QTest::addColumn<bool>("restoring"); // the other PC restores; else it backs up
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("restore beside a restore") << true << "restore" << int(ToolResult::InUse);
    QTest::newRow("backup beside a restore") << true << "backup" << int(ToolResult::InUse);
    QTest::newRow("restore beside a backup") << false << "restore" << int(ToolResult::InUse);
    QTest::newRow("backup beside a backup") << false << "backup" << int(ToolResult::Done);
}

// The backup tool of another PC works on the same server data: two restores never run at
// once, a backup never runs under a restore, backups run side by side, and the clean-up of
// leftovers leaves alone what the other PC's tool is making.
void TestServerBackup::anotherPcsToolAtWorkKeepsOff()
{
    QFETCH(bool, restoring);
    QFETCH(QString, action);
    QFETCH(int, result);
    ServerShop shop;
    const ActionOutcome made = shop.backup(QDateTime::currentDateTime());
    QVERIFY2(made.ok(), qPrintable(made.text));
    QVERIFY(shop.exec(QStringLiteral("DELETE FROM \"기초자료\".\"통장\"")));
    const QString current = shop.dump();

    // otherPc keeps its connection, lock and side database until the test ends.
    ServerAdmin otherPc(shop.server());
    QVERIFY(otherPc.open());
    QVERIFY(otherPc.lockWork(restoring ? ServerAdmin::Work::Alone : ServerAdmin::Work::Shared));
    // The side database stands for a restore the other PC is making.
    const QString making = otherPc.newSideName(QStringLiteral("restore"));
    QVERIFY(otherPc.create(making));

    QString error;
    // cleanUp must leave the other PC's side database alone while its lock is held.
    QVERIFY2(shop.tool().cleanUp(shop.backupDir(), &error), qPrintable(error));
    QVERIFY(shop.sideDatabases().contains(making));
    const ActionOutcome done = action == "restore"
            ? shop.tool().restore(made.archivePath, shop.backupDir(), QDateTime::currentDateTime())
            : shop.backup(QDateTime::currentDateTime());
    QVERIFY2(int(done.result) == result, qPrintable(done.text));
    if (result == int(ToolResult::InUse))
        QVERIFY2(done.text.contains(QStringLiteral("다른 컴퓨터의 백업 도구")),
                 qPrintable(done.text));
    // A backup does not change the data either, so in every row the dump stays as it was.
    QCOMPARE(shop.dump(), current);
    // The side database is dropped through otherPc, because cleanUp did not remove it.
    QVERIFY(otherPc.drop(making));
}

void TestServerBackup::killedRestoreLeavesTheShopWhole_data()
{
    QTest::addColumn<QString>("stage");
    QTest::newRow("while the dump is restored") << "restoring";
    QTest::newRow("just before the names switch") << "switch";
}

void TestServerBackup::killedRestoreLeavesTheShopWhole()
{
    QFETCH(QString, stage);
    ServerShop shop;
    const QString archived = shop.dump();
    const ActionOutcome made = shop.backup(QDateTime::currentDateTime().addSecs(-60));
    QVERIFY2(made.ok(), qPrintable(made.text));
    QVERIFY(shop.exec(QStringLiteral("UPDATE \"기초자료\".\"고객\" SET \"고객명\" = '오늘 고침'")));
    const QString changed = shop.dump();

    QProcess victim;
    // The victim program runs a server restore and prints "stopped" when it reaches stage, then
    // waits.
    victim.start(QStringLiteral(BACKUPVICTIM_PATH),
                 {QStringLiteral("server-restore"), TestServer::url(shop.server()),
                  shop.backupDir(), made.archivePath, stage});
    QVERIFY(victim.waitForStarted());
    QVERIFY2(victim.waitForReadyRead(60000), "the restore never reached the stage");
    QCOMPARE(victim.readAllStandardOutput(), QByteArray("stopped\n"));
    // The process is killed outright, so it cleans up nothing.
    victim.kill(); // SIGKILL: no clean-up of any kind
    QVERIFY(victim.waitForFinished(5000));
    // The shop's data is untouched, and the killed run's side databases are still on the server.
    QCOMPARE(shop.dump(), changed);
    QVERIFY(!shop.sideDatabases().isEmpty());

    // The next run drops what the killed one made; a restore program it left still working
    // keeps its database until it ends by itself.
    QString note;
    // Up to 100 tries, 100 ms apart, about ten seconds in all, while a restore program on the
    // server may still hold its database.
    for (int tries = 0; tries < 100 && !shop.sideDatabases().isEmpty(); ++tries) {
        QString error;
        QVERIFY2(shop.tool().cleanUp(shop.backupDir(), &error, &note), qPrintable(error));
        if (!shop.sideDatabases().isEmpty())
            QTest::qWait(100);
    }
    QCOMPARE(shop.sideDatabases(), QStringList());
    QVERIFY(note.contains(QStringLiteral("복구")));
    QCOMPARE(shop.dump(), changed);
    QCOMPARE(filesIn(shop.backupDir(), QStringLiteral(".backup-work-*")), QStringList());

    // After the clean-up, a normal restore of the same archive succeeds.
    const ActionOutcome restored
            = shop.tool().restore(made.archivePath, shop.backupDir(), QDateTime::currentDateTime());
    QVERIFY2(restored.ok(), qPrintable(restored.text));
    QCOMPARE(shop.dump(), archived);
}

void TestServerBackup::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("damaged");
    // Exit code 0 is success, 2 is a damaged archive on --verify, and 1 is a refused restore onto
    // a server given by address.
    QTest::addColumn<int>("exitCode");
    QTest::newRow("backup") << QStringList {"--backup", "<backups>"} << false << 0;
    QTest::newRow("verify") << QStringList {"--verify", "<archive>"} << false << 0;
    QTest::newRow("verify a damaged archive") << QStringList {"--verify", "<archive>"} << true << 2;
    QTest::newRow("restore") << QStringList {"--restore", "<archive>"} << false << 0;
    // A PC still on files backs up the server it is about to replace.
    QTest::newRow("backup of a server given by address")
            << QStringList {"--backup", "<backups>", "--server", "<address>"} << false << 0;
    QTest::newRow("no restore onto a server given by address")
            << QStringList {"--restore", "<archive>", "--server", "<address>"} << false << 1;
}

void TestServerBackup::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, damaged);
    QFETCH(int, exitCode);
    ServerShop shop;
    const QString archived = shop.dump();
    const ActionOutcome made = shop.backup(QDateTime(QDate(2024, 6, 1), QTime(18, 0)));
    QVERIFY2(made.ok(), qPrintable(made.text));
    if (damaged)
        flipByte(made.archivePath, QFileInfo(made.archivePath).size() / 2);
    QVERIFY(shop.exec(QStringLiteral("DELETE FROM \"기초자료\".\"통장\"")));
    const QString current = shop.dump();
    const QString scriptFolder = shop.root() + QStringLiteral("/script");
    // The placeholders become the script's backup folder, the archive made here and the server's
    // URL.
    for (QString &a : arguments) {
        a.replace(QStringLiteral("<backups>"), scriptFolder);
        a.replace(QStringLiteral("<archive>"), made.archivePath);
        a.replace(QStringLiteral("<address>"), shop.server().toUrl());
    }
    const bool given = arguments.contains(QStringLiteral("--server"));

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without --server the tool reads settings from root/settings. With --server it reads
    // root/files-pc, so the server it uses comes from the argument.
    env.insert(QStringLiteral("TORVIK_SETTINGS_DIR"),
               shop.root() + (given ? QStringLiteral("/files-pc") : QStringLiteral("/settings")));
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(BACKUPTOOL_PATH), arguments);
    // The tool gets two minutes to finish.
    QVERIFY(tool.waitForFinished(120000));
    const QString output
            = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
    QVERIFY2(tool.exitCode() == exitCode, qPrintable(output));
    // The data changes only on a successful --restore; a verify, a backup or a refused restore
    // leaves the rows deleted above.
    const bool restored = arguments.contains(QStringLiteral("--restore")) && exitCode == 0;
    QCOMPARE(shop.dump(), restored ? archived : current);
    if (arguments.contains(QStringLiteral("--backup")))
        QVERIFY(BackupCatalog(scriptFolder).lastVerifiedBackup());
    // No run of the tool leaves a side database on the server.
    QCOMPARE(shop.sideDatabases(), QStringList());
}

void TestServerBackup::windowBacksUpAndRestoresTheServer()
{
    ServerShop shop;
    const QString archived = shop.dump();
    ScriptedPrompter prompter;
    BackupToolHooks hooks;
    // Only the release timeout is set; this test never asks for a folder or an archive.
    hooks.releaseTimeoutMs = 1000;
    FrmBackupTool window(shop.settings(), prompter, ToolMode::Choice, hooks);
    window.start();
    const auto result = [&] {
        return window.findChild<QLabel *>(QStringLiteral("lbl결과"))->text();
    };
    // In server mode the folder label names the server instead of a data folder.
    QVERIFY(window.findChild<QLabel *>(QStringLiteral("lbl폴더"))
                    ->text()
                    .startsWith(QStringLiteral("서버 자료: ") + shop.server().displayName()));

    window.findChild<QPushButton *>(QStringLiteral("cmd백업"))->click();
    QVERIFY2(window.result() == ToolResult::Done, qPrintable(result()));
    QVERIFY(result().contains(QStringLiteral("서버 자료, 표 ")));
    const auto made = BackupCatalog(shop.backupDir()).lastVerifiedBackup();
    QVERIFY(made);

    QVERIFY(shop.exec(QStringLiteral("DELETE FROM \"기초자료\".\"통장\"")));
    prompter.answerYes();
    // restoreFrom takes the archive path directly, not a row from the list; the answer Yes is
    // queued for its question.
    window.restoreFrom(made->path);
    QVERIFY2(window.result() == ToolResult::Done, qPrintable(result()));
    QVERIFY(result().contains(QStringLiteral("복구 전 자료: ")));
    QCOMPARE(shop.dump(), archived);
}

QTEST_MAIN(TestServerBackup)
#include "tst_serverbackup.moc"
