/*
 * Qt Test cases that drive ReportRunner the way a screen would and check what comes back. Each
 * case builds a TestShop with its own data, templates and prompter, and passes the shop's context
 * to a ReportRunner. It then calls the runner's setters and RunReport, and reads the result from
 * lastPages, lastError, the messages the prompter recorded, a written PDF, or the preview window.
 * Settings stay on the runner between RunReport calls, so several cases change one setting per run
 * and check how that alone changes the output. The ReportTestTools helpers write templates,
 * install fixtures, add rows and turn PDFs back into text.
 */
#include "PageModel.h"
#include "ReportOutput.h"
#include "ReportPageView.h"
#include "ReportPreview.h"
#include "ReportRunner.h"
#include "ReportTestTools.h"
#include "TestShop.h"

#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>

using namespace ReportTestTools;

// The report component as screens use it: settings kept between runs, formulas, the
// destinations, the preview window and what the user is told when a report cannot be made.
namespace {

// The four test customers' names in the order the last print-out shows them.
QStringList customerNames(const ReportRunner &runner)
{
    QStringList names;
    // Walks every text on the last pages in page order and keeps only exact matches for the four
    // test customers, so headings and other columns drop out and the list order is the printed
    // order.
    for (const QString &t : allTexts(runner.lastPages())) {
        if (t == QStringLiteral("김민수") || t == QStringLiteral("김영희")
            || t == QStringLiteral("이철수") || t == QStringLiteral("박지훈")) {
            names << t;
        }
    }
    return names;
}

} // namespace

// Each private slot is one test case; a slot ending in _data fills the rows that QFETCH reads in
// the slot of the same name without that suffix.
class TestReportRunner : public QObject
{
    Q_OBJECT
private slots:
    void failuresAreToldNotCrashed_data();
    void failuresAreToldNotCrashed();
    void screensMayReportFailuresThemselves();
    void settingsAreKeptUntilSetAgain();
    void formulasFillTheTemplatesFields();
    void typedSettingsAreKeptUntilSetAgain();
    void valuesFillTheTemplatesFields();
    void templatesAreFoundByName_data();
    void templatesAreFoundByName();
    void pdfDestinationWritesTheFile();
    void previewShowsAndTurnsPages();
    void previewPageKeysFromThePageBox_data();
    void previewPageKeysFromThePageBox();
    void previewShowsCopiesAndSavesInDocuments();
    void printerPathPaintsTheSamePages();
    void noPrinterIsToldClearly();

private:
    static void addCustomers(TestShop &shop);
};

void TestReportRunner::addCustomers(TestShop &shop)
{
    // The customers go in an order that is neither the ascending nor the descending name order
    // expected later, so a matching result shows that the sort was applied rather than the
    // insertion order.
    for (const char *name : {"김민수", "이철수", "김영희", "박지훈"})
        shop.addCustomer(QString::fromUtf8(name), QStringLiteral("서울12가3456"));
}

