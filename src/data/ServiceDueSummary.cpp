/*
 * Keeps in the maintenance database one row per customer and service rule, holding a DueBasis and
 * its due date, plus a table of the rules those rows were made for. compute reads the service
 * lines through ServiceLines and runs ServiceDuePrediction::basis and predict for every customer
 * and rule with a last service. write inserts the rows in batches, and stored and readRow read
 * them back. refresh and remove rewrite or drop one customer's rows, while follow compares the
 * given rules with the recorded ones, deletes the rows of stale rules and builds the rows of new
 * ones. All three first take the rules lock. Dates go in and out as yyyymmdd numbers through
 * toNumber and toDate.
 */
#include "ServiceDueSummary.h"

#include "Database.h"
#include "DateUtil.h"
#include "Progress.h"
#include "ServiceLines.h"
#include "ServiceRuleStore.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Held while the rows of a customer or of a rule are made again, so that a customer's rows
// are never made under rules that changed meanwhile. Keys of customers are positive.
constexpr qint64 kRulesLock = -24;

// A column's position here is its index for values(), readRow and the header's kLastDateColumn (2)
// and kDueColumn (9), so a reorder must change all of them together.
const QString kColumns = QStringLiteral("고객코드, 주기코드, 최근일, 최근주행, 거리합, 일수합, "
                                        "기준일, 기준주행, 기준포함, 예정일, 거리예정");
// Must equal the number of names in kColumns and of entries values() returns; write sizes its
// placeholders and its batches by it.
constexpr int kColumnCount = 11;
const QString kListIndex = QStringLiteral("IX_정비예정_예정일");

// The dates of the table are numbers (yyyymmdd, 0 for none): a long list reads and orders
// hundreds of thousands of them, and numbers cost far less to read than date texts.
qint64 toNumber(const QDate &date)
{
    // Year Y, month M and day D give Y·10000 + M·100 + D, so the numbers order as the dates do.
    return date.isValid() ? qint64(date.year()) * 10000 + date.month() * 100 + date.day() : 0;
}

QDate toDate(qint64 number)
{
    // Month and day come from the last four digits; a combination that is no date gives an invalid
    // QDate, as QDate's constructor does.
    return number > 0 ? QDate(int(number / 10000), int(number / 100 % 100), int(number % 100))
                      : QDate();
}

QVariantList values(const ServiceDueSummary::Row &row)
{
    const DueBasis &b = row.basis;
    // The entries follow kColumns, and the two flags are stored as 1 or 0.
    return {row.customer,
            row.rule,
            toNumber(b.last.date),
            b.last.km,
            b.runKm,
            b.runDays,
            toNumber(b.latest.date),
            b.latest.km,
            b.onLatest ? 1 : 0,
            toNumber(row.due),
            row.byDistance ? 1 : 0};
}

bool sameMatchAndInterval(const ServiceRule &a, const ServiceRule &b)
{
    // Only the match fields and the interval are compared, so a rule that differs in anything else
    // counts as unchanged and keeps its rows.
    return a.code == b.code && a.partCode == b.partCode && a.keywords == b.keywords
            && a.interval.km == b.interval.km && a.interval.months == b.interval.months;
}

} // namespace

ServiceDueSummary::ServiceDueSummary(Database &maintenance)
    : m_db(maintenance)
{ }

bool ServiceDueSummary::addTables(Database &db)
{
    // The first layout, with the dates as text; numberDates() turns it into the present one.
    // The rows are made by the first list with its progress window (the rules recorded are
    // none yet), not here: on a large shop that takes long, and the login shows nothing.
    const QString integer = db.dialect().integerType() + QStringLiteral(" NOT NULL DEFAULT 0");
    const QString text = db.dialect().textType() + QStringLiteral(" NOT NULL DEFAULT ''");
    // Each table is created only when missing, so the step can run again on a store that already
    // has one or both.
    if (!db.hasTable(table())
        && !db.exec(QStringLiteral("CREATE TABLE %1 (고객코드 %2, 주기코드 %2, 최근일자 %3, "
                                   "최근주행 %2, 거리합 %2, 일수합 %2, 기준일자 %3, "
                                   "기준주행 %2, 기준포함 %2, 예정일자 %3, 거리예정 %2, "
                                   "PRIMARY KEY (고객코드, 주기코드))")
                            .arg(table(), integer, text))) {
        return false;
    }
    return db.hasTable(rulesTable())
            || db.exec(QStringLiteral("CREATE TABLE %1 (주기코드 %2 PRIMARY KEY, 부품코드 %2, "
                                      "검색어 %3, 주기거리 %2, 주기개월 %2)")
                               .arg(rulesTable(), integer, text));
}

