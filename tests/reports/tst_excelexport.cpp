/*
 * Runs ExportToExcel over small Grid fixtures and checks the result by reading the written
 * workbook back through XlsxReadBack, alongside the prompts and progress recorded on the way.
 * init() gives each test a fresh temporary folder. setup() hands the export a ScriptedPrompter, a
 * RecordingProgress and an open callback that only logs the path, with m_openWorks deciding what
 * that callback reports. The export is expected to ask first, write the file and then open it; the
 * failure cases check that nothing is left in the folder. The sheet-name, file-name and
 * column-width helpers are tested directly from data rows.
 */
#include "ExcelExportFiles.h"
#include "ExportToExcel.h"
#include "Grid.h"
#include "RecordingProgress.h"
#include "ScriptedPrompter.h"
#include "TextUtil.h"
#include "XlsxReadBack.h"
#include "XlsxSheetWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Compared whole against what the prompter showed, so the \r\n line breaks must match exactly.
const QString Question = QStringLiteral("정말로 자료를 엑셀로 내보낼까요?\r\n"
                                        "자료의 양에 따라 시간이 다소 걸릴수도 있습니다.");
// Shown as an information message, in place of the question, when nothing would be exported.
const QString NoData = QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n"
                                      "자료 검색후 엑셀로 보내세요.");
// Default title for exportGrid; both the sheet name and the file name start from it.
const QString Title = QStringLiteral("정비내역서");
// Mostly Hangul, so the column-width check has to count each Hangul character as two.
const QString LongText = QStringLiteral("앞 범퍼 도장 및 판금 작업 (좌측 휀다 포함)");
} // namespace

// The spreadsheet export, read back from the written file.
class TestExcelExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportReadsBack();
    void statementLayout();
    void columnsPastZ();
    void nothingToExport_data();
    void nothingToExport();
    void answeredNo();
    void unwritableFolder_data();
    void unwritableFolder();
    void noSpreadsheetProgram();
    void neverOverwrites();
    void refusedTitle();
    void sheetNames_data();
    void sheetNames();
    void fileNames_data();
    void fileNames();
    void widths_data();
    void widths();
    void writerLeavesNothingOnFailure();

private:
    ExcelExportSetup setup(const QString &folder);
    bool exportGrid(Grid &grid, int firstCol, int lastCol, const QStringList &headers = {},
                    const QStringList &footers = {}, const QString &title = Title);
    QStringList exports() const;
    XlsxReadBack readOnlyExport();

    // Recreated by each init() and removed by cleanup(), so every test starts with an empty
    // folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Only a path inside m_dir, never created here; tests check that it is absent to prove the
    // export made nothing.
    QString m_folder;
    ScriptedPrompter m_prompter;
    RecordingProgress m_progress;
    // Every path the open callback received, in call order.
    QStringList m_opened;
    // What the open callback returns; false stands for no program being able to open the file.
    bool m_openWorks = true;
};

void TestExcelExport::initTestCase()
{
    // Every read-back goes through XlsxReadBack, which needs unzip, so a missing tool stops the
    // run here instead of failing each test in turn.
    QVERIFY2(XlsxReadBack::haveUnzip(), "unzip is missing: run scripts/setup");
}

void TestExcelExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The export is expected to create this folder itself; the refusal cases rely on it not
    // existing yet.
    m_folder = m_dir->filePath(QStringLiteral("엑셀"));
    m_prompter.clear();
    // Assigning a fresh RecordingProgress clears the starts, steps and finishes counted by the
    // previous test.
    m_progress = RecordingProgress();
    m_opened.clear();
    m_openWorks = true;
}

