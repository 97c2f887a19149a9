/*
 * Reads and writes 고객 rows and the rows each customer owns in 통장, 고객미수금 and elsewhere. Records go
 * out through columnValues and come back through fromQuery, both following kColumns; on reading,
 * the key comes first and the row version last. List screens instead get a ListStatement built by
 * select or everyCustomerBy, run by rows() or handed to a RowReader. Writes touching several
 * tables run in a Transaction and, once committed, announce the customer through m_stores.events()
 * with m_origin. Failures leave their text in m_lastError, either from the database or
 * LikePattern's message for over-long search text.
 */
#include "CustomerStore.h"

#include "ChangeRecord.h"
#include "Cursor.h"
#include "LikePattern.h"
#include "RowReader.h"
#include "RowVersion.h"
#include "ServiceDueSummary.h"
#include "Stores.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The columns of 고객 other than the key, as (column, field) pairs; 차량번호 and 주민번호
// are composed from two fields each.
const char kColumns[]
        = "고객명, 차량번호, 차량명, 차량색상, 보험회사, 보험만기, 자택전화, 소속회사, "
          "검사만기, 직장전화, 주민번호, 등록일자, 휴대폰, 우편번호, 주소, 삐삐, 기타사항";

// Seventeen values in kColumns order, which differs from the field order (우편번호 before 주소); insert,
// insertMany and update bind these against kColumns, so the two lists must change together.
QVariantList columnValues(const CustomerRecord &r)
{
    using F = CustomerRecord;
    return {r[F::Name],      r.vehicle(),        r[F::Model],
            r[F::Colour],    r[F::Insurer],      r[F::InsuranceExpiry],
            r[F::HomePhone], r[F::Company],      r[F::InspectionExpiry],
            r[F::WorkPhone], r.residentNumber(), r[F::Registered],
            r[F::Mobile],    r[F::PostalCode],   r[F::Address],
            r[F::Pager],     r[F::Remarks]};
}

// Expects selectColumns' layout: key at 0, the kColumns columns at 1 to 17, row version at 18.
// setVehicle splits the plate, and setResidentNumber remembers the stored text so an untouched
// number is saved back unchanged.
CustomerRecord fromQuery(const QSqlQuery &q)
{
    using F = CustomerRecord;
    CustomerRecord r;
    r.code = q.value(0).toLongLong();
    const auto text = [&q](int i) {
        return NullToStr(q.value(i));
    };
    r[F::Name] = text(1);
    r.setVehicle(text(2));
    r[F::Model] = text(3);
    r[F::Colour] = text(4);
    r[F::Insurer] = text(5);
    r[F::InsuranceExpiry] = text(6);
    r[F::HomePhone] = text(7);
    r[F::Company] = text(8);
    r[F::InspectionExpiry] = text(9);
    r[F::WorkPhone] = text(10);
    r.setResidentNumber(text(11));
    r[F::Registered] = text(12);
    r[F::Mobile] = text(13);
    r[F::PostalCode] = text(14);
    r[F::Address] = text(15);
    r[F::Pager] = text(16);
    r[F::Remarks] = text(17);
    r.version = q.value(18).toLongLong();
    return r;
}

// By name without walking the name index: reading every customer through the index costs
// a table look-up per row, several times a plain scan and sort.
QString byName(const Database &db)
{
    return db.dialect().unindexed(QStringLiteral("고객명")) + QStringLiteral(", 고객코드");
}

QString selectColumns()
{
    // The trailing space lets callers append "WHERE ..." directly.
    return QStringLiteral("SELECT 고객코드, ") + QString::fromUtf8(kColumns) + QStringLiteral(", ")
            + RowVersion::column() + QStringLiteral(" FROM 고객 ");
}

} // namespace

CustomerStore::CustomerStore(Stores &stores)
    : m_stores(stores)
{ }

QStringList CustomerStore::pickColumns()
{
    return {QStringLiteral("고객명"), QStringLiteral("차량번호"), QStringLiteral("차량명"),
            QStringLiteral("고객코드")};
}

QStringList CustomerStore::valueColumns()
{
    return {QStringLiteral("고객명"), QStringLiteral("차량번호"), QStringLiteral("소속회사"),
            QStringLiteral("차량명")};
}

