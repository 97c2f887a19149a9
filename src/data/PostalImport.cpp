/*
 * Replaces the postcode table from text files in one transaction. run() lists the files, sizes the
 * progress from their bytes and builds an empty staging table. Each file is then fed through
 * PostalText, which hands back decoded lines, and PostalLine, which parses them, into Batch.
 * finishTable() indexes the staging table and renames it over the live one before the commit.
 * Every failure ends through fail(), which keeps the message and closes the progress; m_files
 * keeps one FileResult per file begun, for summary().
 */
#include "PostalImport.h"

#include "Database.h"
#include "PostalLine.h"
#include "PostalText.h"
#include "Progress.h"
#include "RoadTable.h"
#include "Transaction.h"

#include <QDateTime>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// Rows per insert: a round trip to a server carries many rows, within every engine's limit
// of parameters per statement.
constexpr int kBatchRows = 100;
// One progress step per whole MiB read: 5.5 MiB of files gives 5 steps, plus those of finishTable.
constexpr qint64 kBytesPerStep = 1 << 20;

QString count(qint64 n)
{
    // Korean digit grouping: 12345 shows as 12,345.
    return QLocale(QLocale::Korean).toString(n);
}
} // namespace

// Inserts rows many at a time through two prepared statements: one of kBatchRows rows, one
// of a single row for the rest.
class PostalImport::Batch
{
public:
    Batch(Database &db, const QString &table)
        : m_many(db.handle())
        , m_one(db.handle())
    {
        // For three columns a row is "(?,?,?)". m_many holds kBatchRows of them joined by commas,
        // m_one just one.
        const QStringList columns = RoadTable::columns();
        QStringList marks;
        marks.fill(QStringLiteral("?"), columns.size());
        const QString row = QLatin1Char('(') + marks.join(QLatin1Char(',')) + QLatin1Char(')');
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                                       .arg(table, columns.join(QStringLiteral(", ")));
        QStringList rows;
        rows.fill(row, kBatchRows);
        m_ready = m_many.prepare(insert + rows.join(QLatin1Char(',')))
                && m_one.prepare(insert + row);
        // m_one is prepared only when m_many succeeded, so the message is m_many's when it has
        // one.
        if (!m_ready)
            m_error = (m_many.lastError().isValid() ? m_many : m_one).lastError().text();
        m_width = int(columns.size());
    }

    bool ready() const { return m_ready; }
    QString error() const { return m_error; }

    bool add(qint64 key, const RoadAddress &row)
    {
        m_pending << RoadTable::values(key, row);
        // m_pending is a flat list of m_width values per row. The add that fills kBatchRows rows
        // sends them at once, so a full batch never waits for flush.
        return m_pending.size() < kBatchRows * m_width || flush();
    }

    bool flush()
    {
        // Only a full batch uses the many-row statement; fewer rows go one at a time. For example,
        // 250 rows in all leave 50 here, run as 50 single inserts.
        if (m_pending.size() == kBatchRows * m_width)
            return run(m_many, 0, m_pending.size());
        for (qsizetype from = 0; from < m_pending.size(); from += m_width) {
            if (!run(m_one, from, m_width))
                return false;
        }
        m_pending.clear();
        return true;
    }

private:
    bool run(QSqlQuery &q, qsizetype from, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            q.bindValue(int(i), m_pending.at(from + i));
        if (!q.exec()) {
            m_error = q.lastError().text();
            return false;
        }
        // Single-row runs keep m_pending until flush has sent every row and clears it.
        if (&q == &m_many)
            m_pending.clear();
        return true;
    }

    QSqlQuery m_many;
    QSqlQuery m_one;
    QVariantList m_pending;
    int m_width = 0;
    bool m_ready = false;
    QString m_error;
};

PostalImport::PostalImport(Database &db)
    : m_db(db)
{ }

bool PostalImport::fail(const QString &why)
{
    m_error = why;
    if (m_progress)
        m_progress->Finish();
    return false;
}

bool PostalImport::failWithStore(const QString &what)
{
    return fail(QStringLiteral("%1 (%2)").arg(what, m_db.lastError()));
}

void PostalImport::step()
{
    if (m_progress)
        m_progress->ProgInc();
}