void TestReportRunner::failuresAreToldNotCrashed_data()
{
    // Each row leaves everything empty except the one bad input it tests; "message" is a substring
    // the shown text must contain, not the whole text.
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("message");

    const QString customers = QStringLiteral("C:\\voz\\RPT\\고객현황.RPT");
    const QString okPdf = QStringLiteral("out.pdf");
    QTest::newRow("template missing")
            << "C:\\voz\\RPT\\없는양식.RPT"
            << ""
            << ""
            << ""
            << "" << 2 << okPdf << int(ReportError::TemplateNotFound)
            << "보고서 양식을 찾을 수 없습니다: C:\\voz\\RPT\\없는양식.RPT";
    // Refers to the template written at 174 by bare name; that template is truncated JSON, so it
    // fails on its first line.
    QTest::newRow("template broken")
            << "깨진양식"
            << ""
            << ""
            << ""
            << "" << 2 << okPdf << int(ReportError::TemplateInvalid) << "양식 깨진양식: 1번째 줄";
    // The template written at 175 prints a column the customer table does not have, so the failure
    // is TemplateInvalid rather than a selection error.
    QTest::newRow("template names no such column")
            << "잘못된열"
            << ""
            << ""
            << ""
            << "" << 2 << okPdf << int(ReportError::TemplateInvalid)
            << "양식 잘못된열의 {고객.휴대전화}: 고객 테이블에 "
               "그런 열이 없습니다";
    // Nothing follows the '=' sign, so the condition cannot be parsed.
    QTest::newRow("selection unreadable")
            << customers << "{고객.고객명} = "
            << ""
            << ""
            << "" << 2 << okPdf << int(ReportError::Selection) << "선택 조건을 읽을 수 없습니다";
    QTest::newRow("selection names no such column")
            << customers << "{고객.이름} = 'a'"
            << ""
            << ""
            << "" << 2 << okPdf << int(ReportError::Selection)
            << "{고객.이름}: 고객 테이블에 그런 열이 없습니다";
    // The selection is valid text but names a table the customer template does not read.
    QTest::newRow("selection names a table not read")
            << customers << "{정비내역.구분} = '1'"
            << ""
            << ""
            << "" << 2 << okPdf << int(ReportError::Selection) << "읽지 않는 테이블";
    // A sort key without braces around table and column is rejected as a Sort error.
    QTest::newRow("sort key unreadable")
            << customers << ""
            << "+고객명"
            << ""
            << "" << 2 << okPdf << int(ReportError::Sort) << "정렬 필드는";
    QTest::newRow("sort key names no such column")
            << customers << ""
            << "+{고객.없는열}"
            << ""
            << "" << 2 << okPdf << int(ReportError::Sort) << "그런 열이 없습니다";
    // The formula lacks the name = 'value' form that the expected message describes.
    QTest::newRow("formula unreadable")
            << customers << ""
            << ""
            << "발행일자 2005"
            << "" << 2 << okPdf << int(ReportError::Formula) << "이름 = '값'";
    QTest::newRow("data file unknown") << customers << ""
                                       << ""
                                       << ""
                                       << "c:\\voz\\Dbs\\없는.mdb" << 2 << okPdf
                                       << int(ReportError::DataFile) << "알 수 없는 자료 화일";
    // An empty pdf column leaves the path empty at 185, which the runner reports as a missing file
    // name.
    QTest::newRow("PDF without a file name")
            << customers << ""
            << ""
            << ""
            << "" << 2 << "" << int(ReportError::Output) << "PDF 화일 이름이 없습니다";
    QTest::newRow("PDF into a missing folder")
            << customers << ""
            << ""
            << ""
            << "" << 2 << "없는폴더/out.pdf" << int(ReportError::Output)
            << "PDF 화일을 만들 수 없습니다";
    // Destination 7 is outside the values the runner accepts, which gives an Output error.
    QTest::newRow("unknown destination")
            << customers << ""
            << ""
            << ""
            << "" << 7 << okPdf << int(ReportError::Output) << "알 수 없는 출력 대상";
}

void TestReportRunner::failuresAreToldNotCrashed()
{
    QFETCH(QString, report);
    QFETCH(QString, selection);
    QFETCH(QString, sort);
    QFETCH(QString, formula);
    QFETCH(QString, dataFile);
    QFETCH(int, destination);
    QFETCH(QString, pdf);
    QFETCH(int, number);
    QFETCH(QString, message);
    TestShop shop;
    addCustomers(shop);
    // Both bad templates are written before any runner exists, so the rows that name them reach
    // the shop's own files.
    writeTemplate(shop, QStringLiteral("깨진양식"), "{ \"title\": ");
    writeTemplate(shop, QStringLiteral("잘못된열"),
                  "{\"data\": {\"from\": \"고객\"}, \"detail\": {\"height\": 6, \"items\": "
                  "[{\"at\": [0, 0, 50, 6], \"text\": \"{고객.휴대전화}\"}]}}");
    ReportRunner runner(shop.context());
    // Every setting is passed even when its row leaves it empty, so the runner must treat empty
    // text as "not set".
    runner.SetReportFile(report);
    runner.SetSelection(selection);
    runner.SetSortField(0, sort);
    runner.SetFormula(0, formula);
    runner.SetDataFile(0, dataFile);
    runner.SetDestination(destination);
    const QString pdfPath = pdf.isEmpty() ? QString() : shop.root() + QLatin1Char('/') + pdf;
    runner.SetPdfFile(pdfPath);
    QVERIFY(!runner.RunReport());
    QCOMPARE(runner.lastError().number, number);
    // Each failure shows exactly one message, with the title the test expects for output errors.
    QCOMPARE(shop.prompter().shown().size(), 1);
    const auto &shown = shop.prompter().shown().first();
    QVERIFY2(shown.text.contains(message), qPrintable(shown.text));
    QCOMPARE(shown.title, QStringLiteral("출력 오류"));
    // A failed run must leave no PDF behind; the check does not apply when the path is empty.
    QVERIFY(!pdfPath.isEmpty() ? !QFileInfo::exists(pdfPath) : true);
    // A failure must not open a preview window.
    QVERIFY(!runner.preview());
}

