/*
 * Builds a test shop on top of TestShop: a DBS folder under the shop root, settings whose backup
 * data path points at it, and rows written straight into the 기초자료 and 정비내역 stores. Every helper
 * opens its own short-lived Database under a fresh connection name and lets it go before
 * returning, so no connection stays open between calls and the stores are closed when the tool
 * under test runs. dump and rows read the stores back for comparisons. The free functions damage,
 * hash and list files for the tests.
 */
#include "BackupFixture.h"

#include "Database.h"
#include "Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlRecord>

namespace {

// Each call yields a new name ("backup-fixture-1", "backup-fixture-2", …), so two Database objects
// alive at once, as in addCustomers, never share a connection name.
QString connection()
{
    static int counter = 0;
    return QStringLiteral("backup-fixture-%1").arg(++counter);
}

} // namespace

BackupShop::BackupShop(int customers, int linesPerCustomer)
    : m_shop(true, false)
{
    // The path is set before any rows are added, in the platform's native separator form.
    settings().setBackupDataPath(QDir::toNativeSeparators(dbsDir()));
    addCustomers(customers, linesPerCustomer, QStringLiteral("고객"));
}

QString BackupShop::dbsDir() const
{
    return m_shop.root() + QStringLiteral("/DBS");
}

QString BackupShop::backupDir() const
{
    return m_shop.root() + QStringLiteral("/BACKUP");
}

QString BackupShop::storePath(const QString &name) const
{
    return QDir(dbsDir()).filePath(name);
}

// Per customer: one 고객 row whose generated 고객코드 is read back from insert, one 통장 row with that
// code, linesPerCustomer sale lines (구분 '1') and one payment line (구분 '2', 입금액 1000). With the
// defaults 40 and 5 this gives 40 고객 rows and 40 × 6 = 240 정비내역 rows.
void BackupShop::addCustomers(int customers, int linesPerCustomer, const QString &prefix)
{
    Database base(connection());
    Database maintenance(connection());
    // qFatal ends the whole test run rather than failing one test, because the constructor and
    // void helpers have no way to report failure.
    if (!base.openFile(storePath(QStringLiteral("기초자료.db")), false)
        || !maintenance.openFile(storePath(QStringLiteral("정비내역.db")), false)) {
        qFatal("BackupShop: the stores do not open");
    }
    // One commit for each store: a commit per row costs the disk's flushes each time.
    Transaction baseRows(base);
    // The two transactions are separate: they commit one after the other, not as one atomic step
    // across both files.
    Transaction maintenanceRows(maintenance);
    for (int c = 0; c < customers; ++c) {
        // For prefix "고객" and c = 0 the name is "고객0" and the vehicle number "12가1000".
        const QString name = QStringLiteral("%1%2").arg(prefix).arg(c);
        const qint64 code = base.insert(
                QStringLiteral("INSERT INTO 고객 (고객명, 차량번호) VALUES (?, ?)"),
                {name, QStringLiteral("12가%1").arg(1000 + c)}, QStringLiteral("고객코드"));
        base.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, 0)"), {code});
        for (int l = 0; l < linesPerCustomer; ++l) {
            // The part name holds a single quote, so the values go in as bound parameters rather
            // than being pasted into the SQL.
            maintenance.exec(QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, "
                                            "부품명, 판매금액) VALUES (?, '1', ?, ?, ?)"),
                             {QStringLiteral("2024.05.%1").arg(l + 10), code,
                              QStringLiteral("엔진오일 '%1'").arg(l), 30000 + l});
        }
        maintenance.exec(QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, "
                                        "부품명, 입금액) VALUES ('2024.05.30', '2', ?, "
                                        "'< 입금 >', 1000)"),
                         {code});
    }
    if (!baseRows.commit() || !maintenanceRows.commit())
        qFatal("BackupShop: the rows were not stored");
}

// A recursive CTE counts x from 1 to lines and inserts one row per x in a single statement, all
// for customer 1, with 판매금액 = x and 240 hex characters of random data in 규격. For 30000 lines that
// is about 7 MB of 규격 text alone.
void BackupShop::addBulk(int lines)
{
    Database maintenance(connection());
    if (!maintenance.openFile(storePath(QStringLiteral("정비내역.db")), false)
        || !maintenance.exec(
                QStringLiteral(
                        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < "
                        "?) "
                        "INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 규격, 판매금액) "
                        "SELECT '2024.01.02', '1', 1, '부품' || x, hex(randomblob(120)), x FROM n"),
                {lines})) {
        qFatal("BackupShop: %s", qPrintable(maintenance.lastError()));
    }
}

// Walks the three stores in a fixed order, their tables sorted by name and their rows by rowid,
// writing a "## store table" header and then one '|'-joined line per row. A null value prints as
// an empty string, so null and '' look alike. A store that does not open returns a short message,
// which makes any comparison fail.
QString BackupShop::dump() const
{
    QString text;
    for (const QString &name : {QStringLiteral("기초자료.db"), QStringLiteral("정비내역.db"),
                                QStringLiteral("우편번호.db")}) {
        Database db(connection());
        if (!db.openFile(storePath(name), false))
            return QStringLiteral("cannot open ") + name;
        // A failed query leaves tables null, and the loop guard then treats it as a store with no
        // tables.
        auto tables = db.query(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = "
                                              "'table' ORDER BY name"));
        QStringList names;
        while (tables && tables->next())
            names << tables->value(0).toString();
        for (const QString &table : names) {
            text += QStringLiteral("## %1 %2\n").arg(name, table);
            // The table name is quoted because it is spliced into the SQL text.
            auto rows = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                         .arg(Database::quoteName(table)));
            while (rows && rows->next()) {
                QStringList cells;
                for (int i = 0; i < rows->record().count(); ++i)
                    cells << rows->value(i).toString();
                text += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
            }
        }
    }
    return text;
}

// Returns -1 when the store does not open, so a missing store never counts as an empty table.
qint64 BackupShop::rows(const QString &store, const QString &table) const
{
    Database db(connection());
    if (!db.openFile(storePath(store), false))
        return -1;
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(Database::quoteName(table)))
            .toLongLong();
}

// Reads the byte, seeks back because getChar advanced the position, and writes its bitwise
// inverse, e.g. 0x41 becomes 0xBE.
void flipByte(const QString &path, qint64 offset)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(offset))
        qFatal("flipByte: %s", qPrintable(path));
    char c = 0;
    f.getChar(&c);
    f.seek(offset);
    f.putChar(char(~c));
}

// Returns the SHA-256 as 64 lowercase hex characters, or an empty array when the file cannot be
// opened. Two missing files therefore compare equal.
QByteArray fileSha256(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result().toHex();
}

// Folders are listed as well as files, so staging folders such as .restore-… match, and Hidden is
// needed for dot-prefixed names. Results are sorted by name.
QStringList filesIn(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList(
            {pattern}, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
