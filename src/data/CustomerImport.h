#pragma once

#include "CustomerRecord.h"
#include "TableFile.h"

#include <QList>
#include <QString>

#include <functional>

class Stores;

// What to do with a row whose vehicle number a customer of the shop already has.
enum class DuplicateChoice {
    Skip, // the row is left out
    FillEmpty, // the customer's empty fields are filled from the row
    AddAnyway // the row becomes a customer of its own, as the ledger allows after asking
};

struct ImportRefusal
{
    int line = 0;
    QString reason;
};

struct ImportSummary
{
    int added = 0;
    int updated = 0;
    int skipped = 0;
    QList<ImportRefusal> refused;
    bool cancelled = false;
    QString error; // in Korean; empty when the import was stored or cancelled

    bool stored() const { return !cancelled && error.isEmpty(); }
    // "추가 3명, 빈 칸 채움 1명, 건너뜀 2줄, 가져오지 못함 1줄".
    QString counts() const;
    // The refused rows, one "123번째 줄: why" line each.
    QStringList refusalLines() const;
};

// Imports a customer list into the shop all or nothing: every row is made a record by
// ImportRules, refused rows are listed with their line, rows whose vehicle number is
// already in the shop (or earlier in the same list) are handled as the duplicate choice
// says, and all writes go into one transaction that a failure or a cancel rolls back.
class CustomerImport
{
public:
    explicit CustomerImport(Stores &stores);

    // Told how many of total customers were written; answering false cancels the import.
    void setProgress(std::function<bool(qint64 done, qint64 total)> progress)
    {
        m_progress = std::move(progress);
    }

    // rows without the header row; targets by column (ImportMapping).
    ImportSummary run(const QList<TableRow> &rows, const QList<int> &targets,
                      DuplicateChoice duplicates);

    static QString choiceName(DuplicateChoice choice);

private:
    Stores &m_stores;
    std::function<bool(qint64, qint64)> m_progress;
};
