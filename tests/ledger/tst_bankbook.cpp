/*
 * Tests the ledger window's bankbook printing end to end under QtTest, on a shop fixture whose
 * dialogs and prompts are scripted and whose printing goes onto a recording surface. Most tests
 * build a Bankbook fixture, store a print position and maintenance lines, script the period
 * dialog's answer, search the customer and click the print button. They then read back the
 * recorded texts, grouped into PrintedRow by page and line through positionOf, along with the
 * prompts shown and the position stored afterwards. A few tests drive BankbookPrinter directly to
 * check columns, clipping and number widths. Others replace the recording surface with a printer
 * finder, a scripted print queue and a PDF folder.
 */
#include "BankbookPrinter.h"
#include "BankbookStore.h"
#include "CustomerRecord.h"
#include "CustomerStore.h"
#include "FrmLedger.h"
#include "Grid.h"
#include "LedgerBankbook.h"
#include "RecordingPrintSurface.h"
#include "ScriptedPrintQueue.h"
#include "TestShop.h"
#include "TextUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

namespace {

using F = CustomerRecord;

const QString kPageTurn = QStringLiteral("통장의 페이지를 넘기신 후 확인버튼을 누르세요");
// Column c of a line lands at (left + c − 1) × kCharTwips, so column 2 with no left margin is at
// 100.
const double kCharTwips = 100; // a half-width character of 굴림체 10 point

// One printed row of the bankbook: what was printed at one height of one document.
struct PrintedRow
{
    // Zero-based index of the page's document on the surface; it rises by one at each page turn.
    int document = 0;
    // Line position from positionOf, so it can be compared with the values stored in 통장.
    int position = 0;
    // Texts and their x in twips, kept in the order they were recorded, one x for each text.
    QStringList texts;
    QList<double> xs;
    // Colour and size come from the row's first text only; later texts of the row are not checked
    // against them.
    QColor color;
    double size = 0;
};

// The line position a height belongs to: (top + n + 3.2) / 6 inch, 240 twips a line.
int positionOf(double y, int topMargin)
{
    // Heights are in twips: 240 × (top + n) + 768, so subtracting 48 leaves a multiple of 240 and
    // the division gives top + n + 3. For n = 5 and top 0, y is 1968: (1968 − 48) / 240 = 8, and 8
    // − 3 − 0 = 5. qRound absorbs small floating-point errors.
    return qRound((y - 48) / 240.0) - 3 - topMargin;
}

// Starts a new row whenever the document or the position differs from the previous text, so two
// separate visits to the same line of the same page give two rows. topMargin must be the top
// margin in force, or every position is off by the difference.
QList<PrintedRow> rowsOf(const RecordingPrintSurface &surface, int topMargin = 0)
{
    QList<PrintedRow> rows;
    for (const RecordingPrintSurface::Text &t : surface.texts()) {
        const int position = positionOf(t.y, topMargin);
        if (rows.isEmpty() || rows.last().document != t.document
            || rows.last().position != position) {
            rows << PrintedRow {t.document, position, {}, {}, t.color, t.size};
        }
        rows.last().texts << t.text;
        rows.last().xs << t.x;
    }
    return rows;
}

// A ledger on a fresh shop with one customer, 홍길동 of 12가3456, whose bankbook goes onto a
// recording surface.
struct Bankbook
{
    // Stores the customer through CustomerStore and adds a 사용자등록 row whose name and phone the
    // cover prints, then opens the ledger; the customer is not on screen until search() is called.
    Bankbook()
    {
        CustomerRecord r;
        r[F::Name] = QStringLiteral("홍길동");
        r[F::VehicleRegion] = QStringLiteral("서울");
        r[F::VehicleNumber] = QStringLiteral("12가3456");
        r[F::Model] = QStringLiteral("쏘나타");
        customer = CustomerStore(shop.stores()).insert(r);
        shop.base().exec(QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명, 전화번호) "
                                        "VALUES (9999, '한빛카센터', '02-123-4567')"));
        open();
    }

    void open()
    {
        // Assigning a new window destroys the previous one, so open() can be called again to see
        // what a fresh window reads back from the settings.
        screen = std::make_unique<FrmLedger>(shop.context());
        // Runs of this window now print onto the recording surface; tests that later set nullptr
        // here go through the printer finder and print queue instead.
        screen->bankbook()->setPrintSurface(&surface);
        screen->show();
        // A window that never becomes active only logs a warning, and the test goes on.
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the ledger did not become active");
    }

    void search()
    {
        // Looks the customer up by the last four digits of 12가3456 with the first search field
        // chosen. Besides showing the customer, this clears 표지 and ticks 금액, as
        // optionRulesAndResetOnSearch checks, so tests set those boxes after calling it.
        auto *word = screen->findChild<QLineEdit *>("Text2");
        screen->findChild<QComboBox *>("cbo1")->setCurrentIndex(0);
        word->setFocus();
        word->setText(QStringLiteral("3456"));
        QTest::keyClick(word, Qt::Key_Return);
    }

    // Adds one 정비내역 line for the fixture's customer. Kind "1" is a sale, so due goes to 판매금액 and
    // 입금액 is 0; any other kind swaps the two, as the payment line in runs() does with kind "2". A
    // failed insert only warns, and the test then fails on what gets printed.
    void addLine(const QString &date, const QString &text, qint64 due, qint64 mileage,
                 const QString &kind = QStringLiteral("1"))
    {
        if (!shop.maintenance().exec(
                    QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, "
                                   "판매금액, 입금액, 주행) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {date, kind, customer, text, kind == QLatin1String("1") ? due : 0,
                     kind == QLatin1String("1") ? 0 : due, mileage})) {
            qWarning("addLine: %s", qPrintable(shop.maintenance().lastError()));
        }
    }

    // Writes the next line position in the customer's 통장 row; if the row is missing, the update
    // changes nothing.
    void setPosition(int line)
    {
        shop.base().exec(QStringLiteral("UPDATE 통장 SET line = ? WHERE Code = ?"),
                         {line, customer});
    }
    // Reads that position back; tests compare it after a run to see where the next line will go.
    int position()
    {
        return shop.base()
                .scalar(QStringLiteral("SELECT line FROM 통장 WHERE Code = ?"), {customer})
                .toInt();
    }

    // Widgets are found by object name; a misspelt name gives nullptr, which the test then
    // dereferences.
    QCheckBox *check(const char *name) const
    {
        return screen->findChild<QCheckBox *>(QString::fromUtf8(name));
    }
    QPushButton *button(const char *name) const
    {
        return screen->findChild<QPushButton *>(QString::fromUtf8(name));
    }
    // Clicks the button that prints the period's lines, or the cover while 표지 is ticked.
    void clickPrint() { QTest::mouseClick(button("cmd통장"), Qt::LeftButton); }

    // The period answered in FrmTongJang (nullopt: 취소).
    void answer(std::optional<BankbookRange> range)
    {
        // The lambda holds its own copy of range, so a later call to answer() replaces the answer
        // rather than changing this one; the query passed in is ignored.
        shop.dialogs().onBankbookRange = [range](const BankbookQuery &) {
            return range;
        };
    }

    // Counts only Message prompts, so questions and timed notices with the same words are left
    // out.
    int messagesWith(const QString &text)
    {
        int n = 0;
        for (const ScriptedPrompter::Shown &s : shop.prompter().shown())
            n += s.kind == ScriptedPrompter::Kind::Message && s.text.contains(text) ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so the window goes before the surface and the shop
    // it uses.
    TestShop shop;
    RecordingPrintSurface surface;
    std::unique_ptr<FrmLedger> screen;
    // Code of the inserted customer, used as 고객코드 in 정비내역 and as Code in 통장.
    qint64 customer = 0;
};

} // namespace

