/*
 * Keeps the estimate screen's data in the base store through a Stores handle. It covers a work
 * table rewritten whole for the printed estimate, kept estimates stored as a 견적보관 header row with
 * their lines in 견적보관내역, and the move of an estimate's lines to the ledger. Each writing method
 * opens a Transaction and commits only after every statement has succeeded, so an early return
 * commits nothing. Failures go through fail(), which copies the base store's last error into
 * m_lastError. save() also leaves lastOutcome() and savedVersion() for the caller to read after it
 * returns.
 */
#include "EstimateStore.h"

#include "LedgerStore.h"
#include "LikePattern.h"
#include "Stores.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

// The seven values in the order of kRowColumns, so any insert that appends them must name those
// columns in that same order.
QVariantList rowValues(const EstimateRow &r)
{
    return {r.name, r.spec, r.unit, r.price, r.quantity, r.amount, r.remark};
}

// Reads the seven kRowColumns values starting at column first: 0 for the work table, 1 for 견적보관내역,
// whose column 0 is 행번호. Text passes through NullToStr and numbers through toLongLong; row is left
// for the caller to set.
EstimateRow rowFrom(const QSqlQuery &q, int first)
{
    EstimateRow r;
    r.name = NullToStr(q.value(first));
    r.spec = NullToStr(q.value(first + 1));
    r.unit = NullToStr(q.value(first + 2));
    r.price = q.value(first + 3).toLongLong();
    r.quantity = q.value(first + 4).toLongLong();
    r.amount = q.value(first + 5).toLongLong();
    r.remark = NullToStr(q.value(first + 6));
    return r;
}

// Shared by every select and insert here, so rowValues and rowFrom both depend on this order.
const char kRowColumns[] = "부품명, 규격, 단위, 단가, 수량, 금액, 비고";

} // namespace

EstimateStore::EstimateStore(Stores &stores)
    : m_stores(stores)
{ }

// Always returns false, so callers can write return fail(). It reads the base store's error, which
// is why moveToLedger, working on the maintenance store, sets m_lastError itself.
bool EstimateStore::fail()
{
    m_lastError = m_stores.base().lastError();
    return false;
}

bool EstimateStore::fillWorkTable(const QList<EstimateRow> &rows)
{
    Database &db = m_stores.base();
    Transaction t(db);
    if (!t.isActive() || !db.exec(QStringLiteral("DELETE FROM 견적서")))
        return fail();
    // The table's columns are written by position, in the order the report reads them.
    const QString insert = QStringLiteral("INSERT INTO 견적서 (%1) VALUES (?, ?, ?, ?, ?, ?, ?)")
                                   .arg(QString::fromUtf8(kRowColumns));
    for (const EstimateRow &r : rows) {
        if (!db.exec(insert, rowValues(r)))
            return fail();
    }
    // The trailing record is a default EstimateRow. With three rows 견적서 ends with four records;
    // with none it stays empty.
    if (!rows.isEmpty() && !db.exec(insert, rowValues(EstimateRow())))
        return fail();
    // Yields the commit's result; a failed commit also records the error through fail().
    return t.commit() || fail();
}

std::optional<QList<EstimateRow>> EstimateStore::workTable()
{
    Database &db = m_stores.base();
    auto q = db.query(QStringLiteral("SELECT %1 FROM 견적서 ORDER BY 행번호")
                              .arg(QString::fromUtf8(kRowColumns)));
    if (!q) {
        fail();
        return std::nullopt;
    }
    QList<EstimateRow> out;
    while (q->next()) {
        EstimateRow r = rowFrom(*q, 0);
        // Numbers are given by read order (1, 2, 3, ...) and not read from the table, so the
        // result is always numbered from 1 without gaps.
        r.row = int(out.size()) + 1;
        out << r;
    }
    return out;
}

