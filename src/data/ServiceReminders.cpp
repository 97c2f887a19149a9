/*
 * Builds the due-service lists in two ways. due() reads the rows kept by ServiceDueSummary, joined
 * with the customers, after bringing that summary up to the active rules. dueFromLines() and
 * forCustomer() work the list out through compute(), which reads each vehicle's last services and
 * readings with ServiceLines::read and asks ServiceDuePrediction for each due date;
 * fillCustomers() then adds the customers' fields. Each failure keeps its message through failed()
 * and answers nullopt or false, so lastError() is read after one.
 */
#include "ServiceReminders.h"

#include "DateUtil.h"
#include "LikePattern.h"
#include "Progress.h"
#include "ServiceDueSummary.h"
#include "ServiceRuleStore.h"
#include "Stores.h"
#include "TextUtil.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <numeric>

namespace {

// Customers are read by their codes, this many to a statement; for more than kReadAll of them
// every customer is read at once, which is quicker than many statements.
constexpr int kCodesPerRead = 500;
constexpr int kReadAll = 5000;

} // namespace

ServiceReminders::ServiceReminders(Stores &stores)
    : m_stores(stores)
{ }

// Reads the active rules from the base store, then checks that the query's vehicle and name texts
// fit a LIKE pattern. Either failure keeps its message and answers nullopt before any line is
// read.
std::optional<QList<ServiceRule>> ServiceReminders::rulesOf(const DueQuery &query)
{
    ServiceRuleStore ruleStore(m_stores.base());
    auto rules = ruleStore.active();
    if (!rules) {
        failed(ruleStore.lastError());
        return std::nullopt;
    }
    if (!LikePattern::fits(query.vehicle) || !LikePattern::fits(query.name)) {
        failed(LikePattern::tooLongMessage());
        return std::nullopt;
    }
    return rules;
}

