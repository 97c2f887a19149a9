#include "ServiceReminders.h"

#include "DateUtil.h"
#include "LikePattern.h"
#include "Progress.h"
#include "ServiceRuleStore.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

// Customers are read by their codes, this many to a statement; for more than kReadAll of them
// every customer is read at once, which is quicker than many statements.
constexpr int kCodesPerRead = 500;
constexpr int kReadAll = 5000;

// The lines of a rule: its part code, or (on lines without one, or for a rule without one)
// its words anywhere in the text. Blanks in the text do not count, so each word is looked for
// with anything allowed between its letters; ServiceRule::matches decides on what is read.
// This only keeps the other lines from being read.
QString ruleCondition(const Database &db, const ServiceRule &rule, QVariantList &params)
{
    QStringList words;
    for (const QString &word : rule.words()) {
        QString pattern = QStringLiteral("%");
        for (const QChar c : word)
            pattern += LikePattern::escape(QString(c)) + QLatin1Char('%');
        words << QStringLiteral("부품명") + db.like(pattern);
        params << pattern;
    }
    const QString anyWord = words.join(QStringLiteral(" OR "));
    if (rule.partCode == 0)
        return QStringLiteral("(%1)").arg(anyWord);
    params.insert(params.size() - words.size(), rule.partCode);
    if (words.isEmpty())
        return QStringLiteral("(부품코드 = ?)");
    return QStringLiteral("(부품코드 = ? OR (부품코드 = 0 AND (%1)))").arg(anyWord);
}

// Dates as the lines hold them, each text parsed once: a long list repeats a few thousand days.
class DateTexts
{
public:
    QDate operator()(const QString &text)
    {
        auto it = m_dates.constFind(text);
        if (it == m_dates.cend())
            it = m_dates.insert(text, DateFromText(text));
        return *it;
    }

private:
    QHash<QString, QDate> m_dates;
};

// Which rules a line of that part code and text is, worked out once for each of them: the
// lines repeat the catalogue's names.
class RuleMatches
{
public:
    explicit RuleMatches(const QList<ServiceRule> &rules)
        : m_rules(rules)
    { }
    const QList<int> &operator()(qint64 partCode, const QString &text)
    {
        const std::pair<qint64, QString> key {partCode, text};
        auto it = m_found.constFind(key);
        if (it == m_found.cend()) {
            QList<int> indexes;
            for (int r = 0; r < m_rules.size(); ++r) {
                if (m_rules.at(r).matches(text, partCode))
                    indexes << r;
            }
            it = m_found.insert(key, indexes);
        }
        return *it;
    }

private:
    const QList<ServiceRule> &m_rules;
    QHash<std::pair<qint64, QString>, QList<int>> m_found;
};

} // namespace

ServiceReminders::ServiceReminders(Stores &stores)
    : m_stores(stores)
{ }

std::optional<QList<DueService>> ServiceReminders::due(const DueQuery &query)
{
    ServiceRuleStore ruleStore(m_stores.base());
    auto rules = ruleStore.active();
    if (!rules) {
        failed(ruleStore.lastError());
        return std::nullopt;
    }
    if (query.rule != 0)
        rules->removeIf([&](const ServiceRule &r) { return r.code != query.rule; });

    Database &db = m_stores.maintenance();
    Filter filter;
    if (!query.vehicle.isEmpty() || !query.name.isEmpty()) {
        if (!LikePattern::fits(query.vehicle) || !LikePattern::fits(query.name)) {
            failed(LikePattern::tooLongMessage());
            return std::nullopt;
        }
        const QString vehicle = LikePattern::contains(query.vehicle);
        const QString name = LikePattern::beginsWith(query.name);
        filter.where = QStringLiteral(" AND 고객코드 IN (SELECT 고객코드 FROM %1 WHERE 차량번호%2 "
                                      "AND 고객명%3)")
                               .arg(db.table(StoreId::Base, QStringLiteral("고객")),
                                    db.like(vehicle), db.like(name));
        filter.params = {vehicle, name};
    }
    return compute(*rules, filter, query.today, query.from, query.to);
}

