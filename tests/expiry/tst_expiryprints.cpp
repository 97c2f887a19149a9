/*
 * Checks what the expiry printouts produce: address labels laid out on a recording print surface,
 * refused or missing printers reported through the shop's prompter, direct-mail margins applied to
 * labels, and notice letters rendered to PDF and read back with pdftotext. The helpers build
 * numbered labels and split the recorded texts by page and by whether their font family marks them
 * as cut lines. They also compute where each label's three texts should land, so sheets() can
 * compare every page with what the layout should give. Tests that need a shop use TestShop, whose
 * prompter records the title and text of every message shown.
 */
#include "ExpiryFixture.h"
#include "ExpiryPrintout.h"
#include "LabelSheet.h"
#include "NoticeLetters.h"
#include "NoticeStore.h"
#include "RecordingPrintSurface.h"
#include "ScriptedPrintQueue.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

using Text = RecordingPrintSurface::Text;

// Builds count labels numbered from 1, with the number zero-padded to three digits in the postal
// code (i = 7 gives "100-007"). A count of 0 gives an empty list.
QList<AddressLabel> labels(int count)
{
    QList<AddressLabel> out;
    for (int i = 1; i <= count; ++i) {
        out << AddressLabel {QStringLiteral("100-%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("서울 중구 %1번지").arg(i),
                             QStringLiteral("고객%1").arg(i)};
    }
    return out;
}

// Copies postal code, address and name of each label into an ExpiryCustomer, so the printout tests
// feed ExpiryPrintout the same data the LabelSheet tests use; every other customer field keeps its
// default.
QList<ExpiryCustomer> customersOf(const QList<AddressLabel> &labels)
{
    QList<ExpiryCustomer> out;
    for (const AddressLabel &l : labels) {
        ExpiryCustomer c;
        c.postalCode = l.postalCode;
        c.address = l.address;
        c.name = l.name;
        out << c;
    }
    return out;
}

// Keeps the texts of one page in recorded order. With cutLines true only texts in the 굴림체 family
// pass; with false every other family passes, so each text lands in exactly one of the two lists.
QList<Text> onPage(const RecordingPrintSurface &surface, int page, bool cutLines)
{
    QList<Text> out;
    for (const Text &t : surface.texts()) {
        if (t.page == page && (t.family == QStringLiteral("굴림체")) == cutLines)
            out << t;
    }
    return out;
}

// The texts a label of a page should get, left label first: postal code, address, name.
QList<Text> expectedLabels(const QList<AddressLabel> &all, int first, int count, double left,
                           double top)
{
    QList<Text> out;
    for (int i = 0; i < count; ++i) {
        const AddressLabel &l = all.at(first + i);
        // Labels fill two per row: i / 2 is the row and an odd i is the right label. For i = 3,
        // the row is 1 and x is left + 5600.
        const int row = i / 2;
        const bool right = i % 2 == 1;
        const double x = left + (right ? 5600 : 100);
        Text zip;
        zip.x = x;
        // Each row spans 8 steps of 225, with the postal code on step 2, the address on 4 and the
        // name on 6. For row 1 that gives top + 2250, top + 2700 and top + 3150.
        zip.y = top + (8 * row + 2) * 225;
        zip.text = l.postalCode;
        Text address = zip;
        address.y = top + (8 * row + 4) * 225;
        address.text = l.address;
        Text name = zip;
        // Only the name moves to its own column, 3600 on a left label and 9000 on a right one; the
        // postal code and address share the x computed above.
        name.x = left + (right ? 9000 : 3600);
        name.y = top + (8 * row + 6) * 225;
        name.text = l.name + QStringLiteral("  귀하");
        out << zip << address << name;
    }
    return out;
}

// Compares by index, so the surface must record the texts in the expected order. Adding 1 to both
// sides lets qFuzzyCompare judge coordinates of 0, which it cannot compare directly. Every label
// text must also be bold, size 10, in the 굴림 family.
void compareTexts(const QList<Text> &got, const QList<Text> &expected)
{
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < got.size(); ++i) {
        const QString where = QStringLiteral("text %1: %2").arg(i).arg(got.at(i).text);
        QVERIFY2(got.at(i).text == expected.at(i).text, qPrintable(where));
        QVERIFY2(qFuzzyCompare(got.at(i).x + 1, expected.at(i).x + 1), qPrintable(where));
        QVERIFY2(qFuzzyCompare(got.at(i).y + 1, expected.at(i).y + 1), qPrintable(where));
        QCOMPARE(got.at(i).family, QStringLiteral("굴림"));
        QCOMPARE(got.at(i).size, 10.0);
        QVERIFY(got.at(i).bold);
    }
}