void TestReportRunner::screensMayReportFailuresThemselves()
{
    TestShop shop;
    ReportRunner runner(shop.context());
    // With error display off, the failure is only stored in lastError; the prompter records
    // nothing, and the screen reads number and text itself.
    runner.setShowErrors(false);
    runner.SetReportFile(QStringLiteral("C:\\voz\\rpt\\영수증없음.rpt"));
    QVERIFY(!runner.RunReport());
    QVERIFY(shop.prompter().shown().isEmpty());
    QCOMPARE(runner.lastError().number, int(ReportError::TemplateNotFound));
    QVERIFY(!runner.lastError().text.isEmpty());
}

// Each setting stays until the screen sets it again, as one component serves all the
// buttons of a screen.
void TestReportRunner::settingsAreKeptUntilSetAgain()
{
    TestShop shop;
    addCustomers(shop);
    ReportRunner runner(shop.context());
    runner.SetReportFile(QStringLiteral("C:\\voz\\RPT\\고객현황.RPT"));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(shop.root() + QStringLiteral("/list.pdf"));
    // The like pattern keeps only the names that start with the given syllable, so two of the four
    // customers print.
    runner.SetSelection(QStringLiteral("{고객.고객명} like '김*'"));
    runner.SetSortField(0, QStringLiteral("-{고객.고객명}"));
    const auto namesPrinted = [&runner] {
        return customerNames(runner);
    };
    QVERIFY(runner.RunReport());
    // The descending sort from 220 puts the later of the two names first.
    QCOMPARE(namesPrinted(), (QStringList {"김영희", "김민수"}));
    // Clearing only the selection keeps the descending sort from 220, so all four names print in
    // reverse order.
    runner.SetSelection(QString());
    QVERIFY(runner.RunReport());
    QCOMPARE(namesPrinted(), (QStringList {"이철수", "박지훈", "김영희", "김민수"}));
    runner.SetSortField(0, QStringLiteral("+{고객.고객명}"));
    QVERIFY(runner.RunReport());
    // The ascending key replaces slot 0, turning the same four names around.
    QCOMPARE(namesPrinted(), (QStringList {"김민수", "김영희", "박지훈", "이철수"}));
    // Three successful runs must show no message at all.
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestReportRunner::formulasFillTheTemplatesFields()
{
    TestShop shop;
    const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("서울12가3456"));
    addLine(shop, kim, QStringLiteral("2005.12.01"), QStringLiteral("엔진오일"), 30000);
    installFixture(shop, QStringLiteral("고객별내역"));
    ReportRunner runner(shop.context());
    runner.SetReportFile(QStringLiteral("C:\\voz\\RPT\\고객별내역.rpt"));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(shop.root() + QStringLiteral("/f.pdf"));
    // Formula slots are numbered; slot 1 names a field the template lacks, and the run still
    // succeeds without a message.
    runner.SetFormula(0, QStringLiteral("발행일자 = '2005.12.31'"));
    runner.SetFormula(1, QStringLiteral("Type = '이 양식에는 없는 이름'"));
    QVERIFY(runner.RunReport());
    // The first text on the page is the template's heading; with no name formula it shows the
    // template's own value.
    QCOMPARE(allTexts(runner.lastPages()).first(), QStringLiteral("발행 2005.12.31 전체"));
    // The value's quotes are stripped but the apostrophe inside is kept, so O'Neil prints as
    // written.
    runner.SetFormula(2, QStringLiteral("name = 'O'Neil'"));
    QVERIFY(runner.RunReport());
    QCOMPARE(allTexts(runner.lastPages()).first(), QStringLiteral("발행 2005.12.31 O'Neil"));
    // A slot emptied again gives the template's own value back.
    runner.SetFormula(2, QString());
    // Empty quotes give an empty value, which leaves two spaces in the heading.
    runner.SetFormula(0, QStringLiteral("발행일자 = ''"));
    QVERIFY(runner.RunReport());
    QCOMPARE(allTexts(runner.lastPages()).first(), QStringLiteral("발행  전체"));
    QVERIFY(shop.prompter().shown().isEmpty());
}

