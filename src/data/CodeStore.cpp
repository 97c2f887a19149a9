/*
 * Runs every statement on 기타참조. read turns rows into CodeRecord values from a fixed column order:
 * id, name, gubun, row version. findReader hands the same filtered rows out through a RowReader as
 * string triples. Any failing statement goes through failed(), which copies the database's error
 * text and code into this store, so lastError() and lastErrorCode() describe the latest failure.
 */
#include "CodeStore.h"

#include "Database.h"
#include "LikePattern.h"
#include "RowReader.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QSqlQuery>

namespace {

// The codes of a category (bound first) whose name begins with a prefix (bound second).
QString namesFrom(const Database &db, const QString &prefix)
{
    // The LIKE form comes from the database's own like(); the prefix pattern is bound second,
    // after the category, and id breaks ties between equal names.
    return QStringLiteral(" from 기타참조 where gubun = ? and name") + db.like(prefix)
            + QStringLiteral(" order by name, id");
}

} // namespace

CodeStore::CodeStore(Database &base)
    : m_db(base)
{ }

QStringList CodeStore::categories()
{
    return {QStringLiteral("차종"),     QStringLiteral("차량색상"), QStringLiteral("소속회사"),
            QStringLiteral("보험회사"), QStringLiteral("차량지역"), QStringLiteral("정비담당"),
            QStringLiteral("수입계정"), QStringLiteral("지출계정")};
}

bool CodeStore::isCategory(const QString &category)
{
    return categories().contains(category);
}

std::optional<QList<CodeRecord>> CodeStore::list(const QString &category)
{
    QString order = QStringLiteral(" order by id");
    // Only 차량색상 is sorted by name, with id breaking ties; the seven other categories, 차종 among
    // them, come back by id.
    if (category == QStringLiteral("차량색상"))
        order = QStringLiteral(" order by name, id");
    return read(QStringLiteral("select id, name, gubun, ") + RowVersion::column()
                        + QStringLiteral(" from 기타참조 where gubun = ?") + order,
                {category});
}

std::optional<QList<CodeRecord>> CodeStore::find(const QString &category, const QString &prefix)
{
    // An over-long prefix is refused before any SQL runs; the code is reset to 0 so
    // lastErrorCode() keeps no database code from an earlier failure.
    if (!LikePattern::fits(prefix)) {
        m_lastError = LikePattern::tooLongMessage();
        m_lastErrorCode = 0;
        return std::nullopt;
    }
    return read(QStringLiteral("select id, name, gubun, ") + RowVersion::column()
                        + namesFrom(m_db, prefix),
                {category, LikePattern::beginsWith(prefix)});
}

std::unique_ptr<RowReader> CodeStore::findReader(const QString &category, const QString &prefix)
{
    if (!LikePattern::fits(prefix)) {
        m_lastError = LikePattern::tooLongMessage();
        m_lastErrorCode = 0;
        return nullptr;
    }
    // The columns come in name, gubun, id order here, unlike read, so the convert below builds the
    // look-up's row straight from positions 0 to 2.
    auto reader = m_db.reader(QStringLiteral("select name, gubun, id") + namesFrom(m_db, prefix),
                              {category, LikePattern::beginsWith(prefix)});
    if (!reader) {
        failed();
        return nullptr;
    }
    reader->setConvert([](const RowCursor &q) {
        return QStringList {q.text(0), q.text(1), QString::number(q.integer(2))};
    });
    return reader;
}

std::optional<QList<CodeRecord>> CodeStore::read(const QString &sql, const QVariantList &params)
{
    auto q = m_db.query(sql, params);
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<CodeRecord> out;
    // A NULL name or category becomes text through NullToStr; no matching row gives an empty list,
    // which differs from nullopt (failure).
    while (q->next())
        out << CodeRecord {q->value(0).toLongLong(), NullToStr(q->value(1)), NullToStr(q->value(2)),
                           q->value(3).toLongLong()};
    return out;
}

qint64 CodeStore::add(const QString &category, const QString &name)
{
    // The last argument names the key column whose new value insert answers; 0 is the sign of
    // failure.
    const qint64 id
            = m_db.insert(QStringLiteral("insert into 기타참조 (name, gubun) values (?, ?)"),
                          {name, category}, QStringLiteral("id"));
    if (id == 0)
        failed();
    return id;
}

bool CodeStore::addAll(const QString &category, const QStringList &names)
{
    // An empty names list still opens and commits t and answers true; a failed insert returns at
    // once without reaching commit.
    Transaction t(m_db);
    for (const QString &name : names) {
        if (!m_db.exec(QStringLiteral("insert into 기타참조 (name, gubun) values (?, ?)"),
                       {name, category})) {
            failed();
            return false;
        }
    }
    if (!t.commit())
        return failed();
    return true;
}

std::optional<CodeRecord> CodeStore::load(qint64 id)
{
    const auto found = read(QStringLiteral("select id, name, gubun, ") + RowVersion::column()
                                    + QStringLiteral(" from 기타참조 where id = ?"),
                            {id});
    if (!found)
        return std::nullopt;
    // A missing row is not a failure: clearing the error text and code lets the caller tell the
    // two nullopt cases apart.
    if (found->isEmpty()) {
        m_lastError.clear();
        m_lastErrorCode = 0;
        return std::nullopt;
    }
    return found->first();
}

RowVersion::Outcome CodeStore::rename(const CodeRecord &code)
{
    const RowVersion::Outcome outcome = RowVersion::update(
            m_db, QStringLiteral("기타참조"), QStringLiteral("name = ?, gubun = ?"),
            {code.name, code.category}, QStringLiteral("id"), code.id, code.version);
    // Only Failed takes the database's error; Stale and Gone leave lastError() as it was.
    if (outcome == RowVersion::Outcome::Failed)
        failed();
    return outcome;
}

bool CodeStore::remove(qint64 id)
{
    if (m_db.exec(QStringLiteral("delete from 기타참조 where id = ?"), {id}))
        return true;
    return failed();
}

// Always answers false, so a caller can record the error and fail in one return failed().
bool CodeStore::failed()
{
    m_lastError = m_db.lastError();
    m_lastErrorCode = m_db.lastErrorCode();
    return false;
}
