#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Prompter;
class Stores;

// The shop's own record, the one row of 사용자등록.
class ShopStore
{
public:
    static constexpr int kFieldCount = 10;
    static constexpr int kRowCode = 9999; // the code the row is kept under
    static constexpr int kNoRow = 9998; // what the screen holds when no row was loaded

    ShopStore(Stores &stores, Prompter &prompter);

    // The column of each entry field, in field order.
    static QStringList columns();

    // Opens the base store; false after its message.
    bool open();
    // True when the table holds no row (or cannot be read).
    bool isEmpty();
    // The first row's values in field order and its code; rowCode kNoRow and empty texts
    // when there is none.
    QStringList load(int *rowCode);
    // Writes the row: in place when rowCode is kRowCode, otherwise as the only row.
    // False after a message when the store refused.
    bool save(const QStringList &fields, int rowCode);
    // 사용자명 of the first row; "" when there is none.
    QString shopName();

private:
    bool replaceRow(const QStringList &fields);
    int rowCount(int code);

    Stores &m_stores;
    Prompter &m_prompter;
};
