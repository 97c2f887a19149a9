/*
 * Tests the maintenance reminder screen, FrmReminder, against a TestShop database. Each test
 * builds a fresh Screen, which stores two service rules and four maintenance lines before it
 * constructs the screen, so the list shown on opening already reflects them. Tests then change the
 * service, period, vehicle and name conditions and call search, or tick rows and send them to SMS,
 * CSV, labels or letters. Results are read back from the grid, found(), the prompter's texts and
 * titles, the launcher's recorded starts, files under the shop root and a RecordingPrintSurface.
 */
#include "Cp949.h"
#include "FrmReminder.h"
#include "Grid.h"
#include "NoticeLetters.h"
#include "RecordingLauncher.h"
#include "RecordingPrintSurface.h"
#include "RecordingProgress.h"
#include "ServiceNotice.h"
#include "ServiceRuleStore.h"
#include "TestShop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

using C = FrmReminder::Column;
// Expected due dates and day counts are measured from this day, which Screen hands to the screen.
const QDate kToday(2005, 12, 31); // TestShop's working date

// Every customer gets the same postal code and address, which letterPageText expects to find on
// the letter; returns the new 고객코드.
qint64 addCustomer(TestShop &shop, const QString &name, const QString &vehicle,
                   const QString &mobile, const QString &home = QString())
{
    return shop.base().insert(
            QStringLiteral("INSERT INTO 고객 (고객명, 차량번호, 휴대폰, 자택전화, "
                           "우편번호, 주소) VALUES (?, ?, ?, ?, '100-011', "
                           "'서울특별시 중구 충무로1가 1')"),
            {name, vehicle, mobile, home}, QStringLiteral("고객코드"));
}

// With the default km of 0 the line has no mileage, and the list then shows an empty 최근 Km cell,
// as in the brake fluid row.
void addLine(TestShop &shop, qint64 customer, const QString &date, const QString &text,
             qint64 km = 0)
{
    QVERIFY(shop.maintenance().exec(
            QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, "
                           "부품명, 주행) VALUES (?, '1', ?, ?, ?)"),
            {date, customer, text, km}));
}

QByteArray Cp949Text(const char *utf8)
{
    // The marker makes a missing converter fail the comparison visibly instead of comparing an
    // empty value.
    return Cp949::encode(QString::fromUtf8(utf8)).value_or("<no converter>");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // Gives a readable marker for a file that was never written, so the comparison fails rather
    // than passing on empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Three customers with oil (every 6 months) and brake fluid (every 24 months) lines.
struct Screen
{
    // Worked dates from 2005.12.31: 김철수's oil 2005.06.01 plus 6 months falls due 2005.12.01, 30
    // days past; 이;영:희's oil and 김철수's brake fluid both fall due 2006.01.20, 20 days ahead; 박민수's
    // oil falls due 2006.02.15.
    Screen()
    {
        ServiceRuleStore rules(shop.base());
        ServiceRule oil;
        oil.name = QStringLiteral("엔진오일");
        oil.keywords = QStringLiteral("엔진오일");
        oil.interval = {0, 6};
        // Copying oil keeps every field the brake rule does not override.
        ServiceRule brake = oil;
        brake.name = QStringLiteral("브레이크오일");
        brake.keywords = QStringLiteral("브레이크오일");
        brake.interval = {0, 24};
        // The id is kept so conditionsNarrowTheList can pick this rule in the service box by its
        // data.
        oilRule = rules.add(oil);
        rules.add(brake);
        const qint64 kim = addCustomer(shop, "김철수", "서울12가3456", "011-123-4567");
        // No mobile number, so the home number must be used; the ";" and ":" in the name test
        // their removal in SMS and CSV output.
        const qint64 lee = addCustomer(shop, "이;영:희", "부산56다7890", "", "051-111-2222");
        const qint64 park = addCustomer(shop, "박민수", "인천78라1234", "010-1111-2222");
        addLine(shop, kim, "2005.06.01", "엔진오일 교환", 45230);
        addLine(shop, kim, "2004.01.20", "브레이크오일 교환");
        addLine(shop, lee, "2005.07.20", "엔진오일 교환");
        // Due in more than 30 days: not in the first list.
        addLine(shop, park, "2005.08.15", "엔진오일 교환");

        // Built after the data is stored because the first search runs as the screen opens.
        screen = std::make_unique<FrmReminder>(shop.context(), launcher, kToday);
        screen->setProgress(&progress);
        // Folders under the shop root keep the launcher list, CSV and PDF files inside the test's
        // own tree.
        screen->link().setProgramFolder(shop.root() + QStringLiteral("/program"));
        screen->setCsvFolder(shop.root() + QStringLiteral("/csv"));
        screen->printout().setPdfFolder(shop.root() + QStringLiteral("/pdf"));
        screen->show();
        // A screen that never becomes active only warns; the tests still run.
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the reminder screen did not become active");
    }

    Grid *grid() const { return screen->grid(); }
    // Reads grid row r, 1-based because row 0 holds the headers, from the customer column to the
    // days column, leaving out the tick box.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = C::Customer; c <= C::Days; ++c)
            out << grid()->text(c, r);
        return out;
    }
    // Covers exactly the found rows, so stale grid rows past found().size() are not read.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r <= screen->found().size(); ++r)
            out << grid()->text(col, r);
        return out;
    }

    TestShop shop;
    RecordingLauncher launcher;
    RecordingProgress progress;
    qint64 oilRule = 0;
    std::unique_ptr<FrmReminder> screen;
};

} // namespace