bool ServiceDueSummary::numberDates(Database &db)
{
    // The columns of numbers have names of their own, so that the step is done only once.
    if (!db.columns(table()).contains(QStringLiteral("예정일자")))
        return true;
    const QString integer = db.dialect().integerType() + QStringLiteral(" NOT NULL DEFAULT 0");
    const QString old = table() + QStringLiteral("_이전");
    const auto number = [](const QString &column) {
        // Empty text becomes 0; otherwise the dots of "yyyy.mm.dd" are removed and the digits
        // cast, giving yyyymmdd.
        return QStringLiteral("CASE WHEN %1 = '' THEN 0 ELSE CAST(REPLACE(%1, '.', '') AS "
                              "INTEGER) END")
                .arg(column);
    };
    // The chain stops at the first failing statement, and the steps before it stay done.
    return db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table(), old))
            // The key is named: the old table's keeps the name a server gave it.
            && db.exec(QStringLiteral("CREATE TABLE %1 (고객코드 %2, 주기코드 %2, 최근일 %2, "
                                      "최근주행 %2, 거리합 %2, 일수합 %2, 기준일 %2, 기준주행 %2, "
                                      "기준포함 %2, 예정일 %2, 거리예정 %2, "
                                      "CONSTRAINT PK_정비예정 PRIMARY KEY (고객코드, 주기코드))")
                               .arg(table(), integer))
            && db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT 고객코드, 주기코드, %3, "
                                      "최근주행, 거리합, 일수합, %4, 기준주행, 기준포함, %5, "
                                      "거리예정 FROM %6")
                               .arg(table(), kColumns, number(QStringLiteral("최근일자")),
                                    number(QStringLiteral("기준일자")),
                                    number(QStringLiteral("예정일자")), old))
            && db.exec(QStringLiteral("DROP TABLE %1").arg(old)) && addListIndex(db);
}

bool ServiceDueSummary::addListIndex(Database &db)
{
    // The list reads its period from the index alone, in the order of the due dates.
    return db.exec(QStringLiteral("CREATE INDEX %1 ON %2 (예정일, %3)")
                           .arg(kListIndex, table(),
                                QString(kColumns).remove(QStringLiteral(", 예정일"))));
}

std::optional<QList<ServiceRule>> ServiceDueSummary::recordedRules()
{
    // Ordered by code, because follows compares these with the given rules position by position.
    auto q = m_db.query(QStringLiteral("SELECT 주기코드, 부품코드, 검색어, 주기거리, 주기개월 "
                                       "FROM %1 ORDER BY 주기코드")
                                .arg(rulesTable()));
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<ServiceRule> rules;
    while (q->next()) {
        ServiceRule r;
        r.code = q->value(0).toLongLong();
        r.partCode = q->value(1).toLongLong();
        r.keywords = NullToStr(q->value(2));
        r.interval.km = q->value(3).toLongLong();
        r.interval.months = q->value(4).toInt();
        rules << r;
    }
    return rules;
}

std::optional<QList<ServiceDueSummary::Row>>
ServiceDueSummary::compute(const QList<ServiceRule> &rules, qint64 customer, Progress *progress)
{
    ServiceLines::Filter filter;
    // Customer 0 adds no filter, so the lines of every customer are read.
    if (customer != 0)
        filter = {QStringLiteral(" AND 고객코드 = ?"), {customer}};
    const auto vehicles = ServiceLines::read(m_db, rules, filter, progress);
    if (!vehicles) {
        failed();
        return std::nullopt;
    }
    QList<Row> rows;
    for (auto it = vehicles->cbegin(); it != vehicles->cend(); ++it) {
        for (int r = 0; r < rules.size(); ++r) {
            // last holds one reading per rule, at the rule's index; an invalid date means the
            // vehicle never had that service, and no row is made.
            const OdometerReading &last = it->last.at(r);
            if (!last.date.isValid())
                continue;
            Row row;
            row.customer = it.key();
            row.rule = rules.at(r).code;
            row.basis = ServiceDuePrediction::basis(it->readings, last);
            const ServiceDue due
                    = ServiceDuePrediction::predict(row.basis, rules.at(r).interval, QDate());
            row.due = due.due;
            row.byDistance = due.byDistance;
            rows << row;
        }
    }
    // Customer then rule is also the order stored() returns, so a computed list and a stored one
    // can be compared row by row.
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.customer != b.customer ? a.customer < b.customer : a.rule < b.rule;
    });
    if (progress)
        progress->ProgInc();
    return rows;
}