// Each kind picks its order: Vehicle by number, Name by name, phones by unindexed name. An empty
// Name lists everyone through everyCustomerBy. Company ignores the text and lists every customer
// by code.
std::optional<ListStatement> CustomerStore::customerSelect(SearchKind kind, const QString &text)
{
    if (!LikePattern::fits(text)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    const QString column = SearchKinds::column(kind);
    const QString where = column + m_stores.base().like(text);
    const QVariantList pattern {SearchKinds::pattern(kind, text)};
    switch (kind) {
    case SearchKind::Vehicle:
        return select(pickColumns(), where, pattern, QStringLiteral("차량번호, 고객코드"));
    case SearchKind::Name:
        if (text.isEmpty())
            return everyCustomerBy(pickColumns(), column);
        return select(pickColumns(), where, pattern, QStringLiteral("고객명, 고객코드"));
    case SearchKind::HomePhone:
    case SearchKind::WorkPhone:
    case SearchKind::Mobile:
        return select(pickColumns(), where, pattern, byName(m_stores.base()));
    case SearchKind::Company:
        break;
    }
    return select(pickColumns(), QString(), {}, QStringLiteral("고객코드"));
}

// Vehicle, Name and Company filter on their column, ordered by it then by code. Empty Company text
// lists only customers with a 소속회사, and empty Vehicle or Name text lists everyone. The phone kinds
// give an empty ListStatement, which rows() answers with an empty list and reader() with
// RowReader::none().
std::optional<ListStatement> CustomerStore::valueSelect(SearchKind kind, const QString &text)
{
    if (!LikePattern::fits(text)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    const QString column = SearchKinds::column(kind);
    const QString order = column + QStringLiteral(", 고객코드");
    switch (kind) {
    case SearchKind::Vehicle:
    case SearchKind::Name:
    case SearchKind::Company:
        if (!text.isEmpty()) {
            return select(valueColumns(), column + m_stores.base().like(text),
                          {SearchKinds::pattern(kind, text)}, order);
        }
        if (kind == SearchKind::Company)
            return select(valueColumns(), QStringLiteral("소속회사 <> ''"), {}, order);
        return everyCustomerBy(valueColumns(), column);
    case SearchKind::HomePhone:
    case SearchKind::WorkPhone:
    case SearchKind::Mobile:
        break;
    }
    return ListStatement();
}

// Only fills the statement's parts; no query runs here.
ListStatement CustomerStore::select(const QStringList &columns, const QString &where,
                                    const QVariantList &params, const QString &order)
{
    ListStatement s;
    s.select = QStringLiteral("select ") + columns.join(QStringLiteral(", "))
            + QStringLiteral(" from 고객");
    s.where = where;
    s.params = params;
    s.order = order;
    return s;
}

ListStatement CustomerStore::everyCustomerBy(const QStringList &columns,
                                             const QString &column) const
{
    const QString key = QStringLiteral("고객코드");
    // The key is appended as an extra column so it can be read, and keyColumn is its position:
    // with the four pick columns the key is column 4. The order uses the dialect's unindexed form,
    // while firstOrder keeps the plain column.
    ListStatement s
            = select(columns + QStringList {key}, QString(), {},
                     m_stores.base().dialect().unindexed(column) + QStringLiteral(", ") + key);
    s.firstOrder = column + QStringLiteral(", ") + key;
    s.keyColumn = int(columns.size());
    s.key = key;
    return s;
}

std::optional<QList<QStringList>> CustomerStore::customers(SearchKind kind, const QString &text)
{
    const auto s = customerSelect(kind, text);
    return s ? rows(*s) : std::nullopt;
}

std::optional<QList<QStringList>> CustomerStore::values(SearchKind kind, const QString &text)
{
    const auto s = valueSelect(kind, text);
    return s ? rows(*s) : std::nullopt;
}

std::unique_ptr<RowReader> CustomerStore::customerReader(SearchKind kind, const QString &text)
{
    const auto s = customerSelect(kind, text);
    return s ? reader(*s) : nullptr;
}

std::unique_ptr<RowReader> CustomerStore::valueReader(SearchKind kind, const QString &text)
{
    const auto s = valueSelect(kind, text);
    return s ? reader(*s) : nullptr;
}

std::optional<QList<QStringList>> CustomerStore::rows(const ListStatement &s)
{
    QList<QStringList> out;
    // An empty statement answers an empty list without touching the database.
    if (s.isEmpty())
        return out;
    auto q = m_stores.base().query(s.sql(), s.params);
    if (!q) {
        m_lastError = m_stores.base().lastError();
        return std::nullopt;
    }
    // A key read for paging is not one of the list's columns.
    const int n = s.paged() ? s.keyColumn : q->record().count();
    while (q->next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << NullToStr(q->value(i));
        out << row;
    }
    return out;
}

std::unique_ptr<RowReader> CustomerStore::reader(const ListStatement &s)
{
    if (s.isEmpty())
        return RowReader::none();
    // Only paged statements get a convert, which drops the key column; others keep the default
    // conversion.
    RowReader::Convert convert;
    if (s.paged()) {
        convert = [columns = s.keyColumn](const RowCursor &q) {
            QStringList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row << q.text(i);
            return row;
        };
    }
    auto r = m_stores.base().reader(s, convert);
    // On failure the null reader goes back to the caller with the database's error kept.
    if (!r)
        m_lastError = m_stores.base().lastError();
    return r;
}

std::optional<QList<CustomerRecord>> CustomerStore::search(SearchKind kind, const QString &word,
                                                           int limit)
{
    const QString column = SearchKinds::column(kind);
    if (!LikePattern::fits(word)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    Database &db = m_stores.base();
    // Matches the word anywhere in the kind's column, newest-key order not applied: rows come by
    // 고객코드 and the bound limit caps how many.
    auto q = db.query(selectColumns() + QStringLiteral("WHERE ") + column + db.like(word)
                              + QStringLiteral(" ORDER BY 고객코드 LIMIT ?"),
                      {LikePattern::contains(word), limit});
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QList<CustomerRecord> found;
    while (q->next())
        found << fromQuery(*q);
    return found;
}

std::optional<CustomerRecord> CustomerStore::load(qint64 code)
{
    Database &db = m_stores.base();
    auto q = db.query(selectColumns() + QStringLiteral("WHERE 고객코드 = ?"), {code});
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    // No such customer is not a failure: the cleared error tells it apart from a failed query.
    if (!q->next()) {
        m_lastError.clear();
        return std::nullopt;
    }
    return fromQuery(*q);
}

bool CustomerStore::isDuplicateVehicle(const QString &vehicle, qint64 updatingCode)
{
    Database &db = m_stores.base();
    // When updating, rows whose number equals the customer's own stored number are left out of the
    // count. Example: customer 5 stored "서울12가3456" and keeps it, so every row with that number is
    // excluded and the answer is false even if others share it.
    if (updatingCode != 0) {
        const QString stored = NullToStr(db.scalar(
                QStringLiteral("SELECT 차량번호 FROM 고객 WHERE 고객코드 = ?"), {updatingCode}));
        return db.scalar(QStringLiteral("SELECT count(*) FROM 고객 "
                                        "WHERE 차량번호 <> ? AND 차량번호 = ?"),
                         {stored, vehicle})
                       .toLongLong()
                > 0;
    }
    return db.scalar(QStringLiteral("SELECT count(*) FROM 고객 WHERE 차량번호 = ?"), {vehicle})
                   .toLongLong()
            > 0;
}

qint64 CustomerStore::insert(const CustomerRecord &record)
{
    Database &db = m_stores.base();
    Transaction t(db);
    if (!t.isActive()) {
        m_lastError = db.lastError();
        return 0;
    }
    // Sixteen "?, " and a final "?" give seventeen placeholders, one per kColumns column.
    const QString placeholders = QStringLiteral("?, ").repeated(16) + QStringLiteral("?");
    const qint64 code = db.insert(QStringLiteral("INSERT INTO 고객 (%1) VALUES (%2)")
                                          .arg(QString::fromUtf8(kColumns), placeholders),
                                  columnValues(record), QStringLiteral("고객코드"));
    if (code == 0) {
        m_lastError = db.lastError();
        return 0;
    }
    if (!db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, 0)"), {code})
        || !db.exec(QStringLiteral("INSERT INTO 고객미수금 (고객코드, 판매금액, 할인, 받을금액, "
                                   "입금액, 미수금) VALUES (?, 0, 0, 0, 0, 0)"),
                    {code})
        || !t.commit()) {
        m_lastError = db.lastError();
        return 0;
    }
    // Announced only after the commit, so listeners never hear of a customer that was not stored.
    m_stores.events().announceCustomer(db, code, m_origin);
    return code;
}

std::optional<QHash<QString, qint64>> CustomerStore::vehicleCodes()
{
    Database &db = m_stores.base();
    auto q = db.query(QStringLiteral("SELECT 차량번호, 고객코드 FROM 고객 WHERE 차량번호 <> '' "
                                     "ORDER BY 고객코드"));
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QHash<QString, qint64> codes;
    while (q->next()) {
        const QString vehicle = q->value(0).toString();
        // Rows come by 고객코드 and only the first code is kept, so a number shared by several
        // customers maps to the lowest code.
        if (!codes.contains(vehicle))
            codes.insert(vehicle, q->value(1).toLongLong());
    }
    return codes;
}

bool CustomerStore::insertMany(const QList<CustomerRecord> &records,
                               const std::function<bool(int)> &step)
{
    // Many rows per statement: on a server each statement is a round trip, and one per
    // customer would take minutes for a large list.
    Database &db = m_stores.base();
    // Seventeen values per customer: with a dialect limit of 999 values, 999 / 17 gives 58
    // customers per INSERT; a limit below 17 still allows one.
    const int batch = std::max(1, db.dialect().valuesPerStatement() / 17);
    m_lastError.clear();
    const QString columns = QString::fromUtf8(kColumns);
    const QString row
            = QStringLiteral("(") + QStringLiteral("?, ").repeated(16) + QStringLiteral("?)");
    // Opens no transaction of its own; CustomerImport calls it inside one. With 130 records and
    // batch 58, the statements carry 58, 58 and 14 rows.
    for (qsizetype start = 0; start < records.size(); start += batch) {
        const qsizetype n = std::min<qsizetype>(batch, records.size() - start);
        QVariantList params;
        params.reserve(n * 17);
        for (qsizetype i = start; i < start + n; ++i)
            params << columnValues(records[i]);
        QStringList rows(n, row);
        auto q = db.query(QStringLiteral("INSERT INTO 고객 (%1) VALUES %2 RETURNING 고객코드")
                                  .arg(columns, rows.join(QStringLiteral(", "))),
                          params);
        if (!q) {
            m_lastError = db.lastError();
            return false;
        }
        // Every new customer gets the same two rows, so which key came back for which
        // record does not matter.
        QVariantList codes;
        while (q->next())
            codes << q->value(0).toLongLong();
        // The query is finished before the next statements run on the same database.
        q->finish();
        // Fewer or more keys than rows inserted stops the import with a message of its own.
        if (codes.size() != n) {
            m_lastError = QStringLiteral("저장한 고객의 번호를 알 수 없습니다.");
            return false;
        }
        const QStringList bankbook(n, QStringLiteral("(?, 0)"));
        const QStringList summary(n, QStringLiteral("(?, 0, 0, 0, 0, 0)"));
        // Each "(?, 0)" or "(?, 0, 0, 0, 0, 0)" takes one key from codes, bound in the order
        // RETURNING gave them.
        if (!db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES ")
                             + bankbook.join(QStringLiteral(", ")),
                     codes)
            || !db.exec(
                    QStringLiteral("INSERT INTO 고객미수금 (고객코드, 판매금액, 할인, 받을금액, "
                                   "입금액, 미수금) VALUES ")
                            + summary.join(QStringLiteral(", ")),
                    codes)) {
            m_lastError = db.lastError();
            return false;
        }
        // A false from step stops after a batch is written; m_lastError stays empty, having been
        // cleared above.
        if (step && !step(int(n)))
            return false;
    }
    return true;
}

CustomerStore::UpdateResult CustomerStore::update(const CustomerRecord &record,
                                                  const CustomerRecord &loaded)
{
    // Splitting kColumns on ", " gives the seventeen column names in columnValues order, so
    // columns[i] names the column of values[i].
    const QStringList columns = QString::fromUtf8(kColumns).split(QStringLiteral(", "));
    const QVariantList values = columnValues(record);
    const QVariantList before = columnValues(loaded);
    // Only the changed columns are written, so that what the user left alone keeps the form
    // it was stored in.
    QStringList assignments;
    QVariantList params;
    for (int i = 0; i < columns.size(); ++i) {
        // Compared as text, since the values are QString or composed strings.
        if (values[i].toString() == before[i].toString())
            continue;
        assignments << columns[i] + QStringLiteral(" = ?");
        params << values[i];
    }
    Database &db = m_stores.base();
    const QString table = QStringLiteral("고객");
    const QString key = QStringLiteral("고객코드");
    // With nothing changed no UPDATE runs; whyUnchanged only reports the row's state for the
    // switch below.
    const RowVersion::Outcome outcome = assignments.isEmpty()
            ? RowVersion::whyUnchanged(db, table, key, record.code)
            : RowVersion::update(db, table, assignments.join(QStringLiteral(", ")), params, key,
                                 record.code, loaded.version);
    switch (outcome) {
    case RowVersion::Outcome::Saved:
        m_stores.events().announceCustomer(db, record.code, m_origin);
        return UpdateResult::Updated;
    case RowVersion::Outcome::Stale:
        // Nothing to write: nothing of another PC's change can be lost.
        return assignments.isEmpty() ? UpdateResult::Updated : UpdateResult::Conflict;
    case RowVersion::Outcome::Gone:
        return UpdateResult::Missing;
    case RowVersion::Outcome::Failed:
        break;
    }
    m_lastError = db.lastError();
    return UpdateResult::Failed;
}

bool CustomerStore::remove(qint64 code)
{
    // The maintenance store sees the base tables too, so the four deletes are one
    // transaction there: either all of them happen or none.
    Database &db = m_stores.maintenance();
    Transaction t(db);
    // The && chain stops at the first failing step, so commit() runs only after all deletes and
    // ServiceDueSummary::remove succeeded. db.table(StoreId::Base, ...) names the three base
    // tables for this connection, while 정비내역 is named plainly.
    const bool ok = t.isActive()
            && db.exec(QStringLiteral("DELETE FROM %1 WHERE 고객코드 = ?")
                               .arg(db.table(StoreId::Base, QStringLiteral("고객"))),
                       {code})
            && db.exec(QStringLiteral("DELETE FROM %1 WHERE 고객코드 = ?")
                               .arg(db.table(StoreId::Base, QStringLiteral("고객미수금"))),
                       {code})
            && db.exec(QStringLiteral("DELETE FROM %1 WHERE Code = ?")
                               .arg(db.table(StoreId::Base, QStringLiteral("통장"))),
                       {code})
            && db.exec(QStringLiteral("DELETE FROM 정비내역 WHERE 고객코드 = ?"), {code})
            && ServiceDueSummary(db).remove(code) && t.commit();
    if (!ok) {
        m_lastError = db.lastError();
        return false;
    }
    // Both the customer and its lines are announced, since the service rows went with it.
    m_stores.events().announceCustomer(db, code, m_origin);
    m_stores.events().announceLines(db, code, m_origin);
    return true;
}

std::optional<int> CustomerStore::eraseResidentBackParts()
{
    Database &db = m_stores.base();
    Transaction t(db);
    // What is past the sixth character is the back part, as the ledger splits it.
    const QString where = QStringLiteral(" FROM 고객 WHERE length(주민번호) > 6");
    // The codes are read first, with the same condition as the UPDATE, so each changed customer
    // can be announced after the commit.
    QList<qint64> codes;
    if (t.isActive()) {
        if (auto q = db.query(QStringLiteral("SELECT 고객코드") + where)) {
            while (q->next())
                codes << q->value(0).toLongLong();
        }
    }
    // The row version is raised in the same statement, so any record read before now holds an
    // older version than its row.
    const bool ok = t.isActive()
            && db.exec(
                    QStringLiteral("UPDATE 고객 SET 주민번호 = substr(주민번호, 1, 6), %1 = %1 + 1 "
                                   "WHERE length(주민번호) > 6")
                            .arg(RowVersion::column()))
            // The record says that it happened and to how many, never the numbers.
            && (codes.isEmpty()
                || ChangeRecord::note(db, QStringLiteral("주민번호 뒷자리 지우기"),
                                      QStringLiteral("고객"), QString(), 0, QString(),
                                      QStringLiteral("{\"고객 수\": %1}").arg(codes.size())))
            && t.commit();
    if (!ok) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    // Open windows show the front part only from now on, and cannot save the back part back.
    for (const qint64 code : std::as_const(codes))
        m_stores.events().announceCustomer(db, code, m_origin);
    // The number of customers whose back part was erased; 0 when none had more than six
    // characters, and then no ChangeRecord note is written.
    return int(codes.size());
}