class TestReminderScreen : public QObject
{
    Q_OBJECT
private slots:
    void firstListIsOverdueAndComingMonth();
    void conditionsNarrowTheList();
    void badPeriodIsRefused();
    void tickedRowsGoToSmsAndCsv();
    void labelsAndLetters();
    void letterPageText();
};

void TestReminderScreen::firstListIsOverdueAndComingMonth()
{
    Screen s;
    QCOMPARE(s.screen->objectName(), QStringLiteral("frm정비알림"));
    QCOMPARE(s.screen->windowTitle(), QStringLiteral("정비 알림"));
    QCOMPARE(s.screen->dateField(0)->text(), QString());
    // The default end is today plus 30 days; the start stays empty.
    QCOMPARE(s.screen->dateField(1)->text(), QStringLiteral("2006.01.30"));
    // The rule box holds "전체" and the two stored rules.
    QCOMPARE(s.screen->serviceBox()->count(), 3);
    QCOMPARE(s.screen->serviceBox()->itemText(0), QStringLiteral("전체"));
    const QStringList headers
            = {"선택",       "고객명",  "차량번호",     "휴대폰",      "정비항목",
               "최근정비일", "최근 Km", "오늘 예상 Km", "다음 정비일", "지남/남음"};
    // headers.at(c - 1) takes C::Tick to be column 1.
    for (int c = C::Tick; c <= C::Days; ++c)
        QCOMPARE(s.grid()->text(c, 0), headers.at(c - 1));
    QVERIFY(s.grid()->isColumnHidden(C::SmsName));

    // Shown once when the screen opened, by due date.
    QCOMPARE(s.screen->found().size(), 3);
    QCOMPARE(s.row(1),
             (QStringList {"김철수", "서울12가3456", "011-123-4567", "엔진오일", "2005.06.01",
                           "45,230", "", "2005.12.01", "30일 지남"}));
    QCOMPARE(s.row(2).mid(0, 5),
             (QStringList {"이;영:희", "부산56다7890", "", "엔진오일", "2005.07.20"}));
    QCOMPARE(s.row(3),
             (QStringList {"김철수", "서울12가3456", "011-123-4567", "브레이크오일", "2004.01.20",
                           "", "", "2006.01.20", "20일 남음"}));
    // Nothing is ticked yet, so the ticked count label reads 0.
    QCOMPARE(s.screen->countLabel()->text(), QStringLiteral("0"));
    QCOMPARE(FrmReminder::daysText(0), QStringLiteral("오늘"));
}