std::optional<QList<DueService>> ServiceReminders::due(const DueQuery &query, const Batch &batch)
{
    auto rules = rulesOf(query);
    if (!rules)
        return std::nullopt;
    // Rules changed since the summary was made (here or on another PC) are caught up first.
    ServiceDueSummary summary(m_stores.maintenance());
    const auto current = summary.follows(*rules);
    // follows gives no value when it cannot tell. False means the summary is behind the rules, and
    // follow brings it up while stepping m_progress. Either failure ends the call with the
    // summary's error.
    if (!current || (!*current && !summary.follow(*rules, m_progress))) {
        failed(summary.lastError());
        return std::nullopt;
    }
    // The summary was brought to every active rule above; only the listed rows narrow to
    // query.rule.
    if (query.rule != 0)
        rules->removeIf([&](const ServiceRule &r) { return r.code != query.rule; });
    // An empty set here (no active rules, or query.rule is none of them) answers an empty list
    // without a statement.
    if (rules->isEmpty())
        return QList<DueService>();

    Database &db = m_stores.maintenance();
    // byCode points into *rules, which is not changed after this loop, so the pointers stay valid
    // while the rows are read.
    QHash<qint64, const ServiceRule *> byCode;
    QStringList codes;
    QVariantList params;
    for (const ServiceRule &r : std::as_const(*rules)) {
        byCode.insert(r.code, &r);
        codes << QStringLiteral("?");
        params << r.code;
    }
    QString where = QStringLiteral("s.주기코드 IN (%1) AND s.예정일 > 0")
                            .arg(codes.join(QLatin1Char(',')));
    // params takes its values in the order of the placeholders: the rule codes, then from, to,
    // vehicle and name as each is given.
    if (!query.from.isEmpty()) {
        where += QStringLiteral(" AND s.예정일 >= ?");
        params << ServiceDueSummary::dateNumber(query.from);
    }
    if (!query.to.isEmpty()) {
        where += QStringLiteral(" AND s.예정일 <= ?");
        params << ServiceDueSummary::dateNumber(query.to);
    }
    if (!query.vehicle.isEmpty()) {
        const QString vehicle = LikePattern::contains(query.vehicle);
        where += QStringLiteral(" AND c.차량번호") + db.like(vehicle);
        params << vehicle;
    }
    if (!query.name.isEmpty()) {
        const QString name = LikePattern::beginsWith(query.name);
        where += QStringLiteral(" AND c.고객명") + db.like(name);
        params << name;
    }
    // The index gives the due dates in order; the services of one day are put in order
    // here, which is much quicker than the statement's own sort over the whole list. The
    // address is not read: only the ticked rows need it (fillCustomers).
    auto q = db.query(QStringLiteral("SELECT %1, c.고객명, c.차량번호, c.휴대폰, c.자택전화 "
                                     "FROM %2 s JOIN %3 c ON c.고객코드 = s.고객코드 WHERE %4 "
                                     "ORDER BY s.예정일")
                              .arg(ServiceDueSummary::columns(QStringLiteral("s")),
                                   ServiceDueSummary::table(),
                                   db.table(StoreId::Base, QStringLiteral("고객")), where),
                      params);
    if (!q) {
        failed(db.lastError());
        return std::nullopt;
    }
    // ServiceDueSummary::columns come first in the select, so this must equal the number of
    // columns it gives; readRow reads them from column 0.
    constexpr int kCustomer = 11; // the first column of 고객
    QList<DueService> out;
    // handed counts the rows already given to batch, and dayStart is where the current day's rows
    // begin in out. day starts at 0, which no row has because 예정일 > 0 is required, so the first
    // row calls endDay on an empty range.
    qsizetype handed = 0;
    qsizetype dayStart = 0;
    qint64 day = 0;
    QString dayText;
    // The texts of the dates, made once each and shared by the rows.
    QHash<qint64, QString> lastDates;
    // Puts the services of the day begun at dayStart in order and hands on full batches;
    // false when the batch function stopped the list.
    const auto endDay = [&] {
        // The positions are sorted, and each row moved once into its place.
        QList<qsizetype> order(out.size() - dayStart);
        std::iota(order.begin(), order.end(), dayStart);
        std::sort(order.begin(), order.end(), [&](qsizetype i, qsizetype k) {
            const DueService &a = out.at(i);
            const DueService &b = out.at(k);
            if (a.vehicle != b.vehicle)
                return a.vehicle < b.vehicle;
            if (a.customer != b.customer)
                return a.customer < b.customer;
            return a.rule < b.rule;
        });
        QList<DueService> sorted;
        sorted.reserve(order.size());
        for (const qsizetype i : std::as_const(order))
            sorted.append(std::move(out[i]));
        std::move(sorted.begin(), sorted.end(), out.begin() + dayStart);
        dayStart = out.size();
        // Rows are handed only after their day is sorted, since a later row of that day may still
        // change the order. With kBatch 200 and 450 unhanded rows, two batches go out and 50 wait.
        while (batch && out.size() - handed >= kBatch) {
            if (!batch(out.mid(handed, kBatch))) {
                // Stopping keeps out up to the end of the batch that answered false; rows read
                // after it are dropped.
                out.resize(handed + kBatch);
                return false;
            }
            handed += kBatch;
        }
        return true;
    };
    while (q->next()) {
        const qint64 due = q->value(ServiceDueSummary::kDueColumn).toLongLong();
        if (due != day) {
            // A stop answers the rows read so far rather than nullopt, since no statement failed.
            if (!endDay())
                return out;
            day = due;
            dayText = ServiceDueSummary::numberText(due);
        }
        const ServiceDueSummary::Row row = ServiceDueSummary::readRow(*q, 0);
        // The statement's IN list lets through only 주기코드 values that are keys of byCode, so the
        // lookup finds a rule.
        const ServiceRule &rule = *byCode.value(row.rule);
        DueService d;
        d.customer = row.customer;
        d.name = NullToStr(q->value(kCustomer));
        d.vehicle = NullToStr(q->value(kCustomer + 1));
        d.mobile = NullToStr(q->value(kCustomer + 2));
        d.homePhone = NullToStr(q->value(kCustomer + 3));
        d.rule = rule.code;
        d.service = rule.name;
        const qint64 lastDate = q->value(ServiceDueSummary::kLastDateColumn).toLongLong();
        // operator[] adds an empty text the first time a date number is seen, and that text is
        // then filled, so each distinct last date is formatted once.
        QString &lastText = lastDates[lastDate];
        if (lastText.isEmpty())
            lastText = ServiceDueSummary::numberText(lastDate);
        d.lastDate = lastText;
        d.lastKm = row.basis.last.km;
        d.todayKm = ServiceDuePrediction::todayKm(row.basis, query.today);
        d.due = dayText;
        d.daysLeft = query.today.daysTo(row.due);
        d.byDistance = row.byDistance;
        out.append(std::move(d));
    }
    // The last day is sorted and its full batches handed here; the rest, fewer than kBatch rows,
    // goes in one final call whose answer no longer matters.
    if (!endDay())
        return out;
    if (batch && out.size() > handed)
        batch(out.mid(handed));
    return out;
}

