#pragma once

#include <QString>

class Database;
class Prompter;

// The tables of the three stores: creating a new store, and the steps that bring an older
// store up to date. Every step runs only when its table, column or index is missing, so
// running them again changes nothing.
class Schema
{
public:
    // New stores with every table, column and index.
    static bool createBase(Database &db);
    static bool createMaintenance(Database &db);
    static bool createPostal(Database &db);

    // Brings an older base store up to date: the steps below, in this order. False (after
    // the step's message) when a table could not be made; the later steps did not run.
    static bool upgradeBase(Prompter &prompter, Database &db);
    // The same for the maintenance store: the 통장 and 상태 columns of 정비내역 and its
    // indexes.
    static void upgradeMaintenance(Prompter &prompter, Database &db);

    // The steps of upgradeBase.
    static void addRegistrationNumber(Prompter &prompter, Database &db);
    static bool ensureBankbookTable(Database &db);
    // One 통장 row (line 0) per customer, only when 고객 has rows and 통장 has none.
    static void fillBankbookRows(Prompter &prompter, Database &db);
    static bool ensureMemoTable(Database &db);
    // The estimate work table 견적서 when it is missing, and the tables of the kept
    // estimates (견적보관, 견적보관내역).
    static bool ensureEstimateTables(Database &db);
    // Kept estimates from before they remembered where their rows went: the day and the
    // customer of the move (이관일자 '', 이관고객코드 0 for the ones kept so far).
    static void addEstimateLedgerMark(Prompter &prompter, Database &db);
    // The notice letter's text 안내장 when it is missing (its row comes with the first use).
    static bool ensureNoticeTable(Database &db);
    // Indexes the searches need; not part of the older layout, added when missing.
    static bool ensureBaseIndexes(Database &db);

    // The index step of upgradeMaintenance.
    static bool ensureMaintenanceIndexes(Database &db);
};