// Each private slot is one test; a slot with a _data twin runs once for each row that twin adds.
class TestBankbook : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void setUpIsAppliedAgainAfterThePageTurn();
    void lineColumns_data();
    void lineColumns();
    void longTextsAndLargeNumbersStayReadable();
    void cover_data();
    void cover();
    void errorsAreReportedAndPrintingGoesOn();
    void refusedOrFailedJobKeepsThePosition_data();
    void refusedOrFailedJobKeepsThePosition();
    void printedRunTellsWhatWentOut_data();
    void printedRunTellsWhatWentOut();
    void printerRefusingJobsOffersPdf_data();
    void printerRefusingJobsOffersPdf();
    void noPrinterInstalled();
    void pdfShowsTheRunAndKeepsThePosition();
    void amountOptionIsStoredAndRestored();
    void optionRulesAndResetOnSearch();
    void f12ResetsThePosition();
    void marginButtonOpensTheBankbookMargins();
    void nothingWithoutACustomer();
};

// The edge cases of a run, through the ledger's button: the stored position before, the
// period's lines, the dialog's answer and a printer that gives up; what reaches the paper,
// the page turns and the position stored afterwards.
void TestBankbook::runs_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("startLine");
    QTest::addColumn<bool>("amounts");
    QTest::addColumn<qint64>("oilReading"); // the latest engine-oil reading, 0 for none
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("failAtText"); // -1: the printer takes everything
    QTest::addColumn<QList<int>>("positions"); // where the lines went, in order
    QTest::addColumn<QList<int>>("documents"); // the document (page) of each line
    QTest::addColumn<int>("reminderAt"); // -1: no reminder
    QTest::addColumn<int>("pageTurns");
    QTest::addColumn<int>("storedAfter");

    using L = QList<int>;
    // Positions 15 to 17 are never printed: lines three and four skip from 14 to 18, and the
    // position stored is one past the last line, 20.
    QTest::newRow("start at 13, four lines")
            << 13 << 4 << 1 << true << qint64(0) << false << -1 << L {13, 14, 18, 19}
            << L {0, 0, 0, 0} << -1 << 0 << 20;
    // A page holds positions 0 to 32. After 32 the page is turned, the third line goes to position
    // 0 of document 1, and the stored position becomes 1.
    QTest::newRow("start at 31, three lines, a page turn")
            << 31 << 3 << 1 << true << qint64(0) << false << -1 << L {31, 32, 0} << L {0, 0, 1}
            << -1 << 1 << 1;
    QTest::newRow("start line 3 skips two lines") << 0 << 4 << 3 << true << qint64(0) << false << -1
                                                  << L {0, 1} << L {0, 0} << -1 << 0 << 2;
    QTest::newRow("금액 clear") << 5 << 2 << 1 << false << qint64(0) << false << -1 << L {5, 6}
                                << L {0, 0} << -1 << 0 << 7;
    // The reminder takes the next free line after 14, which is 18 past the fold, and the stored
    // position becomes 19.
    QTest::newRow("reminder 45,230 gives 50,230") << 13 << 2 << 1 << true << qint64(45230) << false
                                                  << -1 << L {13, 14} << L {0, 0} << 18 << 0 << 19;
    // Lines at 30 and 31 leave 32, the page's last line, for the reminder, so the stored position
    // wraps to 0 without asking for a page turn.
    QTest::newRow("reminder on the last line turns no page")
            << 30 << 2 << 1 << true << qint64(45230) << false << -1 << L {30, 31} << L {0, 0} << 32
            << 0 << 0;
    // After 31 and 32 the reminder needs the next page, so the page is turned and it takes
    // position 0 of that page.
    QTest::newRow("reminder on the new page") << 31 << 2 << 1 << true << qint64(45230) << false
                                              << -1 << L {31, 32} << L {0, 0} << 0 << 1 << 1;
    QTest::newRow("no engine-oil reading, no reminder")
            << 0 << 3 << 1 << true << qint64(0) << false << -1 << L {0, 1, 2} << L {0, 0, 0} << -1
            << 0 << 3;
    QTest::newRow("a start in the fold goes below it")
            << 16 << 1 << 1 << true << qint64(0) << false << -1 << L {18} << L {0} << -1 << 0 << 19;
    // A cancelled period dialog prints neither the lines nor the reminder and leaves 13 stored.
    QTest::newRow("cancel prints nothing")
            << 13 << 4 << 1 << true << qint64(45230) << true << -1 << L {} << L {} << -1 << 0 << 13;
    // Four texts a line (date, text, amount, mileage): text 5 is the second line's text.
    QTest::newRow("printer fails on the first page")
            << 13 << 4 << 1 << true << qint64(0) << false << 5 << L {} << L {} << -1 << 0 << 13;
    QTest::newRow("printer fails after the page turn")
            << 31 << 3 << 1 << true << qint64(0) << false << 9 << L {31, 32} << L {0, 0} << -1 << 1
            << 0;
}

