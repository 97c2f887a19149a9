/*
 * Tests reading table files into TableData, whose rows each carry their cells and the source line
 * the row started on, with ok(), error and the detected encoding. CsvReader::parse is given raw
 * bytes, XlsxReader::read is given a map of part name to bytes, and TableFile::read takes a path
 * and reads either a CSV text or a zipped workbook. The helpers build a workbook by hand and zip
 * it with ZipWriter, and a workbook made by XlsxSheetWriter is read back. NormDateAny and
 * PhoneNumber::normalise are tested row by row on the texts such files hold.
 */
#include "CsvReader.h"
#include "DateUtil.h"
#include "PhoneNumber.h"
#include "TableFile.h"
#include "XlsxReader.h"
#include "XlsxSheetWriter.h"
#include "ZipWriter.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drops the line numbers so that cell comparisons do not depend on them.
QList<QStringList> cellsOf(const TableData &data)
{
    QList<QStringList> cells;
    for (const TableRow &r : data.rows)
        cells << r.cells;
    return cells;
}

// A row whose quoted cell spans two source lines makes the next row's number skip one, as in 1, 2,
// 4.
QList<int> linesOf(const TableData &data)
{
    QList<int> lines;
    for (const TableRow &r : data.rows)
        lines << r.line;
    return lines;
}

QByteArray cp949(const QString &text)
{
    // If the encoder cannot produce CP949, the check on the returned bytes in
    // csvFilesInBothEncodings catches it.
    QStringEncoder encoder("windows-949");
    return encoder(text);
}

// A workbook as a spreadsheet program saves it: its texts in the shared strings (one with
// a phonetic run), a date cell as a serial number with a date style, a telephone number
// kept as a number, and a gap between columns.
QHash<QString, QByteArray> handMadeParts(const QString &date1904 = QStringLiteral("0"))
{
    QHash<QString, QByteArray> parts;
    // Two sheets are listed, and the first one is called 고객 with rId7. The date1904 attribute
    // comes from the parameter, so one call can switch the calendar.
    parts.insert(QStringLiteral("xl/workbook.xml"),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                "<workbook xmlns=\"http://schemas.openxmlformats.org/"
                                "spreadsheetml/2006/main\" xmlns:r=\"http://schemas."
                                "openxmlformats.org/officeDocument/2006/relationships\">"
                                "<workbookPr date1904=\"%1\"/><sheets>"
                                "<sheet name=\"고객\" sheetId=\"1\" r:id=\"rId7\"/>"
                                "<sheet name=\"다른\" sheetId=\"2\" r:id=\"rId8\"/>"
                                "</sheets></workbook>")
                         .arg(date1904)
                         .toUtf8());
    // The ids are given out of order and rId7 points at sheet2.xml, so the first listed sheet can
    // only be found through its relationship. sheet1.xml is empty, and a reader that took it would
    // return no rows.
    parts.insert(QStringLiteral("xl/_rels/workbook.xml.rels"),
                 "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats."
                 "org/package/2006/relationships\">"
                 "<Relationship Id=\"rId8\" Type=\"x\" Target=\"worksheets/sheet1.xml\"/>"
                 "<Relationship Id=\"rId7\" Type=\"x\" Target=\"worksheets/sheet2.xml\"/>"
                 "</Relationships>");
    // Six shared strings, index 0 to 5. Index 4 is split into two runs plus a phonetic rPh run,
    // and it must read as 홍길동, with the runs joined and the phonetic text left out. Index 5 keeps
    // its line break.
    parts.insert(QStringLiteral("xl/sharedStrings.xml"),
                 QStringLiteral("<?xml version=\"1.0\"?><sst xmlns=\"http://schemas."
                                "openxmlformats.org/spreadsheetml/2006/main\">"
                                "<si><t>고객명</t></si><si><t>보험만기</t></si>"
                                "<si><t>휴대폰</t></si><si><t>비고</t></si>"
                                "<si><r><t>홍</t></r><r><t xml:space=\"preserve\">길동</t></r>"
                                "<rPh sb=\"0\" eb=\"1\"><t>ホン</t></rPh></si>"
                                "<si><t>첫 줄\n둘째 줄</t></si></sst>")
                         .toUtf8());
    // Style 0 is plain, style 1 uses the built-in format 14 and style 2 uses the custom format
    // 176. The expected rows read the cells with style 1 and style 2 as dates.
    parts.insert(QStringLiteral("xl/styles.xml"),
                 "<?xml version=\"1.0\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
                 "spreadsheetml/2006/main\"><numFmts count=\"1\">"
                 "<numFmt numFmtId=\"176\" formatCode=\"yyyy&quot;년&quot; m&quot;월&quot;\"/>"
                 "</numFmts><cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>"
                 "<xf numFmtId=\"176\"/></cellXfs></styleSheet>");
    parts.insert(QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet/>");
    parts.insert(QStringLiteral("xl/worksheets/sheet2.xml"),
                 "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                 "spreadsheetml/2006/main\"><sheetData>"
                 "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                 "<c r=\"C1\" t=\"s\"><v>2</v></c><c r=\"E1\" t=\"s\"><v>3</v></c></row>"
                 "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>4</v></c><c r=\"B3\" s=\"1\"><v>45356</v></c>"
                 "<c r=\"C3\"><v>1012345678</v></c><c r=\"E3\" t=\"s\"><v>5</v></c></row>"
                 "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>김철수</t></is></c>"
                 "<c r=\"B4\" s=\"2\"><v>45000.5</v></c><c r=\"C4\"><v>3.25</v></c></row>"
                 "</sheetData></worksheet>");
    return parts;
}

