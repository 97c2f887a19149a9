#include "ServiceLines.h"

#include "Database.h"
#include "DateUtil.h"
#include "LikePattern.h"
#include "Progress.h"
#include "TextUtil.h"

#include <QSqlQuery>

namespace {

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

std::optional<QHash<qint64, ServiceLines::Vehicle>>
ServiceLines::read(Database &db, const QList<ServiceRule> &rules, const Filter &filter,
                   Progress *progress)
{
    QHash<qint64, Vehicle> vehicles;
    const auto step = [progress] {
        if (progress)
            progress->ProgInc();
    };
    if (rules.isEmpty()) {
        step();
        step();
        return vehicles;
    }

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
    if (!q)
        return std::nullopt;
    DateTexts dates;
    RuleMatches matches(rules);
    while (q->next()) {
        const QList<int> &found = matches(q->value(3).toLongLong(), NullToStr(q->value(4)));
        if (found.isEmpty())
            continue;
        const QDate date = dates(NullToStr(q->value(1)));
        if (!date.isValid())
            continue;
        const qint64 customer = q->value(0).toLongLong();
        const OdometerReading line {date, q->value(2).toLongLong()};
        auto it = vehicles.find(customer);
        if (it == vehicles.end())
            it = vehicles.insert(customer, {QList<OdometerReading>(rules.size()), {}});
        for (int r : found) {
            OdometerReading &kept = it->last[r];
            if (!kept.date.isValid() || date > kept.date
                || (date == kept.date && line.km > kept.km)) {
                kept = line;
            }
        }
    }
    q.reset();
    step();

    // 2. The readings of those vehicles: the reading predicted for today needs them even
    // where no rule counts the distance.
    if (vehicles.isEmpty()) {
        step();
        return vehicles;
    }
    auto r = db.query(QStringLiteral("SELECT 고객코드, 정비일자, 주행 FROM 정비내역 "
                                     "WHERE coalesce(구분, '') <> '2' AND 주행 > 0")
                              + filter.where,
                      filter.params);
    if (!r)
        return std::nullopt;
    while (r->next()) {
        const auto it = vehicles.find(r->value(0).toLongLong());
        if (it == vehicles.end())
            continue;
        const QDate date = dates(NullToStr(r->value(1)));
        if (date.isValid())
            it->readings << OdometerReading {date, r->value(2).toLongLong()};
    }
    step();
    return vehicles;
}

std::optional<QList<OdometerReading>> ServiceLines::readings(Database &db, qint64 customer,
                                                             qint64 exceptLine)
{
    auto q = db.query(
            QStringLiteral("SELECT 정비일자, 주행 FROM 정비내역 WHERE 고객코드 = ? "
                           "AND coalesce(구분, '') <> '2' AND 주행 > 0 AND 정비코드 <> ?"),
            {customer, exceptLine});
    if (!q)
        return std::nullopt;
    QList<OdometerReading> list;
    while (q->next()) {
        const QDate date = DateFromText(NullToStr(q->value(0)));
        if (date.isValid())
            list << OdometerReading {date, q->value(1).toLongLong()};
    }
    return list;
}
