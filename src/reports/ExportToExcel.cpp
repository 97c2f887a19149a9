/*
 * Writes a grid's visible columns to an .xlsx workbook and opens it with the user's program.
 * ExportToExcel asks first, then writes the frame's lead rows, the caller's headers, the grid's
 * own header and data rows and any footer rows into a temporary file beside the final place. Only
 * when the writer closes cleanly is that file moved to a fresh timestamped name. A wait cursor and
 * ProgressRun are held during writing and released by stop() before every message, while
 * PartialFile deletes the temporary file on every failing return.
 */
#include "ExportToExcel.h"

#include "Grid.h"
#include "GridModel.h"
#include "Progress.h"
#include "Prompter.h"
#include "WaitCursor.h"
#include "XlsxSheetWriter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QStorageInfo>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace {
const QString CrLf = QStringLiteral("\r\n");
const QString ProgressCaption = QStringLiteral("엑셀로 내보내는 중...");

// Numbers of the error messages, one per kind of fault.
constexpr int DiskFull = 61;
constexpr int FileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int SheetRefused = 1004;

// Below this much free space a failed write is put down to a full disk.
constexpr qint64 NearlyFull = 1024 * 1024;
// Most digits a spreadsheet number keeps exactly; longer ones stay text.
constexpr int ExactDigits = 15;
// Temporary names tried before giving up.
constexpr int MostTries = 100;
// How often a long export lets the progress window repaint.
constexpr int RepaintMs = 100;

// The progress of one export: shown at the start, gone when the export ends however it ends.
class ProgressRun
{
public:
    // With a null progress only the repaint timer runs; the step count is set once, here.
    ProgressRun(Progress *progress, int steps)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->SetFormMode(ProgressCaption, steps);
        m_sinceRepaint.start();
    }
    ~ProgressRun() { finish(); }
    ProgressRun(const ProgressRun &) = delete;
    ProgressRun &operator=(const ProgressRun &) = delete;

    void step()
    {
        if (!m_progress)
            return;
        m_progress->ProgInc();
        // Events are handled at most once per RepaintMs so the window repaints without costing a
        // pass per cell; user input is excluded so the form cannot be used mid-export.
        if (m_sinceRepaint.elapsed() >= RepaintMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            m_sinceRepaint.restart();
        }
    }
    // Nulling m_progress makes a second call, such as the destructor's after stop(), do nothing.
    void finish()
    {
        if (m_progress)
            m_progress->Finish();
        m_progress = nullptr;
    }

private:
    Progress *m_progress;
    QElapsedTimer m_sinceRepaint;
};

// The file an export is written to before it is complete, beside its final place. Made
// like any new file (so the finished export has the usual permissions), and removed again
// unless kept.
class PartialFile
{
public:
    explicit PartialFile(const QString &folder)
        : m_folder(folder)
    { }
    // Nothing is removed when create() never succeeded (empty path) or keep() was called.
    ~PartialFile()
    {
        if (!m_path.isEmpty() && !m_kept)
            QFile::remove(m_path);
    }
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    bool create()
    {
        const QDir dir(m_folder);
        // The process id and the milliseconds keep other exports from picking the same stem; the
        // counter covers names taken anyway.
        const QString stem = QStringLiteral(".torvik-export-%1-%2-")
                                     .arg(QCoreApplication::applicationPid())
                                     .arg(QDateTime::currentMSecsSinceEpoch());
        for (int n = 1; n <= MostTries; ++n) {
            QFile file(dir.filePath(stem + QString::number(n) + QStringLiteral(".part")));
            // NewOnly makes the open fail rather than reuse an existing file, so no two exports
            // write into the same temporary file.
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                m_path = file.fileName();
                return true;
            }
            m_error = file.errorString();
            // A failed open that left no file at that name was not a clash, so further numbers
            // would fail too. After MostTries taken names the result is also false, with the last
            // error kept.
            if (!file.exists())
                return false; // not a name taken: the folder refuses
        }
        return false;
    }
    QString path() const { return m_path; }
    QString error() const { return m_error; }
    void keep() { m_kept = true; }

private:
    QString m_folder;
    QString m_path;
    QString m_error;
    bool m_kept = false;
};

// What the grid shows in a cell; row 0 is the header row. A check box shows no text, so
// its "1" or "0" goes over.
QString shownText(const Grid &grid, int col, int row)
{
    // Row 0 is the header, read from the grid; data rows are 1-based in the grid but 0-based in
    // the model, hence the minus ones.
    if (row == 0)
        return grid.text(col, 0);
    const QModelIndex index = grid.view()->model()->index(row - 1, col - 1);
    if (GridCellType(index.data(GridModel::CellTypeRole).toInt()) == GridCellType::Check)
        return grid.text(col, row);
    return index.data(Qt::DisplayRole).toString();
}