void compareCutLines(const QList<Text> &got, double left, double top)
{
    const QStringList lines = LabelSheet::cutLines();
    QCOMPARE(got.size(), 64);
    for (int i = 0; i < got.size(); ++i) {
        QCOMPARE(got.at(i).text, lines.at(i));
        QCOMPARE(got.at(i).x, left);
        QCOMPARE(got.at(i).y, top + i * 200.0);
        QCOMPARE(got.at(i).size, 10.0);
        QVERIFY(!got.at(i).bold);
    }
}

// Runs pdftotext in layout mode with "-" as the output, so the text arrives on standard output. A
// run that takes longer than 30 seconds yields an empty string. Pages come separated by form
// feeds.
QString pdfText(const QString &path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

class TestExpiryPrints : public QObject
{
    Q_OBJECT
private slots:
    void cutLinesOfAPage();
    void sheets_data();
    void sheets();
    void longAddressBreaksOnItsLabel();
    void refusedPageEndsTheLabels();
    void refusedLabelJobIsReported();
    void printerRefusingJobsIsReported_data();
    void printerRefusingJobsIsReported();
    void labelsTakeTheDirectMailMargins();
    void noPrinterPointsToPdf();
    void lettersHoldNameDatesAndNotice();
    void missingTemplateIsReported();
};

// Of the 64 lines, exactly the lines where i % 9 == 0 are the dashed line: 0, 9, …, 63, which
// makes 8. The other 56 are 52 spaces followed by a bar, so the two kinds account for every line.
void TestExpiryPrints::cutLinesOfAPage()
{
    const QStringList lines = LabelSheet::cutLines();
    QCOMPARE(lines.size(), 64);
    const QString dashes = lines.first();
    QCOMPARE(dashes.count(QLatin1Char('-')), 53);
    QCOMPARE(dashes.size(), 105);
    QVERIFY(!dashes.contains(QStringLiteral("  ")));
    QCOMPARE(lines.count(dashes), 8);
    const QString divider = QString(52, QLatin1Char(' ')) + QLatin1Char('|');
    QCOMPARE(lines.count(divider), 56);
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i) == dashes, i % 9 == 0);
}

// Each row gives the label count, the left and top margins, and how many labels each page should
// hold. At 14 labels a sheet, 17 labels split into 14 and 3.
void TestExpiryPrints::sheets_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<QList<int>>("perPage");

    QTest::newRow("three: a left label alone on the second row") << 3 << 0 << 0 << QList<int> {3};
    QTest::newRow("one full sheet, no empty sheet after it") << 14 << 0 << 0 << QList<int> {14};
    QTest::newRow("a full sheet and a partial one, with margins")
            << 17 << 3 << 2 << QList<int> {14, 3};
    QTest::newRow("two full sheets") << 28 << 1 << 0 << QList<int> {14, 14};
}

void TestExpiryPrints::sheets()
{
    QFETCH(int, count);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(QList<int>, perPage);

    const QList<AddressLabel> all = labels(count);
    RecordingPrintSurface surface;
    LabelSheet sheet(surface);
    sheet.setMargins(left, top);
    QVERIFY(sheet.라벨인쇄(all));
    // The page count is the highest page index any text carries, plus one. That is why a full
    // sheet of 14 must not leave a trailing empty page.
    int pages = 0;
    for (const Text &t : surface.texts())
        pages = qMax(pages, t.page + 1);
    QCOMPARE(pages, perPage.size());
    QCOMPARE(surface.endedDocuments(), 1);
    // Margins are scaled by 100 across and 240 down: left 3 and top 2 become 300 and 480.
    const double leftTwips = left * 100.0;
    const double topTwips = top * 240.0;
    // Index in all of the first label on the current page; it advances by that page's count.
    int first = 0;
    for (int page = 0; page < perPage.size(); ++page) {
        compareCutLines(onPage(surface, page, true), leftTwips, topTwips);
        compareTexts(onPage(surface, page, false),
                     expectedLabels(all, first, perPage.at(page), leftTwips, topTwips));
        first += perPage.at(page);
    }
}

void TestExpiryPrints::longAddressBreaksOnItsLabel()
{
    const QString address
            = QStringLiteral("경기도 성남시 분당구 정자동 123-45 한빛아파트 101동 1502호");
    // The address is split at spaces into lines of at most kAddressBytes + 1 bytes, counting each
    // character as two. Joining the lines with one space must give the address back.
    const QStringList lines = LabelSheet::addressLines(address);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.join(QLatin1Char(' ')), address);
    for (const QString &line : lines)
        QVERIFY(line.size() * 2 <= LabelSheet::kAddressBytes + 1);
    // Leading and trailing spaces are dropped rather than producing empty lines.
    QCOMPARE(LabelSheet::addressLines(QStringLiteral(" 서울 중구 ")),
             QStringList {QStringLiteral("서울 중구")});

    RecordingPrintSurface surface;
    LabelSheet sheet(surface);
    QVERIFY(sheet.라벨인쇄(
            {AddressLabel {QStringLiteral("463-010"), address, QStringLiteral("김철수")}}));
    // A two-line address gives four texts: postal code, both address lines and the name. The
    // second line takes step 5, between the first line on 4 and the name on 6.
    const QList<Text> texts = onPage(surface, 0, false);
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts.at(1).text, lines.at(0));
    QCOMPARE(texts.at(1).y, 4 * 225.0);
    QCOMPARE(texts.at(2).text, lines.at(1));
    QCOMPARE(texts.at(2).y, 5 * 225.0);
    QCOMPARE(texts.at(3).y, 6 * 225.0);
}

