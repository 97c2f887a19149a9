#pragma once

#include <QString>
#include <QStringList>

// A table whose inserts, updates and deletes go into the change record, as the connection that
// writes it names it (`on`). Its key columns are joined with '-' into the record's key; the
// customer column (empty: none) lets the record be read by customer. Hidden columns never go
// into the record, front columns only with their first six characters.
struct ChangeSource
{
    QString table; // the name the record shows
    QString on; // the table as the writing connection names it
    QStringList key;
    QString customer;
    QStringList columns; // every column of the table (for the engines that need them listed)
    QStringList hidden;
    QStringList front;
};