void TestReminderScreen::conditionsNarrowTheList()
{
    Screen s;
    s.screen->serviceBox()->setCurrentIndex(s.screen->serviceBox()->findData(s.oilRule));
    s.screen->dateField(0)->setText("2005.12.01");
    s.screen->dateField(1)->setText("2006.02.15");
    s.screen->search();
    // The period 2005.12.01 to 2006.02.15 keeps both ends, 김철수 on 12.01 and 박민수 on 02.15, while
    // the oil rule drops the brake fluid row.
    QCOMPARE(s.column(C::Vehicle), (QStringList {"서울12가3456", "부산56다7890", "인천78라1234"}));
    // Matches a part of the plate number.
    s.screen->vehicleBox()->setText("7890");
    s.screen->search();
    QCOMPARE(s.column(C::Vehicle), QStringList {"부산56다7890"});
    s.screen->vehicleBox()->clear();
    s.screen->nameBox()->setText("박");
    s.screen->search();
    QCOMPARE(s.column(C::Vehicle), QStringList {"인천78라1234"});
    // A start typed without separators is read as a date.
    s.screen->nameBox()->clear();
    // The start moves one day past 김철수's 2005.12.01 due date, dropping that row.
    s.screen->dateField(0)->setText("20051202");
    s.screen->search();
    QCOMPARE(s.screen->dateField(0)->text(), QStringLiteral("2005.12.02"));
    QCOMPARE(s.column(C::Vehicle), (QStringList {"부산56다7890", "인천78라1234"}));
}

void TestReminderScreen::badPeriodIsRefused()
{
    Screen s;
    // Month 13 fails the date check; the list empties and a single message is shown.
    s.screen->dateField(1)->setText("2005.13.45");
    s.screen->search();
    QCOMPARE(s.screen->found().size(), 0);
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {
                     QStringLiteral("잘못된 날짜 형식입니다.\n정확한 날짜 형식을 입력하세요.")});
    s.shop.prompter().clear();
    // Valid dates in the wrong order give a different message.
    s.screen->dateField(0)->setText("2006.03.01");
    s.screen->dateField(1)->setText("2006.01.01");
    s.screen->search();
    QCOMPARE(s.screen->found().size(), 0);
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {QStringLiteral("시작일이 끝날보다 늦습니다.")});
}

void TestReminderScreen::tickedRowsGoToSmsAndCsv()
{
    Screen s;
    // An empty HVSMS.exe is enough for the transfer, and the recording launcher notes the start
    // without running it.
    QVERIFY(QDir().mkpath(s.shop.root() + QStringLiteral("/program")));
    QFile exe(s.shop.root() + QStringLiteral("/program/HVSMS.exe"));
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.close();
    // Rows 1 and 2 are 김철수's oil and 이;영:희's oil.
    s.screen->setTicked(1, true);
    s.screen->setTicked(2, true);
    QCOMPARE(s.screen->countLabel()->text(), QStringLiteral("2"));
    QVERIFY(s.screen->transfer(SmsLink::Sms));
    QCOMPARE(s.launcher.starts().size(), 1);
    // The same file as the SMS list writes: names without ";" and ":", the home number
    // where there is no mobile one.
    QCOMPARE(readAll(s.shop.root() + QStringLiteral("/program/ExternTelNo.txt")),
             Cp949Text(
                     "서울12가3456(김철수),011-123-4567\r\n부산56다7890(이영희),051-111-2222\r\n"));

    QVERIFY(s.screen->saveCsv());
    QCOMPARE(s.shop.prompter().titles().last(), QStringLiteral("CSV 저장"));
    const QStringList csv = QDir(s.shop.root() + QStringLiteral("/csv")).entryList(QDir::Files);
    QCOMPARE(csv.size(), 1);
    QCOMPARE(QString::fromUtf8(
                     readAll(s.shop.root() + QStringLiteral("/csv/") + csv.first()).mid(3)),
             QStringLiteral("이름,전화번호,차량번호\r\n김철수,011-123-4567,서울12가3456\r\n"
                            "이영희,051-111-2222,부산56다7890\r\n"));

    // Ctrl+A's box ticks every row, and again none.
    s.screen->allBox()->click();
    QCOMPARE(s.screen->tickedCount(), 3);
    s.screen->allBox()->click();
    QCOMPARE(s.screen->ticked().size(), 0);
    s.shop.prompter().clear();
    // After everything is unticked, saving is refused with a message.
    QVERIFY(!s.screen->saveCsv());
    QCOMPARE(s.shop.prompter().texts(),
             QStringList {QStringLiteral("저장할 자료를 선택하지 않았습니다.")});
}