void TestExpiryPrints::refusedPageEndsTheLabels()
{
    RecordingPrintSurface surface;
    // The surface is told to fail part way through the first page of 30 labels, so the whole job
    // must return false without leaving any recorded text.
    surface.failAtText(70);
    LabelSheet sheet(surface);
    QVERIFY(!sheet.라벨인쇄(labels(30)));
    // The refused document never reached the paper.
    QVERIFY(surface.texts().isEmpty());
    QVERIFY(surface.hasError());
}

void TestExpiryPrints::refusedLabelJobIsReported()
{
    TestShop shop;
    RecordingPrintSurface surface;
    const QString reason = QStringLiteral("프린터 라벨 이(가) 인쇄 작업을 받지 않았습니다.");
    // Document 0, the first and only label job, is refused with this reason. The prompter text
    // must end with the reason after the printout's own two lines.
    surface.refuseDocument(0, reason);
    ExpiryPrintout printout(shop.context());
    printout.setPrintSurface(&surface);
    QVERIFY(!printout.printLabels(customersOf(labels(3)), false));
    QVERIFY(surface.texts().isEmpty());
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("라벨인쇄")});
    QCOMPARE(shop.prompter().texts(),
             QStringList {QStringLiteral("프린터가 라벨을 받지 못했습니다.\n"
                                         "프린터를 확인하고 다시 출력하십시오.\n")
                          + reason});
}

// The printer's queue takes no jobs now: said before anything is made for it.
void TestExpiryPrints::printerRefusingJobsIsReported_data()
{
    QTest::addColumn<bool>("letters");
    QTest::addColumn<QString>("title");
    QTest::newRow("labels") << false << QStringLiteral("라벨인쇄");
    QTest::newRow("letters") << true << QStringLiteral("안내장인쇄");
}

void TestExpiryPrints::printerRefusingJobsIsReported()
{
    // The queue reports itself as refusing with the state text "Rejecting Jobs". The finder names
    // the printer, the queue must be asked about that name exactly once, and the message quotes
    // the name and the state. Only the label message also points to saving as PDF.
    QFETCH(bool, letters);
    QFETCH(QString, title);
    TestShop shop;
    ScriptedPrintQueue queue;
    queue.setReadiness(PrintQueue::Readiness::Refusing, QStringLiteral("Rejecting Jobs"));
    ExpiryPrintout printout(shop.context());
    printout.setPrinterFinder([] { return QStringLiteral("라벨"); });
    printout.setPrintQueue(queue);
    ExpiryCustomer c;
    c.name = QStringLiteral("김철수");
    QVERIFY(!(letters ? printout.printLetters({c}, false) : printout.printLabels({c}, false)));
    QCOMPARE(queue.asked(), QStringList {QStringLiteral("라벨")});
    QCOMPARE(shop.prompter().titles(), QStringList {title});
    const QString text = shop.prompter().texts().first();
    QVERIFY2(text.startsWith(QStringLiteral("프린터 라벨 이(가) 지금 인쇄 작업을 받지 않습니다.\n"
                                            "(Rejecting Jobs)")),
             qPrintable(text));
    if (!letters)
        QVERIFY(text.contains(QStringLiteral("\"PDF로 저장\"")));
}

