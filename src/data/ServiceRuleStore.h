#pragma once

#include "ServiceRule.h"

#include <QList>

#include <optional>

class Database;

// The service intervals (정비주기) the reminders are made from. The shop edits them; a new
// shop starts with none and may take the starter set. The rules are read through the
// maintenance store as well (it reaches the base store); they are written through the base.
class ServiceRuleStore
{
public:
    explicit ServiceRuleStore(Database &base);

    static QString table() { return QStringLiteral("정비주기"); }
    static constexpr int kNameLength = 20;
    static constexpr int kKeywordLength = 50;
    static constexpr qint64 kMaxKm = 999999;
    static constexpr int kMaxMonths = 240;

    // Every rule in the order they were added; nullopt when the statement failed.
    std::optional<QList<ServiceRule>> list();
    // The rules in use that can tell a due date (see ServiceRule::isComplete).
    std::optional<QList<ServiceRule>> active();

    // Stores a new rule and answers its code (0 on failure).
    qint64 add(const ServiceRule &rule);
    // False when the statement failed; a rule deleted meanwhile is not made again.
    bool update(const ServiceRule &rule);
    bool remove(qint64 code);
    // Adds the starter set in one transaction, only to an empty table: all of it or none.
    bool addStarterSet();

    // Common intervals of Korean car makers' maintenance schedules (normal driving), shipped
    // with the program.
    static QList<ServiceRule> starterSet();

    QString lastError() const { return m_lastError; }

private:
    bool failed();

    Database &m_db;
    QString m_lastError;
};
