#pragma once

#include "SqlDialect.h"

#include <QString>
#include <QStringList>

class Database;
class Prompter;

// The tables of the three stores, on both engines. Each store records the version of its
// layout in schema_version; numbered steps, one list for both engines, bring it from one
// version to the next, each step in one transaction with its new version number. A store of
// a newer version than the program is refused and left as it is.
//
// Version 1 is the layout of the files the program kept before the version was recorded;
// such a file (version 0, tables present) is brought to version 1 by the steps below, which
// look for what is missing, exactly as the program always did.
class Schema
{
public:
    // The version of each store this program writes.
    static int currentVersion(StoreId store);
    // The version a store records; 0 when it records none (new, or from before versions).
    static int storedVersion(Database &db);

    // The key columns of a table of the current version, as the tables were made (the engine
    // may keep another case of Latin names); empty for a table the stores do not have.
    // Readers that want the same order of rows on both engines end their order with them.
    static QStringList keyColumns(const QString &table);

    // A new store: every table, column and index of the current version.
    static bool create(Database &db);
    static bool createBase(Database &db) { return create(db); }
    static bool createMaintenance(Database &db) { return create(db); }
    static bool createPostal(Database &db) { return create(db); }

    enum class Outcome { Ready, Newer, Failed };
    // Brings the store of db up to the current version (an empty one is created). Newer:
    // the store was made by a newer program and was not touched; the user was told.
    static Outcome upgrade(Prompter &prompter, Database &db);
    // The message for a store of a newer version.
    static QString newerMessage(StoreId store, int stored);

    // The base store brought up to date at login, its changes recorded from then on; false
    // after a message.
    static bool upgradeBase(Prompter &prompter, Database &db);
    // The same for the maintenance store.
    static bool upgradeMaintenance(Prompter &prompter, Database &db);

    // Brings a base file of version 0 to version 1: the steps below, in this order. False
    // (after the step's message) when a table could not be made; the later steps did not run.
    static bool upgradeOlderBase(Prompter &prompter, Database &db);
    // Says who writes through db, so that what it changes goes into the change record.
    static bool startRecording(Prompter &prompter, Database &db);
    // Works out the kept dates of the oldest unpaid lines that are not known yet (after the
    // base store's version 9); false after a message.
    static bool fillUnpaidSince(Prompter &prompter, Database &db);
    // The steps that bring a base file of version 0 to version 1.
    static void addRegistrationNumber(Prompter &prompter, Database &db);
    static bool ensureBankbookTable(Database &db);
    // One 통장 row (line 0) per customer, only when 고객 has rows and 통장 has none.
    static void fillBankbookRows(Prompter &prompter, Database &db);
    static bool ensureMemoTable(Database &db);
    // The estimate work table 견적서 when it is missing, and the tables of the kept
    // estimates (견적보관, 견적보관내역).
    static bool ensureEstimateTables(Database &db);
    // The notice letter's text 안내장 when it is missing (its row comes with the first use).
    static bool ensureNoticeTable(Database &db);
    // Indexes the searches need; not part of the older layout, added when missing.
    static bool ensureBaseIndexes(Database &db);

    // The steps that bring a maintenance file of version 0 to version 1: the 통장 and 상태
    // columns of 정비내역 and its indexes.
    static void addLineFlags(Prompter &prompter, Database &db);
    static bool ensureMaintenanceIndexes(Database &db);
};