// The caller asks only about row 1, so a column's first data row decides whether the whole column
// is text.
bool isTextCell(const Grid &grid, int col, int row)
{
    const QModelIndex index = grid.view()->model()->index(row - 1, col - 1);
    return GridCellType(index.data(GridModel::CellTypeRole).toInt()) == GridCellType::Text;
}

// A shown number ("1,234,567", "-5", "12.50") goes over as a number; anything else as text.
void writeValue(XlsxSheetWriter &writer, int row, int col, const QString &shown)
{
    // For example, "1,234.50" becomes "1234.50": whole "1234", fraction "50", so it goes over as a
    // number with 2 decimals.
    QString plain = shown.trimmed();
    plain.remove(u',');
    // Only a leading minus counts; "+5" or "5-" fails the digit test and stays text.
    const bool negative = plain.startsWith(u'-');
    const QStringView digits = QStringView(plain).mid(negative ? 1 : 0);
    const qsizetype point = digits.indexOf(u'.');
    const QStringView whole = point < 0 ? digits : digits.left(point);
    const QStringView fraction = point < 0 ? QStringView() : digits.mid(point + 1);
    const auto allDigits = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar ch) { return ch.isDigit(); });
    };
    // Text results: "-" and ".5" have no whole part, "12." has a point with no fraction, and a
    // 16-digit account number exceeds ExactDigits.
    const bool number = !whole.isEmpty() && allDigits(whole) && allDigits(fraction)
            && (point < 0 || !fraction.isEmpty()) && whole.size() + fraction.size() <= ExactDigits;
    if (!number) {
        writer.writeText(row, col, shown);
        return;
    }
    // The parsed value, its number of decimals and the text as shown all go to the writer.
    writer.writeNumber(row, col, plain.toDouble(), int(fraction.size()), shown);
}

void showFailure(Prompter &prompter, int number, const QString &description)
{
    // The message reads "<number> <description>", a blank line, then a fixed closing sentence.
    prompter.message(QString::number(number) + QChar(u' ') + description + CrLf + CrLf
                             + QStringLiteral("정상적으로 수행할 수 없습니다."),
                     prompter.applicationTitle(), MsgIcon::None);
}

// Why the finished workbook could not be written: a full disk or anything else.
void showWriteFailure(Prompter &prompter, const QString &folder, const QString &error)
{
    // Disk-full is reported only when the storage can be read and has under 1 MiB free; any other
    // case reports the writer's own error.
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < NearlyFull) {
        showFailure(prompter, DiskFull,
                    QStringLiteral("디스크 공간이 부족합니다: ")
                            + QDir::toNativeSeparators(folder));
        return;
    }
    showFailure(prompter, FileAccess,
                QStringLiteral("엑셀 파일을 쓰지 못했습니다: ") + QDir::toNativeSeparators(folder)
                        + QStringLiteral(" (") + error + QChar(u')'));
}
} // namespace

bool ExportToExcel(Grid &grid, int lastCol, const QStringList &footers, const QString &title,
                   const QStringList &headers, int firstCol, const ExcelExportSetup &setup)
{
    // The single footer list becomes one footer row.
    return ExportToExcel(grid, lastCol, QList<QStringList> {footers}, title, headers, firstCol,
                         setup);
}

bool ExportToExcel(Grid &grid, int lastCol, const QList<QStringList> &footerRows,
                   const QString &title, const QStringList &headers, int firstCol,
                   const ExcelExportSetup &setup)
{
    // No lead rows or file title: a default-built ExcelSheetFrame.
    return ExportToExcel(grid, lastCol, footerRows, title, headers, firstCol, setup,
                         ExcelSheetFrame());
}