void TestBankbook::runs()
{
    QFETCH(int, stored);
    QFETCH(int, lineCount);
    QFETCH(int, startLine);
    QFETCH(bool, amounts);
    QFETCH(qint64, oilReading);
    QFETCH(bool, cancel);
    QFETCH(int, failAtText);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, documents);
    QFETCH(int, reminderAt);
    QFETCH(int, pageTurns);
    QFETCH(int, storedAfter);

    Bankbook b;
    b.setPosition(stored);
    for (int i = 1; i <= lineCount; ++i) {
        b.addLine(QStringLiteral("2005.12.%1").arg(i, 2, 10, QLatin1Char('0')),
                  QStringLiteral("정비 %1").arg(i), 10000 * i, 1000 * i);
    }
    // Never printed: a payment of the period and lines before it. The readings of engine-oil
    // lines count from all of the customer's lines; a line without a reading does not.
    b.addLine(QStringLiteral("2005.12.02"), QStringLiteral("< 입금 >"), 5000, 0,
              QStringLiteral("2"));
    // This line is later than the readings but has mileage 0, so it must not be taken as the
    // latest reading.
    b.addLine(QStringLiteral("2005.11.25"), QStringLiteral("엔진오일 교환"), 35000, 0);
    if (oilReading != 0) {
        b.addLine(QStringLiteral("2005.10.01"), QStringLiteral("엔진오일 교환"), 35000, 40000);
        // This newest reading wins over the 40,000 one: 45,230 + 5,000 gives the reminder's
        // 50,230. 합성 엔진오일 counts as an engine-oil line as well.
        b.addLine(QStringLiteral("2005.11.20"), QStringLiteral("합성 엔진오일"), 60000, oilReading);
    }
    // A negative index leaves the surface taking every text.
    b.surface.failAtText(failAtText);
    b.answer(cancel ? std::nullopt
                    : std::optional<BankbookRange>(BankbookRange {QStringLiteral("2005.12.01"),
                                                                  QStringLiteral("2005.12.31"),
                                                                  startLine, false}));
    b.search();
    // Set after search(), which ticks 금액 on its own.
    b.check("Chk금액")->setChecked(amounts);
    b.clickPrint();

    QCOMPARE(b.shop.dialogs().openedKinds().count(QStringLiteral("bankbook")), 1);
    const QList<PrintedRow> rows = rowsOf(b.surface);
    QList<int> linePositions;
    QList<int> lineDocuments;
    int reminder = -1;
    for (const PrintedRow &row : rows) {
        // The reminder is told apart by its red colour alone; every other row must be black.
        if (row.color == QColor(255, 0, 0)) {
            reminder = row.position;
            QVERIFY(row.texts.contains(QStringLiteral("다음 엔진오일 교환시기")));
            QVERIFY2(row.texts.last().startsWith(QStringLiteral("50,230")),
                     qPrintable(row.texts.join('|')));
            // The date of the last line printed; never an amount.
            QCOMPARE(row.texts.first(),
                     QStringLiteral("2005.12.%1").arg(lineCount, 2, 10, QLatin1Char('0')));
            // Columns 2, 14 and 69: the label goes in the text column and the next reading in the
            // mileage column.
            QCOMPARE(row.xs, (QList<double> {kCharTwips, 13 * kCharTwips, 68 * kCharTwips}));
            continue;
        }
        linePositions << row.position;
        lineDocuments << row.document;
        QCOMPARE(row.color, QColor(Qt::black));
        QCOMPARE(row.size, 10.0);
        // Date, text, the amount only with 금액, the mileage always.
        const int line = startLine + linePositions.size() - 1;
        QStringList expected = {QStringLiteral("2005.12.%1").arg(line, 2, 10, QLatin1Char('0')),
                                QStringLiteral("정비 %1").arg(line)};
        if (amounts)
            expected << FixWidth(QLocale(QLocale::English).toString(10000 * line), 10);
        expected << FixWidth(QLocale(QLocale::English).toString(1000 * line), 8);
        QCOMPARE(row.texts, expected);
    }
    QCOMPARE(linePositions, positions);
    QCOMPARE(lineDocuments, documents);
    QCOMPARE(reminder, reminderAt);
    QCOMPARE(b.messagesWith(kPageTurn), pageTurns);
    QCOMPARE(b.position(), storedAfter);
    // A failed job shows exactly one message, and a run that did not fail shows none.
    QCOMPARE(b.messagesWith(QStringLiteral("인쇄하지 못했습니다")), failAtText >= 0 ? 1 : 0);
    // Every page that reached the paper was ended, the last one too.
    if (!cancel && failAtText < 0)
        QCOMPARE(b.surface.endedDocuments(), pageTurns + 1);
    QCOMPARE(b.shop.prompter().unanswered(), 0);
}

