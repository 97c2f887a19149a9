/*
 * Builds and runs the statements on customers' insurance and inspection expiry dates through the
 * base store. The two list searches are first built as a ListStatement (select, where, bound
 * params, order). Each is then either run whole into a list or handed to db.reader() to be read a
 * slice at a time. For the reader, manyExpiring() or the dialect decides whether the first page
 * uses a different condition or order, and which key column the reading continues by. setExpiry()
 * changes one date, bumps the row's version and announces the change for the window set by
 * setOrigin(); errors land in m_lastError.
 */
#include "ExpiryStore.h"

#include "LikePattern.h"
#include "RowReader.h"
#include "RowVersion.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QSqlQuery>

ExpiryStore::ExpiryStore(Stores &stores)
    : m_stores(stores)
{ }

QString ExpiryStore::column(ExpiryKind kind)
{
    // Only these two fixed names are ever spliced into statements built from a kind.
    return kind == ExpiryKind::Insurance ? QStringLiteral("보험만기") : QStringLiteral("검사만기");
}

namespace {

// Column indexes follow the select of expiringSelect: 고객코드 first, 주소 last.
ExpiryCustomer expiryCustomer(const RowCursor &q)
{
    ExpiryCustomer c;
    c.code = q.integer(0);
    c.name = q.text(1);
    c.vehicle = q.text(2);
    c.insurer = q.text(3);
    c.insuranceExpiry = q.text(4);
    c.inspectionExpiry = q.text(5);
    c.postalCode = q.text(6);
    c.address = q.text(7);
    return c;
}

// A change search looks by vehicle, or else by name.
SearchKind changeKind(SearchKind kind)
{
    // Every kind other than Vehicle searches by name.
    return kind == SearchKind::Vehicle ? kind : SearchKind::Name;
}

// The kind names one of two fixed columns; only these names reach the statement.
QString periodWhere(const Database &db, const QString &date, const QString &fragment)
{
    // date is a column expression, either plain or wrapped by the dialect's unindexed(). The
    // placeholders come as the LIKE pattern, then from, then to, the order in which expiringSelect
    // binds them.
    return QStringLiteral("차량번호") + db.like(fragment)
            + QStringLiteral(" AND %1 BETWEEN ? AND ?").arg(date);
}

} // namespace

std::optional<ListStatement> ExpiryStore::expiringSelect(ExpiryKind kind, const QString &fragment,
                                                         const QString &from, const QString &to)
{
    // A fragment too long for the pattern fails with a fixed message before any statement is
    // built.
    if (!LikePattern::fits(fragment)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    const Database &db = m_stores.base();
    ListStatement s;
    s.select = QStringLiteral("SELECT 고객코드, 고객명, 차량번호, 보험회사, 보험만기, 검사만기, "
                              "우편번호, 주소 FROM 고객");
    s.where = periodWhere(db, column(kind), fragment);
    s.params = {LikePattern::contains(fragment), from, to};
    s.order = QStringLiteral("고객명, 고객코드");
    return s;
}

bool ExpiryStore::manyExpiring(ExpiryKind kind, const QString &fragment, const QString &from,
                               const QString &to)
{
    // Walking the names finds a page of 100 among n customers of the period after about
    // 100 * total / n rows, the dates after n: the walk is cheaper above sqrt(100 * total),
    // about 3000 for a shop of 100 000. A typed vehicle fragment makes the list short.
    constexpr int kMany = 3000;
    // A typed fragment always keeps the date plan, and no count is run.
    if (!fragment.isEmpty())
        return false;
    // The inner LIMIT stops the count at kMany + 1 rows, so at most 3001 rows are counted.
    // Example: 5000 customers in the period count as 3001, above 3000, giving true; 1200 count as
    // 1200, giving false.
    const QVariant n = m_stores.base().scalar(
            QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM 고객 WHERE %1 BETWEEN ? AND ? "
                           "LIMIT %2) AS period")
                    .arg(column(kind))
                    .arg(kMany + 1),
            {from, to});
    return n.toLongLong() > kMany;
}

