/*
 * Reads and writes a customer's bankbook data across two stores. The print position lives in the
 * base store's 통장 table, the service lines and oil readings come from the maintenance store's
 * 정비내역, and the cover comes from 고객 and 사용자등록. A call that fails records a message and code
 * through failed() and returns nullopt or false. lastError() keeps the last failure until another
 * one replaces it; a success never clears it.
 */
#include "BankbookStore.h"

#include "LikePattern.h"
#include "Stores.h"
#include "TextUtil.h"
#include "Transaction.h"

BankbookStore::BankbookStore(Stores &stores)
    : m_stores(stores)
{ }

void BankbookStore::failed(const QString &error, int code)
{
    m_lastError = error;
    m_lastErrorCode = code;
}

// The first value of the first row is the position; a 통장 row is matched on its Code column.
std::optional<int> BankbookStore::position(qint64 customer)
{
    Database &db = m_stores.base();
    auto q = db.query(QStringLiteral("SELECT line FROM 통장 WHERE Code = ?"), {customer});
    if (!q) {
        failed(db.lastError(), db.lastErrorCode());
        return std::nullopt;
    }
    if (!q->next()) {
        // Using kNoPositionRow in place of a database code tells a missing row apart from a failed
        // read.
        failed(QStringLiteral("해당고객의 통장 자료가 없습니다"), kNoPositionRow);
        return std::nullopt;
    }
    return q->value(0).toInt();
}

bool BankbookStore::setPosition(qint64 customer, int line)
{
    Database &db = m_stores.base();
    Transaction t(db);
    // A customer whose row went missing would otherwise start every run at the top of the
    // page again, over lines already printed.
    const QVariant rows
            = db.scalar(QStringLiteral("SELECT count(*) FROM 통장 WHERE Code = ?"), {customer});
    // The count and the write share one transaction. Success needs the transaction active, the
    // count read, the update or insert done and the commit. Any step short of that reports the
    // database's error.
    const bool ok = t.isActive() && rows.isValid()
            && (rows.toLongLong() > 0
                        ? db.exec(QStringLiteral("UPDATE 통장 SET line = ? WHERE Code = ?"),
                                  {line, customer})
                        : db.exec(QStringLiteral("INSERT INTO 통장 (Code, line) VALUES (?, ?)"),
                                  {customer, line}))
            && t.commit();
    if (!ok)
        failed(db.lastError(), db.lastErrorCode());
    return ok;
}

std::optional<QList<BankbookLine>> BankbookStore::lines(qint64 customer, const QString &from,
                                                        const QString &to)
{
    Database &db = m_stores.maintenance();
    // Only lines with 구분 '1' are read, between from and to inclusive, compared as text. Ordering
    // by 정비코드 first keeps entry order, with the date only breaking ties.
    auto q = db.query(QStringLiteral("SELECT 정비일자, 부품명, 판매금액, CAST(주행 AS INTEGER) "
                                     "FROM 정비내역 WHERE 구분 = '1' AND 고객코드 = ? "
                                     "AND 정비일자 >= ? AND 정비일자 <= ? "
                                     "ORDER BY 정비코드, 정비일자"),
                      {customer, from, to});
    if (!q) {
        failed(db.lastError(), db.lastErrorCode());
        return std::nullopt;
    }
    QList<BankbookLine> out;
    while (q->next()) {
        BankbookLine line;
        line.date = NullToStr(q->value(0));
        line.text = NullToStr(q->value(1));
        line.amount = q->value(2).toLongLong();
        // A null or non-numeric reading becomes 0, the value BankbookLine uses for "not recorded".
        line.mileage = q->value(3).toLongLong();
        out << line;
    }
    return out;
}

std::optional<qint64> BankbookStore::lastEngineOilReading(qint64 customer)
{
    // Readings of 0 are skipped, so a line without a reading never hides an earlier real one.
    Database &db = m_stores.maintenance();
    // On one day with two readings the higher one is the later.
    const QString sql = QStringLiteral("SELECT CAST(주행 AS INTEGER) FROM 정비내역 "
                                       "WHERE 구분 = '1' AND 고객코드 = ? AND 부품명")
            + db.like(QStringLiteral("엔진오일"))
            + QStringLiteral(" AND CAST(주행 AS INTEGER) <> 0 "
                             "ORDER BY 정비일자 DESC, CAST(주행 AS INTEGER) DESC LIMIT 1");
    // The pattern is bound as a parameter and built by LikePattern::contains, while db.like
    // supplies the operator text for the store's dialect.
    auto q = db.query(sql, {customer, LikePattern::contains(QStringLiteral("엔진오일"))});
    if (!q) {
        failed(db.lastError(), db.lastErrorCode());
        return std::nullopt;
    }
    // When no line matches, the result is 0, which differs from nullopt on failure.
    return q->next() ? q->value(0).toLongLong() : 0;
}

std::optional<BankbookCover> BankbookStore::cover(qint64 customer)
{
    Database &db = m_stores.base();
    BankbookCover cover;
    auto customerRow = db.query(
            QStringLiteral("SELECT 차량번호, 차량명, 고객명 FROM 고객 WHERE 고객코드 = ?"),
            {customer});
    if (!customerRow) {
        failed(db.lastError(), db.lastErrorCode());
        return std::nullopt;
    }
    if (customerRow->next()) {
        cover.vehicle = NullToStr(customerRow->value(0));
        cover.model = NullToStr(customerRow->value(1));
        cover.name = NullToStr(customerRow->value(2));
    }
    // The shop is the 사용자등록 row with the lowest 코드.
    auto shopRow = db.query(QStringLiteral("SELECT 사용자명, 전화번호 FROM 사용자등록 "
                                           "ORDER BY 코드 LIMIT 1"));
    if (!shopRow) {
        failed(db.lastError(), db.lastErrorCode());
        return std::nullopt;
    }
    if (shopRow->next()) {
        cover.shopName = NullToStr(shopRow->value(0));
        cover.shopPhone = NullToStr(shopRow->value(1));
    }
    return cover;
}
