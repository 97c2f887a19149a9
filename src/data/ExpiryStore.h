#pragma once

#include "ListStatement.h"
#include "RowReader.h"
#include "SearchKind.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class Stores;

// Which expiry date of a customer: the insurance's (보험만기) or the inspection's (검사만기).
enum class ExpiryKind { Insurance, Inspection };

// A customer found by the expiry inquiry, with what its list, labels and letters show.
struct ExpiryCustomer
{
    qint64 code = 0;
    QString name;
    QString vehicle;
    QString insurer;
    QString insuranceExpiry;
    QString inspectionExpiry;
    QString postalCode;
    QString address;
};

// Which customers the SMS list selects: all, or those whose inspection, insurance or either
// date lies in a period.
enum class ContactFilter { All = 0, Inspection = 1, Insurance = 2, Either = 3 };

// One customer of the SMS list, as read: the list decides which number it shows.
struct ContactRow
{
    qint64 code = 0;
    QString name;
    QString vehicle;
    QString homePhone;
    QString mobile;
    QString insuranceExpiry;
    QString inspectionExpiry;
};

// The statements on the customers' insurance and inspection expiry dates: the inquiry of a
// period, the list whose dates are changed, the change of one date, and the SMS list.
// Typed texts and dates are bound values: a quote in them is data.
class ExpiryStore
{
public:
    explicit ExpiryStore(Stores &stores);

    // The window this store writes for: its changes are announced as that window's.
    void setOrigin(const QObject *origin) { m_origin = origin; }

    // The column of a kind: "보험만기" or "검사만기".
    static QString column(ExpiryKind kind);

    // Customers whose vehicle number contains fragment ("" = any) and whose date of the kind
    // lies from..to, both ends included (dates compare as text), by name. Every match.
    std::optional<QList<ExpiryCustomer>> expiring(ExpiryKind kind, const QString &fragment,
                                                  const QString &from, const QString &to);
    // The same customers as the inquiry's grid rows (고객명, 차량번호, 보험회사, 보험만기,
    // 검사만기, 고객코드), read a slice at a time; each customer read is also handed to each.
    // nullptr when the statement failed.
    std::unique_ptr<RowReader> expiringReader(ExpiryKind kind, const QString &fragment,
                                              const QString &from, const QString &to,
                                              const std::function<void(ExpiryCustomer)> &each);

    // The columns of the change list, in grid order: 고객명, 차량번호, 보험회사, 보험만기,
    // 검사만기, 자택전화, 직장전화, 휴대폰, 삐삐, 소속회사, 차량명, 주민번호, 차량색상,
    // 우편번호, 주소, 기타사항, 등록일자, 고객코드.
    static QStringList changeColumns();
    // The customers with at least one expiry date whose vehicle number contains word or
    // whose name begins with it (kind 차량번호 or 고객명), one row of changeColumns() each.
    std::optional<QList<QStringList>> changeList(SearchKind kind, const QString &word);
    // The same rows read a slice at a time; nullptr when the statement failed.
    std::unique_ptr<RowReader> changeReader(SearchKind kind, const QString &word);
    // The change-list row of one customer as stored now; an empty row when it is gone.
    std::optional<QStringList> changeRow(qint64 code);

    enum class UpdateResult { Updated, Missing, Failed };
    // Stores one expiry date of a customer; its other columns stay as they are.
    UpdateResult setExpiry(qint64 code, ExpiryKind kind, const QString &date);

    // The SMS list: every customer (All) or those whose dates of the filter lie in
    // from..to, by vehicle number and name.
    std::optional<QList<ContactRow>> contacts(ContactFilter filter, const QString &from,
                                              const QString &to);

    QString lastError() const { return m_lastError; }

private:
    std::optional<ListStatement> expiringSelect(ExpiryKind kind, const QString &fragment,
                                                const QString &from, const QString &to);
    // Whether the first page of expiringSelect is found sooner by walking the names than
    // by the dates: when the period holds many customers.
    bool manyExpiring(ExpiryKind kind, const QString &fragment, const QString &from,
                      const QString &to);
    // The change list of a search, in the column's order.
    std::optional<ListStatement> changeStatement(SearchKind kind, const QString &word);
    static QString changeSelect();
    std::optional<QList<QStringList>> changeRows(const QString &sql, const QVariantList &params);

    Stores &m_stores;
    const QObject *m_origin = nullptr;
    QString m_lastError;
};