void TestBankbook::setUpIsAppliedAgainAfterThePageTurn()
{
    Bankbook b;
    b.setPosition(32);
    b.addLine(QStringLiteral("2005.12.01"), QStringLiteral("에어필터"), 12000, 0);
    b.addLine(QStringLiteral("2005.12.02"), QStringLiteral("와이퍼"), 20000, 0);
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, false});
    // While the page is turned the margins are changed: the new page follows them.
    b.shop.prompter().onMessage = [&b](const QString &text) {
        if (text == kPageTurn)
            b.shop.settings().setMargins(Settings::DocumentKind::Bankbook, QStringLiteral("3"),
                                         QStringLiteral("2"));
    };
    b.search();
    b.clickPrint();
    const QList<RecordingPrintSurface::Text> &texts = b.surface.texts();
    // search() ticked 금액 and the mileage is 0, so each line prints date, text and amount. That
    // makes three texts a line, and text 3 is the second line's date.
    QCOMPARE(texts.size(), 6);
    QCOMPARE(texts.at(0).x, kCharTwips);
    QCOMPARE(positionOf(texts.at(0).y, 0), 32);
    QCOMPARE(texts.at(3).document, 1);
    // Left margin 3 moves column 2 to (3 + 1) × 100 = 400.
    QCOMPARE(texts.at(3).x, 4 * kCharTwips);
    // positionOf is given the new top margin 2; position 0 with top 2 is y = 240 × 2 + 768 = 1248.
    QCOMPARE(positionOf(texts.at(3).y, 2), 0);
    QCOMPARE(texts.at(3).size, 10.0);
    // One line went onto the new page, so the next position is 1.
    QCOMPARE(b.position(), 1);
}

// Where one line goes: position 5 with the margins (left, top).
void TestBankbook::lineColumns_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<double>("y");
    QTest::addColumn<QList<double>>("xs");
    // (top + 5 + 3.2) / 6 inch; columns 2, 14, 57, 69 moved by the left margin.
    QTest::newRow("margins 0, 0") << 0 << 0 << 1968.0
                                  << QList<double> {100.0, 1300.0, 5600.0, 6800.0};
    // Top 3 gives (3 + 5 + 3.2) × 240 = 2688 twips, and left 2 adds 200 to each column.
    QTest::newRow("left 2, top 3")
            << 2 << 3 << 2688.0 << QList<double> {300.0, 1500.0, 5800.0, 7000.0};
}

void TestBankbook::lineColumns()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(double, y);
    QFETCH(QList<double>, xs);
    RecordingPrintSurface surface;
    BankbookPrinter printer(surface);
    // The printer is set up first and given its margins after, then prints one line at position 5
    // with amounts on.
    printer.setUp();
    printer.setMargins(left, top);
    printer.통장줄인쇄(
            5, {QStringLiteral("2005.12.31"), QStringLiteral("엔진오일 교환"), 35000, 45230}, true);
    QCOMPARE(surface.texts().size(), 4);
    QStringList texts;
    for (int i = 0; i < 4; ++i) {
        const RecordingPrintSurface::Text &t = surface.texts().at(i);
        QCOMPARE(t.y, y);
        QCOMPARE(t.x, xs.at(i));
        QCOMPARE(t.family, QStringLiteral("굴림체"));
        QVERIFY(!t.bold);
        texts << t.text;
    }
    // FixWidth pads on the right: the amount to 10 characters and the mileage to 8.
    QCOMPARE(texts, (QStringList {"2005.12.31", "엔진오일 교환", "35,000    ", "45,230  "}));
}

void TestBankbook::longTextsAndLargeNumbersStayReadable()
{
    RecordingPrintSurface surface;
    BankbookPrinter printer(surface);
    printer.setUp();
    // Each syllable counts as two bytes of width.
    const QString longText = QString(30, QChar(0xAC00)); // 30 syllables, 60 bytes
    printer.통장줄인쇄(0, {QStringLiteral("2005.12.31"), longText, 123456789, 1234567}, true);
    // The second line has no amount column and zero mileage, so only its date and text are
    // recorded, as texts 4 and 5.
    printer.통장줄인쇄(1, {QStringLiteral("2005.12.31"), longText, 0, 0}, false);
    const auto &t = surface.texts();
    // The text stops a column before the amount (42 bytes), or before the mileage (54).
    QCOMPARE(t.at(1).text, QString(21, QChar(0xAC00)));
    QCOMPARE(t.at(5).text, QString(27, QChar(0xAC00)));
    // Numbers wider than their column are printed whole.
    QCOMPARE(t.at(2).text, QStringLiteral("123,456,789"));
    QCOMPARE(t.at(3).text, QStringLiteral("1,234,567"));
    // Zero amount and mileage print as blanks.
    QCOMPARE(t.size(), 6);
}

