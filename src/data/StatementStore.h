#pragma once

#include <QList>
#include <QString>

#include <optional>

class Database;
class Stores;

// One service line of a maintenance statement: what the statement's grid shows of it.
struct StatementLine
{
    qint64 lineCode = 0; // 정비코드
    QString date; // 정비일자
    QString text; // 부품명
    QString status; // 상태, one letter
    qint64 quantity = 0; // 수량
    qint64 price = 0; // 판매단가
    qint64 amount = 0; // 금액 = price × quantity
    qint64 discount = 0; // 활인: what was taken off; the line was charged amount − discount
};

// The two balances of the ledger's receipt statement, from the signed effect of every line
// (판매금액 − 입금액).
struct ReceiptBalances
{
    qint64 broughtForward = 0; // 전미수: the lines dated before the first day
    qint64 due = 0; // 미수금: the lines dated on or before the last day

    bool operator==(const ReceiptBalances &) const = default;
};

// The statements behind the documents a customer is handed: the maintenance statement's
// lines, their status and their subtotal, and the receipt's balances. Periods are
// "yyyy.mm.dd" texts, compared as text.
class StatementStore
{
public:
    explicit StatementStore(Stores &stores);

    // The customer's service lines (구분 "1") dated from..to, by date and key; the records a
    // printed statement lists.
    std::optional<QList<StatementLine>> serviceLines(qint64 customer, const QString &from,
                                                     const QString &to);
    // What those same lines were charged (판매금액, their discounts taken off): the subtotal
    // the printed statement shows, as the receipt of the period and the balance count them.
    std::optional<qint64> serviceSubtotal(qint64 customer, const QString &from, const QString &to);
    // Stores a line's status (its first letter; "" is allowed).
    bool setStatus(qint64 lineCode, const QString &status);

    // 전미수 before first and 미수금 up to last; a customer without lines owes 0.
    std::optional<ReceiptBalances> balances(qint64 customer, const QString &first,
                                            const QString &last);

    QString lastError() const { return m_lastError; }
    int lastErrorCode() const { return m_lastErrorCode; }

private:
    void failed(const Database &db);

    Stores &m_stores;
    QString m_lastError;
    int m_lastErrorCode = 0;
};