void TestExpiryPrints::labelsTakeTheDirectMailMargins()
{
    TestShop shop;
    // The first margin value, 2, moves the labels across and the second, 1, moves them down,
    // giving 200 + 100 and 240 + 2 * 225 for the first postal code.
    shop.settings().setMargins(Settings::DocumentKind::DirectMail, QStringLiteral("2"),
                               QStringLiteral("1"));
    RecordingPrintSurface surface;
    ExpiryPrintout printout(shop.context());
    printout.setPrintSurface(&surface);
    ExpiryCustomer c;
    c.name = QStringLiteral("김철수");
    c.postalCode = QStringLiteral("135-080");
    c.address = QStringLiteral("서울 강남구");
    QVERIFY(printout.printLabels({c}, false));
    const QList<Text> texts = onPage(surface, 0, false);
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts.first().x, 200 + 100.0);
    QCOMPARE(texts.first().y, 240 + 2 * 225.0);
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestExpiryPrints::noPrinterPointsToPdf()
{
    TestShop shop;
    ExpiryPrintout printout(shop.context());
    // An empty printer name stands for no installed printer. Both printouts must fail, each under
    // its own title, and both messages must point to saving as PDF.
    printout.setPrinterFinder([] { return QString(); });
    ExpiryCustomer c;
    c.name = QStringLiteral("김철수");
    QVERIFY(!printout.printLabels({c}, false));
    QVERIFY(!printout.printLetters({c}, false));
    QCOMPARE(shop.prompter().titles(), (QStringList {"라벨인쇄", "안내장인쇄"}));
    for (const QString &text : shop.prompter().texts()) {
        QVERIFY2(text.startsWith(QStringLiteral("설치된 프린터가 없어")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\"PDF로 저장\"")));
    }
}

void TestExpiryPrints::lettersHoldNameDatesAndNotice()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    TestShop shop;
    // The registered shop name must appear on every letter page, so a registration row is inserted
    // first.
    QVERIFY(shop.base().exec(
            QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명, 대표자명, 전화번호) "
                           "VALUES (9999, '한빛카센터', '김대표', '02-555-1234')")));
    const QString notice = QStringLiteral("고객님의 차량 만기일이 다가왔습니다. 'O' 정비에서 "
                                          "미리 점검해 드립니다.");
    NoticeStore store(shop.base());
    QVERIFY(store.load());
    // The notice holds quote characters, so each page must reproduce them as stored.
    QCOMPARE(store.save({1, notice, store.load()->version}), RowVersion::Outcome::Saved);
    AddExpiryCustomers(shop);
    const auto found
            = ExpiryStore(shop.stores())
                      .expiring(ExpiryKind::Insurance, QStringLiteral("서울"),
                                QStringLiteral("2005.12.31"), QStringLiteral("2006.01.31"));
    QVERIFY(found);
    QCOMPARE(found->size(), 2); // O'Neil and 김철수

    ExpiryPrintout printout(shop.context());
    printout.setPdfFolder(shop.root() + QStringLiteral("/pdf"));
    // Fixing today's date and passing true for PDF output makes the letters land in the shop's pdf
    // folder. The prompter then shows the native path of the saved file.
    printout.setToday(QStringLiteral("2005.12.31"));
    QVERIFY(printout.printLetters(*found, true));
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("PDF 저장")});
    QVERIFY(shop.prompter().texts().first().contains(QDir::toNativeSeparators(printout.lastPdf())));

    const QString text = pdfText(printout.lastPdf());
    // SkipEmptyParts drops the empty piece after the last form feed, so two letters give exactly
    // two pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    const QString first = pages.at(0);
    const QString second = pages.at(1);
    QVERIFY2(first.contains(QStringLiteral("O'Neil")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("서울78라'12")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("2006년 1월 31일")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("2006년 2월 1일")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("서울특별시 중구 충무로1가 1")), qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("100-011")), qPrintable(first));
    QVERIFY2(second.contains(QStringLiteral("김철수")), qPrintable(second));
    QVERIFY2(second.contains(QStringLiteral("2005년 12월 31일")), qPrintable(second));
    for (const QString &page : pages) {
        // simplified() removes the line breaks and runs of spaces that layout mode can put inside
        // the notice before matching it.
        QVERIFY2(page.simplified().contains(QStringLiteral("'O' 정비에서")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("한빛카센터")));
    }
}

void TestExpiryPrints::missingTemplateIsReported()
{
    TestShop shop;
    // The shop's own folder holds a broken copy of the letter: nothing is printed and the
    // message names the template.
    QVERIFY(QDir().mkpath(shop.root() + QStringLiteral("/RPT")));
    QFile broken(shop.root() + QStringLiteral("/RPT/안내장.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{ \"title\": ");
    broken.close();
    ExpiryPrintout printout(shop.context());
    printout.setPdfFolder(shop.root() + QStringLiteral("/pdf"));
    ExpiryCustomer c;
    c.name = QStringLiteral("김철수");
    QVERIFY(!printout.printLetters({c}, true));
    QCOMPARE(shop.prompter().titles(), QStringList {QStringLiteral("안내장인쇄")});
    QVERIFY2(shop.prompter().texts().first().contains(QStringLiteral("안내장")),
             qPrintable(shop.prompter().texts().first()));
    // A template that cannot be read must leave no PDF behind at the path the printout reports.
    QVERIFY(!QFileInfo::exists(printout.lastPdf()));
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order, each
// _data slot feeding its test's QFETCH rows.
QTEST_MAIN(TestExpiryPrints)
#include "tst_expiryprints.moc"
