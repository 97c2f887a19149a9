/*
 * Finds the newest action that can be undone in the maintenance store's change record, and puts it
 * back in one transaction. last() first gathers the batches that earlier undo notes name, or that
 * those notes wrote. It then takes the newest other batch by this PC and user in the session that
 * touched the customer's lines or deleted a customer, and loads that batch's rows. undo() replays
 * those rows newest first and refuses any row changed since. It then refreshes the customer's
 * ledger and service-due summaries, writes its own note, commits, and announces the change.
 */
#include "ChangeUndo.h"

#include "ChangeRecord.h"
#include "Database.h"
#include "LedgerStore.h"
#include "ServiceDueSummary.h"
#include "Stores.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

namespace {

const QString kLines = QStringLiteral("정비내역");
const QString kCustomers = QStringLiteral("고객");
// This counts record rows, not batches; a batch of many rows takes up that many of the 200.
constexpr int kLooked = 200; // the newest rows looked through for an action to undo

// Text that is empty or not a JSON object gives an empty object.
QJsonObject objectOf(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Recorded numbers go back as whole qint64 values. Null and absent values become an invalid
// QVariant, which binds as SQL NULL.
QVariant valueOf(const QJsonValue &value)
{
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isNull() || value.isUndefined())
        return QVariant();
    return value.toString();
}

// Values are compared as text, so a stored integer 1200 matches a recorded 1200.0. A recorded null
// matches a stored NULL or empty text.
bool sameValue(const QVariant &stored, const QJsonValue &recorded)
{
    const QVariant want = valueOf(recorded);
    if (!want.isValid())
        return stored.isNull() || stored.toString().isEmpty();
    return stored.toString() == want.toString();
}

// Reads the columns in the order last() selects them. PC and user are not read.
ChangeRow rowOf(const QSqlQuery &q)
{
    ChangeRow row;
    row.number = q.value(0).toLongLong();
    row.time = NullToStr(q.value(1));
    row.batch = NullToStr(q.value(2));
    row.action = NullToStr(q.value(3));
    row.table = NullToStr(q.value(4));
    row.key = NullToStr(q.value(5));
    row.customer = q.value(6).toLongLong();
    row.before = NullToStr(q.value(7));
    row.after = NullToStr(q.value(8));
    return row;
}

} // namespace

// Expects at least one row. A customer delete names the whole action, and otherwise the newest
// row's action and subject do.
QString ChangeUndo::Action::description() const
{
    if (customerDeleted)
        return QStringLiteral("고객 삭제");
    return QStringLiteral("정비내역 %1%2")
            .arg(rows.constLast().action,
                 subject.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(subject));
}

ChangeUndo::ChangeUndo(Stores &stores, const QString &since)
    : m_stores(stores)
    , m_since(since)
{ }