// The typed settings stay as the text ones do: one component serves a screen's buttons.
void TestReportRunner::typedSettingsAreKeptUntilSetAgain()
{
    TestShop shop;
    addCustomers(shop);
    ReportRunner runner(shop.context());
    runner.setTemplate(QStringLiteral("고객현황"));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(shop.root() + QStringLiteral("/list.pdf"));
    // A field is written as table then column; beginsWith filters like the prefix pattern in the
    // text-based test.
    const ReportField name {"고객", "고객명"};
    runner.setConditions({ReportCondition::beginsWith(name, "김")});
    runner.setSort({SortField {name, true}});
    const auto namesPrinted = [&runner] {
        return customerNames(runner);
    };
    QVERIFY(runner.RunReport());
    QCOMPARE(namesPrinted(), (QStringList {"김영희", "김민수"}));
    runner.setConditions({});
    QVERIFY(runner.RunReport());
    QCOMPARE(namesPrinted(), (QStringList {"이철수", "박지훈", "김영희", "김민수"}));
    runner.setSort({SortField {name}});
    QVERIFY(runner.RunReport());
    QCOMPARE(namesPrinted(), (QStringList {"김민수", "김영희", "박지훈", "이철수"}));
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestReportRunner::valuesFillTheTemplatesFields()
{
    TestShop shop;
    const qint64 kim = shop.addCustomer(QStringLiteral("김민수"), QStringLiteral("서울12가3456"));
    addLine(shop, kim, QStringLiteral("2005.12.01"), QStringLiteral("엔진오일"), 30000);
    installFixture(shop, QStringLiteral("고객별내역"));
    ReportRunner runner(shop.context());
    runner.setTemplate(QStringLiteral("고객별내역"));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(shop.root() + QStringLiteral("/f.pdf"));
    // Reads the first text of the last printed pages, which is the template's heading line.
    const auto heading = [&runner] {
        return allTexts(runner.lastPages()).first();
    };
    // Values are looked up by field name; a name the template does not have is ignored without any
    // message, as with formulas.
    runner.setValue(QStringLiteral("발행일자"), QStringLiteral("2005.12.31"));
    runner.setValue(QStringLiteral("Type"), QStringLiteral("이 양식에는 없는 이름"));
    QVERIFY(runner.RunReport());
    QCOMPARE(heading(), QStringLiteral("발행 2005.12.31 전체"));
    // Shown as handed over: no quote or formula sign of its own.
    runner.setValue(QStringLiteral("name"), QStringLiteral("O'Neil '' {@발행일자}"));
    QVERIFY(runner.RunReport());
    QCOMPARE(heading(), QStringLiteral("발행 2005.12.31 O'Neil '' {@발행일자}"));
    // A value overrides a formula text of the same name.
    runner.SetFormula(0, QStringLiteral("발행일자 = '2001.01.01'"));
    QVERIFY(runner.RunReport());
    QCOMPARE(heading(), QStringLiteral("발행 2005.12.31 O'Neil '' {@발행일자}"));
    // An invalid value gives the template's own back; an empty text shows empty.
    runner.setValue(QStringLiteral("name"), QVariant());
    runner.setValue(QStringLiteral("발행일자"), QString());
    QVERIFY(runner.RunReport());
    // Slot 0 still holds the formula set at 308, but the empty value overrides it, so the date
    // prints as nothing.
    QCOMPARE(heading(), QStringLiteral("발행  전체"));
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestReportRunner::templatesAreFoundByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title"); // "" when it is not found
    // A template that ships with the program is found by its bare name.
    QTest::newRow("shipped") << "부품가격표리스트"
                             << "부품 가격표";
    // The shop writes its own template of this name at 346, and its title must win over the
    // shipped one.
    QTest::newRow("the shop's own copy first") << "정비부품"
                                               << "우리 가게 단가표";
    // The shop file is written as "Latin" at 347 but is asked for in capitals.
    QTest::newRow("letter case does not count") << "LATIN"
                                                << "latin";
    // A full path without an extension is not taken as a name and is not found through
    // setTemplate.
    QTest::newRow("a name is no path") << "C:\\voz\\RPT\\부품가격표리스트"
                                       << "";
    // A relative path that leaves the template folder is refused as not found.
    QTest::newRow("nor a way out of the folder") << "../RPT/정비부품"
                                                 << "";
    QTest::newRow("missing") << "없는양식"
                             << "";
}

void TestReportRunner::templatesAreFoundByName()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    TestShop shop;
    addShopRecord(shop);
    // The shared JSON tail reads the shop record table; only the title differs between the two
    // templates written below.
    const QByteArray parts
            = "\"data\": {\"from\": \"정비부품\"}, \"detail\": {\"height\": 6, "
              "\"items\": [{\"at\": [0, 0, 50, 6], \"text\": \"{정비부품.부품명}\"}]}}";
    writeTemplate(shop, QStringLiteral("정비부품"), "{\"title\": \"우리 가게 단가표\", " + parts);
    writeTemplate(shop, QStringLiteral("Latin"), "{\"title\": \"latin\", " + parts);
    ReportRunner runner(shop.context());
    runner.setShowErrors(false);
    runner.setTemplate(name);
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(shop.root() + QStringLiteral("/t.pdf"));
    // An empty title marks a row that must fail: the error must be TemplateNotFound, and its text
    // must quote the name asked for.
    if (title.isEmpty()) {
        QVERIFY(!runner.RunReport());
        QCOMPARE(runner.lastError().number, int(ReportError::TemplateNotFound));
        QVERIFY(runner.lastError().text.contains(name));
        return;
    }
    QVERIFY2(runner.RunReport(), qPrintable(runner.lastError().text));
    // The title on the produced pages shows which copy of the template was used.
    QCOMPARE(runner.lastPages().title, title);
}