// Returns false at the first step that fails: opening the file, opening the zip on its handle, or
// adding a part. Otherwise it returns the result of finish. The QFile closes only after finish,
// when it goes out of scope.
bool writeZip(const QString &path, const QHash<QString, QByteArray> &parts)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    ZipWriter zip;
    if (!zip.open(file.handle()))
        return false;
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (!zip.addData(it.key(), it.value(), QDateTime::currentDateTime()))
            return false;
    }
    return zip.finish();
}

} // namespace

class TestTableFiles : public QObject
{
    Q_OBJECT
private slots:
    void csvTexts_data();
    void csvTexts();
    void csvFilesInBothEncodings();
    void xlsxFromTheProgramsWriter();
    void xlsxWithSharedStringsAndDates();
    void unreadableFiles_data();
    void unreadableFiles();
    void dateForms_data();
    void dateForms();
    void phoneNumbers_data();
    void phoneNumbers();
};

void TestTableFiles::csvTexts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("cells");
    QTest::addColumn<QList<int>>("lines");
    // The UTF-8 mark must be dropped and must not become part of the first cell.
    const QByteArray bom("\xEF\xBB\xBF");
    QTest::newRow("comma, utf-8 with mark")
            << bom + QStringLiteral("고객명,차량번호\r\n홍길동,12가3456\r\n").toUtf8()
            << QList<QStringList> {{"고객명", "차량번호"}, {"홍길동", "12가3456"}}
            << QList<int> {1, 2};
    // The tab is taken as the separator, so the comma in 김,철수 stays inside one cell. The last line
    // has no ending and is still a row.
    QTest::newRow("tab, no final line end")
            << QStringLiteral("고객명\t주소\n김,철수\t서울 중구").toUtf8()
            << QList<QStringList> {{"고객명", "주소"}, {"김,철수", "서울 중구"}}
            << QList<int> {1, 2};
    QTest::newRow("quoted line breaks, quotes and separators")
            << QStringLiteral("이름,비고,전화\r\n\"홍\",\"첫 줄\r\n둘째 \"\"줄\"\", 끝\",010\r\n"
                              "이,\"\",02\n")
                       .toUtf8()
            << QList<QStringList> {{"이름", "비고", "전화"},
                                   {"홍", "첫 줄\n둘째 \"줄\", 끝", "010"},
                                   {"이", "", "02"}}
            << QList<int> {1, 2, 4};
    // A blank line is not skipped. It becomes a row with one empty cell, so the line numbers run
    // 1, 2, 3 without a gap.
    QTest::newRow("empty cells and a blank line")
            << QByteArray("a,,c\n\n,,\n") << QList<QStringList> {{"a", "", "c"}, {""}, {"", "", ""}}
            << QList<int> {1, 2, 3};
    QTest::newRow("utf-16 with mark (Unicode text)") << QByteArray("\xFF\xFE") +
                    [] {
                        const QString t = QStringLiteral("이름\t차\r\n박\t34나5678\r\n");
                        // The QString's UTF-16 code units are copied as raw bytes after the FF FE
                        // mark.
                        return QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
                    }() << QList<QStringList> {{"이름", "차"}, {"박", "34나5678"}}
                                                     << QList<int> {1, 2};
}

void TestTableFiles::csvTexts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, cells);
    const TableData data = CsvReader::parse(bytes);
    // Checked first so that a failed read reports as a failure and not as a cell mismatch.
    QVERIFY(data.ok());
    QCOMPARE(cellsOf(data), cells);
    QTEST(linesOf(data), "lines");
}