bool ExportToExcel(Grid &grid, int lastCol, const QList<QStringList> &footerRows,
                   const QString &title, const QStringList &headers, int firstCol,
                   const ExcelExportSetup &setup, const ExcelSheetFrame &frame)
{
    Prompter &prompter = setup.prompter;
    const int rows = grid.dataRowCount();
    QList<int> columns;
    // For example, with firstCol 0, lastCol 12 and maxCols 10, grid columns 1 to 10 are taken,
    // minus any hidden.
    for (int g = qMax(1, firstCol); g <= qMin(lastCol, grid.maxCols()); ++g) {
        if (!grid.isColumnHidden(g))
            columns << g;
    }
    // Nothing to export is reported before the question, and nothing is created.
    if (rows == 0 || columns.isEmpty()) {
        prompter.message(QStringLiteral("엑셀로 보낼 데이터가 없습니다.") + CrLf
                                 + QStringLiteral("자료 검색후 엑셀로 보내세요."),
                         prompter.applicationTitle(), MsgIcon::Information);
        return false;
    }
    if (!prompter.question(QStringLiteral("정말로 자료를 엑셀로 내보낼까요?") + CrLf
                                   + QStringLiteral("자료의 양에 따라 시간이 다소 걸릴수도 "
                                                    "있습니다."),
                           prompter.applicationTitle(), true)) {
        return false;
    }

    // Held in an optional so stop() can drop the wait cursor while it is still in scope.
    std::optional<WaitCursor> waiting(std::in_place);
    // One step per cell written from the grid: its header row and its data rows.
    ProgressRun progress(setup.progress, int(columns.size()) * (rows + 1));
    // Every exit after this point calls stop() before its message, so no message box appears under
    // the wait cursor or behind the progress window.
    const auto stop = [&] {
        progress.finish();
        waiting.reset();
    };

    // mkpath also succeeds when the folder already exists.
    const QString folder = setup.folder.isEmpty() ? DefaultExportFolder() : setup.folder;
    if (!QDir().mkpath(folder)) {
        stop();
        showFailure(prompter, PathNotFound,
                    QStringLiteral("폴더를 만들 수 없습니다: ") + QDir::toNativeSeparators(folder));
        return false;
    }
    // The workbook is written under a temporary name beside its final place and renamed
    // only once it is complete; whatever fails, the temporary file goes.
    PartialFile partial(folder);
    if (!partial.create()) {
        stop();
        showFailure(prompter, FileAccess,
                    QStringLiteral("폴더에 파일을 쓸 수 없습니다: ")
                            + QDir::toNativeSeparators(folder) + QStringLiteral(" (")
                            + partial.error() + QChar(u')'));
        return false;
    }
    const QString partialPath = partial.path();

    XlsxSheetWriter writer;
    // The sheet name comes from title, even when frame.fileTitle names the file.
    if (!writer.open(partialPath, XlsxSheetWriter::sheetNameFor(title))) {
        stop();
        prompter.message(QStringLiteral("오류번호 : ") + QString::number(SheetRefused) + CrLf
                                 + QStringLiteral("오류내용 : ") + writer.error(),
                         QStringLiteral("오류"), MsgIcon::Warning);
        return false;
    }

    // Lead rows start at column 0 and take no progress steps; the table begins below them at row
    // lead.
    const int lead = int(frame.leadRows.size());
    for (int r = 0; r < lead; ++r) {
        const QStringList &texts = frame.leadRows.at(r);
        for (int c = 0; c < texts.size(); ++c)
            writer.writeText(r, c, texts.at(c));
    }
    for (int c = 0; c < columns.size(); ++c) {
        const int g = columns.at(c);
        // A text column writes every cell, footers included, as text, so codes such as "007" keep
        // their zeros.
        const bool textColumn = isTextCell(grid, g, 1);
        if (textColumn)
            writer.setTextColumn(c);
        // headers is indexed by grid column minus one; value() gives "" when it is shorter.
        writer.writeText(lead, c, headers.value(g - 1));
        // For example, with lead 2 and rows 3: headers on sheet row 2, the grid header on row 3,
        // data on rows 4 to 6, footers from row 7.
        for (int r = 0; r <= rows; ++r) {
            const QString shown = shownText(grid, g, r);
            // The grid's header row always goes over as text.
            if (r == 0 || textColumn)
                writer.writeText(lead + r + 1, c, shown);
            else
                writeValue(writer, lead + r + 1, c, shown);
            progress.step();
        }
        for (int f = 0; f < footerRows.size(); ++f) {
            // Footer lists are indexed like headers, so a short list leaves the remaining cells
            // empty.
            const QString footer = footerRows.at(f).value(g - 1);
            if (textColumn)
                writer.writeText(lead + rows + 2 + f, c, footer);
            else
                writeValue(writer, lead + rows + 2 + f, c, footer);
        }
    }

    // On a failed close the temporary file is removed when partial goes out of scope.
    if (!writer.close()) {
        stop();
        showWriteFailure(prompter, folder, writer.error());
        return false;
    }
    QString moveError;
    const QString path
            = MoveToFreshName(partialPath, folder,
                              ExportFileBase(frame.fileTitle.isEmpty() ? title : frame.fileTitle,
                                             QDateTime::currentDateTime()),
                              &moveError);
    // The temporary file is still removed here, since keep() has not been called.
    if (path.isEmpty()) {
        stop();
        showFailure(prompter, FileAccess,
                    QStringLiteral("엑셀 파일의 이름을 정하지 못했습니다: ")
                            + QDir::toNativeSeparators(folder) + QStringLiteral(" (") + moveError
                            + QChar(u')'));
        return false;
    }
    partial.keep(); // it is the export now

    stop();
    // A missing open function or a false result still returns true: the file exists, and the
    // message gives its path.
    if (!setup.open || !setup.open(path)) {
        prompter.message(QStringLiteral("엑셀 파일을 열 프로그램을 찾지 못했습니다.") + CrLf
                                 + QStringLiteral("파일은 아래 위치에 저장되었습니다.") + CrLf
                                 + CrLf + QDir::toNativeSeparators(path),
                         prompter.applicationTitle(), MsgIcon::Information);
    }
    return true;
}