std::optional<QList<DueService>> ServiceReminders::forCustomer(qint64 customer, const QDate &today)
{
    ServiceRuleStore ruleStore(m_stores.base());
    const auto rules = ruleStore.active();
    if (!rules) {
        failed(ruleStore.lastError());
        return std::nullopt;
    }
    return compute(*rules, {QStringLiteral(" AND 고객코드 = ?"), {customer}}, today, QString(),
                   QString());
}

std::optional<QList<OdometerReading>> ServiceReminders::readings(qint64 customer, qint64 exceptLine)
{
    Database &db = m_stores.maintenance();
    auto q = db.query(
            QStringLiteral("SELECT 정비일자, 주행 FROM 정비내역 WHERE 고객코드 = ? "
                           "AND coalesce(구분, '') <> '2' AND 주행 > 0 AND 정비코드 <> ?"),
            {customer, exceptLine});
    if (!q) {
        failed(db.lastError());
        return std::nullopt;
    }
    QList<OdometerReading> list;
    while (q->next()) {
        const QDate date = DateFromText(NullToStr(q->value(0)));
        if (date.isValid())
            list << OdometerReading {date, q->value(1).toLongLong()};
    }
    return list;
}

std::optional<QList<DueService>> ServiceReminders::compute(const QList<ServiceRule> &rules,
                                                           const Filter &filter, const QDate &today,
                                                           const QString &from, const QString &to)
{
    if (rules.isEmpty())
        return QList<DueService>();
    Database &db = m_stores.maintenance();
    if (m_progress)
        m_progress->SetFormMode(QStringLiteral("자료 검색중..."), 3);

    // 1. Each vehicle's last line of each service.
    QStringList conditions;
    QVariantList params;
    for (const ServiceRule &rule : rules)
        conditions << ruleCondition(db, rule, params);
    params << filter.params;
    auto q = db.query(
            QStringLiteral("SELECT 고객코드, 정비일자, 주행, 부품코드, 부품명 FROM 정비내역 "
                           "WHERE coalesce(구분, '') <> '2' AND (%1)%2")
                    .arg(conditions.join(QStringLiteral(" OR ")), filter.where),
            params);
    if (!q) {
        failed(db.lastError());
        if (m_progress)
            m_progress->Finish();
        return std::nullopt;
    }
    DateTexts dates;
    RuleMatches matches(rules);
    QHash<qint64, QList<OdometerReading>> last; // customer → one per rule
    while (q->next()) {
        const QList<int> &found = matches(q->value(3).toLongLong(), NullToStr(q->value(4)));
        if (found.isEmpty())
            continue;
        const QDate date = dates(NullToStr(q->value(1)));
        if (!date.isValid())
            continue;
        const qint64 customer = q->value(0).toLongLong();
        const OdometerReading line {date, q->value(2).toLongLong()};
        for (int r : found) {
            auto it = last.find(customer);
            if (it == last.end())
                it = last.insert(customer, QList<OdometerReading>(rules.size()));
            OdometerReading &kept = (*it)[r];
            if (!kept.date.isValid() || date > kept.date
                || (date == kept.date && line.km > kept.km)) {
                kept = line;
            }
        }
    }
    q.reset();
    if (m_progress)
        m_progress->ProgInc();

    // 2. The readings of those vehicles, when a distance counts.
    QHash<qint64, QList<OdometerReading>> readings;
    const bool byKm = std::any_of(rules.begin(), rules.end(),
                                  [](const ServiceRule &r) { return r.interval.km > 0; });
    if (byKm && !last.isEmpty()) {
        auto r = db.query(QStringLiteral("SELECT 고객코드, 정비일자, 주행 FROM 정비내역 "
                                         "WHERE coalesce(구분, '') <> '2' AND 주행 > 0")
                                  + filter.where,
                          filter.params);
        if (!r) {
            failed(db.lastError());
            if (m_progress)
                m_progress->Finish();
            return std::nullopt;
        }
        while (r->next()) {
            const qint64 customer = r->value(0).toLongLong();
            if (!last.contains(customer))
                continue;
            const QDate date = dates(NullToStr(r->value(1)));
            if (date.isValid())
                readings[customer] << OdometerReading {date, r->value(2).toLongLong()};
        }
    }
    if (m_progress)
        m_progress->ProgInc();

    // 3. The prediction, kept when it falls in the period.
    QList<DueService> out;
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        const QList<OdometerReading> &vehicle = readings[it.key()];
        for (int r = 0; r < rules.size(); ++r) {
            const OdometerReading &service = it.value().at(r);
            if (!service.date.isValid())
                continue;
            const ServiceRule &rule = rules.at(r);
            const ServiceDue due
                    = ServiceDuePrediction::predict(vehicle, rule.interval, service, today);
            if (!due.due.isValid())
                continue;
            const QString dueText = DateText(due.due);
            if ((!from.isEmpty() && dueText < from) || (!to.isEmpty() && dueText > to))
                continue;
            DueService d;
            d.customer = it.key();
            d.rule = rule.code;
            d.service = rule.name;
            d.lastDate = DateText(service.date);
            d.lastKm = service.km;
            d.todayKm = due.todayKm;
            d.due = dueText;
            d.daysLeft = today.daysTo(due.due);
            d.byDistance = due.byDistance;
            out << d;
        }
    }
    if (!fillCustomers(out)) {
        if (m_progress)
            m_progress->Finish();
        return std::nullopt;
    }
    QHash<qint64, int> order;
    for (int r = 0; r < rules.size(); ++r)
        order.insert(rules.at(r).code, r);
    std::sort(out.begin(), out.end(), [&](const DueService &a, const DueService &b) {
        if (a.due != b.due)
            return a.due < b.due;
        if (a.vehicle != b.vehicle)
            return a.vehicle < b.vehicle;
        if (a.customer != b.customer)
            return a.customer < b.customer;
        return order.value(a.rule) < order.value(b.rule);
    });
    if (m_progress) {
        m_progress->ProgInc();
        m_progress->Finish();
    }
    return out;
}