void TestExcelExport::cleanup()
{
    // The read-only case leaves its folder so; the temporary folder must go all the same.
    QFile::setPermissions(m_dir->filePath(QStringLiteral("엑셀")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Must come after the permissions are restored, or removing the contents of the read-only
    // folder would fail.
    m_dir.reset();
}

ExcelExportSetup TestExcelExport::setup(const QString &folder)
{
    // progress points at the member, so the counts survive the copy that setup() returns.
    ExcelExportSetup s(m_prompter);
    s.progress = &m_progress;
    s.folder = folder;
    // Captures this, so the setup must not outlive the test object; each open is logged and
    // answered with m_openWorks.
    s.open = [this](const QString &path) {
        m_opened << path;
        return m_openWorks;
    };
    return s;
}

bool TestExcelExport::exportGrid(Grid &grid, int firstCol, int lastCol, const QStringList &headers,
                                 const QStringList &footers, const QString &title)
{
    // Reorders the test-friendly arguments into ExportToExcel's order: grid, last column, footers,
    // title, headers, first column, and a fresh setup.
    return ExportToExcel(grid, lastCol, footers, title, headers, firstCol, setup(m_folder));
}

// The workbooks in the export folder, temporary ones included.
QStringList TestExcelExport::exports() const
{
    // Hidden and System are included so a leftover temporary .part file is still counted; sorting
    // by name makes the first entry repeatable.
    return QDir(m_folder).entryList({QStringLiteral("*.xlsx"), QStringLiteral("*.part")},
                                    QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The one workbook in the export folder; callers check first that there is exactly one.
XlsxReadBack TestExcelExport::readOnlyExport()
{
    XlsxReadBack book;
    const QStringList files = exports();
    // value(0) gives an empty name instead of failing when the folder holds no workbook.
    book.load(QDir(m_folder).filePath(files.value(0)));
    return book;
}

void TestExcelExport::exportReadsBack()
{
    // 일자, 정비내용, 전화 as text; 금액 a number; 정비코드 hidden; 비고 long text; 수량 with
    // two decimals.
    Grid grid(nullptr, QStringLiteral("vs1"), 7, 10);
    // Queues one yes for the confirmation question; a second export would need another answer.
    m_prompter.answerYes();
    grid.setHeaderTexts({QStringLiteral("일자"), QStringLiteral("정비내용"), QStringLiteral("전화"),
                         QStringLiteral("금액"), QStringLiteral("정비코드"), QStringLiteral("비고"),
                         QStringLiteral("수량")});
    grid.setNumberColumn(4);
    grid.setNumberColumn(5);
    // Column 5 is both a number column and hidden; the checks below expect no trace of its 900x
    // values.
    grid.setColumnHidden(5);
    grid.setNumberColumn(7, 5, 2);
    grid.setRows({{"2024.03.05", "엔진오일 교환", "0101234567", "1234567", "9001", "", "1.5"},
                  {"2024.03.06", "타이어 펑크 수리", "0317654321", "", "9002", LongText, ""},
                  {"2024.03.07", "점검", "", "-5000", "9003", "재방문", "12"}});
    const QStringList headers {"머리1", "머리2", "머리3", "머리4", "머리5", "머리6", "머리7"};
    // The total is given with separators, yet the read-back expects it stored in D6 as the plain
    // number 1229567.
    const QStringList footers {"합계", "", "", "1,229,567", "", "", ""};

    QVERIFY(exportGrid(grid, 1, 7, headers, footers));

    QCOMPARE(m_prompter.texts(), QStringList {Question});
    QCOMPARE(m_prompter.shown().first().kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(m_prompter.shown().first().title, m_prompter.applicationTitle());
    QCOMPARE(m_progress.title(), QStringLiteral("엑셀로 내보내는 중..."));
    // Only the grid's header and data rows count as steps: seven columns less the hidden one gives
    // 6, times 4 rows, is 24. The caller's header and footer rows add none.
    QCOMPARE(m_progress.maximum(), 6 * 4); // six columns, the header row and three rows
    QCOMPARE(m_progress.steps(), m_progress.maximum());
    QCOMPARE(m_progress.finishes(), 1);

    const QStringList files = exports();
    QCOMPARE(files.size(), 1);
    // The rest of the name is the time stamp that fileNames checks.
    QVERIFY2(files.first().startsWith(Title + QLatin1Char('_')), qPrintable(files.first()));
    QVERIFY(files.first().endsWith(QLatin1String(".xlsx")));
    // Opened exactly once, with the full path inside the export folder.
    QCOMPARE(m_opened, QStringList {QDir(m_folder).filePath(files.first())});
    // Made like any other new file: shared folders let others read it as they read the rest.
    QFile plain(QDir(m_folder).filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    // A file made with QFile in the same folder gives the permissions the export's file is
    // expected to have.
    QCOMPARE(QFileInfo(m_opened.first()).permissions(), plain.permissions());

    const XlsxReadBack book = readOnlyExport();
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QCOMPARE(book.sheetNames(), QStringList {Title});

    // Row 1 the caller's headers, row 2 the grid's; the hidden column left no gap.
    const QStringList row1 {"머리1", "머리2", "머리3", "머리4", "머리6", "머리7"};
    const QStringList row2 {"일자", "정비내용", "전화", "금액", "비고", "수량"};
    const QString letters = QStringLiteral("ABCDEF");
    // A to F across rows 1 and 2; with G2 absent below, exactly six columns were written.
    for (int i = 0; i < letters.size(); ++i) {
        QCOMPARE(book.value(letters[i] + QStringLiteral("1")), row1[i]);
        QCOMPARE(book.value(letters[i] + QStringLiteral("2")), row2[i]);
    }
    QVERIFY(!book.has(QStringLiteral("G2")));
    // Scans every written cell, so a hidden value leaking into any position fails.
    for (const QString &ref : book.cells())
        QVERIFY2(!book.value(ref).startsWith(QLatin1String("900")), qPrintable(ref));

    // Text columns: the whole column and every cell as text, dates and numbers untouched.
    for (const int col : {1, 2, 3, 5})
        QCOMPARE(book.columnFormat(col), QStringLiteral("@"));
    // Column numbers here are workbook positions: 5 is E, which holds grid column 6 because the
    // hidden column 5 was dropped.
    QCOMPARE(book.value("A3"), QStringLiteral("2024.03.05"));
    // Kept as text, so a leading zero such as the one in C3 is not lost to a number.
    QVERIFY(!book.isNumber("A3"));
    QCOMPARE(book.format("A3"), QStringLiteral("@"));
    QCOMPARE(book.value("C3"), QStringLiteral("0101234567"));
    QVERIFY(!book.isNumber("C3"));
    QCOMPARE(book.format("C3"), QStringLiteral("@"));
    QCOMPARE(book.value("B4"), QStringLiteral("타이어 펑크 수리"));
    QCOMPARE(book.value("E4"), LongText);

    // Amounts: numbers shown with thousands separators; an empty cell stays empty.
    QCOMPARE(book.columnFormat(4), QStringLiteral("General"));
    QVERIFY(book.isNumber("D3"));
    QCOMPARE(book.value("D3"), QStringLiteral("1234567"));
    QCOMPARE(book.format("D3"), QStringLiteral("#,##0"));
    // An empty amount writes no cell at all, not an empty string or a zero.
    QVERIFY(!book.has("D4"));
    QCOMPARE(book.value("D5"), QStringLiteral("-5000"));
    QCOMPARE(book.format("D5"), QStringLiteral("#,##0"));
    QVERIFY(book.isNumber("F3"));
    QCOMPARE(book.value("F3").toDouble(), 1.5);
    // The two-decimal format set on grid column 7 reaches F3 as #,##0.00.
    QCOMPARE(book.format("F3"), QStringLiteral("#,##0.00"));

    // Row n + 3: the caller's footers, a total as a number.
    QCOMPARE(book.value("A6"), QStringLiteral("합계"));
    QVERIFY(book.isNumber("D6"));
    QCOMPARE(book.value("D6"), QStringLiteral("1229567"));
    QCOMPARE(book.format("D6"), QStringLiteral("#,##0"));
    // Nothing follows the footer row.
    QVERIFY(!book.has("A7"));

    // Wide enough for the Korean text, Hangul counting twice.
    QVERIFY2(book.columnWidth(5) >= ByteLen(LongText),
             qPrintable(QString::number(book.columnWidth(5))));
    QVERIFY(book.columnWidth(2) >= ByteLen(QStringLiteral("타이어 펑크 수리")));
    // At least the nine characters of the formatted amount "1,234,567".
    QVERIFY(book.columnWidth(4) >= QStringLiteral("1,234,567").size());
}

void TestExcelExport::statementLayout()
{
    // The maintenance statement: columns 1 to 6 of seven, 6 and 7 hidden, 3 to 6 numbers,
    // header and footer lists left empty.
    Grid grid(nullptr, QStringLiteral("vs2"), 7, 20);
    grid.setHeaderTexts({QStringLiteral("정비내용"), QStringLiteral("상태"), QStringLiteral("수량"),
                         QStringLiteral("단가"), QStringLiteral("계"), QStringLiteral("공임비"),
                         QStringLiteral("정비코드")});
    for (int c = 3; c <= 6; ++c)
        grid.setNumberColumn(c);
    grid.setColumnHidden(6);
    grid.setColumnHidden(7);
    grid.setRows({{"엔진오일", "A", "1", "45000", "45000", "", "17"},
                  {"브레이크 패드", "B", "2", "30000", "60000", "", "18"}});
    m_prompter.answerYes();

    // QStringList(6) is six empty strings, so rows 1 and 5 (the footer row after two data rows)
    // must stay empty.
    QVERIFY(exportGrid(grid, 1, 6, QStringList(6), QStringList(6)));

    QCOMPARE(exports().size(), 1);
    const XlsxReadBack book = readOnlyExport();
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QStringList rows1and5;
    for (const QString &ref : book.cells()) {
        // The endsWith test would also match A11 and the like, but this sheet has no row past 5.
        if (ref.endsWith(u'1') || ref.endsWith(u'5'))
            rows1and5 << ref;
    }
    QCOMPARE(rows1and5, QStringList());
    QCOMPARE(book.value("A2"), QStringLiteral("정비내용"));
    QCOMPARE(book.value("E2"), QStringLiteral("계"));
    // Column 6 is hidden and column 7 lies outside the range, so E is the last column.
    QVERIFY(!book.has("F2"));
    QCOMPARE(book.value("B4"), QStringLiteral("B"));
    QCOMPARE(book.value("E4"), QStringLiteral("60000"));
    QVERIFY(book.isNumber("E4"));
    // Columns 1 to 6 less the hidden one is 5, times the header row plus 2 rows is 15.
    QCOMPARE(m_progress.maximum(), 5 * 3);
    QCOMPARE(m_progress.steps(), 5 * 3);
}

void TestExcelExport::columnsPastZ()
{
    // Thirty columns, so cell references must go on from Z to AA.
    Grid grid(nullptr, QStringLiteral("vs1"), 30, 3);
    QStringList headers;
    QStringList row;
    for (int c = 1; c <= 30; ++c) {
        headers << QStringLiteral("열%1").arg(c);
        row << QStringLiteral("값%1").arg(c);
    }
    grid.setHeaderTexts(headers);
    grid.setRows({row});
    m_prompter.answerYes();

    QVERIFY(exportGrid(grid, 1, 30));

    QCOMPARE(exports().size(), 1);
    const XlsxReadBack book = readOnlyExport();
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QCOMPARE(book.value("Z2"), QStringLiteral("열26"));
    // Column 27 is the first two-letter column, AA.
    QCOMPARE(book.value("AA2"), QStringLiteral("열27"));
    QCOMPARE(book.value("AA3"), QStringLiteral("값27"));
    QCOMPARE(book.value("AD3"), QStringLiteral("값30"));
    // Format lookups use the column number, not the letter.
    QCOMPARE(book.columnFormat(27), QStringLiteral("@"));
    // AE would be column 31, one past the last.
    QVERIFY(!book.has("AE2"));
}

void TestExcelExport::nothingToExport_data()
{
    QTest::addColumn<bool>("withData");
    QTest::newRow("no row holds data") << false;
    // Columns 1 and 2 are exported and both hidden; the visible column 3 lies outside the range,
    // so it doesn't count.
    QTest::newRow("every exported column is hidden") << true;
}

void TestExcelExport::nothingToExport()
{
    QFETCH(bool, withData);
    Grid grid(nullptr, QStringLiteral("vs1"), 3, 10);
    grid.setHeaderTexts({QStringLiteral("일자"), QStringLiteral("내용"), QStringLiteral("금액")});
    if (withData) {
        grid.setRows({{"2024.03.05", "점검", "1000"}});
        grid.setColumnHidden(1);
        grid.setColumnHidden(2);
    }

    QVERIFY(!exportGrid(grid, 1, 2));

    // Only the message: the confirmation question is never asked when there is nothing to send.
    QCOMPARE(m_prompter.shown().size(), 1);
    const ScriptedPrompter::Shown shown = m_prompter.shown().first();
    QCOMPARE(shown.kind, ScriptedPrompter::Kind::Message);
    QCOMPARE(shown.text, NoData);
    QCOMPARE(shown.icon, MsgIcon::Information);
    QCOMPARE(shown.title, m_prompter.applicationTitle());
    // No progress started, no folder created and nothing opened.
    QCOMPARE(m_progress.starts(), 0);
    QVERIFY(!QFileInfo::exists(m_folder));
    QVERIFY(m_opened.isEmpty());
}

void TestExcelExport::answeredNo()
{
    Grid grid(nullptr, QStringLiteral("vs1"), 2, 5);
    grid.setRows({{"2024.03.05", "점검"}});
    m_prompter.answerNo();

    QVERIFY(!exportGrid(grid, 1, 2));

    // A no ends the export right after the question, before any progress or folder.
    QCOMPARE(m_prompter.texts(), QStringList {Question});
    QCOMPARE(m_progress.starts(), 0);
    QVERIFY(!QFileInfo::exists(m_folder));
    QVERIFY(m_opened.isEmpty());
}

void TestExcelExport::unwritableFolder_data()
{
    QTest::addColumn<bool>("readOnly");
    // The number each case's failure message must begin with.
    QTest::addColumn<QString>("number");
    QTest::newRow("folder cannot be made") << false << "76";
    QTest::newRow("folder is read-only") << true << "75";
}

void TestExcelExport::unwritableFolder()
{
    QFETCH(bool, readOnly);
    QFETCH(QString, number);
    if (readOnly) {
        // The folder is made and then left readable and enterable but not writable.
        QVERIFY(QDir().mkpath(m_folder));
        QVERIFY(QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(QDir(m_folder).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            // Root writes into read-only folders; the kernel's own folder still refuses.
            probe.remove();
            if (!QFileInfo(QStringLiteral("/proc")).isDir())
                QSKIP("this user writes into read-only folders");
            // Any writes are then aimed at /proc, which the test expects to refuse them.
            m_folder = QStringLiteral("/proc");
        }
    } else {
        // A file where a folder of the path should be.
        QFile blocker(m_dir->filePath(QStringLiteral("막힘")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // A folder path under the file "막힘", so the folder cannot be created.
        m_folder = m_dir->filePath(QStringLiteral("막힘/엑셀"));
    }
    Grid grid(nullptr, QStringLiteral("vs1"), 2, 5);
    grid.setRows({{"2024.03.05", "점검"}});
    m_prompter.answerYes();

    QVERIFY(!exportGrid(grid, 1, 2));

    // The confirmation question first, then the failure message.
    QCOMPARE(m_prompter.shown().size(), 2);
    const ScriptedPrompter::Shown failure = m_prompter.shown().last();
    QCOMPARE(failure.kind, ScriptedPrompter::Kind::Message);
    QVERIFY2(failure.text.startsWith(number + QLatin1Char(' ')), qPrintable(failure.text));
    QVERIFY(failure.text.endsWith(QStringLiteral("\r\n\r\n정상적으로 수행할 수 없습니다.")));
    // The message names the folder with the platform's separators.
    QVERIFY2(failure.text.contains(QDir::toNativeSeparators(m_folder)), qPrintable(failure.text));
    // The failure comes after progress has started, and progress is still finished.
    QCOMPARE(m_progress.starts(), 1);
    QCOMPARE(m_progress.finishes(), 1);
    // No workbook and no temporary .part file are left behind.
    QCOMPARE(exports(), QStringList());
    QVERIFY(m_opened.isEmpty());
}

void TestExcelExport::noSpreadsheetProgram()
{
    Grid grid(nullptr, QStringLiteral("vs1"), 2, 5);
    grid.setRows({{"2024.03.05", "점검"}});
    m_prompter.answerYes();
    m_openWorks = false;

    // Still a success: the file was written, and only opening it failed.
    QVERIFY(exportGrid(grid, 1, 2));

    QCOMPARE(m_opened.size(), 1);
    const QString path = m_opened.first();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(m_prompter.shown().size(), 2);
    const ScriptedPrompter::Shown told = m_prompter.shown().last();
    QCOMPARE(told.icon, MsgIcon::Information);
    // Tells where the file was saved, using native separators.
    QCOMPARE(told.text,
             QStringLiteral("엑셀 파일을 열 프로그램을 찾지 못했습니다.\r\n"
                            "파일은 아래 위치에 저장되었습니다.\r\n\r\n")
                     + QDir::toNativeSeparators(path));
}

void TestExcelExport::neverOverwrites()
{
    Grid grid(nullptr, QStringLiteral("vs1"), 2, 5);
    grid.setRows({{"2024.03.05", "첫째"}});
    // Two answers queued, one for each export.
    m_prompter.answerYes(2);
    QVERIFY(exportGrid(grid, 1, 2));
    // The grid changes between exports, so the two files can be told apart.
    grid.setText(2, 1, QStringLiteral("둘째"));
    QVERIFY(exportGrid(grid, 1, 2));

    QCOMPARE(m_opened.size(), 2);
    // Two exports made one after the other may fall in the same second; distinct paths show that a
    // free name is chosen each time.
    QVERIFY(m_opened[0] != m_opened[1]);
    QCOMPARE(exports().size(), 2);
    XlsxReadBack first;
    QVERIFY2(first.load(m_opened[0]), qPrintable(first.error()));
    // The first file keeps its own content after the second export.
    QCOMPARE(first.value("B3"), QStringLiteral("첫째"));

    // A name taken by an earlier export (or any file) is passed by.
    const QString base = QStringLiteral("정비내역서_20240305_143012");
    QFile earlier(QDir(m_folder).filePath(base + QStringLiteral(".xlsx")));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier");
    earlier.close();
    // Written in m_dir, outside the export folder, so the move has to bring it in.
    QFile next(m_dir->filePath(QStringLiteral("next.part")));
    QVERIFY(next.open(QIODevice::WriteOnly));
    next.write("next");
    next.close();
    QString error;
    const QString moved = MoveToFreshName(next.fileName(), m_folder, base, &error);
    // The plain name is taken, so the move picks the name with " (2)" appended.
    QCOMPARE(moved, QDir(m_folder).filePath(base + QStringLiteral(" (2).xlsx")));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    // The file that held the name is left byte for byte as it was.
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
}

void TestExcelExport::refusedTitle()
{
    // A title the spreadsheet program refuses as a sheet name is mended, not refused.
    Grid grid(nullptr, QStringLiteral("vs1"), 1, 5);
    grid.setRows({{"점검"}});
    m_prompter.answerYes();
    const QString title = QStringLiteral("정비내역서 [2024/03] 홍길동: 승용차 * 견적? 포함 사본");

    QVERIFY(exportGrid(grid, 1, 1, {}, {}, title));

    // Only the question is shown; a mended title causes no warning.
    QCOMPARE(m_prompter.shown().size(), 1);
    QCOMPARE(exports().size(), 1);
    const XlsxReadBack book = readOnlyExport();
    QVERIFY2(book.error().isEmpty(), qPrintable(book.error()));
    QCOMPARE(book.sheetNames(), QStringList {XlsxSheetWriter::sheetNameFor(title)});
    // Sheet names are held to 31 characters.
    QVERIFY(book.sheetNames().first().size() <= 31);
    QVERIFY(exports().first().startsWith(
            QStringLiteral("정비내역서 [2024_03] 홍길동_ 승용차 _ 견적_")));
}

void TestExcelExport::sheetNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "정비내역서"
                           << "정비내역서";
    QTest::newRow("refused characters") << "a[b]c:d*e?f/g\\h"
                                        << "a_b_c_d_e_f_g_h";
    // Apostrophes are stripped only at the ends; the inner one stays.
    QTest::newRow("apostrophes at the ends") << "'정비' 내역'"
                                             << "정비' 내역";
    QTest::newRow("31 characters kept") << QString(31, u'가') << QString(31, u'가');
    QTest::newRow("cut to 31") << QString(40, u'가') << QString(31, u'가');
    QTest::newRow("cut leaves an apostrophe")
            << QString(30, u'x') + QStringLiteral("'y") << QString(30, u'x');
    QTest::newRow("empty") << ""
                           << "Sheet1";
    // Only apostrophes: stripping them leaves nothing, so the default name is used.
    QTest::newRow("only refused") << "'''"
                                  << "Sheet1";
    // This name is refused as it stands, so an underscore is appended.
    QTest::newRow("reserved") << "history"
                              << "history_";
    QTest::newRow("surrogate pair is one character")
            << QString(30, u'a') + QStringLiteral("😀b") << QString(30, u'a') + "😀";
}

void TestExcelExport::sheetNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(XlsxSheetWriter::sheetNameFor(title), name);
}

void TestExcelExport::fileNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("base");
    // Each expected base is the title, an underscore, then the time formatted as yyyyMMdd_HHmmss.
    QTest::newRow("title and time") << "정비내역서"
                                    << "정비내역서_20240305_143012";
    // Characters that file paths refuse become underscores.
    QTest::newRow("path characters") << "a/b\\c:d*e?f\"g<h>i|j"
                                     << "a_b_c_d_e_f_g_h_i_j_20240305_143012";
    // Leading and trailing dots and spaces are trimmed before the time is added.
    QTest::newRow("dots and spaces at the ends") << ".숨김. "
                                                 << "숨김_20240305_143012";
    // An empty title takes the default word in its place.
    QTest::newRow("empty") << ""
                           << "엑셀_20240305_143012";
    // The title part is cut to 60 characters before the time is appended.
    QTest::newRow("long") << QString(80, u'가') << QString(60, u'가') + "_20240305_143012";
}

void TestExcelExport::fileNames()
{
    QFETCH(QString, title);
    QFETCH(QString, base);
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 30, 12));
    QCOMPARE(ExportFileBase(title, when), base);
}

void TestExcelExport::widths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    // The default width is returned for anything narrower than itself.
    QTest::newRow("empty keeps the default") << "" << 8.43;
    // "abc" counts 3 + 2 = 5, still under 8.43.
    QTest::newRow("short keeps the default") << "abc" << 8.43;
    // Hangul counts two: 8 + 1 + 4 + 1 + 2 + 1 + 4 = 21 for the text, plus 2 gives 23.
    QTest::newRow("Hangul counts two") << "엔진오일 교환 및 점검" << 23.0;
    // Only the longest line counts: the second line sums to 13, plus 2 gives 15.
    QTest::newRow("longest line") << "짧음\r\n조금 더 긴 줄" << 15.0;
    // 300 characters would give 302, which is capped at 255.
    QTest::newRow("at most 255") << QString(300, u'x') << 255.0;
}

void TestExcelExport::widths()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QCOMPARE(XlsxSheetWriter::widthFor(text), width);
}

void TestExcelExport::writerLeavesNothingOnFailure()
{
    // A name the spreadsheet program refuses is refused at once.
    {
        XlsxSheetWriter writer;
        // The refused sheet name is caught in open(), before any file exists.
        QVERIFY(!writer.open(m_dir->filePath(QStringLiteral("이름.xlsx")), QStringLiteral("a[b]")));
        QVERIFY(!writer.error().isEmpty());
    }
    // A folder that is not there: the write fails at the end, and says so.
    const QString path = m_dir->filePath(QStringLiteral("없음/책.xlsx"));
    {
        XlsxSheetWriter writer;
        // open() succeeds even though the folder is missing; the failure shows up only at close().
        QVERIFY(writer.open(path, Title));
        writer.writeText(0, 0, QStringLiteral("점검"));
        QVERIFY(!writer.close());
        QVERIFY(!writer.error().isEmpty());
    }
    // A failed close leaves no partial file at the target path.
    QVERIFY(!QFileInfo::exists(path));
    // A full disk: every write fails.
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        XlsxSheetWriter writer;
        // /dev/full opens, but every write to it fails, so close() must report the failure.
        QVERIFY(writer.open(QStringLiteral("/dev/full"), Title));
        writer.writeText(0, 0, QStringLiteral("점검"));
        QVERIFY(!writer.close());
        QVERIFY(!writer.error().isEmpty());
    }
    // Dropped without close(): nothing is written.
    const QString dropped = m_dir->filePath(QStringLiteral("버림.xlsx"));
    {
        XlsxSheetWriter writer;
        QVERIFY(writer.open(dropped, Title));
        writer.writeText(0, 0, QStringLiteral("점검"));
    }
    // Destroying an open writer without close() writes nothing to the target.
    QVERIFY(!QFileInfo::exists(dropped));
}

QTEST_MAIN(TestExcelExport)
#include "tst_excelexport.moc"