void TestTableFiles::csvFilesInBothEncodings()
{
    // The same list saved by a Korean spreadsheet program (CP949) and as UTF-8 reads the
    // same, through the file and its ending.
    const QString text = QStringLiteral("고객명,차량번호,주소\r\n홍길동,서울12가3456,"
                                        "\"서울시 중구\r\n명동\"\r\n똠방각하,,\r\n");
    QTemporaryDir dir;
    const QString korean = dir.filePath(QStringLiteral("고객.csv"));
    const QString utf8 = dir.filePath(QStringLiteral("고객utf8.txt"));
    QFile a(korean);
    QVERIFY(a.open(QIODevice::WriteOnly));
    const QByteArray bytes = cp949(text);
    // Without this check, a missing codec could leave the test comparing UTF-8 with itself.
    QVERIFY(!bytes.isEmpty() && bytes != text.toUtf8());
    a.write(bytes);
    a.close();
    QFile b(utf8);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write(text.toUtf8());
    b.close();
    const TableData fromKorean = TableFile::read(korean);
    const TableData fromUtf8 = TableFile::read(utf8);
    // TableFile::read reports which encoding it chose for each file.
    QCOMPARE(fromKorean.encoding, QStringLiteral("CP949"));
    QCOMPARE(fromUtf8.encoding, QStringLiteral("UTF-8"));
    QCOMPARE(cellsOf(fromKorean), cellsOf(fromUtf8));
    // Row 1, cell 2 is the quoted field: its CRLF must come back as a single "\n" after CP949
    // decoding.
    QCOMPARE(fromKorean.rows.value(1).cells.value(2), QStringLiteral("서울시 중구\n명동"));
    QCOMPARE(fromKorean.rows.value(2).cells.value(0), QStringLiteral("똠방각하"));
    QCOMPARE(linesOf(fromKorean), (QList<int> {1, 2, 4}));
}

void TestTableFiles::xlsxFromTheProgramsWriter()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("목록.xlsx"));
    XlsxSheetWriter writer;
    QVERIFY(writer.open(path, QStringLiteral("고객")));
    // Column 2 is set up before any cell is written. The expected rows show that this column reads
    // back as text.
    writer.setTextColumn(2);
    writer.writeText(0, 0, QStringLiteral("고객명"));
    writer.writeText(0, 1, QStringLiteral("차량번호"));
    writer.writeText(0, 2, QStringLiteral("휴대폰"));
    writer.writeText(1, 0, QStringLiteral("홍길동"));
    writer.writeText(1, 1, QStringLiteral("12가3456"));
    writer.writeText(1, 2, QStringLiteral("010-1234-5678"));
    // The value 212345678 is written with its display text "212,345,678". The expected row holds
    // the digits without separators, so the reader uses the stored number, not the display text.
    // The empty A and B cells are filled in as "".
    writer.writeNumber(2, 2, 212345678, 0, QStringLiteral("212,345,678"));
    // close reports failure through its result, and the message comes from error().
    QVERIFY2(writer.close(), qPrintable(writer.error()));
    const TableData data = TableFile::read(path);
    QVERIFY2(data.ok(), qPrintable(data.error));
    QCOMPARE(cellsOf(data),
             (QList<QStringList> {{"고객명", "차량번호", "휴대폰"},
                                  {"홍길동", "12가3456", "010-1234-5678"},
                                  {"", "", "212345678"}}));
}

void TestTableFiles::xlsxWithSharedStringsAndDates()
{
    // Rows keep their own widths. The last row ends at column C and is not padded to the header's
    // five cells.
    const QList<QStringList> expected {{"고객명", "보험만기", "휴대폰", "", "비고"},
                                       {"홍길동", "2024.03.05", "1012345678", "", "첫 줄\n둘째 줄"},
                                       {"김철수", "2023.03.15", "3.25"}};
    // The parts are read from memory without a zip, so a failure here points at the workbook
    // parsing and not at unzipping.
    const TableData parts = XlsxReader::read(handMadeParts());
    QVERIFY2(parts.ok(), qPrintable(parts.error));
    QCOMPARE(cellsOf(parts), expected);
    QCOMPARE(linesOf(parts), (QList<int> {1, 3, 4}));

    // The same parts in a zip file as the program reads it from the disk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("손으로.xlsx"));
    // The same parts go through the disk and ZipWriter, so a difference from the in-memory result
    // would come from the zip path.
    QVERIFY(writeZip(path, handMadeParts()));
    QCOMPARE(cellsOf(TableFile::read(path)), expected);

    // A workbook on the 1904 calendar counts its days from 1 January 1904.
    QCOMPARE(XlsxReader::read(handMadeParts(QStringLiteral("1"))).rows.value(1).cells.value(1),
             QStringLiteral("2028.03.06"));
}

void TestTableFiles::unreadableFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A file named .xls must fail with the old-format message and must not be read as a CSV text.
    QTest::newRow("old excel") << "목록.xls" << QByteArray("\xD0\xCF\x11\xE0")
                               << "예전 엑셀 형식(.xls)은 읽을 수 없습니다";
    // CSV text under an .xlsx name must fail as a workbook, with no fallback to CSV reading.
    QTest::newRow("not a zip") << "목록.xlsx" << QByteArray("고객명,차량번호")
                               << "엑셀 파일(.xlsx)로 읽을 수 없습니다";
    QTest::newRow("missing") << "" << QByteArray() << "파일이 없습니다";
}