bool PostalImport::run(const QString &path)
{
    m_files.clear();
    m_rows = 0;
    m_bytes = 0;
    m_stepped = 0;
    m_error.clear();
    m_searchWithoutIndex = false;
    QString error;
    m_sources = PostalFiles::list(path, &error);
    if (m_sources.isEmpty())
        return fail(error);

    qint64 total = 0;
    for (const PostalFile &f : std::as_const(m_sources))
        total += f.size;
    // Reserves the steps finishTable takes; the empty tag only serves to count the index
    // statements.
    const int building = int(RoadTable::indexes(RoadTable::staging(), QString()).size()) + 2;
    if (m_progress) {
        m_progress->SetFormMode(QStringLiteral("우편번호 자료 가져오기"),
                                int(total / kBytesPerStep) + building);
    }
    // Alone: on a server it may be refused, which would end a transaction.
    const QString support = m_db.dialect().searchSupport();
    // A refusal only marks the search as unindexed; the import goes on and summary() mentions it.
    if (!support.isEmpty() && !m_db.exec(support))
        m_searchWithoutIndex = true;

    Transaction t(m_db);
    if (!t.isActive())
        return failWithStore(QStringLiteral("우편번호 자료에 쓸 수 없습니다."));
    // Any staging table left from before is dropped together with its search index, then made
    // anew.
    QStringList prepare {QStringLiteral("DROP TABLE IF EXISTS %1").arg(RoadTable::staging())};
    prepare << m_db.dialect().dropSearchIndex(RoadTable::staging())
            << RoadTable::create(m_db, RoadTable::staging());
    for (const QString &sql : std::as_const(prepare)) {
        if (!m_db.exec(sql))
            return failWithStore(QStringLiteral("새 우편번호 표를 만들지 못했습니다."));
    }
    Batch batch(m_db, RoadTable::staging());
    if (!batch.ready()) {
        return fail(QStringLiteral("새 우편번호 표에 쓸 수 없습니다. (%1)").arg(batch.error()));
    }
    if (!load(batch) || !finishTable())
        return false;
    if (!t.commit())
        return failWithStore(QStringLiteral("우편번호 자료를 저장하지 못했습니다."));
    if (m_progress)
        m_progress->Finish();
    return true;
}

bool PostalImport::load(Batch &batch)
{
    for (const PostalFile &file : std::as_const(m_sources)) {
        // The result is added before reading, so a file that fails still appears in the summary.
        m_files << FileResult {file.name, QString(), 0, 0, {}, QString()};
        if (!readFile(m_files.last(), file, batch))
            return false;
    }
    if (!batch.flush())
        return fail(QStringLiteral("우편번호 자료를 쓰지 못했습니다. (%1)").arg(batch.error()));
    return true;
}

bool PostalImport::readFile(FileResult &result, const PostalFile &file, Batch &batch)
{
    bool writeFailed = false;
    PostalText text([&](qint64 number, const std::optional<QString> &line) {
        // A missing line is one that could not be decoded. It is counted and, among the first
        // kShownRefusals, listed with the encoding's name.
        if (!line) {
            ++result.refused;
            if (result.firstRefusals.size() < kShownRefusals) {
                result.firstRefusals << Refusal {number,
                                                 QStringLiteral("글자가 깨졌습니다 (%1 글자가 "
                                                                "아닙니다).")
                                                         .arg(text.encodingName())};
            }
            return true;
        }
        if (line->trimmed().isEmpty() || (number == 1 && PostalLine::isHeader(*line)))
            return true;
        const auto parsed = PostalLine::parse(*line);
        if (const QString *why = std::get_if<QString>(&parsed)) {
            ++result.refused;
            if (result.firstRefusals.size() < kShownRefusals)
                result.firstRefusals << Refusal {number, *why};
            return true;
        }
        ++result.rows;
        // m_rows runs across all files, so each row gets its own key. Returning false stops the
        // feed after a write failure.
        if (!batch.add(++m_rows, std::get<RoadAddress>(parsed))) {
            writeFailed = true;
            return false;
        }
        return true;
    });
    QString error;
    const bool read = PostalFiles::read(
            file,
            [&](const char *data, qsizetype n) {
                m_bytes += n;
                // Steps once for each whole MiB crossed, so one large piece can step several
                // times.
                while (m_progress && m_bytes / kBytesPerStep > m_stepped) {
                    ++m_stepped;
                    step();
                }
                return text.feed(data, n);
            },
            &error);
    // finish runs only after a complete read of text in which every write succeeded.
    if (read && !writeFailed && !text.notText())
        text.finish();
    result.encoding = text.encodingName();
    if (writeFailed)
        return fail(QStringLiteral("우편번호 자료를 쓰지 못했습니다. (%1)").arg(batch.error()));
    // The causes are checked in this order and the first one is kept. Any of them fails the whole
    // import, not just this file.
    if (!read)
        result.failure = error;
    else if (text.notText())
        result.failure = QStringLiteral("글자 파일이 아닙니다.");
    else if (text.lines() == 0)
        result.failure = QStringLiteral("빈 파일입니다.");
    else if (result.rows == 0)
        result.failure = QStringLiteral("받아들일 줄이 하나도 없습니다.");
    if (!result.failure.isEmpty()) {
        return fail(QStringLiteral("%1 파일을 읽을 수 없어 가져오지 않았습니다: %2")
                            .arg(result.name, result.failure));
    }
    return true;
}

