// The customer import: a list of 50 000 customers (a .csv and an .xlsx) read, and read and
// imported into a shop of its own (DemoShop::scratchShop), on files or on the server. After
// each import the customers it added are deleted again, outside the measured time.
#include "BenchShop.h"
#include "CustomerImport.h"
#include "DemoShop.h"
#include "ImportMapping.h"
#include "ScriptedPrompter.h"
#include "TableFile.h"
#include "XlsxSheetWriter.h"

#include "BenchRun.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each file holds this many customers plus one header row, which read() and import() both check
// against.
constexpr int kRows = 50000;

const QStringList kHeaders {"고객명",   "차량번호", "차종",     "휴대폰", "자택전화",
                            "보험회사", "보험만기", "등록일자", "주소",   "기타사항"};

// Every field follows from i alone, so the .csv and the .xlsx hold the same cells: the mobile
// number, 010 followed by 20000000 + i, is different on every row, two regions in five are empty
// so the plate starts with a space, and every tenth row has a note.
QStringList row(int i)
{
    static const QStringList regions {"서울", "경기", "", "", "인천"};
    static const QStringList models {"쏘나타", "아반떼", "그랜저", "포터", "스타렉스"};
    return {QStringLiteral("가져온고객%1").arg(i),
            QStringLiteral("%1 %2나 %3")
                    .arg(regions[i % 5])
                    .arg(10 + i / 9000)
                    .arg(1000 + i % 9000),
            models[i % 5],
            QStringLiteral("010%1").arg(20000000 + i),
            QStringLiteral("02-%1-%2").arg(300 + i % 600).arg(1000 + i % 9000),
            QStringLiteral("한빛화재"),
            QStringLiteral("2027-%1-%2").arg(1 + i % 12).arg(1 + i % 28),
            QStringLiteral("2019.%1.%2")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0')),
            QStringLiteral("경기도 수원시 팔달구 %1번길 %2").arg(i % 300).arg(i % 50),
            i % 10 == 0 ? QStringLiteral("단골 매달 점검") : QString()};
}

struct Files
{
    Files()
    {
        csv = dir.filePath(QStringLiteral("고객.csv"));
        QFile f(csv);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(csv));
        // No cell contains a comma, so joining with plain commas, without quoting, keeps ten
        // fields on every line.
        QByteArray text = kHeaders.join(QLatin1Char(',')).toUtf8() + "\r\n";
        for (int i = 0; i < kRows; ++i)
            text += row(i).join(QLatin1Char(',')).toUtf8() + "\r\n";
        f.write(text);
        f.close();

        xlsx = dir.filePath(QStringLiteral("고객.xlsx"));
        XlsxSheetWriter writer;
        if (!writer.open(xlsx, QStringLiteral("고객")))
            qFatal("cannot start the workbook");
        // Row 0 of the sheet is the header, so customer i goes to row i + 1, as in the .csv.
        for (int c = 0; c < kHeaders.size(); ++c)
            writer.writeText(0, c, kHeaders[c]);
        for (int i = 0; i < kRows; ++i) {
            const QStringList cells = row(i);
            for (int c = 0; c < cells.size(); ++c)
                writer.writeText(i + 1, c, cells[c]);
        }
        if (!writer.close())
            qFatal("cannot write the workbook: %s", qPrintable(writer.error()));
    }

    // Both files live in this folder, which is removed with the static object when the program
    // ends.
    QTemporaryDir dir;
    QString csv;
    QString xlsx;
};

Files &files()
{
    static Files f;
    return f;
}

// The shop the customers are imported into, one of its own with its base store open, and
// its last customer before any import.
struct Shop : BenchShop
{
    Shop()
        : BenchShop(DemoShop::scratchShop(QStringLiteral("import"),
                                          {.customers = 2000, .lines = 20000, .parts = 100}),
                    {.maintenance = false}, std::make_unique<ScriptedPrompter>())
    {
        if (!isOpen())
            qFatal("the shop: %s", qPrintable(failure()));
        // Taken before any import: removeImported deletes every row keyed above this code.
        lastCode = stores().base()
                           .scalar(QStringLiteral("SELECT max(고객코드) FROM 고객"))
                           .toLongLong();
    }

    // What an import added, taken away again.
    void removeImported()
    {
        Database &db = stores().base();
        // The rows of the two other tables are deleted before the customers themselves, each by a
        // key above lastCode.
        for (const char *sql :
             {"DELETE FROM 통장 WHERE Code > ?", "DELETE FROM 고객미수금 WHERE 고객코드 > ?",
              "DELETE FROM 고객 WHERE 고객코드 > ?"}) {
            // Leaving them would make the next import meet those customers again; with duplicates
            // skipped it could then add fewer than kRows, which import() reports as an error.
            if (!db.exec(QString::fromUtf8(sql), {lastCode}))
                qFatal("cannot remove the imported rows: %s", qPrintable(db.lastError()));
        }
    }

    qint64 lastCode = 0;
};

Shop &shop()
{
    static Shop s;
    return s;
}

void read(benchmark::State &state, const QString &path)
{
    for (auto _ : state) {
        // A short read is marked as an error but the loop goes on, so all three iterations still
        // run.
        const TableData data = TableFile::read(path);
        if (data.rows.size() != kRows + 1)
            state.SkipWithError("the file did not read whole");
    }
    state.counters["rows"] = kRows;
}

void BM_ReadCsv50k(benchmark::State &state)
{
    read(state, files().csv);
}
// Fixed at three iterations rather than the count the library would choose.
BENCHMARK(BM_ReadCsv50k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadXlsx50k(benchmark::State &state)
{
    read(state, files().xlsx);
}
BENCHMARK(BM_ReadXlsx50k)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the file to the committed transaction: what the user waits for after 가져오기.
void import(benchmark::State &state, const QString &path)
{
    Shop &s = shop();
    for (auto _ : state) {
        const TableData data = TableFile::read(path);
        // The columns are matched from the header row's texts, and mid(1) then passes only the
        // data rows to the import.
        const QList<int> targets = ImportMapping::guessAll(data.rows.first().cells);
        CustomerImport import(s.stores());
        const ImportSummary summary = import.run(data.rows.mid(1), targets, DuplicateChoice::Skip);
        // Both must hold: the transaction stored and every one of the 50 000 rows added, none
        // skipped.
        if (!summary.stored() || summary.added != kRows) {
            state.SkipWithError(qPrintable(summary.error + QStringLiteral(" ") + summary.counts()));
            break;
        }
        // Removing the added rows between runs keeps each import starting from the same shop and
        // out of the time.
        state.PauseTiming();
        s.removeImported();
        state.ResumeTiming();
    }
    state.counters["rows"] = kRows;
}

void BM_ImportCsv50k(benchmark::State &state)
{
    import(state, files().csv);
}
// Real time is measured, so waiting on the files or the server counts, not only this process's
// processor time.
BENCHMARK(BM_ImportCsv50k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ImportXlsx50k(benchmark::State &state)
{
    import(state, files().xlsx);
}
BENCHMARK(BM_ImportXlsx50k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    useOffscreenPlatform();
    QApplication app(argc, argv);
    return runRegisteredBenchmarks(argc, argv);
}