std::optional<ChangeUndo::Action> ChangeUndo::last(qint64 customer)
{
    // Lines, payments and customer deletes all go through the maintenance store: its record
    // holds every action that can be undone.
    Database &db = m_stores.maintenance();
    const QString table = db.ownTable(SqlDialect::changeTable());
    const QString columns
            = QStringLiteral("번호, 시각, 묶음, 동작, 자료, 열쇠, 고객코드, 이전, 이후");
    // These three values fill the first three placeholders of both queries: computer, user, and 시각
    // >= since compared as text.
    const QVariantList mine {ChangeRecord::computer(), ChangeRecord::user(), m_since};
    // What undoing has made, and what it has undone, is not undone again.
    QSet<QString> passed;
    // An undo note's 열쇠 is the batch it undid and its 묶음 is its own batch. Both go into passed, so
    // neither the undone action nor the undo itself is picked again.
    auto notes
            = db.query(QStringLiteral("SELECT 묶음, 열쇠 FROM %1 WHERE 컴퓨터 = ? AND 사용자 = ? "
                                      "AND 시각 >= ? AND 동작 = ?")
                               .arg(table),
                       mine + QVariantList {undoAction()});
    if (!notes) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    while (notes->next())
        passed << NullToStr(notes->value(0)) << NullToStr(notes->value(1));
    // The candidates are this customer's line rows, or a customer delete of any customer. Rows
    // without a batch are left out, and the newest by number comes first.
    auto q = db.query(
            QStringLiteral("SELECT 묶음 FROM %1 WHERE 컴퓨터 = ? AND 사용자 = ? AND 시각 >= ? "
                           "AND 묶음 <> '' AND ((자료 = ? AND 고객코드 = ?) "
                           "OR (자료 = ? AND 동작 = '삭제')) ORDER BY 번호 DESC")
                    .arg(table),
            mine + QVariantList {kLines, customer, kCustomers});
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QString batch;
    for (int looked = 0; q->next() && looked < kLooked; ++looked) {
        const QString candidate = NullToStr(q->value(0));
        if (!passed.contains(candidate)) {
            batch = candidate;
            break;
        }
    }
    // The candidate query is released before the next query on the same connection.
    q.reset();
    if (batch.isEmpty())
        return std::nullopt;
    // Every row of the batch is read, whatever its customer or PC, oldest first.
    auto rows = db.query(
            QStringLiteral("SELECT %1 FROM %2 WHERE 묶음 = ? ORDER BY 번호").arg(columns, table),
            {batch});
    if (!rows) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    Action action;
    action.batch = batch;
    while (rows->next()) {
        ChangeRow row = rowOf(*rows);
        // A customer delete fixes the action's customer, and later line rows of the batch no
        // longer replace it.
        if (row.table == kCustomers && row.action == QStringLiteral("삭제")) {
            action.customerDeleted = true;
            action.customer = row.customer;
        }
        // Rows of other tables in the batch are neither shown nor put back.
        if (row.table != kLines && row.table != kCustomers)
            continue;
        if (!action.customerDeleted)
            action.customer = row.customer;
        action.rows << row;
    }
    rows.reset();
    if (!action.rows.isEmpty()) {
        // An update records only what changed: the line's text is read where it is not.
        const ChangeRow &row = action.rows.constLast();
        const QString subject = QStringLiteral("부품명");
        action.subject = objectOf(row.after).value(subject).toString();
        if (action.subject.isEmpty())
            action.subject = objectOf(row.before).value(subject).toString();
        // Once the subject is empty in both JSON objects, it is read from the stored line by its
        // code.
        if (action.subject.isEmpty() && row.table == kLines) {
            action.subject
                    = db.scalar(QStringLiteral("SELECT 부품명 FROM 정비내역 WHERE 정비코드 = ?"),
                                {row.key.toLongLong()})
                              .toString();
        }
    }
    return action;
}

