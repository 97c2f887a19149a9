/*
 * Runs the customer import without a window. It checks the duplicates option, reads the table
 * file, settles the column mapping and prints it. For a file-based shop it then holds the data
 * folder. It opens and upgrades the base store, imports the rows and, only after a stored import,
 * remembers the mapping for the next run. Option problems end with 2; a file, lock, store or
 * import failure ends with 1.
 */
#include "CustomerImportCommand.h"

#include "ConsolePrompter.h"
#include "DataPaths.h"
#include "ImportMapping.h"
#include "Schema.h"
#include "StoreLock.h"
#include "Stores.h"
#include "TableFile.h"

#include <QTextStream>

// The text is trimmed and lower-cased first, so " SKIP " gives Skip. An empty text (no
// --duplicates given) also gives Skip. Lower-casing leaves the Korean words as they are.
std::optional<DuplicateChoice> CustomerImportCommand::choice(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == QLatin1String("skip") || t == QStringLiteral("건너뛰기"))
        return DuplicateChoice::Skip;
    if (t == QLatin1String("fill") || t == QStringLiteral("채우기")
        || t == QStringLiteral("빈칸채우기"))
        return DuplicateChoice::FillEmpty;
    if (t == QLatin1String("add") || t == QStringLiteral("추가"))
        return DuplicateChoice::AddAnyway;
    return std::nullopt;
}

int CustomerImportCommand::run(const Request &request, const DataPaths &paths, Settings &settings,
                               QTextStream &out, QTextStream &err)
{
    const auto duplicates = choice(request.duplicates);
    if (!duplicates) {
        err << QStringLiteral("--duplicates 다음에는 skip(건너뛰기), fill(채우기), add(추가) 중 "
                              "하나가 와야 합니다.")
            << Qt::endl;
        return 2;
    }
    const TableData data = TableFile::read(request.file);
    if (!data.ok()) {
        err << data.error << Qt::endl;
        return 1;
    }
    // An empty file stops here, before any mapping is worked out or any store is touched.
    if (data.rows.isEmpty()) {
        err << QStringLiteral("파일에 가져올 줄이 없습니다: ") << request.file << Qt::endl;
        return 1;
    }
    const QStringList firstRow = data.rows.first().cells;
    const bool hasHeader = ImportMapping::looksLikeHeader(firstRow);
    // columns is the widest row, so ragged rows of 3, 5 and 4 cells give 5; the recalled mapping
    // is fitted to that width.
    int columns = 0;
    for (const TableRow &r : data.rows)
        columns = std::max(columns, int(r.cells.size()));
    QList<int> targets;
    // An explicit --mapping always wins over the remembered or guessed one; any parse error ends
    // the run with 2 before the lock is taken.
    if (!request.mapping.isEmpty()) {
        QString error;
        targets = ImportMapping::parse(request.mapping, &error);
        if (!error.isEmpty()) {
            err << error << Qt::endl;
            return 2;
        }
    } else {
        targets = ImportMapping::recall(settings, firstRow, columns, hasHeader);
    }
    // At least one column must go to the name or the vehicle number; a mapping such as "-,휴대폰" has
    // neither and ends with 2.
    if (!targets.contains(ImportMapping::Name) && !targets.contains(ImportMapping::Vehicle)) {
        err << QStringLiteral("고객명이나 차량번호로 가져올 열이 없습니다. --mapping 으로 열마다 "
                              "항목을 정하십시오 (예: --mapping 고객명,차량번호,-,휴대폰).")
            << Qt::endl;
        return 2;
    }
    // The header row is not counted: 101 rows with a header print 100. An empty encoding is shown
    // as the Excel label.
    out << QStringLiteral("%1: %2줄 (%3)")
                    .arg(request.file)
                    .arg(data.rows.size() - (hasHeader ? 1 : 0))
                    .arg(data.encoding.isEmpty() ? QStringLiteral("엑셀") : data.encoding)
        << Qt::endl;
    // Columns mapped to Ignore are not listed. Numbering starts at 1, and the header's text is
    // quoted beside each column when the file has one.
    for (int i = 0; i < targets.size(); ++i) {
        if (targets[i] == ImportMapping::Ignore)
            continue;
        out << QStringLiteral("  %1번째 열%2 → %3")
                        .arg(i + 1)
                        .arg(hasHeader ? QStringLiteral(" \"%1\"").arg(firstRow.value(i))
                                       : QString())
                        .arg(ImportMapping::targetName(targets[i]))
            << Qt::endl;
    }

    // The data folder is held while the import writes, as the program holds it.
    StoreLock lock(paths.dbsDir);
    // With a server no folder lock is taken. Otherwise the lock is held until the function
    // returns, on every path.
    if (!request.server) {
        const FileLock::Result locked = lock.lock();
        if (locked != FileLock::Result::Locked) {
            err << (locked == FileLock::Result::CannotCreate
                            ? lock.createError()
                            : QStringLiteral("다른 Torvik 프로그램이나 백업 도구가 자료를 쓰고 "
                                             "있습니다. 그 프로그램이 끝난 뒤 다시 가져오십시오."))
                << Qt::endl;
            return 1;
        }
    }
    // Any question raised while opening or upgrading the stores is answered no, and its text goes
    // to the error output.
    ConsolePrompter prompter;
    Stores stores(paths, request.server);
    QString error;
    if (!stores.createMissing(&error)) {
        err << error << Qt::endl;
        return 1;
    }
    // No extra message here: the prompter has already written why the store could not be opened or
    // upgraded.
    if (!stores.openBase(prompter) || !Schema::upgradeBase(prompter, stores.base()))
        return 1;

    CustomerImport import(stores);
    int shownTenth = -1;
    import.setProgress([&](qint64 done, qint64 total) {
        // tenth = done*10/total, e.g. 37 of 120 gives 3. A total of 0 gives 10. A line is printed
        // only when the tenth changes, so a long import prints about eleven lines. The callback
        // always answers true.
        const int tenth = total > 0 ? int(done * 10 / total) : 10;
    if (tenth != shownTenth) {
        shownTenth = tenth;
        out << QStringLiteral("저장 중 … %1/%2명").arg(done).arg(total) << Qt::endl;
    }
    return true;
});
// The header row is dropped so that it is not imported as a customer.
const QList<TableRow> rows = hasHeader ? data.rows.mid(1) : data.rows;
const ImportSummary summary = import.run(rows, targets, *duplicates);
// Refused rows are listed whether or not the import as a whole was stored.
for (const QString &line : summary.refusalLines())
    out << QStringLiteral("가져오지 못함: ") << line << Qt::endl;
if (!summary.stored()) {
    err << summary.error << Qt::endl
        << QStringLiteral("고객 자료를 가져오지 않았습니다. 자료는 그대로입니다.") << Qt::endl;
    return 1;
}
// The headers are remembered only when the file had them; otherwise an empty list goes with the
// targets.
ImportMapping::remember(settings, hasHeader ? firstRow : QStringList(), targets, hasHeader);
out << QStringLiteral("고객 자료를 가져왔습니다 (같은 차량번호: %1): %2")
                .arg(CustomerImport::choiceName(*duplicates), summary.counts())
    << Qt::endl;
return 0;
}
