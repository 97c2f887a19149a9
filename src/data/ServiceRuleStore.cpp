/*
 * Reads and writes the rows of 정비주기 in the base store. list turns each row into a ServiceRule,
 * active keeps those in use and complete, and add, update and remove run one statement each.
 * addStarterSet inserts the rules that starterSet reads from a JSON resource, inside a transaction
 * and only into an empty table. Each failure copies the database's error into m_lastError through
 * failed().
 */
#include "ServiceRuleStore.h"

#include "Database.h"
#include "TextUtil.h"
#include "Transaction.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

namespace {

// This order is the order of values() and of the six placeholders, and list reads these columns at
// indexes 1 to 6, after 주기코드.
const QString kColumns = QStringLiteral("정비항목, 부품코드, 검색어, 주기거리, 주기개월, 사용");

QVariantList values(const ServiceRule &rule)
{
    // 사용 is stored as 1 or 0; list reads any nonzero value as in use.
    return {rule.name,        rule.partCode,        rule.keywords,
            rule.interval.km, rule.interval.months, rule.active ? 1 : 0};
}

} // namespace

ServiceRuleStore::ServiceRuleStore(Database &base)
    : m_db(base)
{ }

std::optional<QList<ServiceRule>> ServiceRuleStore::list()
{
    // The table name goes through m_db.table with StoreId::Base, so the same statement also runs
    // through the maintenance store.
    auto q = m_db.query(QStringLiteral("SELECT 주기코드, %1 FROM %2 ORDER BY 주기코드")
                                .arg(kColumns, m_db.table(StoreId::Base, table())));
    if (!q) {
        failed();
        return std::nullopt;
    }
    QList<ServiceRule> rules;
    while (q->next()) {
        ServiceRule r;
        r.code = q->value(0).toLongLong();
        r.name = NullToStr(q->value(1));
        r.partCode = q->value(2).toLongLong();
        r.keywords = NullToStr(q->value(3));
        r.interval.km = q->value(4).toLongLong();
        r.interval.months = q->value(5).toInt();
        r.active = q->value(6).toLongLong() != 0;
        rules << r;
    }
    return rules;
}

std::optional<QList<ServiceRule>> ServiceRuleStore::active()
{
    auto rules = list();
    if (rules)
        rules->removeIf([](const ServiceRule &r) { return !r.active || !r.isComplete(); });
    return rules;
}

qint64 ServiceRuleStore::add(const ServiceRule &rule)
{
    const qint64 code = m_db.insert(
            QStringLiteral("INSERT INTO 정비주기 (%1) VALUES (?, ?, ?, ?, ?, ?)").arg(kColumns),
            values(rule), QStringLiteral("주기코드"));
    if (code == 0)
        failed();
    return code;
}

bool ServiceRuleStore::update(const ServiceRule &rule)
{
    QVariantList params = values(rule);
    params << rule.code;
    // A false from exec goes through failed, which keeps the error and still answers false.
    return m_db.exec(QStringLiteral("UPDATE 정비주기 SET 정비항목 = ?, 부품코드 = ?, 검색어 = ?, "
                                    "주기거리 = ?, 주기개월 = ?, 사용 = ? WHERE 주기코드 = ?"),
                     params)
            || failed();
}

bool ServiceRuleStore::remove(qint64 code)
{
    return m_db.exec(QStringLiteral("DELETE FROM 정비주기 WHERE 주기코드 = ?"), {code}) || failed();
}

bool ServiceRuleStore::addStarterSet()
{
    Transaction t(m_db);
    if (!t.isActive())
        return failed();
    const QVariant count = m_db.scalar(QStringLiteral("SELECT count(*) FROM 정비주기"));
    if (!count.isValid())
        return failed();
    // A nonempty table answers false with its own message rather than a database error.
    if (count.toLongLong() > 0) {
        m_lastError = QStringLiteral("정비주기가 이미 등록되어 있습니다.");
        return false;
    }
    // When the resource cannot be read, starterSet is empty, nothing is inserted and the commit
    // still answers true.
    for (const ServiceRule &rule : starterSet()) {
        if (!m_db.exec(QStringLiteral("INSERT INTO 정비주기 (%1) VALUES (?, ?, ?, ?, ?, ?)")
                               .arg(kColumns),
                       values(rule))) {
            return failed();
        }
    }
    return t.commit() || failed();
}

QList<ServiceRule> ServiceRuleStore::starterSet()
{
    // The set is built into this static library; its resource is registered on first use.
    Q_INIT_RESOURCE(starter);
    QFile file(QStringLiteral(":/starter/intervals.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<ServiceRule> rules;
    // A resource that is not a JSON array gives an empty array, so no rules. Missing keys give
    // empty texts and 0, and a rule left with no words or no interval is dropped by active().
    for (const QJsonValue &item : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject o = item.toObject();
        ServiceRule r;
        r.name = o.value(QStringLiteral("name")).toString();
        r.keywords = o.value(QStringLiteral("keywords")).toString();
        r.interval.km = o.value(QStringLiteral("km")).toInteger();
        r.interval.months = o.value(QStringLiteral("months")).toInt();
        rules << r;
    }
    return rules;
}

bool ServiceRuleStore::failed()
{
    m_lastError = m_db.lastError();
    return false;
}