void TestReminderScreen::labelsAndLetters()
{
    Screen s;
    RecordingPrintSurface surface;
    s.screen->printout().setPrintSurface(&surface);
    // With nothing ticked no label is printed.
    QVERIFY(!s.screen->printLabels());
    QCOMPARE(s.shop.prompter().texts(), QStringList {QStringLiteral("선택한 자료가 없습니다.")});

    // Two services of one customer make one label.
    for (int r = 1; r <= 3; ++r)
        s.screen->setTicked(r, true);
    QVERIFY(s.screen->printLabels());
    QStringList names;
    for (const RecordingPrintSurface::Text &t : surface.texts()) {
        // Only the addressee lines are collected; the label keeps the ";" and ":" that SMS and CSV
        // drop.
        if (t.text.endsWith(QStringLiteral("  귀하")))
            names << t.text;
    }
    QCOMPARE(names, (QStringList {"김철수  귀하", "이;영:희  귀하"}));

    // One letter a service, into a PDF file.
    s.shop.prompter().clear();
    // Ticked PDF output sends the three letters into one file in the PDF folder, with only the
    // "PDF 저장" prompt.
    s.screen->pdfBox()->setChecked(true);
    QVERIFY(s.screen->printLetters());
    QCOMPARE(s.shop.prompter().titles(), QStringList {QStringLiteral("PDF 저장")});
    const QStringList pdfs = QDir(s.shop.root() + QStringLiteral("/pdf")).entryList(QDir::Files);
    QCOMPARE(pdfs.size(), 1);
    QVERIFY(pdfs.first().startsWith(QStringLiteral("정비안내장")));
}

void TestReminderScreen::letterPageText()
{
    Screen s;
    // The shop owner row supplies the shop name at the letter's head.
    QVERIFY(s.shop.base().exec(
            QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명, 대표자명, 전화번호) "
                           "VALUES (9999, '한빛카센터', '김대표', '02-555-1234')")));
    NoticeLetters letters(s.shop.context());
    letters.setToday(QStringLiteral("2005.12.31"));
    // The list leaves the address out; the letters read it.
    QList<DueService> ticked {s.screen->found().at(0)};
    // found() rows carry no address, so fillCustomers reads the postal code and address for the
    // letter.
    QVERIFY(ServiceReminders(s.shop.stores()).fillCustomers(ticked));
    const DueService oil = ticked.first();
    // Two requests for one service give two pages, and only the first page's text is checked.
    QVERIFY2(letters.build({ServiceNotice::request(oil), ServiceNotice::request(oil)}),
             qPrintable(letters.lastError().text));
    QCOMPARE(letters.pages().pages.size(), 2);
    const QString page = letters.pages().texts(0).join(QLatin1Char('\n'));
    // Expected lines include the last service, 2005.06.01 at 45,230 km, its due date 2005.12.01,
    // and the letter date set by setToday.
    for (const char *expected : {"한빛카센터", "김철수  귀하", "정비 시기 안내", "서울12가3456",
                                 "엔진오일", "2005년 6월 1일  45,230km", "2005년 12월 1일",
                                 "100-011", "서울특별시 중구 충무로1가 1", "2005년 12월 31일"}) {
        QVERIFY2(page.contains(QString::fromUtf8(expected)), expected);
    }
}

QTEST_MAIN(TestReminderScreen)
#include "tst_reminderscreen.moc"
