/*
 * Turns table rows into customer records and stores them in two passes. The first pass only sorts
 * rows: it drops blank ones, lists refused ones with their line, and files each record either as a
 * new customer in added or as a fill for an existing customer code in fills. It matches rows on
 * vehicle numbers already stored and those earlier in the list. The second pass inserts added in
 * batches, then loads, fills and updates each existing customer inside one transaction, reporting
 * progress through m_progress. A failure or cancel zeroes the counts and returns before commit.
 */
#include "CustomerImport.h"

#include "CustomerStore.h"
#include "ImportRules.h"
#include "Stores.h"
#include "Transaction.h"

#include <QHash>

namespace {

bool blank(const QStringList &cells)
{
    for (const QString &c : cells) {
        if (!c.trimmed().isEmpty())
            return false;
    }
    return true;
}

// One pending update of an existing customer; further rows with the same code are merged into
// from, so each customer is loaded and updated once.
struct Fill
{
    qint64 code;
    CustomerRecord from;
};

} // namespace

QString ImportSummary::counts() const
{
    return QStringLiteral("추가 %1명, 빈 칸 채움 %2명, 건너뜀 %3줄, 가져오지 못함 %4줄")
            .arg(added)
            .arg(updated)
            .arg(skipped)
            .arg(refused.size());
}

QStringList ImportSummary::refusalLines() const
{
    QStringList lines;
    for (const ImportRefusal &r : refused)
        lines << QStringLiteral("%1번째 줄: %2").arg(r.line).arg(r.reason);
    return lines;
}

CustomerImport::CustomerImport(Stores &stores)
    : m_stores(stores)
{ }

QString CustomerImport::choiceName(DuplicateChoice choice)
{
    switch (choice) {
    case DuplicateChoice::Skip:
        return QStringLiteral("건너뛰기");
    case DuplicateChoice::FillEmpty:
        return QStringLiteral("빈 칸만 채우기");
    case DuplicateChoice::AddAnyway:
        return QStringLiteral("그래도 추가");
    }
    return QString();
}

ImportSummary CustomerImport::run(const QList<TableRow> &rows, const QList<int> &targets,
                                  DuplicateChoice duplicates)
{
    ImportSummary summary;
    CustomerStore store(m_stores);
    // Maps each stored vehicle number to the lowest customer code holding it; read before anything
    // is written, and a failure stops before any row is looked at.
    const auto known = store.vehicleCodes();
    if (!known) {
        summary.error = store.lastError();
        return summary;
    }

    // First every row is read and sorted out; nothing is written yet.
    QList<CustomerRecord> added;
    QHash<QString, qsizetype> addedByVehicle;
    QList<Fill> fills;
    QHash<qint64, qsizetype> fillByCode;
    for (const TableRow &row : rows) {
        if (blank(row.cells))
            continue;
        QString reason;
        const auto record = ImportRules::record(row.cells, targets, &reason);
        if (!record) {
            summary.refused << ImportRefusal {row.line, reason};
            continue;
        }
        const QString vehicle = record->vehicle();
        const qint64 code = vehicle.isEmpty() ? 0 : known->value(vehicle);
        const bool earlier = !vehicle.isEmpty() && addedByVehicle.contains(vehicle);
        // Example with FillEmpty: row A "서울12가3456" is unknown to the shop, so code is 0 and
        // earlier is false; it is added and its index recorded. Row B with the same number has
        // earlier true and falls to the code == 0 branch, filling A's record. Under AddAnyway both
        // are added.
        if ((code == 0 && !earlier) || duplicates == DuplicateChoice::AddAnyway) {
            if (!vehicle.isEmpty() && !addedByVehicle.contains(vehicle) && code == 0)
                addedByVehicle.insert(vehicle, added.size());
            added << *record;
            continue;
        }
        if (duplicates == DuplicateChoice::Skip) {
            ++summary.skipped;
        } else if (code == 0) {
            // The same vehicle twice in the list: the customer added for the first row
            // takes what the second one adds.
            if (ImportRules::fillEmpty(&added[addedByVehicle.value(vehicle)], *record))
                ++summary.updated;
            else
                ++summary.skipped;
        } else if (fillByCode.contains(code)) {
            ImportRules::fillEmpty(&fills[fillByCode.value(code)].from, *record);
        } else {
            fillByCode.insert(code, fills.size());
            fills << Fill {code, *record};
        }
    }

    // One unit per customer written: step adds a whole batch from insertMany and 1 per fill.
    const qint64 total = added.size() + fills.size();
    qint64 done = 0;
    bool stopped = false;
    const auto step = [&](int n) {
        done += n;
        stopped = m_progress && !m_progress(done, total);
        return !stopped;
    };
    if (m_progress && !m_progress(0, total)) {
        summary.cancelled = true;
        return summary;
    }

    Database &db = m_stores.base();
    Transaction t(db);
    if (!t.isActive()) {
        summary.error = db.lastError();
        return summary;
    }
    // Keeps the refusals but zeroes the counts and returns without commit. A cancel leaves error
    // empty so only cancelled is set; an empty error otherwise gets the general Korean message.
    const auto fail = [&](const QString &error) {
        summary.added = summary.updated = summary.skipped = 0;
        summary.cancelled = stopped;
        if (!stopped) {
            summary.error = error.isEmpty()
                    ? QStringLiteral("고객 자료를 저장하지 못했습니다. 아무것도 바뀌지 않았습니다.")
                    : error;
        }
        return summary;
    };
    if (!store.insertMany(added, step))
        return fail(store.lastError());
    int updated = 0;
    for (const Fill &f : std::as_const(fills)) {
        // A customer deleted since vehicleCodes was read gives nullopt with an empty lastError,
        // which fail turns into the general message.
        const auto loaded = store.load(f.code);
        if (!loaded)
            return fail(store.lastError());
        CustomerRecord filled = *loaded;
        if (!ImportRules::fillEmpty(&filled, f.from)) {
            ++summary.skipped;
        } else {
            if (store.update(filled, *loaded) != CustomerStore::UpdateResult::Updated)
                return fail(store.lastError());
            ++updated;
        }
        if (!step(1))
            return fail(QString());
    }
    if (!t.commit())
        return fail(db.lastError());
    summary.added = int(added.size());
    // += because the first pass may already have counted fills into customers added from the list.
    summary.updated += updated;
    return summary;
}