bool ServiceReminders::fillCustomers(QList<DueService> &services)
{
    QList<qint64> codes;
    {
        QSet<qint64> seen;
        for (const DueService &d : std::as_const(services)) {
            if (!seen.contains(d.customer)) {
                seen.insert(d.customer);
                codes << d.customer;
            }
        }
    }
    Database &db = m_stores.base();
    QHash<qint64, DueService> found;
    const auto read = [&](const QString &where, const QVariantList &params) {
        auto q = db.query(QStringLiteral("SELECT 고객코드, 고객명, 차량번호, 휴대폰, 자택전화, "
                                         "우편번호, 주소 FROM 고객")
                                  + where,
                          params);
        if (!q)
            return failed(db.lastError());
        while (q->next()) {
            DueService c;
            c.name = NullToStr(q->value(1));
            c.vehicle = NullToStr(q->value(2));
            c.mobile = NullToStr(q->value(3));
            c.homePhone = NullToStr(q->value(4));
            c.postalCode = NullToStr(q->value(5));
            c.address = NullToStr(q->value(6));
            found.insert(q->value(0).toLongLong(), c);
        }
        return true;
    };
    if (codes.size() > kReadAll) {
        if (!read(QString(), {}))
            return false;
    } else {
        for (int i = 0; i < codes.size(); i += kCodesPerRead) {
            QStringList marks;
            QVariantList params;
            for (qint64 code : codes.mid(i, kCodesPerRead)) {
                marks << QStringLiteral("?");
                params << code;
            }
            if (!read(QStringLiteral(" WHERE 고객코드 IN (%1)").arg(marks.join(QLatin1Char(','))),
                      params)) {
                return false;
            }
        }
    }
    // Lines of a customer deleted meanwhile remind no one.
    services.removeIf([&](const DueService &d) { return !found.contains(d.customer); });
    for (DueService &d : services) {
        const DueService &c = found[d.customer];
        d.name = c.name;
        d.vehicle = c.vehicle;
        d.mobile = c.mobile;
        d.homePhone = c.homePhone;
        d.postalCode = c.postalCode;
        d.address = c.address;
    }
    return true;
}

bool ServiceReminders::failed(const QString &error)
{
    m_lastError = error;
    return false;
}
