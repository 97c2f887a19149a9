/*
 * Reads a customer's 정비내역 lines and writes changes to them, rebuilding the customer's 고객미수금 row
 * and service reminders' summary inside the same transaction. Each write opens a Transaction,
 * changes the lines, then calls writeSummary for each affected customer in ascending code order,
 * then writeDue, then commits. Customers are announced only after the commit succeeds. Failures
 * set m_lastError and return 0, false or nullopt. m_lineGone tells a line deleted on another PC
 * apart from other failures.
 */
#include "LedgerStore.h"

#include "ServiceDueSummary.h"
#include "Stores.h"
#include "TextUtil.h"
#include "Transaction.h"
#include "UnpaidSince.h"

#include <algorithm>

namespace {

// Produces exactly the 17 values of kLineColumns, in that order. The receipt flag and the trimmed
// approval number are stored only for cash.
QVariantList lineValues(const LedgerLine &l)
{
    // A cash receipt belongs to cash only: a payment changed to card loses it.
    const bool cash = l.method == PaymentMethod::Cash;
    return {l.date,
            LedgerLine::kindText(l.kind),
            l.customer,
            l.partCode,
            l.text,
            l.spec,
            l.price,
            l.quantity,
            l.amount,
            l.discount,
            l.due,
            l.paid,
            l.mileage,
            l.mechanic,
            int(l.method),
            cash && l.receiptIssued ? 1 : 0,
            cash ? l.receiptNumber.trimmed() : QString()};
}

// What the customer's lines add up to, in the column order of 고객미수금: 판매금액, 할인,
// 받을금액, 입금액 and 미수금.
// Sums are cast back to whole numbers: a server adds large integers in decimal.
const char kSummaryOfLines[]
        = "CAST(coalesce(sum(금액), 0) AS BIGINT), CAST(coalesce(sum(활인), 0) AS BIGINT), "
          "CAST(coalesce(sum(판매금액), 0) AS BIGINT), CAST(coalesce(sum(입금액), 0) AS BIGINT), "
          "CAST(coalesce(sum(판매금액), 0) - coalesce(sum(입금액), 0) AS BIGINT) "
          "FROM 정비내역 WHERE 고객코드 = ?";

// Shared by SELECT, INSERT and UPDATE. updateLine turns each ", " separator into " = ?, ", so the
// names must be separated by exactly ", ".
const char kLineColumns[]
        = "정비일자, 구분, 고객코드, 부품코드, 부품명, 규격, 판매단가, 수량, 금액, "
          "활인, 판매금액, 입금액, 주행, 정비담당, 결제방법, 현금영수증, 승인번호";
// Must equal the number of names in kLineColumns and of values from lineValues; insertStatement
// makes this many placeholders.
constexpr int kLineColumnCount = 17;

// A new line is stored with 통장 0 (not yet in the bankbook) and 상태 "A".
QString insertStatement()
{
    QStringList marks;
    for (int i = 0; i < kLineColumnCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO 정비내역 (%1, 통장, 상태) VALUES (%2, 0, 'A')")
            .arg(QString::fromUtf8(kLineColumns), marks.join(QStringLiteral(", ")));
}

} // namespace

LedgerStore::LedgerStore(Stores &stores)
    : m_stores(stores)
{ }

std::optional<QList<LedgerLine>> LedgerStore::lines(qint64 customer)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(QStringLiteral("SELECT 정비코드, %1 FROM 정비내역 WHERE 고객코드 = ? "
                                     "ORDER BY 정비일자, 정비코드, 구분")
                              .arg(QString::fromUtf8(kLineColumns)),
                      {customer});
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QList<LedgerLine> out;
    while (q->next()) {
        LedgerLine l;
        // Index 0 is 정비코드, so every kLineColumns value is read one position later than its place
        // in the list.
        l.lineCode = q->value(0).toLongLong();
        l.date = NullToStr(q->value(1));
        l.kind = LedgerLine::kindOf(NullToStr(q->value(2)));
        l.customer = q->value(3).toLongLong();
        l.partCode = q->value(4).toLongLong();
        l.text = NullToStr(q->value(5));
        l.spec = NullToStr(q->value(6));
        l.price = q->value(7).toLongLong();
        l.quantity = q->value(8).toLongLong();
        l.amount = q->value(9).toLongLong();
        l.discount = q->value(10).toLongLong();
        l.due = q->value(11).toLongLong();
        l.paid = q->value(12).toLongLong();
        l.mileage = q->value(13).toLongLong();
        l.mechanic = NullToStr(q->value(14));
        l.method = PaymentMethods::fromNumber(q->value(15).toLongLong());
        l.receiptIssued = q->value(16).toLongLong() != 0;
        l.receiptNumber = NullToStr(q->value(17));
        out << l;
    }
    return out;
}