// Works the same kind of list out with compute from every line, without the summary; the period is
// passed on as text.
std::optional<QList<DueService>> ServiceReminders::dueFromLines(const DueQuery &query)
{
    auto rules = rulesOf(query);
    if (!rules)
        return std::nullopt;
    if (query.rule != 0)
        rules->removeIf([&](const ServiceRule &r) { return r.code != query.rule; });

    Database &db = m_stores.maintenance();
    ServiceLines::Filter filter;
    // Once either text is given, both conditions go into one subquery on 고객, the other one's
    // pattern made from its empty text; the values follow as vehicle, then name.
    if (!query.vehicle.isEmpty() || !query.name.isEmpty()) {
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

// Takes every active rule directly, without rulesOf's length check, since no vehicle or name text
// is matched. No period is given, so compute keeps every valid due date.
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
    const auto list = ServiceLines::readings(m_stores.maintenance(), customer, exceptLine);
    if (!list)
        failed(m_stores.maintenance().lastError());
    return list;
}

std::optional<QList<DueService>> ServiceReminders::compute(const QList<ServiceRule> &rules,
                                                           const ServiceLines::Filter &filter,
                                                           const QDate &today, const QString &from,
                                                           const QString &to)
{
    // No rules answers an empty list before the progress is set up or any line is read.
    if (rules.isEmpty())
        return QList<DueService>();
    Database &db = m_stores.maintenance();
    // Three steps: ServiceLines::read steps once after each of its two readings of the lines, and
    // the third is taken after the sort below.
    if (m_progress)
        m_progress->SetFormMode(QStringLiteral("자료 검색중..."), 3);

    const auto vehicles = ServiceLines::read(db, rules, filter, m_progress);
    if (!vehicles) {
        failed(db.lastError());
        if (m_progress)
            m_progress->Finish();
        return std::nullopt;
    }

    // 3. The prediction, kept when it falls in the period.
    QList<DueService> out;
    for (auto it = vehicles->cbegin(); it != vehicles->cend(); ++it) {
        // it->last holds one reading per rule in the order of rules, so r indexes both. An invalid
        // date there means the vehicle never had that service and gets no reminder.
        const QList<OdometerReading> &vehicle = it->readings;
        for (int r = 0; r < rules.size(); ++r) {
            const OdometerReading &service = it->last.at(r);
            if (!service.date.isValid())
                continue;
            const ServiceRule &rule = rules.at(r);
            const ServiceDue due
                    = ServiceDuePrediction::predict(vehicle, rule.interval, service, today);
            if (!due.due.isValid())
                continue;
            const QString dueText = DateText(due.due);
            // The period is compared as text. dueText and the bounds are fixed-width
            // year.month.day strings, so character order follows date order.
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
    // Customers are filled in before sorting because the sort uses the vehicle number; services of
    // deleted customers are dropped here.
    if (!fillCustomers(out)) {
        if (m_progress)
            m_progress->Finish();
        return std::nullopt;
    }
    // Services with the same day, vehicle and customer follow the order of the rules as given,
    // found through their codes.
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

// Collects each customer code once, in the order first met, reads those customers from the base
// store and copies their fields into the services. An empty list runs no statement and answers
// true.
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
        // failed answers false, so the lambda's result stops the reads below on the first failing
        // statement.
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
        // For example, 1200 codes take three statements of 500, 500 and 200; above kReadAll, one
        // statement without a WHERE reads the whole table.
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

// Keeps the message and answers false, so a caller can end with return failed(...).
bool ServiceReminders::failed(const QString &error)
{
    m_lastError = error;
    return false;
}
