#pragma once

#include "CustomerRecord.h"
#include "ListStatement.h"
#include "RowReader.h"
#include "SearchKind.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class Stores;

// Every statement on 고객: searching by kind for the ledger and the look-ups, loading, the
// duplicate vehicle check, inserting and updating, and deleting a customer with all its data.
class CustomerStore
{
public:
    explicit CustomerStore(Stores &stores);

    // The window this store writes for: its changes are announced as that window's.
    void setOrigin(const QObject *origin) { m_origin = origin; }

    // The columns of the customer look-up: 고객명, 차량번호, 차량명 and 고객코드. The opener
    // loads the chosen customer by its code, so nothing else is read for lists of thousands.
    static QStringList pickColumns();
    // The columns of the second customer look-up: 고객명, 차량번호, 소속회사, 차량명.
    static QStringList valueColumns();

    // Rows of the customer look-up, matched as the kind's table says (차량번호 and the
    // telephone numbers contain text, 고객명 begins with it). 소속회사 lists every customer
    // in the order of entry.
    std::optional<QList<QStringList>> customers(SearchKind kind, const QString &text);
    // Rows of the second look-up by 차량번호 (contains), 고객명 or 소속회사 (begins with);
    // an empty text lists all (for 소속회사: every customer with a company). The telephone
    // kinds give no rows.
    std::optional<QList<QStringList>> values(SearchKind kind, const QString &text);
    // The same rows, read a slice at a time for the look-up windows; nullptr when the
    // statement failed (lastError()).
    std::unique_ptr<RowReader> customerReader(SearchKind kind, const QString &text);
    std::unique_ptr<RowReader> valueReader(SearchKind kind, const QString &text);

    // At most limit customers whose kind column contains word anywhere, in key order.
    // nullopt when the statement failed (lastError()).
    std::optional<QList<CustomerRecord>> search(SearchKind kind, const QString &word, int limit);
    std::optional<CustomerRecord> load(qint64 code);

    // Whether saving vehicle would give it to a second customer. When updating, keeping the
    // customer's own stored number is no duplicate.
    bool isDuplicateVehicle(const QString &vehicle, qint64 updatingCode = 0);

    // Inserts the customer (fields already cut) with its bankbook row (line 0) and an empty
    // receivable summary, all or nothing. Returns the new key, 0 on failure.
    qint64 insert(const CustomerRecord &record);
    // The key of the first customer with each vehicle number (customers without one left
    // out); nullopt when the statement failed.
    std::optional<QHash<QString, qint64>> vehicleCodes();
    // Inserts the customers (fields already cut), each with its bankbook row and empty
    // receivable summary as insert() makes them, a batch of rows per statement. Runs in
    // the caller's transaction on the base store, which rolls back what was done when it
    // fails. step(n) is told of every n customers written and stops the work by answering
    // false (then lastError() is empty). No change is announced: no window shows a customer
    // that did not exist.
    bool insertMany(const QList<CustomerRecord> &records, const std::function<bool(int)> &step);
    enum class UpdateResult { Updated, Missing, Failed, Conflict };
    // Writes the columns in which record differs from loaded, the record as it was read
    // before the user changed it, and nothing else. Conflict, with nothing written, when
    // the customer was saved elsewhere since loaded was read (its row version moved on);
    // Missing when it was deleted.
    UpdateResult update(const CustomerRecord &record, const CustomerRecord &loaded);
    // Deletes the customer's 고객, 고객미수금, 통장 and 정비내역 rows as one action; the memo
    // stays.
    bool remove(qint64 code);
    // Every stored resident number keeps only its front part (the birth date) and nothing
    // else of the customers changes but their row versions, all or nothing. Answers how many
    // customers had a back part; nullopt on failure.
    std::optional<int> eraseResidentBackParts();

    QString lastError() const { return m_lastError; }

private:
    // A list's statement; an empty one for a search that lists nothing.
    std::optional<ListStatement> customerSelect(SearchKind kind, const QString &text);
    std::optional<ListStatement> valueSelect(SearchKind kind, const QString &text);
    static ListStatement select(const QStringList &columns, const QString &where,
                                const QVariantList &params, const QString &order);
    // Every customer by column: the first page walks the column's index, the rest is a scan
    // and a sort, which for every row costs less than a walk with a look-up per row.
    ListStatement everyCustomerBy(const QStringList &columns, const QString &column) const;
    std::optional<QList<QStringList>> rows(const ListStatement &s);
    std::unique_ptr<RowReader> reader(const ListStatement &s);

    Stores &m_stores;
    const QObject *m_origin = nullptr;
    QString m_lastError;
};