ChangeUndo::Outcome ChangeUndo::undo(const Action &action)
{
    Database &db = m_stores.maintenance();
    // Every failure below returns before t.commit().
    Transaction t(db);
    const auto failed = [&] {
        m_lastError = db.lastError();
        return Outcome::Failed;
    };
    if (!t.isActive())
        return failed();
    // Newest first: a line inserted and then changed in one action is changed back, then
    // deleted.
    for (auto it = action.rows.crbegin(); it != action.rows.crend(); ++it) {
        const ChangeRow &row = *it;
        // The customer table lives in the base store and is reached by its name through the
        // maintenance connection. Lines are keyed by 정비코드 and customers by 고객코드.
        const QString name
                = row.table == kCustomers ? db.table(StoreId::Base, kCustomers) : row.table;
        const QString key
                = row.table == kCustomers ? QStringLiteral("고객코드") : QStringLiteral("정비코드");
        const QJsonObject before = objectOf(row.before);
        const QJsonObject after = objectOf(row.after);
        auto current = db.query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(name, key),
                                {row.key.toLongLong()});
        if (!current)
            return failed();
        const bool present = current->next();
        // True only when the row still exists and holds every value the action's after recorded.
        const auto unchanged = [&] {
            if (!present)
                return false;
            for (auto c = after.constBegin(); c != after.constEnd(); ++c) {
                if (!sameValue(current->value(c.key()), c.value()))
                    return false;
            }
            return true;
        };
        if (row.action == QStringLiteral("추가") || row.action == QStringLiteral("수정")) {
            // Changed again: recorded as a later change of the row, or (by a program that
            // does not record) no longer holding what the action left.
            const QVariant later = db.scalar(
                    QStringLiteral("SELECT count(*) FROM %1 WHERE 자료 = ? AND 열쇠 = ? "
                                   "AND 번호 > ? AND 묶음 <> ?")
                            .arg(db.ownTable(SqlDialect::changeTable())),
                    {row.table, row.key, row.number, action.batch});
            // An invalid count means the query failed.
            if (!later.isValid())
                return failed();
            if (later.toLongLong() > 0 || !unchanged())
                return Outcome::ChangedSince;
        }
        // A customer's code taken again belongs to someone else now; a line comes back under
        // a new code when its own was given to another line meanwhile.
        const bool keyTaken = row.action == QStringLiteral("삭제") && present;
        if (keyTaken && row.table == kCustomers)
            return Outcome::ChangedSince;
        current.reset();
        bool ok = true;
        // An insert is undone by deleting the row by its key.
        if (row.action == QStringLiteral("추가")) {
            ok = db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(name, key),
                         {row.key.toLongLong()});
        } else if (row.action == QStringLiteral("수정")) {
            // Only the recorded before columns are written back, which for an update are the
            // changed ones.
            QStringList set;
            QVariantList values;
            for (auto c = before.constBegin(); c != before.constEnd(); ++c) {
                set << Database::quoteName(c.key()) + QStringLiteral(" = ?");
                values << valueOf(c.value());
            }
            ok = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                 .arg(name, set.join(QStringLiteral(", ")), key),
                         values + QVariantList {row.key.toLongLong()});
        } else if (row.action == QStringLiteral("삭제")) {
            // The deleted row is inserted from its recorded before values. When its key is taken,
            // the key column is left out.
            QStringList columns;
            QVariantList values;
            for (auto c = before.constBegin(); c != before.constEnd(); ++c) {
                if (keyTaken && c.key() == key)
                    continue;
                columns << Database::quoteName(c.key());
                values << valueOf(c.value());
            }
            ok = db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(name, columns.join(QStringLiteral(", ")),
                                      QStringList(values.size(), QStringLiteral("?"))
                                              .join(QStringLiteral(", "))),
                         values);
            // A customer back: with the bankbook row a new customer gets.
            if (ok && row.table == kCustomers) {
                ok = db.exec(QStringLiteral("INSERT INTO %1 (Code, line) VALUES (?, 0)")
                                     .arg(db.table(StoreId::Base, QStringLiteral("통장"))),
                             {row.key.toLongLong()});
            }
        }
        if (!ok)
            return failed();
    }
    // The customer's summaries are refreshed inside the same transaction, before the note and the
    // commit.
    LedgerStore ledger(m_stores);
    if (!ledger.refreshSummary(action.customer)) {
        m_lastError = ledger.lastError();
        return Outcome::Failed;
    }
    if (!ServiceDueSummary(db).refresh({action.customer}))
        return failed();
    // The note names what it undid for the reader; its key, the batch, is for later undos.
    const QJsonObject undone {
            {QStringLiteral("되돌린 변경"),
             QStringLiteral("%1 %2").arg(action.rows.constFirst().time, action.description())}};
    // The note has an empty table and no before. Its key is the undone batch, which is what last()
    // later reads into passed.
    if (!ChangeRecord::note(db, undoAction(), QString(), action.batch, action.customer, QString(),
                            QString::fromUtf8(QJsonDocument(undone).toJson(QJsonDocument::Compact)))
        || !t.commit()) {
        return failed();
    }
    // Listeners are told only after the commit. Customers are announced only when a delete was put
    // back.
    m_stores.events().announceLines(db, action.customer, m_origin);
    if (action.customerDeleted)
        m_stores.events().announceCustomer(db, action.customer, m_origin);
    return Outcome::Undone;
}
