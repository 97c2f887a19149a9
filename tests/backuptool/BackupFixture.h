#pragma once

#include "TestShop.h"

#include <QByteArray>
#include <QString>

// A shop whose program has ended: the three stores exist with customers and service lines
// and are closed, and the settings point the tool at them as the main window leaves them.
class BackupShop
{
public:
    explicit BackupShop(int customers = 40, int linesPerCustomer = 5);

    QString root() const { return m_shop.root(); }
    QString dbsDir() const;
    QString backupDir() const;
    QString storePath(const QString &name) const;
    Settings &settings() { return m_shop.settings(); }

    // Adds customers, each with service lines and a payment; the stores are closed after.
    void addCustomers(int customers, int linesPerCustomer, const QString &prefix);
    // Adds bulky service lines to one customer, so that a snapshot takes many steps.
    void addBulk(int lines);
    // Every row of every table of every store, as text: equal dumps are row-identical.
    QString dump() const;
    qint64 rows(const QString &store, const QString &table) const;

private:
    TestShop m_shop;
};

// The same file with one byte inverted.
void flipByte(const QString &path, qint64 offset);
QByteArray fileSha256(const QString &path);
// The files of a folder whose names match pattern (hidden ones included).
QStringList filesIn(const QString &folder, const QString &pattern = QStringLiteral("*"));