void TestBankbook::cover_data()
{
    // The top margin is 3 in every row, and it must not move any cover text.
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("name");
    QTest::newRow("margins 0") << 0 << "홍길동";
    QTest::newRow("left 2, top 3") << 2 << "홍길동";
    QTest::newRow("no name") << 0 << "";
}

void TestBankbook::cover()
{
    QFETCH(int, left);
    QFETCH(QString, name);
    Bankbook b;
    b.shop.settings().setMargins(Settings::DocumentKind::Bankbook, QString::number(left),
                                 QStringLiteral("3"));
    // The name is set directly in 고객, so that an empty name can be tried.
    b.shop.base().exec(QStringLiteral("UPDATE 고객 SET 고객명 = ? WHERE 고객코드 = ?"),
                       {name, b.customer});
    b.search();
    b.check("chk표지")->setChecked(true);
    QCOMPARE(b.button("cmd통장")->text(), QStringLiteral("표지출력"));
    b.clickPrint();
    // The cover asks for no period.
    QVERIFY(b.shop.dialogs().openedKinds().isEmpty());

    struct Expected
    {
        QString text;
        double x;
        double y;
        double size;
    };
    // Heights in inches from the top of the paper (the top margin is for the lines).
    QList<Expected> expected;
    if (!name.isEmpty())
        expected << Expected {"홍 길 동 ", (left + 39) * 130.0, 0.98 * 1440, 13};
    // The other texts use 110-twip characters, so column 13 with left 2 is 15 × 110 = 1650; 1.55
    // inch is 2232 twips.
    expected << Expected {"서울12가3456", (left + 13) * 110.0, 1.55 * 1440, 11}
             << Expected {"쏘나타", (left + 48) * 110.0, 1.55 * 1440, 11};
    if (!name.isEmpty())
        expected << Expected {"홍길동", (left + 13) * 110.0, 1.97 * 1440, 11};
    // The shop's name and phone come from the fixture's 사용자등록 row.
    expected << Expected {"한빛카센터", (left + 13) * 110.0, 2.38 * 1440, 11}
             << Expected {"02-123-4567", (left + 48) * 110.0, 1.97 * 1440, 11};
    const auto &texts = b.surface.texts();
    QCOMPARE(texts.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(texts.at(i).text, expected.at(i).text);
        QCOMPARE(texts.at(i).x, expected.at(i).x);
        QCOMPARE(texts.at(i).y, expected.at(i).y);
        QCOMPARE(texts.at(i).size, expected.at(i).size);
    }
    // The cover is one document, the font goes back to 10 point, and the stored position stays 0.
    QCOMPARE(b.surface.endedDocuments(), 1);
    QCOMPARE(b.surface.fontSize(), 10.0);
    QCOMPARE(b.position(), 0);
}

void TestBankbook::errorsAreReportedAndPrintingGoesOn()
{
    Bankbook b;
    // A customer without a position row and a margin that is no number.
    b.shop.base().exec(QStringLiteral("DELETE FROM 통장 WHERE Code = ?"), {b.customer});
    b.shop.settings().setMargins(Settings::DocumentKind::Bankbook, QStringLiteral("x"),
                                 QStringLiteral("1"));
    b.addLine(QStringLiteral("2005.12.01"), QStringLiteral("에어필터"), 12000, 0);
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, false});
    b.search();
    b.clickPrint();
    // Each error is reported in its own message while the run goes on: first the margin that is no
    // number, then the missing 통장 row, then the notice for the printed line.
    const QStringList texts = b.shop.prompter().texts();
    QCOMPARE(texts.size(), 3);
    QVERIFY2(texts.at(0).startsWith(QStringLiteral("Error 13 (")), qPrintable(texts.at(0)));
    QVERIFY(texts.at(0).endsWith(
            QStringLiteral(") in procedure cmd통장_Click of Form frm정비내역")));
    QVERIFY2(texts.at(1).startsWith(QStringLiteral("Error 3021 (")), qPrintable(texts.at(1)));
    QCOMPARE(texts.at(2), QStringLiteral("통장에 정비내역 1줄을 인쇄했습니다."));
    // Printed at line 0 with the left margin 0 and the top margin that was a number.
    const QList<PrintedRow> rows = rowsOf(b.surface, 1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().position, 0);
    QCOMPARE(rows.first().xs.first(), kCharTwips);
    // The position is kept from now on.
    QCOMPARE(b.shop.base().scalar("SELECT count(*) FROM 통장 WHERE Code = ?", {b.customer}).toInt(),
             1);
    QCOMPARE(b.position(), 1);
}

// The system refuses a page's job when it ends, or takes it and then gives up on it: the
// position stays before the page and the user reads why.
void TestBankbook::refusedOrFailedJobKeepsThePosition_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("document"); // the page the system does not print
    QTest::addColumn<QList<int>>("positions"); // where the lines that reached the paper went
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QString>("reason"); // what the print device says

    const QString refused = QStringLiteral("프린터 통장 이(가) 인쇄 작업을 받지 않았습니다.\n"
                                           "(Destination \"통장\" is not accepting jobs.)");
    const QString failed = QStringLiteral("프린터 통장 의 인쇄 작업이 실패했습니다.\n(paper jam)");
    using L = QList<int>;
    // Three lines a run: from 13 they share a page, from 31 the third goes onto the next one.
    QTest::newRow("the run's only page refused") << 13 << 0 << L {} << 13 << refused;
    // With the first page refused, nothing is recorded from either page, and 31 stays stored.
    QTest::newRow("the first of two pages refused") << 31 << 0 << L {} << 31 << refused;
    // Lines at 31 and 32 reach the paper, but the third, on the failed page, does not; the
    // position stays at the top of that page, 0.
    QTest::newRow("the page after the turn failed") << 31 << 1 << L {31, 32} << 0 << failed;
}