qint64 LedgerStore::insertLine(const LedgerLine &line)
{
    // Sizes are checked before any transaction opens, so an oversized amount writes nothing and
    // reports its own message instead of a database error.
    if (!line.amountsFit()) {
        m_lastError = QStringLiteral("금액이 너무 큽니다.");
        return 0;
    }
    Database &db = m_stores.maintenance();
    Transaction t(db);
    // Without an active transaction the code stays 0 and the failure path below reports
    // db.lastError().
    const qint64 code = t.isActive()
            ? db.insert(insertStatement(), lineValues(line), QStringLiteral("정비코드"))
            : 0;
    // Short-circuit order: summary, then reminders, then commit; a false anywhere skips the rest
    // and returns 0.
    if (code == 0 || !writeSummary(line.customer) || !writeDue({line.customer}) || !t.commit()) {
        m_lastError = db.lastError();
        return 0;
    }
    // Announced only after the commit, so other windows never read an uncommitted change.
    announce(line.customer);
    return code;
}

bool LedgerStore::insertLines(const QList<LedgerLine> &lines)
{
    // Every line is checked before any is written, so one oversized line refuses the whole batch.
    for (const LedgerLine &line : lines) {
        if (!line.amountsFit()) {
            m_lastError = QStringLiteral("금액이 너무 큽니다.");
            return false;
        }
    }
    Database &db = m_stores.maintenance();
    Transaction t(db);
    if (!t.isActive()) {
        m_lastError = db.lastError();
        return false;
    }
    const QString insert = insertStatement();
    QList<qint64> customers;
    for (const LedgerLine &line : lines) {
        if (!db.exec(insert, lineValues(line))) {
            m_lastError = db.lastError();
            return false;
        }
        // Each customer is kept once, so a batch of many lines for one customer rebuilds its
        // summary only once.
        if (!customers.contains(line.customer))
            customers << line.customer;
    }
    // In one order, so that two programs never wait for each other's customers.
    std::sort(customers.begin(), customers.end());
    for (const qint64 customer : customers) {
        if (!writeSummary(customer)) {
            m_lastError = db.lastError();
            return false;
        }
    }
    if (!writeDue(customers) || !t.commit()) {
        m_lastError = db.lastError();
        return false;
    }
    // The announcements wait until every insert and summary has been committed.
    for (const qint64 customer : customers)
        announce(customer);
    return true;
}

bool LedgerStore::updateLine(const LedgerLine &line)
{
    if (!line.amountsFit()) {
        m_lastError = QStringLiteral("금액이 너무 큽니다.");
        return false;
    }
    Database &db = m_stores.maintenance();
    Transaction t(db);
    // "정비일자, 구분, 고객코드" becomes "정비일자 = ?, 구분 = ?, 고객코드 = ?"; the line's code is appended to params
    // for the WHERE placeholder.
    QString assignments = QString::fromUtf8(kLineColumns);
    assignments.replace(QStringLiteral(", "), QStringLiteral(" = ?, "));
    assignments += QStringLiteral(" = ?");
    QVariantList params = lineValues(line);
    params << line.lineCode;
    // The line may have moved to another customer: both summaries follow.
    m_lineGone = false;
    std::optional<qint64> owner;
    // If this query itself fails, owner stays empty, ok turns false below, and the database error
    // is reported.
    if (auto q = db.query(QStringLiteral("SELECT 고객코드 FROM 정비내역 WHERE 정비코드 = ?"),
                          {line.lineCode})) {
        if (!q->next()) {
            // Deleted on another PC: a change of it has nothing to change, and no summary
            // of a customer 0 is made up for it.
            m_lineGone = true;
            m_lastError = QStringLiteral("다른 컴퓨터에서 이 정비내역을 삭제했습니다.");
            return false;
        }
        owner = q->value(0).toLongLong();
    }
    const qint64 before = owner.value_or(0);
    // Both summaries in one order, so that two programs never wait for each other.
    const bool ok = t.isActive() && owner
            && db.exec(QStringLiteral("UPDATE 정비내역 SET %1 WHERE 정비코드 = ?").arg(assignments),
                       params)
            && writeSummary(std::min(line.customer, before))
            && (before == line.customer || writeSummary(std::max(line.customer, before)))
            && writeDue(before == line.customer ? QList<qint64> {before}
                                                : QList<qint64> {before, line.customer})
            && t.commit();
    if (!ok) {
        m_lastError = db.lastError();
        return false;
    }
    announce(line.customer);
    // The former owner's windows also need to refresh when the line changed customer.
    if (before != line.customer)
        announce(before);
    return true;
}

bool LedgerStore::deleteLine(qint64 lineCode, qint64 customer)
{
    Database &db = m_stores.maintenance();
    Transaction t(db);
    m_lineGone = false;
    std::optional<QSqlQuery> q;
    // Without an active transaction q stays empty, and the failure path reports the database
    // error.
    if (t.isActive())
        q = db.query(QStringLiteral("DELETE FROM 정비내역 WHERE 정비코드 = ?"), {lineCode});
    if (q && q->numRowsAffected() == 0) {
        // Deleted on another PC first: not this delete's doing, so not reported as done.
        m_lineGone = true;
        m_lastError = QStringLiteral("다른 컴퓨터에서 이 정비내역을 삭제했습니다.");
        return false;
    }
    // customer comes from the caller, not from the deleted row, so it must be the line's owner for
    // the right summary to be rebuilt.
    if (!q || !writeSummary(customer) || !writeDue({customer}) || !t.commit()) {
        m_lastError = db.lastError();
        return false;
    }
    announce(customer);
    return true;
}