std::optional<QList<ExpiryCustomer>> ExpiryStore::expiring(ExpiryKind kind, const QString &fragment,
                                                           const QString &from, const QString &to)
{
    const auto select = expiringSelect(kind, fragment, from, to);
    if (!select)
        return std::nullopt;
    Database &db = m_stores.base();
    // Every matching row is read in one go; a failure while stepping is checked after the loop
    // through q->failed().
    auto q = db.rows(select->sql(), select->params);
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QList<ExpiryCustomer> found;
    while (q->next())
        found << expiryCustomer(*q);
    if (q->failed()) {
        m_lastError = q->error();
        return std::nullopt;
    }
    return found;
}

std::unique_ptr<RowReader>
ExpiryStore::expiringReader(ExpiryKind kind, const QString &fragment, const QString &from,
                            const QString &to, const std::function<void(ExpiryCustomer)> &each)
{
    auto select = expiringSelect(kind, fragment, from, to);
    if (!select)
        return nullptr;
    Database &db = m_stores.base();
    // When the period holds many customers, the first page's condition wraps the date column in
    // the dialect's unindexed form, which favours walking by name as manyExpiring's comment
    // explains. The reader is told to continue by 고객코드, column 0 of the select.
    if (manyExpiring(kind, fragment, from, to)) {
        select->firstWhere = periodWhere(db, db.dialect().unindexed(column(kind)), fragment);
        select->keyColumn = 0;
        select->key = QStringLiteral("고객코드");
    }
    auto reader = db.reader(*select, [each](const RowCursor &q) {
        ExpiryCustomer c = expiryCustomer(q);
        // The grid row is built from c before c is moved into each; doing it the other way round
        // would fill the grid from moved-from strings.
        QStringList row {c.name,
                         c.vehicle,
                         c.insurer,
                         c.insuranceExpiry,
                         c.inspectionExpiry,
                         QString::number(c.code)};
        each(std::move(c));
        return row;
    });
    if (!reader)
        m_lastError = db.lastError();
    return reader;
}

QStringList ExpiryStore::changeColumns()
{
    // 고객코드 must stay last: changeReader takes the list's last index as the key column, and
    // changeRows reads exactly this many columns.
    return {QStringLiteral("고객명"),   QStringLiteral("차량번호"), QStringLiteral("보험회사"),
            QStringLiteral("보험만기"), QStringLiteral("검사만기"), QStringLiteral("자택전화"),
            QStringLiteral("직장전화"), QStringLiteral("휴대폰"),   QStringLiteral("삐삐"),
            QStringLiteral("소속회사"), QStringLiteral("차량명"),   QStringLiteral("주민번호"),
            QStringLiteral("차량색상"), QStringLiteral("우편번호"), QStringLiteral("주소"),
            QStringLiteral("기타사항"), QStringLiteral("등록일자"), QStringLiteral("고객코드")};
}

std::optional<ListStatement> ExpiryStore::changeStatement(SearchKind kind, const QString &word)
{
    if (!LikePattern::fits(word)) {
        m_lastError = LikePattern::tooLongMessage();
        return std::nullopt;
    }
    const QString column = SearchKinds::column(changeKind(kind));
    ListStatement s;
    s.select = changeSelect();
    // Only customers with at least one non-empty expiry date are listed. The single bound param is
    // the kind's pattern, built by SearchKinds.
    s.where = column + m_stores.base().like(word)
            + QStringLiteral(" AND (보험만기 <> '' OR 검사만기 <> '')");
    s.params = {SearchKinds::pattern(changeKind(kind), word)};
    s.order = column + QStringLiteral(", 고객코드");
    return s;
}

std::optional<QList<QStringList>> ExpiryStore::changeList(SearchKind kind, const QString &word)
{
    const auto s = changeStatement(kind, word);
    return s ? changeRows(s->sql(), s->params) : std::nullopt;
}

std::unique_ptr<RowReader> ExpiryStore::changeReader(SearchKind kind, const QString &word)
{
    auto s = changeStatement(kind, word);
    if (!s)
        return nullptr;
    Database &db = m_stores.base();
    // When the dialect reads the first screen apart, the indexed order is kept for the first page
    // only. The rest is ordered by the unindexed column and continues by 고객코드; with the 18 columns
    // listed, keyColumn is 17.
    if (db.dialect().readsFirstScreenApart()) {
        // The server would sort every customer before the first row: the first page walks
        // the column's index, the rest is read by the statement as a whole.
        s->firstOrder = s->order;
        s->order = db.dialect().unindexed(SearchKinds::column(changeKind(kind)))
                + QStringLiteral(", 고객코드");
        s->keyColumn = int(changeColumns().size()) - 1;
        s->key = QStringLiteral("고객코드");
    }
    auto reader = db.reader(*s);
    if (!reader)
        m_lastError = db.lastError();
    return reader;
}