void TestReportRunner::pdfDestinationWritesTheFile()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    TestShop shop;
    addShopRecord(shop);
    addPart(shop, QStringLiteral("참조부품"), QStringLiteral("브레이크패드(앞)"), 45000,
            QStringLiteral("쏘나타"), QStringLiteral("SET"));
    addPart(shop, QStringLiteral("참조부품"), QStringLiteral("에어컨필터"), 15000,
            QStringLiteral("공용"), QStringLiteral("EA"));
    ReportRunner runner(shop.context());
    runner.setToday(QStringLiteral("2006.01.02"));
    runner.SetReportFile(QStringLiteral("C:\\voz\\RPT\\부품가격표리스트.RPT"));
    // The selection drops parts whose name is empty, so only the two parts added above print.
    runner.SetSelection(QStringLiteral("{참조부품.부품명} <> ''"));
    runner.SetDestination(ReportRunner::ToPdf);
    const QString pdf = shop.root() + QStringLiteral("/가격표.pdf");
    runner.SetPdfFile(pdf);
    QVERIFY(runner.RunReport());
    const QString text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("부품가격표")), qPrintable(text));
    // Purchase price before selling price, as on the reference price screen.
    QVERIFY(text.contains(QStringLiteral("부품명규격단위매입단가판매단가")));
    // Row number, name, model, unit, purchase price, then selling price; the purchase figure is
    // half the price given to addPart, 45,000 giving 22,500 and 15,000 giving 7,500.
    QVERIFY(text.contains(QStringLiteral("1브레이크패드(앞)쏘나타SET22,50045,000")));
    QVERIFY(text.contains(QStringLiteral("2에어컨필터공용EA7,50015,000")));
    // The footer counts the two printed parts, and 388 checks the single page number out of one.
    QVERIFY(text.contains(QStringLiteral("총2품목")));
    QVERIFY(text.contains(QStringLiteral("1/1")));
}

void TestReportRunner::previewPageKeysFromThePageBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page"); // 0-based, from page 2 of 4
    // Starting from the second of four pages, Home goes to index 0 and End goes to index 3.
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 3;
    // PageDown moves one page forward and PageUp moves one page back.
    QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 2;
    QTest::newRow("PgUp") << int(Qt::Key_PageUp) << 0;
}