std::optional<QList<ServiceDueSummary::Row>> ServiceDueSummary::stored(qint64 customer)
{
    auto q = m_db.query(
            QStringLiteral("SELECT %1 FROM %2%3 ORDER BY 고객코드, 주기코드")
                    .arg(kColumns, table(),
                         customer != 0 ? QStringLiteral(" WHERE 고객코드 = ?") : QString()),
            customer != 0 ? QVariantList {customer} : QVariantList {});
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<Row> rows;
    while (q->next())
        rows << readRow(*q, 0);
    return rows;
}

qint64 ServiceDueSummary::dateNumber(const QString &text)
{
    return toNumber(DateFromText(text));
}

QString ServiceDueSummary::numberText(qint64 number)
{
    if (number <= 0)
        return QString();
    // By hand: a long list makes one for every row.
    QString text(10, u'.');
    QChar *out = text.data();
    for (int i : {9, 8, 6, 5, 3, 2, 1, 0}) {
        out[i] = QChar(u'0' + int(number % 10));
        number /= 10;
    }
    return text;
}

QString ServiceDueSummary::columns(const QString &alias)
{
    QStringList out;
    // Splitting on ", " relies on kColumns joining its names with exactly that separator.
    for (const QString &c : kColumns.split(QStringLiteral(", ")))
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

ServiceDueSummary::Row ServiceDueSummary::readRow(const QSqlQuery &q, int first)
{
    Row row;
    row.customer = q.value(first).toLongLong();
    row.rule = q.value(first + 1).toLongLong();
    DueBasis &b = row.basis;
    // Every position is counted from first in kColumns order.
    b.last = {toDate(q.value(first + 2).toLongLong()), q.value(first + 3).toLongLong()};
    b.runKm = q.value(first + 4).toLongLong();
    b.runDays = q.value(first + 5).toLongLong();
    const QDate latest = toDate(q.value(first + 6).toLongLong());
    // A stored 0 leaves latest at its default, with no date and 0 km, as basis leaves it when no
    // run was kept.
    if (latest.isValid())
        b.latest = {latest, q.value(first + 7).toLongLong()};
    b.onLatest = q.value(first + 8).toLongLong() != 0;
    row.due = toDate(q.value(first + 9).toLongLong());
    row.byDistance = q.value(first + 10).toLongLong() != 0;
    return row;
}

bool ServiceDueSummary::write(const QList<Row> &rows, Progress *progress, int steps)
{
    // Rows per statement are bounded by the dialect's values per statement: 990 values over 11
    // columns give 90 rows. At least one row always goes.
    const int batch = std::max(1, m_db.dialect().valuesPerStatement() / kColumnCount);
    const QString marks = QStringLiteral("(%1)").arg(
            QStringList(kColumnCount, QStringLiteral("?")).join(QLatin1Char(',')));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table(), kColumns);
    qsizetype i = 0;
    int stepped = 0;
    // The steps not taken yet, once the rows are in.
    const auto stepRest = [&] {
        for (; progress && stepped < steps; ++stepped)
            progress->ProgInc();
    };
    if (rows.size() >= batch) {
        // The full batches through one statement prepared once: preparing one for every few
        // rows took most of the time of a rebuild.
        QSqlQuery many(m_db.handle());
        if (!many.prepare(insert + QStringList(batch, marks).join(QLatin1Char(',')))) {
            m_lastError = many.lastError().text();
            return false;
        }
        // Rounded up: 1 000 rows over 20 steps is 50 rows a step.
        const qsizetype perStep
                = std::max<qsizetype>(1, (rows.size() + steps - 1) / std::max(1, steps));
        for (; rows.size() - i >= batch; i += batch) {
            int at = 0;
            for (qsizetype k = i; k < i + batch; ++k) {
                for (const QVariant &v : values(rows.at(k)))
                    many.bindValue(at++, v);
            }
            if (!many.exec()) {
                m_lastError = many.lastError().text();
                return false;
            }
            // A step is taken when the rows written pass a multiple of perStep, and at most one
            // step per batch; stepRest makes up any steps not taken.
            if (progress && stepped < steps && (i + batch) / perStep > i / perStep) {
                progress->ProgInc();
                ++stepped;
            }
        }
    }
    // The remainder, or every row when there are fewer than a batch, goes in one statement with
    // exactly as many row marks as rows left.
    if (i < rows.size()) {
        QVariantList params;
        for (qsizetype k = i; k < rows.size(); ++k)
            params << values(rows.at(k));
        if (!m_db.exec(insert + QStringList(rows.size() - i, marks).join(QLatin1Char(',')),
                       params)) {
            // failed() takes the database's error, whereas the batch path above takes the error of
            // its own QSqlQuery.
            return failed();
        }
    }
    stepRest();
    return true;
}

