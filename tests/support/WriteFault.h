#pragma once

#include <QString>

// A write error on demand, underneath SQLite: install() puts a file layer in front of the
// default one for every connection opened afterwards in this process, Qt's included. Once
// armed, the next write to the named store file or its write-ahead log fails as a full disk
// does; later writes go through again. Writes to rollback journals are never touched, so the
// error strikes where a transaction's pages reach the file: at its commit. armAfterCommit
// strikes just after the commit point instead.
class WriteFault
{
public:
    static bool install();
    // fileName: the store file's name without folder, e.g. "기초자료.db".
    static void arm(const QString &fileName);
    // Instead of a write, fails the flush of the store's rollback journal that follows its
    // truncation: with journal_mode TRUNCATE that truncation is the commit point, so the
    // commit has taken effect when the error is reported.
    static void armAfterCommit(const QString &fileName);
    static void disarm();
    // How many writes have been failed since the last arm().
    static int failures();
};