void TestBankbook::refusedOrFailedJobKeepsThePosition()
{
    QFETCH(int, stored);
    QFETCH(int, document);
    QFETCH(QList<int>, positions);
    QFETCH(int, storedAfter);
    QFETCH(QString, reason);

    Bankbook b;
    b.setPosition(stored);
    for (int i = 1; i <= 3; ++i) {
        b.addLine(QStringLiteral("2005.12.%1").arg(i, 2, 10, QLatin1Char('0')),
                  QStringLiteral("정비 %1").arg(i), 10000 * i, 1000 * i);
    }
    // The surface refuses or fails the document with this index when it is ended, giving reason as
    // the device's text.
    b.surface.refuseDocument(document, reason);
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, false});
    b.search();
    b.clickPrint();

    QList<int> printed;
    for (const PrintedRow &row : rowsOf(b.surface))
        printed << row.position;
    QCOMPARE(printed, positions);
    QCOMPARE(b.position(), storedAfter);
    // The reason follows the fixed message after a newline, and the message is shown exactly once.
    QCOMPARE(b.messagesWith(QStringLiteral("인쇄하지 못했습니다. 프린터를 확인하십시오.\n")
                            + reason),
             1);
    // No success notice appears, even when an earlier page printed.
    for (const ScriptedPrompter::Shown &s : b.shop.prompter().shown())
        QVERIFY2(s.kind != ScriptedPrompter::Kind::Notice, qPrintable(s.text));
}

// A run that printed says in the timed notice what went into the book.
void TestBankbook::printedRunTellsWhatWentOut_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<qint64>("oilReading"); // 0: no reminder
    QTest::addColumn<QString>("notice");
    QTest::newRow("lines") << 3 << qint64(0)
                           << QStringLiteral("통장에 정비내역 3줄을 인쇄했습니다.");
    QTest::newRow("lines and the reminder")
            << 2 << qint64(45230)
            << QStringLiteral("통장에 정비내역 2줄과 다음 엔진오일 교환시기를 인쇄했습니다.");
    QTest::newRow("the reminder alone")
            << 0 << qint64(45230)
            << QStringLiteral("통장에 다음 엔진오일 교환시기를 인쇄했습니다.");
}

// The notice is the only prompt of a printed run, and it names the line count, the reminder, or
// both.
void TestBankbook::printedRunTellsWhatWentOut()
{
    QFETCH(int, lineCount);
    QFETCH(qint64, oilReading);
    QFETCH(QString, notice);

    Bankbook b;
    for (int i = 1; i <= lineCount; ++i) {
        b.addLine(QStringLiteral("2005.12.%1").arg(i, 2, 10, QLatin1Char('0')),
                  QStringLiteral("정비 %1").arg(i), 10000 * i, 1000 * i);
    }
    // Dated before the period, this line is never printed; it only supplies the reading for the
    // reminder, which prints even when the period has no lines.
    if (oilReading != 0)
        b.addLine(QStringLiteral("2005.11.20"), QStringLiteral("엔진오일 교환"), 35000, oilReading);
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, false});
    b.search();
    b.clickPrint();
    QCOMPARE(b.shop.prompter().shown().size(), 1);
    QCOMPARE(b.shop.prompter().shown().first().kind, ScriptedPrompter::Kind::Notice);
    QCOMPARE(b.shop.prompter().shown().first().text, notice);
}

// The printer's queue takes no jobs: said before anything is printed, with the offer of the
// PDF file instead; the position stays either way.
void TestBankbook::printerRefusingJobsOffersPdf_data()
{
    QTest::addColumn<bool>("cover");
    QTest::addColumn<bool>("toPdf");
    QTest::newRow("lines, PDF taken") << false << true;
    QTest::newRow("lines, PDF declined") << false << false;
    QTest::newRow("cover, PDF taken") << true << true;
}

void TestBankbook::printerRefusingJobsOffersPdf()
{
    QFETCH(bool, cover);
    QFETCH(bool, toPdf);

    Bankbook b;
    QTemporaryDir folder;
    ScriptedPrintQueue queue;
    // The queue reports the printer as refusing, with its own reason text, which the question
    // quotes in brackets.
    queue.setReadiness(PrintQueue::Readiness::Refusing, QStringLiteral("Rejecting Jobs"));
    // With no recording surface, the run goes through the printer finder and the print queue.
    b.screen->bankbook()->setPrintSurface(nullptr);
    b.screen->bankbook()->setPrinterFinder([] { return QStringLiteral("통장"); });
    b.screen->bankbook()->setPrintQueue(queue);
    b.screen->bankbook()->setPdfFolder(folder.path());
    b.setPosition(4);
    b.addLine(QStringLiteral("2005.12.01"), QStringLiteral("에어필터"), 12000, 0);
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, false});
    b.search();
    b.check("chk표지")->setChecked(cover);
    if (toPdf)
        b.shop.prompter().answerYes();
    else
        b.shop.prompter().answerNo();
    b.clickPrint();

    // The queue is asked once, for the name the finder returned.
    QCOMPARE(queue.asked(), QStringList {QStringLiteral("통장")});
    const QList<ScriptedPrompter::Shown> &shown = b.shop.prompter().shown();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(shown.first().title, QStringLiteral("통장출력"));
    QCOMPARE(shown.first().text,
             QStringLiteral("프린터 통장 이(가) 지금 인쇄 작업을 받지 않습니다.\n"
                            "(Rejecting Jobs)\n\n대신 PDF 화일로 저장하시겠습니까?"));
    // Position 4 stays whether the PDF is made or not.
    QCOMPARE(b.position(), 4);
    // The choice of the bankbook window is kept as the user made it.
    QVERIFY(!b.shop.settings().bankbookToPdf());
    if (!toPdf) {
        QCOMPARE(shown.size(), 1);
        QVERIFY(QDir(folder.path()).isEmpty());
        return;
    }
    const QString path = b.screen->bankbook()->lastPdf();
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    // The file name starts with 표지 for the cover and with 통장 for lines.
    QVERIFY(QFileInfo(path).fileName().startsWith(cover ? QStringLiteral("표지 ")
                                                        : QStringLiteral("통장 ")));
    // Only one more prompt follows the question: the one titled PDF 저장.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().title, QStringLiteral("PDF 저장"));
    // A trial on plain paper: no page turn asked, nothing said to be printed.
    QCOMPARE(b.messagesWith(kPageTurn), 0);
}