void TestTableFiles::unreadableFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // An empty name stands for a path that is never written, which gives the missing-file case.
    QString path = dir.filePath(name.isEmpty() ? QStringLiteral("없음.xlsx") : name);
    if (!name.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const TableData data = TableFile::read(path);
    QVERIFY(!data.ok());
    // Only part of the message is matched, and the full error is printed if the match fails.
    QVERIFY2(data.error.contains(message), qPrintable(data.error));
}

void TestTableFiles::dateForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("date");
    // NormDateAny accepts dots, dashes, slashes, Korean date words, eight or six bare digits, a
    // trailing time and surrounding spaces, and always writes yyyy.MM.dd. Two-digit years 24 and
    // 98 become 2024 and 1998. Days that do not exist, month 13, words and day-first orders give
    // an empty text.
    QTest::newRow("dots") << "2024.3.5"
                          << "2024.03.05";
    QTest::newRow("dashes") << "2024-03-05"
                            << "2024.03.05";
    QTest::newRow("slashes") << "2024/3/5"
                             << "2024.03.05";
    QTest::newRow("two-digit year") << "24.03.05"
                                    << "2024.03.05";
    QTest::newRow("last century") << "98-12-31"
                                  << "1998.12.31";
    QTest::newRow("korean words") << "2024년 3월 5일"
                                  << "2024.03.05";
    QTest::newRow("eight digits") << "20240305"
                                  << "2024.03.05";
    QTest::newRow("six digits") << "240305"
                                << "2024.03.05";
    QTest::newRow("with a time") << "2024-03-05 00:00:00"
                                 << "2024.03.05";
    QTest::newRow("spaces around") << " 2024. 3. 5. "
                                   << "2024.03.05";
    QTest::newRow("no such day") << "2023.02.29"
                                 << "";
    QTest::newRow("month 13") << "2024-13-01"
                              << "";
    QTest::newRow("words") << "내년 봄"
                           << "";
    QTest::newRow("day first") << "05/03/2024"
                               << "";
}

void TestTableFiles::dateForms()
{
    QFETCH(QString, text);
    QTEST(NormDateAny(text), "date");
}

void TestTableFiles::phoneNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("phone");
    // A mobile number whose leading zero was lost, such as a spreadsheet number like 1012345678,
    // gets it back as 010. Nine digits starting with 2 become a Seoul 02 number, and 311234567
    // becomes 031-123-4567. Seven or eight digits with no area code are grouped as a local or
    // nationwide number. Text after the number is kept and the ends are trimmed. Texts that fit no
    // pattern, such as an extension or an odd length, come back as given.
    QTest::newRow("mobile with dashes") << "010-1234-5678"
                                        << "010-1234-5678";
    QTest::newRow("mobile bare") << "01012345678"
                                 << "010-1234-5678";
    QTest::newRow("mobile lost its zero") << "1012345678"
                                          << "010-1234-5678";
    QTest::newRow("mobile with spaces") << "010 1234 5678"
                                        << "010-1234-5678";
    QTest::newRow("old mobile") << "0111234567"
                                << "011-123-4567";
    QTest::newRow("seoul short") << "021234567"
                                 << "02-123-4567";
    QTest::newRow("seoul long") << "(02) 1234-5678"
                                << "02-1234-5678";
    QTest::newRow("seoul lost its zero") << "212345678"
                                         << "02-1234-5678";
    QTest::newRow("area code") << "031.123.4567"
                               << "031-123-4567";
    QTest::newRow("area code lost its zero") << "311234567"
                                             << "031-123-4567";
    QTest::newRow("internet phone") << "07012345678"
                                    << "070-1234-5678";
    QTest::newRow("nationwide") << "15881234"
                                << "1588-1234";
    QTest::newRow("local without area") << "1234567"
                                        << "123-4567";
    QTest::newRow("local eight digits kept") << "23456789"
                                             << "2345-6789";
    QTest::newRow("text kept") << " 010-1234-5678 (부인) "
                               << "010-1234-5678 (부인)";
    QTest::newRow("extension kept") << "내선 123"
                                    << "내선 123";
    QTest::newRow("odd length kept") << "0505-123-45678"
                                     << "0505-123-45678";
}

void TestTableFiles::phoneNumbers()
{
    QFETCH(QString, text);
    QTEST(PhoneNumber::normalise(text), "phone");
}

QTEST_MAIN(TestTableFiles)
#include "tst_tablefiles.moc"
