/*
 * Runs every statement on one parts table, chosen once from PartTable when the store is made. The
 * list and prefix searches first build a statement tail (where clause, order and bound pattern) in
 * listTail or prefixTail. read() turns a tail into PartRecords, while rowReader() and nameReader()
 * turn it into a RowReader whose rows are string lists in grid order. A failed statement goes
 * through failed(), which keeps the database's message and code for the caller; a search word that
 * is too long sets them without running any statement.
 */
#include "PartStore.h"

#include "Database.h"
#include "LikePattern.h"
#include "ListStatement.h"
#include "NumberFormat.h"
#include "RowReader.h"
#include "TextUtil.h"

#include <QSqlQuery>

PartStore::PartStore(Database &base, PartTable table)
    : m_db(base)
    , m_table(table)
{ }

namespace {

// A scan and sort, not a walk of the name index with a look-up per row.
QString byName(const Database &db)
{
    // 부품코드 after the name gives equal names a fixed order, so the same list read twice comes back
    // in the same order.
    return db.dialect().unindexed(QStringLiteral("부품명")) + QStringLiteral(", 부품코드");
}

// Columns 0–2 are the texts, 3–4 the two prices in the order asked, 5 is 부품코드 and 6 the row
// version. readerRow, readerRowWithVersion and the key column in nameReader all count on these
// places.
QString readerColumns(bool costFirst)
{
    return QStringLiteral("부품명, 규격, 단위, %1, 부품코드, %2")
            .arg(costFirst ? QStringLiteral("매입단가, 판매단가")
                           : QStringLiteral("판매단가, 매입단가"),
                 RowVersion::column());
}

// Gives six cells: the three texts, then the two prices and the code as decimal strings. The
// version in column 6 is left out.
QStringList readerRow(const RowCursor &q)
{
    return QStringList {q.text(0),
                        q.text(1),
                        q.text(2),
                        QString::number(q.integer(3)),
                        QString::number(q.integer(4)),
                        QString::number(q.integer(5))};
}

// The same with the row's version at the end, for a screen that saves what it shows.
QStringList readerRowWithVersion(const RowCursor &q)
{
    return readerRow(q) << QString::number(q.integer(6));
}

} // namespace

QString PartStore::tableName(PartTable table)
{
    // Any value but Catalogue gives the reference table.
    return table == PartTable::Catalogue ? QStringLiteral("정비부품") : QStringLiteral("참조부품");
}

std::optional<std::pair<QString, QVariantList>> PartStore::listTail(const QString &nameContains)
{
    if (!LikePattern::fits(nameContains)) {
        m_lastError = LikePattern::tooLongMessage();
        // Code 0 marks an error that did not come from the database. nullopt makes every caller
        // give up before a statement runs.
        m_lastErrorCode = 0;
        return std::nullopt;
    }
    if (nameContains.isEmpty())
        return std::pair {QStringLiteral(" order by ") + byName(m_db), QVariantList()};
    return std::pair {QStringLiteral(" where 부품명") + m_db.like(nameContains)
                              + QStringLiteral(" order by ") + byName(m_db),
                      QVariantList {LikePattern::contains(nameContains)}};
}

std::optional<std::pair<QString, QVariantList>> PartStore::prefixTail(const QString &prefix)
{
    // A word that is too long or empty goes to listTail, which reports the length error or gives
    // the whole list, so both searches agree on those two cases.
    if (!LikePattern::fits(prefix) || prefix.isEmpty())
        return listTail(prefix);
    // Unlike listTail, this orders by the plain name and code columns, not by byName.
    return std::pair {QStringLiteral(" where 부품명") + m_db.like(prefix)
                              + QStringLiteral(" order by 부품명, 부품코드"),
                      QVariantList {LikePattern::beginsWith(prefix)}};
}

std::optional<QList<PartRecord>> PartStore::list(const QString &nameContains)
{
    const auto tail = listTail(nameContains);
    return tail ? read(tail->first, tail->second) : std::nullopt;
}

std::optional<QList<PartRecord>> PartStore::findByPrefix(const QString &prefix)
{
    const auto tail = prefixTail(prefix);
    return tail ? read(tail->first, tail->second) : std::nullopt;
}

std::unique_ptr<RowReader> PartStore::listReader(const QString &nameContains, bool costFirst)
{
    return nameReader(nameContains, costFirst, true);
}