// An empty name from the finder means there is no printer: one message, no question about a PDF,
// and the position kept.
void TestBankbook::noPrinterInstalled()
{
    Bankbook b;
    b.screen->bankbook()->setPrintSurface(nullptr);
    b.screen->bankbook()->setPrinterFinder([] { return QString(); });
    b.setPosition(4);
    b.addLine(QStringLiteral("2005.12.01"), QStringLiteral("에어필터"), 12000, 0);
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, false});
    b.search();
    b.clickPrint();
    QCOMPARE(b.shop.prompter().shown().size(), 1);
    QVERIFY(b.shop.prompter().texts().first().startsWith(
            QStringLiteral("설치된 프린터가 없어 통장을 인쇄할 수 없습니다.")));
    QCOMPARE(b.position(), 4);
    // The cover says the same.
    b.check("chk표지")->setChecked(true);
    b.clickPrint();
    // The second click adds exactly one more prompt, the same message for the cover.
    QCOMPARE(b.shop.prompter().shown().size(), 2);
}

void TestBankbook::pdfShowsTheRunAndKeepsThePosition()
{
    Bankbook b;
    QTemporaryDir folder;
    b.screen->bankbook()->setPrintSurface(nullptr);
    b.screen->bankbook()->setPrinterFinder([] { return QString(); });
    b.screen->bankbook()->setPdfFolder(folder.path());
    // From 32, the first line fills the page's last position and the second goes onto a new page,
    // so the PDF must have 2 pages.
    b.setPosition(32);
    b.addLine(QStringLiteral("2005.12.01"), QStringLiteral("에어필터"), 12000, 0);
    // This line is in the period and carries the reading 45,230, so the reminder 50,230 is printed
    // after it.
    b.addLine(QStringLiteral("2005.12.02"), QStringLiteral("엔진오일 교환"), 35000, 45230);
    // The last field of the range asks for a PDF; afterwards the window's bankbookToPdf setting is
    // on.
    b.answer(BankbookRange {QStringLiteral("2005.12.01"), QStringLiteral("2005.12.31"), 1, true});
    b.search();
    b.clickPrint();
    // A trial on paper: no page-turn question, the position as it was, the file named.
    QCOMPARE(b.messagesWith(kPageTurn), 0);
    QCOMPARE(b.position(), 32);
    QVERIFY(b.shop.settings().bankbookToPdf());
    const QString path = b.screen->bankbook()->lastPdf();
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("통장 서울12가3456 ")));
    QCOMPARE(b.shop.prompter().shown().size(), 1);
    QVERIFY(b.shop.prompter().texts().first().contains(QDir::toNativeSeparators(path)));

    QProcess info;
    // Runs the external pdfinfo and pdftotext tools, which must be on the PATH; each gets up to 20
    // seconds.
    info.start(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info.waitForFinished(20000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages:\\s+2")));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString out
            = QString::fromUtf8(text.readAllStandardOutput()).remove(QRegularExpression("\\s"));
    for (const char *expected :
         {"에어필터", "12,000", "엔진오일교환", "45,230", "다음엔진오일교환시기", "50,230"}) {
        QVERIFY2(out.contains(QString::fromUtf8(expected)), qPrintable(out));
    }

    // The cover goes where the lines went last.
    b.shop.prompter().clear();
    b.check("chk표지")->setChecked(true);
    b.clickPrint();
    // The cover also goes to a PDF, named with 표지 and the vehicle.
    QVERIFY(b.screen->bankbook()->lastPdf().contains(QStringLiteral("표지 서울12가3456")));
    QVERIFY(QFileInfo::exists(b.screen->bankbook()->lastPdf()));
}

// The 금액 box is saved under voz/Registration/금액 as "1" or "0" at each click, and a fresh window
// reads it back.
void TestBankbook::amountOptionIsStoredAndRestored()
{
    Bankbook b;
    QCheckBox *amount = b.check("Chk금액");
    QVERIFY(amount->isEnabled());
    QVERIFY(!amount->isChecked()); // "0" by default
    QTest::mouseClick(amount, Qt::LeftButton);
    QCOMPARE(b.shop.settings().value("voz", "Registration", "금액"), QStringLiteral("1"));
    // Reopening replaces the window, so the checkbox must be looked up again.
    b.open();
    QVERIFY(b.check("Chk금액")->isChecked());
    QTest::mouseClick(b.check("Chk금액"), Qt::LeftButton);
    QCOMPARE(b.shop.settings().value("voz", "Registration", "금액"), QStringLiteral("0"));
    b.open();
    QVERIFY(!b.check("Chk금액")->isChecked());
}

void TestBankbook::optionRulesAndResetOnSearch()
{
    Bankbook b;
    QCheckBox *amount = b.check("Chk금액");
    QCheckBox *cover = b.check("chk표지");
    QPushButton *print = b.button("cmd통장");
    for (QWidget *w : {static_cast<QWidget *>(cover), static_cast<QWidget *>(print),
                       static_cast<QWidget *>(b.button("btnTJMargin")),
                       static_cast<QWidget *>(b.screen->findChild<QLabel *>("Label1"))}) {
        QVERIFY(w->isEnabled());
    }
    QCOMPARE(b.button("btnTJMargin")->text(), QStringLiteral("통장여백(&Y)"));
    QCOMPARE(print->text(), QStringLiteral("통장출력"));
    // Ticking 금액 and then 표지 clears 금액, so the two are never ticked together, and the button reads
    // 표지출력 while 표지 is ticked.
    QTest::mouseClick(amount, Qt::LeftButton);
    QTest::mouseClick(cover, Qt::LeftButton);
    QVERIFY(!amount->isChecked());
    QCOMPARE(print->text(), QStringLiteral("표지출력"));
    // Ticking 금액 clears 표지 in the same way.
    QTest::mouseClick(amount, Qt::LeftButton);
    QVERIFY(!cover->isChecked());
    QCOMPARE(print->text(), QStringLiteral("통장출력"));
    // Ticking and then unticking 표지 leaves 금액 unticked; it is not restored.
    QTest::mouseClick(cover, Qt::LeftButton);
    QTest::mouseClick(cover, Qt::LeftButton);
    QVERIFY(!amount->isChecked());
    QCOMPARE(print->text(), QStringLiteral("통장출력"));

    // A search with a word: 표지 cleared, 금액 ticked. The look-up without a word keeps them.
    QTest::mouseClick(cover, Qt::LeftButton);
    // With an empty word, Return opens the customer dialog, and this answer picks the fixture's
    // customer.
    b.shop.dialogs().onCustomer = [&b](const CustomerQuery &) {
        return std::optional<qint64>(b.customer);
    };
    auto *word = b.screen->findChild<QLineEdit *>("Text2");
    word->setFocus();
    word->clear();
    QTest::keyClick(word, Qt::Key_Return);
    // The look-up without a word left 표지 ticked.
    QVERIFY(cover->isChecked());
    b.search();
    QVERIFY(!cover->isChecked());
    QVERIFY(amount->isChecked());
    QCOMPARE(print->text(), QStringLiteral("통장출력"));
    // The tick made by the search is stored just like a click.
    QCOMPARE(b.shop.settings().value("voz", "Registration", "금액"), QStringLiteral("1"));
}

void TestBankbook::f12ResetsThePosition()
{
    Bankbook b;
    b.setPosition(21);
    // No customer on screen: nothing is asked.
    QTest::keyClick(b.screen.get(), Qt::Key_F12);
    QVERIFY(b.shop.prompter().shown().isEmpty());

    b.search();
    // After a search the focus is in the lines grid, so F12 is tried from there first.
    QVERIFY(b.screen->lines()->grid()->view()->hasFocus());
    // From the grid, answered No: the position stays.
    b.shop.prompter().answerNo();
    QTest::keyClick(b.screen->lines()->grid()->view(), Qt::Key_F12);
    QCOMPARE(b.shop.prompter().shown().size(), 1);
    const ScriptedPrompter::Shown question = b.shop.prompter().shown().first();
    QCOMPARE(question.kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(question.text, QStringLiteral("해당고객의 통장출력위치를 초기화하시겠습니까?"));
    QCOMPARE(question.title, QStringLiteral("통장출력위치 초기화"));
    QCOMPARE(b.position(), 21);

    // From a customer field, answered Yes: line 0 and the timed notice.
    b.shop.prompter().clear();
    b.shop.prompter().answerYes();
    // Text1_0 is a customer field; F12 from it works as it does from the grid.
    QLineEdit *name = b.screen->findChild<QLineEdit *>("Text1_0");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_F12);
    QCOMPARE(b.position(), 0);
    QCOMPARE(b.shop.prompter().shown().size(), 2);
    QCOMPARE(b.shop.prompter().shown().at(1).kind, ScriptedPrompter::Kind::Notice);
    QCOMPARE(b.shop.prompter().shown().at(1).text,
             QStringLiteral("통장출력위치가 초기화 되었습니다."));
}

// The button opens only the margins dialog, for the category 통장정리.
void TestBankbook::marginButtonOpensTheBankbookMargins()
{
    Bankbook b;
    QTest::mouseClick(b.button("btnTJMargin"), Qt::LeftButton);
    QCOMPARE(b.shop.dialogs().openedKinds(), QStringList {"margins"});
    QCOMPARE(b.shop.dialogs().opened().first().category, QStringLiteral("통장정리"));
}

// Without a search no customer is on screen: the click opens no dialog, prints nothing and shows
// nothing.
void TestBankbook::nothingWithoutACustomer()
{
    Bankbook b;
    b.clickPrint();
    QVERIFY(b.shop.dialogs().opened().isEmpty());
    QVERIFY(b.surface.texts().isEmpty());
    QVERIFY(b.shop.prompter().shown().isEmpty());
}

// QTEST_MAIN creates the QApplication the widgets need and runs every slot of TestBankbook.
QTEST_MAIN(TestBankbook)
#include "tst_bankbook.moc"