// Indexes the new table and puts it in the old one's place, in the import's transaction.
bool PostalImport::finishTable()
{
    const SqlDialect &dialect = m_db.dialect();
    const QString staging = RoadTable::staging();
    const QString live = RoadTable::name();
    // The current time in milliseconds, written in base 36, passed to RoadTable::indexes.
    const QString tag = QString::number(QDateTime::currentMSecsSinceEpoch(), 36);
    for (const QString &sql : RoadTable::indexes(staging, tag)) {
        if (!m_db.exec(sql))
            return failWithStore(QStringLiteral("우편번호 찾아보기를 만들지 못했습니다."));
        step();
    }
    for (const QString &sql :
         dialect.buildSearchIndex(staging, QStringLiteral("id"), QStringLiteral("찾기"))) {
        if (!m_db.exec(sql))
            return failWithStore(QStringLiteral("우편번호 찾아보기를 만들지 못했습니다."));
    }
    // One step per index above, this one, and one after the swap add up to the indexes + 2 that
    // run() reserved.
    step();
    QStringList swap {QStringLiteral("DROP TABLE IF EXISTS %1").arg(live)};
    swap << dialect.dropSearchIndex(live)
         << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(staging, live)
         << dialect.moveSearchIndex(staging, live) << dialect.refreshStatistics(live);
    for (const QString &sql : std::as_const(swap)) {
        // Empty statements from the dialect are skipped.
        if (!sql.isEmpty() && !m_db.exec(sql))
            return failWithStore(QStringLiteral("새 우편번호 자료로 바꾸지 못했습니다."));
    }
    step();
    return true;
}

QString PostalImport::summary() const
{
    QStringList lines;
    // The count is of rows written across all files.
    if (m_error.isEmpty()) {
        lines << QStringLiteral("우편번호 자료를 가져왔습니다: 파일 %1개, %2곳.")
                         .arg(m_files.size())
                         .arg(count(m_rows));
    } else {
        lines << QStringLiteral("우편번호 자료를 가져오지 않았습니다. 전에 있던 자료는 "
                                "그대로입니다.")
              << m_error;
    }
    for (const FileResult &f : m_files) {
        QString line = QStringLiteral("%1: %2곳 읽음").arg(f.name, count(f.rows));
        if (f.refused > 0)
            line += QStringLiteral(", %1줄 거름").arg(count(f.refused));
        if (!f.failure.isEmpty())
            line += QStringLiteral(" — ") + f.failure;
        lines << line;
        for (const Refusal &r : f.firstRefusals)
            lines << QStringLiteral("    %1번째 줄: %2").arg(r.line).arg(r.reason);
        // Refusals beyond those listed are given as a count: 25 refused with 10 listed adds 15.
        if (f.refused > f.firstRefusals.size())
            lines << QStringLiteral("    … 그 밖에 %1줄")
                             .arg(count(f.refused - f.firstRefusals.size()));
    }
    // The note about slow searching appears only when the import itself succeeded.
    if (m_error.isEmpty() && m_searchWithoutIndex) {
        lines << QStringLiteral("서버가 찾아보기 확장을 만들게 하지 않아 건물명 찾기가 느릴 수 "
                                "있습니다. 서버 관리자가 이 데이터베이스에서 \"%1\"을(를) "
                                "실행한 뒤 다시 가져오면 빨라집니다.")
                         .arg(m_db.dialect().searchSupport());
    }
    return lines.join(QLatin1Char('\n'));
}
