#pragma once

#include "RowVersion.h"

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
    // The first row's values in field order, its code and its row version; rowCode kNoRow
    // and empty texts when there is none.
    QStringList load(int *rowCode, qint64 *version = nullptr);
    // Writes the row: in place when rowCode is kRowCode, otherwise as the only row; the
    // row's version is then version + 1. Stale, with nothing written, when the row was saved
    // elsewhere since version was read; Failed after a message when the store refused.
    RowVersion::Outcome save(const QStringList &fields, int rowCode, qint64 version);
    // 사용자명 of the first row; "" when there is none.
    QString shopName();

private:
    bool replaceRow(const QStringList &fields, qint64 version);

    Stores &m_stores;
    Prompter &m_prompter;
};
