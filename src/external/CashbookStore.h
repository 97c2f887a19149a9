#pragma once

#include "Database.h"

#include <QString>
#include <QVariant>

class Cursor;
class Prompter;

// The statements on the cashbook program's two files: the old one (InOutCash), read only,
// and the new one (dbRivodoro), written. Both belong to the cashbook program, so they are
// opened without changing how that program keeps them.
class CashbookStore
{
public:
    struct Account
    {
        QVariant code;
        QString name;
        QVariant section;
    };
    struct Entry
    {
        QVariant code;
        QString date; // "yyyy-mm-dd"
        QString account;
        QString detail;
        QVariant income;
        QVariant outlay;
    };

    explicit CashbookStore(Prompter &prompter);
    ~CashbookStore();
    CashbookStore(const CashbookStore &) = delete;
    CashbookStore &operator=(const CashbookStore &) = delete;

    // Opens both files; on failure the store's error is shown titled "Error".
    bool open(const QString &oldPath, const QString &newPath);
    void closeOld();
    void close();

    Database &newFile() { return m_new; }

    // The old file's accounts with a name and its entries with a kind, in code order; false
    // after the message of the failed statement.
    bool readAccounts(Cursor &cursor);
    bool readEntries(Cursor &cursor);

    // Rows of the new file; false with the store's error in newFile().
    bool insertAccount(const Account &account);
    bool insertEntry(const Entry &entry);

private:
    Prompter &m_prompter;
    Database m_old;
    Database m_new;
};