qint64 LedgerStore::insertPayment(qint64 customer, const QString &date, qint64 amount,
                                  const PaymentTerms &terms)
{
    // A payment has only 입금액 set among the amounts, with spec "0"; it goes through insertLine and
    // so gets the same checks, summary rebuild and returned key.
    LedgerLine line;
    line.customer = customer;
    line.date = date;
    line.kind = LineKind::Payment;
    line.text = LedgerLine::paymentText();
    line.spec = QStringLiteral("0");
    line.paid = amount;
    line.method = terms.method;
    line.receiptIssued = terms.receiptIssued;
    line.receiptNumber = terms.receiptNumber;
    return insertLine(line);
}

std::optional<ReceivableSummary> LedgerStore::computeSummary(qint64 customer)
{
    Database &db = m_stores.maintenance();
    // An aggregate without GROUP BY returns one row even for a customer with no lines, and
    // coalesce turns those sums into zeros.
    auto q = db.query(QStringLiteral("SELECT ") + QString::fromUtf8(kSummaryOfLines), {customer});
    if (!q || !q->next()) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    return ReceivableSummary {q->value(0).toLongLong(), q->value(1).toLongLong(),
                              q->value(2).toLongLong(), q->value(3).toLongLong(),
                              q->value(4).toLongLong()};
}

std::optional<ReceivableSummary> LedgerStore::storedSummary(qint64 customer)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(QStringLiteral("SELECT 판매금액, 할인, 받을금액, 입금액, 미수금 "
                                     "FROM 고객미수금 WHERE 고객코드 = ?"),
                      {customer});
    if (!q || !q->next()) {
        // A missing row returns nullopt with an empty error, while a failed query carries the
        // database's error, so callers can tell the two apart.
        m_lastError = q ? QString() : db.lastError();
        return std::nullopt;
    }
    return ReceivableSummary {q->value(0).toLongLong(), q->value(1).toLongLong(),
                              q->value(2).toLongLong(), q->value(3).toLongLong(),
                              q->value(4).toLongLong()};
}

std::optional<ReceivableSummary> LedgerStore::refreshSummary(qint64 customer)
{
    const auto computed = computeSummary(customer);
    if (!computed)
        return std::nullopt;
    Database &db = m_stores.maintenance();
    const auto since = UnpaidSince::worked(db, customer);
    if (!since) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    // A missing stored summary compares unequal to the computed one and is written. When
    // everything matches, no transaction is opened.
    if (storedSummary(customer) == computed && UnpaidSince::kept(db, customer) == since)
        return computed;
    Transaction t(db);
    if (!t.isActive() || !writeSummary(customer) || !t.commit()) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    return computed;
}

bool LedgerStore::writeDue(const QList<qint64> &customers)
{
    // After the receivables: the customers' locks come before the summary's own.
    ServiceDueSummary due(m_stores.maintenance());
    return due.refresh(customers);
}

void LedgerStore::announce(qint64 customer)
{
    m_stores.events().announceLines(m_stores.maintenance(), customer, m_origin);
}

bool LedgerStore::writeSummary(qint64 customer)
{
    // Rebuilt in full from the stored lines, never adjusted by the change alone. Writers of
    // one customer's summary go one at a time, so that each sums the lines the writers before
    // it committed. (Write transactions already queue at their commit mark; this lock keeps
    // the summaries right without relying on that.)
    Database &db = m_stores.maintenance();
    // Taking the customer's lock can fail; the caller then reports db.lastError().
    if (!db.lockKey(customer))
        return false;
    const QString sums = QString::fromUtf8(kSummaryOfLines);
    // The first bound customer fills the subquery's 고객코드 = ? in kSummaryOfLines, the second the
    // outer WHERE.
    auto q = db.query(QStringLiteral("UPDATE 고객미수금 SET (판매금액, 할인, 받을금액, 입금액, "
                                     "미수금) = (SELECT %1) WHERE 고객코드 = ?")
                              .arg(sums),
                      {customer, customer});
    if (!q)
        return false;
    // No updated row means the customer has no 고객미수금 row yet. The INSERT's first placeholder is
    // the new row's 고객코드 and the second is the subquery's.
    if (q->numRowsAffected() == 0
        && !db.exec(QStringLiteral("INSERT INTO 고객미수금 (고객코드, 판매금액, 할인, 받을금액, "
                                   "입금액, 미수금) SELECT ?, ")
                            + sums,
                    {customer, customer})) {
        return false;
    }
    // The result of keeping the unpaid-since date decides the outcome, so a failure there fails
    // the whole write.
    return UnpaidSince::keep(db, customer);
}