std::unique_ptr<RowReader> PartStore::nameReader(const QString &nameContains, bool costFirst,
                                                 bool withVersion)
{
    if (nameContains.isEmpty()) {
        // Every part: the first page walks the name index, the rest is a scan and a sort.
        ListStatement s;
        s.select = QStringLiteral("select ") + readerColumns(costFirst) + QStringLiteral(" from ")
                + tableName();
        s.order = byName(m_db);
        s.firstOrder = QStringLiteral("부품명, 부품코드");
        // Column 5 is 부품코드 in readerColumns whichever price comes first; this must follow any
        // change to that column list.
        s.keyColumn = 5;
        s.key = QStringLiteral("부품코드");
        auto reader = m_db.reader(s, withVersion ? readerRowWithVersion : readerRow);
        if (!reader)
            failed();
        return reader;
    }
    const auto tail = listTail(nameContains);
    // A non-empty word takes the same tail as list(). After a word that is too long, nullptr comes
    // back with m_lastError already set.
    return tail ? rowReader(tail->first, tail->second, costFirst, withVersion) : nullptr;
}

std::unique_ptr<RowReader> PartStore::prefixReader(const QString &prefix)
{
    if (prefix.isEmpty())
        return nameReader(prefix, false, false);
    const auto tail = prefixTail(prefix);
    return tail ? rowReader(tail->first, tail->second) : nullptr;
}

std::unique_ptr<RowReader> PartStore::rowReader(const QString &tail, const QVariantList &params,
                                                bool costFirst, bool withVersion)
{
    auto reader = m_db.reader(QStringLiteral("select ") + readerColumns(costFirst)
                                      + QStringLiteral(" from ") + tableName() + tail,
                              params);
    if (!reader) {
        failed();
        return nullptr;
    }
    // The converter is set after the reader is made, so one statement serves both row shapes.
    reader->setConvert(withVersion ? readerRowWithVersion : readerRow);
    return reader;
}

std::optional<QList<PartRecord>> PartStore::all()
{
    return read(QStringLiteral(" order by 부품코드"), {});
}

std::unique_ptr<RowReader> PartStore::allReader()
{
    return rowReader(QStringLiteral(" order by 부품코드"), {});
}

std::optional<PartRecord> PartStore::load(qint64 code)
{
    // An absent code and a failed read both give nullopt; only the failure passes through failed()
    // and sets lastError.
    const auto found = read(QStringLiteral(" where 부품코드 = ?"), {code});
    if (!found || found->isEmpty())
        return std::nullopt;
    return found->first();
}

std::optional<QList<PartRecord>> PartStore::read(const QString &tail, const QVariantList &params)
{
    // The column order here must match PartRecord's field order, which the braces below fill by
    // position. A Null number reads as 0.
    auto q = m_db.query(
            QStringLiteral("select 부품코드, 부품명, 규격, 단위, 판매단가, 매입단가, %1 from ")
                            .arg(RowVersion::column())
                    + tableName() + tail,
            params);
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<PartRecord> out;
    while (q->next()) {
        out << PartRecord {q->value(0).toLongLong(), NullToStr(q->value(1)),
                           NullToStr(q->value(2)),   NullToStr(q->value(3)),
                           q->value(4).toLongLong(), q->value(5).toLongLong(),
                           q->value(6).toLongLong()};
    }
    return out;
}

qint64 PartStore::insert(const PartRecord &part)
{
    const qint64 code = m_db.insert(QStringLiteral("insert into ") + tableName()
                                            + QStringLiteral(" (부품명, 규격, 단위, 판매단가, "
                                                             "매입단가) values (?, ?, ?, ?, ?)"),
                                    {part.name, part.spec, part.unit, part.price, part.cost},
                                    QStringLiteral("부품코드"));
    if (code == 0)
        failed();
    return code;
}

RowVersion::Outcome PartStore::update(const PartRecord &part)
{
    const RowVersion::Outcome outcome = RowVersion::update(
            m_db, tableName(),
            QStringLiteral("부품명 = ?, 규격 = ?, 단위 = ?, 판매단가 = ?, 매입단가 = ?"),
            {part.name, part.spec, part.unit, part.price, part.cost}, QStringLiteral("부품코드"),
            part.code, part.version);
    // Stale and Gone leave lastError as it was; only a failed statement records the database
    // error.
    if (outcome == RowVersion::Outcome::Failed)
        failed();
    return outcome;
}

bool PartStore::remove(qint64 code)
{
    if (m_db.exec(QStringLiteral("delete from ") + tableName()
                          + QStringLiteral(" where 부품코드 = ?"),
                  {code})) {
        return true;
    }
    return failed();
}

qint64 PartStore::priceFromText(const QString &text)
{
    // Anything ParseWholeNumber rejects, empty text included, becomes 0.
    return ParseWholeNumber(text, 14).value_or(0);
}

bool PartStore::failed()
{
    // Keeps the message and code so they outlive later statements on the shared Database. The
    // constant false lets callers end with return failed().
    m_lastError = m_db.lastError();
    m_lastErrorCode = m_db.lastErrorCode();
    return false;
}