bool ServiceDueSummary::refresh(const QList<qint64> &customers)
{
    // Taken before the rules are read, so a concurrent follow cannot change the recorded rules
    // while these rows are made from them.
    if (!m_db.lockKey(kRulesLock))
        return failed();
    const auto rules = recordedRules();
    if (!rules)
        return false;
    for (const qint64 customer : customers) {
        // One customer at a time, delete then compute and write; a failure returns with the
        // earlier customers already rewritten inside the caller's transaction.
        if (!m_db.exec(QStringLiteral("DELETE FROM %1 WHERE 고객코드 = ?").arg(table()),
                       {customer})) {
            return failed();
        }
        const auto rows = compute(*rules, customer);
        if (!rows || !write(*rows))
            return false;
    }
    return true;
}

bool ServiceDueSummary::remove(qint64 customer)
{
    // Takes the same lock as refresh and follow before deleting.
    if (!m_db.lockKey(kRulesLock)
        || !m_db.exec(QStringLiteral("DELETE FROM %1 WHERE 고객코드 = ?").arg(table()), {customer}))
        return failed();
    return true;
}

std::optional<bool> ServiceDueSummary::follows(const QList<ServiceRule> &rules)
{
    const auto recorded = recordedRules();
    if (!recorded)
        return std::nullopt;
    // The two-range std::equal gives false when the counts differ, and the same rules in another
    // order also count as not followed.
    return std::equal(rules.begin(), rules.end(), recorded->begin(), recorded->end(),
                      sameMatchAndInterval);
}

bool ServiceDueSummary::follow(const QList<ServiceRule> &rules, Progress *progress)
{
    Transaction t(m_db);
    // The lock is taken inside this transaction; every failure below returns before t.commit().
    if (!t.isActive() || !m_db.lockKey(kRulesLock))
        return failed();
    const auto recorded = recordedRules();
    if (!recorded)
        return false;
    // Rules whose rows go: changed or gone. Rules whose rows are made: new or changed.
    QList<qint64> stale;
    // Example: recorded A and B, given A, B with a changed interval and a new C, gives stale B and
    // build B and C, while A's rows stay.
    for (const ServiceRule &r : *recorded) {
        if (std::none_of(rules.begin(), rules.end(),
                         [&](const ServiceRule &now) { return sameMatchAndInterval(r, now); }))
            stale << r.code;
    }
    QList<ServiceRule> build;
    for (const ServiceRule &r : rules) {
        if (std::none_of(recorded->begin(), recorded->end(),
                         [&](const ServiceRule &was) { return sameMatchAndInterval(r, was); }))
            build << r;
    }
    // When nothing changed, no progress window is shown and nothing is written.
    if (stale.isEmpty() && build.isEmpty())
        return true;
    // The steps: the two readings of the lines, the predictions, the rows written, the commit.
    constexpr int kWriteSteps = 20;
    if (progress)
        progress->SetFormMode(QStringLiteral("정비 알림 자료를 만드는 중..."), 3 + kWriteSteps + 1);
    const auto done = [&](bool ok) {
        if (progress)
            progress->Finish();
        return ok;
    };
    // Both the rows and the rule record go, so a changed rule's code is inserted again below with
    // its new values.
    for (const qint64 code : std::as_const(stale)) {
        if (!m_db.exec(QStringLiteral("DELETE FROM %1 WHERE 주기코드 = ?").arg(table()), {code})
            || !m_db.exec(QStringLiteral("DELETE FROM %1 WHERE 주기코드 = ?").arg(rulesTable()),
                          {code})) {
            return done(failed());
        }
    }
    const auto rows = compute(build, 0, progress);
    if (!rows)
        return done(false);
    // Made from nothing, the rows go in quicker without the list's index, made again after.
    const bool whole = stale.size() == recorded->size();
    if (whole && !m_db.exec(QStringLiteral("DROP INDEX %1").arg(kListIndex)))
        return done(failed());
    for (const ServiceRule &r : std::as_const(build)) {
        if (!m_db.exec(QStringLiteral("INSERT INTO %1 (주기코드, 부품코드, 검색어, 주기거리, "
                                      "주기개월) VALUES (?, ?, ?, ?, ?)")
                               .arg(rulesTable()),
                       {r.code, r.partCode, r.keywords, r.interval.km, r.interval.months})) {
            return done(failed());
        }
    }
    if (!write(*rows, progress, kWriteSteps))
        return done(false);
    // The index is made again before the commit, in the same transaction as the rows.
    if ((whole && !addListIndex(m_db)) || !t.commit())
        return done(failed());
    if (progress)
        progress->ProgInc();
    return done(true);
}

bool ServiceDueSummary::failed()
{
    // Returns false so that callers can write return failed() in one step.
    m_lastError = m_db.lastError();
    return false;
}
