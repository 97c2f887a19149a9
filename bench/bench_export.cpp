// The spreadsheet export of a 999-row statement: the grid read cell by cell, the .xlsx
// written under a temporary name and moved to its place, with the progress window shown.
#include "BenchRun.h"
#include "ExportToExcel.h"
#include "FrmProgress.h"
#include "Grid.h"
#include "ScriptedPrompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// The maintenance statement's grid: description, status, quantity, unit price, amount,
// labour (hidden) and line key (hidden).
void fillStatement(Grid &grid, int rows)
{
    // The description cycles through these six parts by row number: row r takes part r % 6, so
    // rows 6 and 12 both take the first.
    static const QStringList parts {QStringLiteral("엔진오일 교환 (5W30 합성유)"),
                                    QStringLiteral("브레이크 패드 앞"),
                                    QStringLiteral("타이어 위치 교환"),
                                    QStringLiteral("에어컨 필터"),
                                    QStringLiteral("배터리 90AH"),
                                    QStringLiteral("와이퍼 블레이드 한 쌍")};
    grid.setHeaderTexts({QStringLiteral("정비내용"), QStringLiteral("상태"), QStringLiteral("수량"),
                         QStringLiteral("단가"), QStringLiteral("계"), QStringLiteral("공임비"),
                         QStringLiteral("정비코드")});
    // Columns are counted from 1 here: 3 to 6 are quantity, unit price, amount and labour, and 6
    // and 7 are the two hidden ones.
    for (int c = 3; c <= 6; ++c)
        grid.setNumberColumn(c);
    grid.setColumnHidden(6);
    grid.setColumnHidden(7);
    QList<QStringList> lines;
    lines.reserve(rows);
    for (int r = 1; r <= rows; ++r) {
        // Quantity runs from 1 to 4 and price from 15000 to 105000 in steps of 2500; for row 38
        // that is 3 × 17500 = 52500 in the amount column, while labour stays empty.
        const qint64 quantity = 1 + r % 4;
        const qint64 price = 15000 + (r % 37) * 2500;
        lines << QStringList {parts.at(r % parts.size()),
                              QStringLiteral("A"),
                              QString::number(quantity),
                              QString::number(price),
                              QString::number(quantity * price),
                              QString(),
                              QString::number(r)};
    }
    grid.setRows(lines);
}

void BM_Export999Rows(benchmark::State &state)
{
    const int rows = int(state.range(0));
    Grid grid(nullptr, QStringLiteral("vs2"), 7, rows);
    fillStatement(grid, rows);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FrmProgress progress;
    ExcelExportSetup setup(prompter);
    setup.progress = &progress;
    setup.folder = dir.path();
    QString written;
    // Instead of opening the finished workbook, the callback keeps the path it was moved to, so
    // the loop can delete it.
    setup.open = [&written](const QString &path) {
        written = path;
        return true;
    };
    for (auto _ : state) {
        // A yes is queued afresh before every export, so each run finds its answer in the scripted
        // prompter.
        prompter.answerYes();
        if (!ExportToExcel(grid, 6, QStringList(6), QStringLiteral("정비내역서"), QStringList(6), 1,
                           setup)) {
            state.SkipWithError("the export failed");
            break;
        }
        // Deleting the workbook is left out of the time and keeps every run writing into the same
        // empty folder.
        state.PauseTiming();
        QFile::remove(written);
        state.ResumeTiming();
    }
    // Counting rows as items makes the report show rows per second.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Export999Rows)->Arg(999)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