void TestReportRunner::previewPageKeysFromThePageBox()
{
    QFETCH(int, key);
    QFETCH(int, page);
    TestShop shop;
    installFixture(shop, QStringLiteral("짧은쪽"));
    // Thirty parts on the 짧은쪽 fixture fill four pages, as previewShowsAndTurnsPages asserts.
    for (int i = 1; i <= 30; ++i)
        addPart(shop, QStringLiteral("참조부품"), QStringLiteral("부품%1").arg(i), i * 1000);
    QWidget screen;
    // The runner gets a parent widget here, which the preview window needs.
    ReportRunner runner(shop.context(), &screen);
    runner.SetReportFile(QStringLiteral("짧은쪽"));
    runner.SetDestination(ReportRunner::ToPreview);
    QVERIFY(runner.RunReport());
    QPointer<ReportPreview> preview = runner.preview();
    QVERIFY(preview);
    // The window must be active before key presses sent to the spin box reach it.
    QVERIFY(QTest::qWaitForWindowActive(preview));
    // showPage takes a 0-based index, so 1 is the second of four pages.
    preview->showPage(1);
    auto *box = preview->findChild<QSpinBox *>(QStringLiteral("spnPage"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key(key));
    QCOMPARE(preview->currentPage(), page);
    // The spin box shows page numbers from 1, one more than currentPage.
    QCOMPARE(box->value(), page + 1);
    preview->close();
}

void TestReportRunner::previewShowsCopiesAndSavesInDocuments()
{
    TestShop shop;
    installFixture(shop, QStringLiteral("짧은쪽"));
    addPart(shop, QStringLiteral("참조부품"), QStringLiteral("부품"), 1000);
    QWidget screen;
    ReportRunner runner(shop.context(), &screen);
    runner.SetReportFile(QStringLiteral("짧은쪽"));
    runner.SetDestination(ReportRunner::ToPreview);
    // The copy count is shown on the preview as a label and checked at 439.
    runner.SetCopies(2);
    QVERIFY(runner.RunReport());
    QPointer<ReportPreview> preview = runner.preview();
    QVERIFY(preview);
    QCOMPARE(preview->findChild<QLabel *>(QStringLiteral("lblCopies"))->text(),
             QStringLiteral("2부"));
    // The suggested file goes in the user's Documents folder; its name is the template's title
    // with a space, not the file name 짧은쪽.
    QCOMPARE(preview->suggestedPdfPath(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                     + QStringLiteral("/짧은 쪽.pdf"));
    preview->close();
}

void TestReportRunner::previewShowsAndTurnsPages()
{
    TestShop shop;
    installFixture(shop, QStringLiteral("짧은쪽"));
    for (int i = 1; i <= 30; ++i)
        addPart(shop, QStringLiteral("참조부품"), QStringLiteral("부품%1").arg(i), i * 1000);
    QWidget screen;
    ReportRunner runner(shop.context(), &screen);
    runner.SetReportFile(QStringLiteral("짧은쪽"));
    runner.SetDestination(ReportRunner::ToPreview);
    QVERIFY(runner.RunReport());
    QPointer<ReportPreview> preview = runner.preview();
    QVERIFY(preview);
    QVERIFY(preview->isVisible());
    // The preview is not modal, so RunReport returns while the window stays open and the test can
    // keep using it.
    QVERIFY(!preview->isModal());
    QCOMPARE(preview->windowTitle(), QStringLiteral("짧은 쪽 - 미리보기"));
    auto *count = preview->findChild<QLabel *>(QStringLiteral("lblPageCount"));
    auto *page = preview->findChild<QSpinBox *>(QStringLiteral("spnPage"));
    auto *next = preview->findChild<QPushButton *>(QStringLiteral("cmdNext"));
    auto *previous = preview->findChild<QPushButton *>(QStringLiteral("cmdPrevious"));
    auto *zoom = preview->findChild<QComboBox *>(QStringLiteral("cboZoom"));
    QVERIFY(count && page && next && previous && zoom);
    // Thirty parts give four pages, and the window opens on page 1 with Previous disabled.
    QCOMPARE(count->text(), QStringLiteral("/ 4 쪽"));
    QCOMPARE(page->value(), 1);
    QVERIFY(!previous->isEnabled());
    // It opens with the page's width filling the window, not as a thumbnail.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    auto *scroll = preview->findChild<QScrollArea *>(QStringLiteral("scrollPage"));
    QVERIFY(scroll);
    // Fit-to-width only takes effect after layout, so QTRY retries until the page is wider than
    // 90% of the viewport.
    QTRY_VERIFY(preview->view()->sizeHint().width() > scroll->viewport()->width() * 0.9);
    // The page keys turn pages wherever the keyboard is in the window.
    scroll->setFocus();
    // The key goes to the scroll area, not to the spin box, and still turns the page.
    QTest::keyClick(scroll, Qt::Key_PageDown);
    QCOMPARE(preview->currentPage(), 1);
    QTest::keyClick(scroll, Qt::Key_Home);
    QCOMPARE(preview->currentPage(), 0);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(preview->currentPage(), 1);
    QCOMPARE(page->value(), 2);
    // Keys sent to the window itself also turn pages; at the last page Next is disabled.
    QTest::keyClick(preview, Qt::Key_End);
    QCOMPARE(preview->currentPage(), 3);
    QVERIFY(!next->isEnabled());
    QTest::keyClick(preview, Qt::Key_PageUp);
    QCOMPARE(preview->currentPage(), 2);
    // Setting the spin box to 1 moves to index 0, so the box also drives the view.
    page->setValue(1);
    QCOMPARE(preview->currentPage(), 0);

    zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
    const QSize at100 = preview->view()->sizeHint();
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
    // At 200% the page must be more than 1.8 times its 100% width; Ctrl+Minus then zooms back out
    // below that width.
    QVERIFY(preview->view()->sizeHint().width() > at100.width() * 1.8);
    QTest::keyClick(preview, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(preview->view()->sizeHint().width() < at100.width() * 1.8);

    // The sheet is painted: dark text on white paper.
    zoom->setCurrentIndex(zoom->findText(QStringLiteral("100%")));
    const QImage image = preview->view()->grab().toImage();
    QVERIFY(!image.isNull());
    int dark = 0;
    // Samples every second pixel in both directions and counts those darker than gray level 80;
    // more than 50 such pixels means text was painted on the page.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
    }
    QVERIFY(dark > 50);

    preview->close();
    // The window is not deleted until the deferred delete runs; once it has, the QPointer is null
    // and the runner no longer returns a preview.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!preview);
    QVERIFY(!runner.preview());
}

void TestReportRunner::printerPathPaintsTheSamePages()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    TestShop shop;
    addPart(shop, QStringLiteral("참조부품"), QStringLiteral("와이퍼 블레이드"), 12000);
    ReportRunner runner(shop.context());
    runner.SetReportFile(QStringLiteral("부품가격표리스트"));
    runner.SetDestination(ReportRunner::ToPdf);
    runner.SetPdfFile(shop.root() + QStringLiteral("/direct.pdf"));
    // The direct PDF run produces the pages that are printed again below and later serves as the
    // text to compare against.
    QVERIFY(runner.RunReport());
    // A printer that writes PDF stands in for the real one.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = shop.root() + QStringLiteral("/printed.pdf");
    printer.setOutputFileName(printed);
    QString error;
    // Prints the same pages twice through a printer that writes a PDF file; error receives the
    // text of any failure.
    QVERIFY2(ReportOutput::print(runner.lastPages(), printer, 2, &error), qPrintable(error));
    const QString one = pdfText(shop.root() + QStringLiteral("/direct.pdf"));
    // If the printer handles copies itself the file holds one copy; otherwise both copies are
    // painted, so the text appears twice and the file has two pages.
    QCOMPARE(pdfText(printed), printer.supportsMultipleCopies() ? one : one + one);
    QCOMPARE(pdfPages(printed), printer.supportsMultipleCopies() ? 1 : 2);
}

void TestReportRunner::noPrinterIsToldClearly()
{
    // The test only runs where no default printer exists, so nothing is sent to a real printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        QSKIP("this machine has a default printer; the test would print");
    TestShop shop;
    // The template asks for the printer; the screen sets no destination.
    writeTemplate(shop, QStringLiteral("안내"),
                  "{\"title\": \"안내\", \"destination\": \"printer\", \"copies\": 2, "
                  "\"data\": {\"from\": \"안내장\"}, \"detail\": {\"height\": 10, \"items\": "
                  "[{\"at\": [0, 0, 100, 10], \"text\": \"{안내장.안내장내역}\"}]}}");
    ReportRunner runner(shop.context());
    // No destination is set, so the template's printer destination applies, and the run fails
    // because no printer is available.
    runner.SetReportFile(QStringLiteral("C:\\voz\\RPT\\안내.RPT"));
    QVERIFY(!runner.RunReport());
    QCOMPARE(runner.lastError().number, int(ReportError::Output));
    // Exactly one message is shown, and it names the missing default printer.
    QCOMPARE(shop.prompter().texts().size(), 1);
    QVERIFY(shop.prompter().texts().first().contains(QStringLiteral("기본 프린터가 없습니다")));
}

// Generates main, which runs every private slot in the class; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportRunner)
#include "tst_reportrunner.moc"