qint64 EstimateStore::save(const Estimate &estimate)
{
    Database &db = m_stores.base();
    Transaction t(db);
    if (!t.isActive()) {
        fail();
        return 0;
    }
    // The header's 견적금액 comes from estimate.total() at the moment of saving.
    const QVariantList header
            = {estimate.date,    estimate.customerName, estimate.vehicle,       estimate.model,
               estimate.total(), estimate.ledgerDate,   estimate.ledgerCustomer};
    qint64 code = estimate.code;
    // Reset on every call so lastOutcome() and savedVersion() describe this save; a new estimate
    // reports Saved with version 0.
    m_outcome = RowVersion::Outcome::Saved;
    m_savedVersion = 0;
    if (code != 0) {
        // The update is conditioned on estimate.version through RowVersion, and its outcome picks
        // the branch below.
        m_outcome = RowVersion::update(db, QStringLiteral("견적보관"),
                                       QStringLiteral("견적일자 = ?, 고객명 = ?, 차량번호 = ?, "
                                                      "차량명 = ?, 견적금액 = ?, 이관일자 = ?, "
                                                      "이관고객코드 = ?"),
                                       header, QStringLiteral("견적코드"), code, estimate.version);
        if (m_outcome == RowVersion::Outcome::Failed) {
            fail();
            return 0;
        }
        // Stale is not an error: lastError() is cleared so the caller can tell a conflict from a
        // failure, and nothing has been written yet.
        if (m_outcome == RowVersion::Outcome::Stale) {
            m_lastError.clear();
            return 0;
        }
        // Example: saving code 12 that was read at version 4 leaves savedVersion() at 5.
        if (m_outcome == RowVersion::Outcome::Saved)
            m_savedVersion = estimate.version + 1;
    }
    // One deleted meanwhile is kept again as a new estimate: what is on the screen stays.
    if (m_outcome == RowVersion::Outcome::Gone || code == 0) {
        // Reached for a new estimate or a Gone one. In the Gone case m_outcome stays Gone so the
        // caller can tell, and savedVersion() stays 0.
        code = db.insert(QStringLiteral("INSERT INTO 견적보관 (견적일자, 고객명, 차량번호, "
                                        "차량명, 견적금액, 이관일자, 이관고객코드) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         header, QStringLiteral("견적코드"));
        if (code == 0) {
            fail();
            return 0;
        }
    }
    // Lines are replaced whole: the old ones are deleted and the current list is inserted, so
    // removed lines do not linger.
    if (!db.exec(QStringLiteral("DELETE FROM 견적보관내역 WHERE 견적코드 = ?"), {code})) {
        fail();
        return 0;
    }
    const QString insert = QStringLiteral("INSERT INTO 견적보관내역 (견적코드, 행번호, %1) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                   .arg(QString::fromUtf8(kRowColumns));
    for (const EstimateRow &r : estimate.rows) {
        // 행번호 is taken from each row as the caller gave it; it is not renumbered here.
        if (!db.exec(insert, QVariantList {code, r.row} + rowValues(r))) {
            fail();
            return 0;
        }
    }
    if (!t.commit()) {
        fail();
        return 0;
    }
    return code;
}

std::optional<Estimate> EstimateStore::load(qint64 code)
{
    Database &db = m_stores.base();
    auto head = db.query(QStringLiteral("SELECT 견적일자, 고객명, 차량번호, 차량명, 이관일자, "
                                        "이관고객코드, %1 FROM 견적보관 WHERE 견적코드 = ?")
                                 .arg(RowVersion::column()),
                         {code});
    if (!head) {
        fail();
        return std::nullopt;
    }
    // An absent estimate returns nullopt with an empty lastError(), which tells it apart from a
    // failed statement.
    if (!head->next()) {
        m_lastError.clear();
        return std::nullopt;
    }
    Estimate e;
    e.code = code;
    e.date = NullToStr(head->value(0));
    e.customerName = NullToStr(head->value(1));
    e.vehicle = NullToStr(head->value(2));
    e.model = NullToStr(head->value(3));
    e.ledgerDate = NullToStr(head->value(4));
    e.ledgerCustomer = head->value(5).toLongLong();
    // Column 6 is the version column selected through RowVersion::column(), which save() later
    // passes to the conditional update.
    e.version = head->value(6).toLongLong();
    auto rows = db.query(QStringLiteral("SELECT 행번호, %1 FROM 견적보관내역 WHERE 견적코드 = ? "
                                        "ORDER BY 행번호")
                                 .arg(QString::fromUtf8(kRowColumns)),
                         {code});
    if (!rows) {
        fail();
        return std::nullopt;
    }
    while (rows->next()) {
        EstimateRow r = rowFrom(*rows, 1);
        r.row = rows->value(0).toInt();
        e.rows << r;
    }
    return e;
}

std::optional<QList<EstimateListEntry>> EstimateStore::list(const QString &search)
{
    // Checked before touching the store: a search too long for a LIKE pattern returns nullopt with
    // a fixed message.
    if (!LikePattern::fits(search)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    Database &db = m_stores.base();
    QString where;
    QVariantList params;
    if (!search.trimmed().isEmpty()) {
        // The same pattern is bound once for each of the two compared columns, hence two params.
        const QString pattern = LikePattern::contains(search.trimmed());
        where = QStringLiteral(" WHERE 차량번호") + db.like(pattern) + QStringLiteral(" OR 고객명")
                + db.like(pattern);
        params = {pattern, pattern};
    }
    // Estimates of the same day fall back to descending 견적코드, which keeps the list order stable.
    auto q = db.query(
            QStringLiteral("SELECT 견적코드, 견적일자, 차량번호, 고객명, 차량명, 견적금액 "
                           "FROM 견적보관%1 ORDER BY 견적일자 DESC, 견적코드 DESC")
                    .arg(where),
            params);
    if (!q) {
        fail();
        return std::nullopt;
    }
    QList<EstimateListEntry> out;
    while (q->next()) {
        out << EstimateListEntry {q->value(0).toLongLong(), NullToStr(q->value(1)),
                                  NullToStr(q->value(2)),   NullToStr(q->value(3)),
                                  NullToStr(q->value(4)),   q->value(5).toLongLong()};
    }
    return out;
}

bool EstimateStore::remove(qint64 code)
{
    Database &db = m_stores.base();
    Transaction t(db);
    // Short-circuits on the first failed step. The lines are deleted before the header, and
    // neither a later statement nor the commit runs after a failure.
    const bool ok = t.isActive()
            && db.exec(QStringLiteral("DELETE FROM 견적보관내역 WHERE 견적코드 = ?"), {code})
            && db.exec(QStringLiteral("DELETE FROM 견적보관 WHERE 견적코드 = ?"), {code})
            && t.commit();
    return ok || fail();
}

bool EstimateStore::moveToLedger(qint64 code, const QList<LedgerLine> &lines, const QString &date,
                                 qint64 customer)
{
    // On the maintenance store, which sees the kept estimates too: the lines and the mark
    // commit together.
    Database &db = m_stores.maintenance();
    Transaction t(db);
    if (!t.isActive()) {
        m_lastError = db.lastError();
        return false;
    }
    // Lines are inserted first; if any fails, the estimate is not marked and the transaction is
    // not committed.
    LedgerStore ledger(m_stores);
    if (!ledger.insertLines(lines)) {
        m_lastError = ledger.lastError();
        return false;
    }
    // Code 0 means an estimate that is not kept, so only the lines are stored. Bumping the version
    // lets a screen that still holds the old version get Stale from its next save().
    if (code != 0
        && !db.exec(QStringLiteral("UPDATE 견적보관 SET 이관일자 = ?, 이관고객코드 = ?, "
                                   "%1 = %1 + 1 WHERE 견적코드 = ?")
                            .arg(RowVersion::column()),
                    {date, customer, code})) {
        m_lastError = db.lastError();
        return false;
    }
    if (!t.commit()) {
        m_lastError = db.lastError();
        return false;
    }
    return true;
}

qint64 EstimateStore::soleCustomer(const QString &vehicle)
{
    // An empty vehicle number matches no one, and no query is run.
    if (vehicle.isEmpty())
        return 0;
    Database &db = m_stores.base();
    // LIMIT 2 is enough to tell one match from several. Example: two customers with the same plate
    // give found 2, and the method returns 0.
    auto q = db.query(QStringLiteral("SELECT 고객코드 FROM 고객 WHERE 차량번호 = ? LIMIT 2"),
                      {vehicle});
    if (!q) {
        fail();
        return 0;
    }
    qint64 code = 0;
    int found = 0;
    while (q->next()) {
        code = q->value(0).toLongLong();
        ++found;
    }
    return found == 1 ? code : 0;
}