QString ExpiryStore::changeSelect()
{
    return QStringLiteral("SELECT %1 FROM 고객").arg(changeColumns().join(QStringLiteral(", ")));
}

std::optional<QStringList> ExpiryStore::changeRow(qint64 code)
{
    // Reuses changeRows so the row has the same columns as the list.
    const auto rows = changeRows(changeSelect() + QStringLiteral(" WHERE 고객코드 = ?"), {code});
    if (!rows)
        return std::nullopt;
    // value(0) of an empty list gives an empty QStringList, which is the gone-customer case.
    return rows->value(0);
}

std::optional<QList<QStringList>> ExpiryStore::changeRows(const QString &sql,
                                                          const QVariantList &params)
{
    Database &db = m_stores.base();
    auto q = db.query(sql, params);
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    // Reads by position, so sql must select changeColumns() in order; each NULL becomes an empty
    // string through NullToStr.
    const int n = int(changeColumns().size());
    QList<QStringList> rows;
    while (q->next()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << NullToStr(q->value(i));
        rows << row;
    }
    return rows;
}

ExpiryStore::UpdateResult ExpiryStore::setExpiry(qint64 code, ExpiryKind kind, const QString &date)
{
    Database &db = m_stores.base();
    // The version column rises together with the date, so a screen holding this customer's older
    // version can see that the row changed.
    auto q = db.query(QStringLiteral("UPDATE 고객 SET %1 = ?, %2 = %2 + 1 WHERE 고객코드 = ?")
                              .arg(column(kind), RowVersion::column()),
                      {date, code});
    if (!q) {
        m_lastError = db.lastError();
        return UpdateResult::Failed;
    }
    // No changed row means the code no longer exists, and nothing is announced.
    if (q->numRowsAffected() == 0)
        return UpdateResult::Missing;
    // Announced only after an actual change, tagged with m_origin so the announcing window can be
    // told apart.
    m_stores.events().announceCustomer(db, code, m_origin);
    return UpdateResult::Updated;
}

std::optional<QList<ContactRow>> ExpiryStore::contacts(ContactFilter filter, const QString &from,
                                                       const QString &to)
{
    Database &db = m_stores.base();
    QString where;
    QVariantList params;
    switch (filter) {
    case ContactFilter::Inspection:
        where = QStringLiteral(" WHERE 검사만기 BETWEEN ? AND ?");
        params = {from, to};
        break;
    case ContactFilter::Insurance:
        where = QStringLiteral(" WHERE 보험만기 BETWEEN ? AND ?");
        params = {from, to};
        break;
    case ContactFilter::Either:
        where = QStringLiteral(" WHERE 검사만기 BETWEEN ? AND ? OR 보험만기 BETWEEN ? AND ?");
        params = {from, to, from, to};
        break;
    // All adds no condition and binds nothing, so from and to are not used.
    case ContactFilter::All:
        break;
    }
    // The column order matches the reads below: 고객코드 sits at index 4, between the phones and the
    // dates.
    auto q = db.query(QStringLiteral("SELECT 고객명, 차량번호, 자택전화, 휴대폰, 고객코드, "
                                     "보험만기, 검사만기 FROM 고객")
                              + where + QStringLiteral(" ORDER BY 차량번호, 고객명"),
                      params);
    if (!q) {
        m_lastError = db.lastError();
        return std::nullopt;
    }
    QList<ContactRow> rows;
    while (q->next()) {
        ContactRow r;
        r.name = NullToStr(q->value(0));
        r.vehicle = NullToStr(q->value(1));
        r.homePhone = NullToStr(q->value(2));
        r.mobile = NullToStr(q->value(3));
        r.code = q->value(4).toLongLong();
        r.insuranceExpiry = NullToStr(q->value(5));
        r.inspectionExpiry = NullToStr(q->value(6));
        rows << r;
    }
    return rows;
}
