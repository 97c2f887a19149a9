#include "AppScreens.h"
#include "DashboardChart.h"
#include "DashboardStore.h"
#include "DateUtil.h"
#include "FrmDashboard.h"
#include "FrmLedger.h"
#include "FrmMain.h"
#include "FrmMoneyReport.h"
#include "Grid.h"
#include "InquiryService.h"
#include "LedgerStore.h"
#include "MainWindowScreens.h"
#include "ReportTestTools.h"
#include "TestLines.h"
#include "TestShop.h"
#include "WorkArea.h"
#include "XlsxReadBack.h"

#include <QBarSet>
#include <QMdiSubWindow>
#include <QTableView>
#include <QtTest>

namespace {

const QDate kToday(2005, 12, 31); // TestShop's working date

QString daysAgo(int days)
{
    return DateText(kToday.addDays(-days));
}

using TestLines::payment;
using TestLines::service;

bool store(TestShop &shop, const QList<LedgerLine> &lines)
{
    LedgerStore ledger(shop.stores());
    if (!ledger.insertLines(lines)) {
        qWarning("lines not stored: %s", qPrintable(ledger.lastError()));
        return false;
    }
    return true;
}

PeriodTotals sums(const QList<LedgerLine> &lines, const QString &from, const QString &to)
{
    PeriodTotals t;
    for (const LedgerLine &l : lines) {
        if (l.date >= from && l.date <= to) {
            t.amount += l.amount;
            t.discount += l.discount;
            t.due += l.due;
            t.paid += l.paid;
        }
    }
    return t;
}

QList<qint64> asList(const PeriodTotals &t)
{
    return {t.amount, t.discount, t.due, t.paid};
}

// A line of the ageing table: days before today, amount due (negative: a credit line) and
// amount paid.
struct Line
{
    int daysAgo;
    qint64 due;
    qint64 paid;
};

} // namespace

Q_DECLARE_METATYPE(QList<Line>)

class TestDashboard : public QObject
{
    Q_OBJECT
private slots:
    void figuresAreTheSumsOfTheLines();
    void ages_data();
    void ages();
    void screenFollowsTheWorkArea();
    void monthlySales();
    void ageingReport();
};

// Several customers, a discount, payments, a month before, a line of the year before and one
// dated after the day: today's and this month's figures, and each month of the chart, are
// the direct sums of the lines and the inquiry's totals for the same period.
void TestDashboard::figuresAreTheSumsOfTheLines()
{
    TestShop shop;
    const qint64 a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
    const qint64 b = shop.addCustomer(QStringLiteral("이두리"), QStringLiteral("22나2222"));
    const QList<LedgerLine> lines
            = {service(a, "2005.12.31", 50000, 5000), payment(a, "2005.12.31", 20000),
               service(b, "2005.12.31", 30000),       service(b, "2005.12.05", 100000, 1000),
               payment(b, "2005.12.06", 50000),       service(a, "2005.11.20", 30000),
               payment(a, "2005.11.25", 30000),       service(a, "2004.12.20", 7000),
               service(b, "2006.01.02", 9000)};
    QVERIFY(store(shop, lines));
    DashboardStore dashboard(shop.stores());
    InquiryService inquiry(shop.stores());
    const QList<std::pair<QString, QString>> periods
            = {{"2005.12.31", "2005.12.31"}, {"2005.12.01", "2005.12.31"}};
    for (const auto &[from, to] : periods) {
        const auto figures = dashboard.period(from, to);
        QVERIFY2(figures, qPrintable(dashboard.lastError()));
        QCOMPARE(asList(*figures), asList(sums(lines, from, to)));
        const auto grid = inquiry.fill(InquiryTab::CustomerDays,
                                       InquirySearch {SearchKind::Name, QString(), from, to});
        QVERIFY2(grid, qPrintable(inquiry.lastError()));
        QCOMPARE(grid->totals, asList(*figures));
    }

    const auto months = dashboard.months(kToday);
    QVERIFY(months);
    QCOMPARE(months->size(), 12);
    QCOMPARE(months->first().month, QStringLiteral("2005.01"));
    QCOMPARE(months->last().month, QStringLiteral("2005.12"));
    for (const MonthTotals &m : *months) {
        const PeriodTotals direct = sums(lines, m.month + ".01", m.month + ".31");
        QCOMPARE(m.amount, direct.amount);
        QCOMPARE(m.paid, direct.paid);
    }

    // What is owed in all: every line, the one after the day too.
    const auto ages = dashboard.ages(kToday);
    QVERIFY(ages);
    const PeriodTotals all = sums(lines, QString(), "9999");
    QCOMPARE(ages->total(), all.due - all.paid);
    QCOMPARE(ages->customers[0] + ages->customers[1] + ages->customers[2] + ages->customers[3], 2);
}

void TestDashboard::ages_data()
{
    QTest::addColumn<QList<Line>>("lines");
    QTest::addColumn<int>("days"); // of the oldest unpaid line; -1: nothing owed
    QTest::addColumn<qint64>("owed");

    for (const int days : {0, 30, 31, 60, 61, 90, 91})
        QTest::addRow("%d days", days) << QList<Line> {{days, 10000, 0}} << days << qint64(10000);
    // First in, first out: payments settle the oldest charges first.
    QTest::newRow("older paid first")
            << QList<Line> {{200, 5000, 0}, {45, 10000, 0}, {0, 0, 5000}} << 45 << qint64(10000);
    QTest::newRow("part paid stays old")
            << QList<Line> {{100, 10000, 0}, {10, 10000, 0}, {0, 0, 5000}} << 100 << qint64(15000);
    QTest::newRow("paid exactly to a line")
            << QList<Line> {{100, 10000, 0}, {10, 10000, 0}, {0, 0, 10000}} << 10 << qint64(10000);
    QTest::newRow("a negative line is a credit")
            << QList<Line> {{100, 10000, 0}, {10, 10000, 0}, {5, -10000, 0}} << 10 << qint64(10000);
    QTest::newRow("a later-dated line is owed from today")
            << QList<Line> {{-3, 10000, 0}} << -3 << qint64(10000);
    QTest::newRow("paid in full") << QList<Line> {{100, 10000, 0}, {0, 0, 10000}} << -1
                                  << qint64(0);
    QTest::newRow("overpaid") << QList<Line> {{100, 10000, 0}, {0, 0, 12000}} << -1 << qint64(0);
}

// The group of a balance at the edges of the groups, from the grouped sums and from the exact
// date of the oldest unpaid line, and the two lists with their age.
void TestDashboard::ages()
{
    QFETCH(QList<Line>, lines);
    QFETCH(int, days);
    QFETCH(qint64, owed);
    TestShop shop;
    const qint64 other = shop.addCustomer(QStringLiteral("다른이"), QStringLiteral("99하9999"));
    const qint64 c = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
    QList<LedgerLine> stored;
    for (const Line &l : lines) {
        stored << (l.paid != 0 ? payment(c, daysAgo(l.daysAgo), l.paid)
                               : service(c, daysAgo(l.daysAgo), l.due));
    }
    // A customer who owes nothing is in no group and no list.
    stored << service(other, daysAgo(400), 3000) << payment(other, daysAgo(1), 3000);
    QVERIFY(store(shop, stored));

    DashboardStore dashboard(shop.stores());
    const auto ages = dashboard.ages(kToday);
    QVERIFY2(ages, qPrintable(dashboard.lastError()));
    const auto oldest = dashboard.oldest(kToday, 5);
    QVERIFY2(oldest, qPrintable(dashboard.lastError()));
    const auto largest = dashboard.largest(kToday, 5);
    QVERIFY2(largest, qPrintable(dashboard.lastError()));
    QCOMPARE(ages->total(), owed);
    if (days < 0 && owed == 0) {
        QCOMPARE(ages->customers[0] + ages->customers[1] + ages->customers[2] + ages->customers[3],
                 0);
        QVERIFY(oldest->isEmpty());
        QVERIFY(largest->isEmpty());
        return;
    }
    const int group = ReceivableAges::group(days);
    QCOMPARE(ages->customers[group], 1);
    QCOMPARE(ages->amount[group], owed);
    for (const QList<Balance> *list : {&*oldest, &*largest}) {
        QCOMPARE(list->size(), 1);
        const Balance &b = list->first();
        QCOMPARE(b.customer, c);
        QCOMPARE(b.vehicle, QStringLiteral("11가1111"));
        QCOMPARE(b.balance, owed);
        QCOMPARE(b.days, qint64(days));
        QCOMPARE(b.oldestUnpaid, daysAgo(days));
    }
}

// Shown when the last other screen closes, refreshed when a screen closes; a double click on
// a customer opens the ledger on them.
void TestDashboard::screenFollowsTheWorkArea()
{
    TestShop shop;
    const qint64 a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
    const qint64 b = shop.addCustomer(QStringLiteral("이두리"), QStringLiteral("22나2222"));
    QVERIFY(store(shop, {service(a, "2005.12.31", 50000), service(b, "2005.10.01", 20000)}));
    FrmMain window(shop.context());
    MainWindowScreens screens(window);
    shop.context().screens = &screens;
    QVERIFY(RegisterLedgerScreen(window));
    QVERIFY(RegisterInquiryScreens(window));
    QVERIFY(RegisterDashboard(window));
    window.resize(1366, 768);
    window.show();

    auto *dashboard = qobject_cast<FrmDashboard *>(window.openScreen("mnu현황판"));
    QVERIFY(dashboard);
    QCOMPARE(dashboard->figure("오늘정비금액"), QStringLiteral("50,000"));
    QCOMPARE(dashboard->figure("미수금합계"), QStringLiteral("2명  70,000"));
    QCOMPARE(dashboard->figure("미수금90일초과"), QStringLiteral("1명  20,000"));
    QCOMPARE(dashboard->largestGrid()->text(FrmDashboard::Vehicle, 1), QStringLiteral("11가1111"));
    // The chart and the oldest balances come right after.
    QTRY_VERIFY(dashboard->complete());
    QCOMPARE(dashboard->chart()->amounts()->count(), 12);
    QCOMPARE(dashboard->chart()->amounts()->at(11), 5.0); // 만원
    QCOMPARE(dashboard->oldestGrid()->text(FrmDashboard::Vehicle, 1), QStringLiteral("22나2222"));
    QCOMPARE(dashboard->oldestGrid()->text(FrmDashboard::Days, 1), QStringLiteral("91"));

    // A payment made meanwhile shows once a screen closes.
    QVERIFY(store(shop, {payment(a, "2005.12.31", 30000)}));
    QWidget *closing = window.openScreen("mnu일일마감");
    QVERIFY(closing);
    closing->close();
    QTRY_COMPARE(dashboard->figure("미수금합계"), QStringLiteral("2명  40,000"));

    // The ledger opens on the customer of the row.
    Grid *oldest = dashboard->oldestGrid();
    QTableView *view = oldest->view();
    const QModelIndex cell = view->model()->index(0, FrmDashboard::Name - 1);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    auto *ledger = qobject_cast<FrmLedger *>(window.openScreen(ledgerMenuEntry()));
    QVERIFY(ledger);
    QCOMPARE(ledger->customer(), b);

    // A screen closed over the ledger hands the work back to the ledger, not to the
    // dashboard opened before it.
    QWidget *over = window.openScreen("mnu일일마감");
    QVERIFY(over);
    over->close();
    QTRY_VERIFY(window.workArea()->currentSubWindow()
                && window.workArea()->currentSubWindow()->widget() == ledger);

    // Closing the last other screen brings the dashboard back.
    QPointer<FrmDashboard> first = dashboard;
    dashboard->close();
    QTRY_VERIFY(!first);
    QCOMPARE(window.workArea()->subWindowList().size(), 1);
    QPointer<FrmLedger> last = ledger;
    ledger->close();
    QTRY_VERIFY(!last);
    QTRY_COMPARE(window.workArea()->subWindowList().size(), 1);
    QPointer<FrmDashboard> alone
            = qobject_cast<FrmDashboard *>(window.workArea()->subWindowList().first()->widget());
    QVERIFY(alone);

    // Closed while it is the only screen, it comes back read afresh: the work area is never
    // left empty.
    alone->close();
    QTRY_VERIFY(!alone);
    QTRY_COMPARE(window.workArea()->subWindowList().size(), 1);
    auto *again
            = qobject_cast<FrmDashboard *>(window.workArea()->subWindowList().first()->widget());
    QVERIFY(again);
    QCOMPARE(again->figure("미수금합계"), QStringLiteral("2명  40,000"));
    QCOMPARE(window.workArea()->currentSubWindow(), window.workArea()->subWindowList().first());
    // Filling the work area as at start, not taller than it.
    QCOMPARE(window.workArea()->currentSubWindow()->geometry(),
             window.workArea()->viewport()->rect());
}

// Each month's sums by method are the direct sums of its lines; the screen shows them, its
// print-out adds them up and its spreadsheet holds them.
void TestDashboard::monthlySales()
{
    TestShop shop;
    ReportTestTools::addShopRecord(shop);
    const qint64 a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
    using M = PaymentMethod;
    const QList<LedgerLine> lines = {
            service(a, "2005.11.02", 100000, 10000),      payment(a, "2005.11.02", 50000, M::Card),
            payment(a, "2005.11.20", 30000, M::Cash),     service(a, "2005.12.01", 80000),
            payment(a, "2005.12.03", 60000, M::Transfer), payment(a, "2005.12.04", 5000, M::Other),
            payment(a, "2005.12.05", -2000, M::Cash),     service(a, "2006.01.09", 1000)};
    QVERIFY(store(shop, lines));
    const auto months = DashboardStore(shop.stores()).monthlySales("2005.11", "2005.12");
    QVERIFY(months);
    QCOMPARE(months->size(), 2);
    for (const MonthSales &m : *months) {
        QCOMPARE(asList(m.totals), asList(sums(lines, m.month + ".01", m.month + ".31")));
        for (const M method : {M::Cash, M::Card, M::Transfer, M::Other}) {
            qint64 paid = 0;
            for (const LedgerLine &l : lines) {
                if (l.date.startsWith(m.month) && l.method == method)
                    paid += l.paid;
            }
            QCOMPARE(m.paidBy[int(method) - 1], paid);
        }
    }

    FrmMoneyReport screen(shop.context(), FrmMoneyReport::Kind::Sales);
    screen.fromBox()->setText("2005.11");
    screen.toBox()->setText("2005.12");
    QVERIFY(screen.list());
    QCOMPARE(screen.grid()->text(1, 2), QStringLiteral("2005.12"));
    QCOMPARE(screen.grid()->text(5, 1), QStringLiteral("30,000")); // 현금 of November
    screen.report().setShowErrors(false);
    QTemporaryDir dir;
    screen.report().SetPdfFile(dir.filePath("sales.pdf"));
    QVERIFY2(screen.print(ReportRunner::ToPdf), qPrintable(screen.report().lastError().text));
    const QStringList texts = ReportTestTools::allTexts(screen.report().lastPages());
    QVERIFY(texts.contains(QStringLiteral("기간 : 2005.11 ~ 2005.12")));
    QVERIFY(texts.contains(QStringLiteral("143,000"))); // 입금 합계
    QVERIFY(texts.contains(QStringLiteral("28,000"))); // 현금 합계

    // A wrong month is refused.
    screen.fromBox()->setText("2005.13");
    QVERIFY(!screen.list());
    QVERIFY(shop.prompter().texts().last().contains(QStringLiteral("0000.00")));

    screen.fromBox()->setText("2005.11");
    QVERIFY(screen.list());
    QTemporaryDir folder;
    QString opened;
    screen.exportSetup().folder = folder.path();
    screen.exportSetup().open = [&opened](const QString &path) {
        opened = path;
        return true;
    };
    shop.prompter().answerYes();
    screen.exportSheet();
    QVERIFY2(!opened.isEmpty(), qPrintable(shop.prompter().texts().join('|')));
    XlsxReadBack book;
    QVERIFY2(book.load(opened), qPrintable(book.error()));
    QVERIFY(book.cells().size() > 10);
}

// Every balance, oldest first, by age group: the list adds up to the dashboard's groups, and
// its print-out shows the groups' subtotals.
void TestDashboard::ageingReport()
{
    TestShop shop;
    ReportTestTools::addShopRecord(shop);
    const qint64 a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
    const qint64 b = shop.addCustomer(QStringLiteral("이두리"), QStringLiteral("22나2222"));
    const qint64 c = shop.addCustomer(QStringLiteral("박세나"), QStringLiteral("33다3333"));
    QVERIFY(store(shop,
                  {service(a, daysAgo(10), 10000), service(b, daysAgo(100), 20000),
                   service(b, daysAgo(50), 5000), payment(b, daysAgo(5), 5000),
                   payment(c, daysAgo(3), -7000)}));
    DashboardStore dashboard(shop.stores());
    const auto list = dashboard.ageingList(kToday);
    QVERIFY2(list, qPrintable(dashboard.lastError()));
    QCOMPARE(list->size(), 3);
    QCOMPARE(list->at(0).customer, b);
    QCOMPARE(list->at(0).days, 100);
    QCOMPARE(list->at(1).customer, a);
    QCOMPARE(list->at(2).customer, c); // a refund without any charge: no age
    QCOMPARE(list->at(2).days, -1);
    const auto ages = dashboard.ages(kToday);
    qint64 total = 0;
    for (const Balance &x : *list)
        total += x.balance;
    QCOMPARE(total, ages->total());

    FrmMoneyReport screen(shop.context(), FrmMoneyReport::Kind::Ageing);
    QCOMPARE(screen.grid()->text(1, 1), QStringLiteral("22나2222"));
    QCOMPARE(screen.grid()->text(7, 1), QStringLiteral("90일 초과"));
    QTemporaryDir dir;
    screen.report().setShowErrors(false);
    screen.report().SetPdfFile(dir.filePath("ageing.pdf"));
    QVERIFY2(screen.print(ReportRunner::ToPdf), qPrintable(screen.report().lastError().text));
    const QStringList texts = ReportTestTools::allTexts(screen.report().lastPages());
    QVERIFY(texts.contains(QStringLiteral("90일 초과 소계  1 명")));
    QVERIFY(texts.contains(QStringLiteral("<총계>  3 명")));
    QVERIFY(texts.contains(QStringLiteral("37,000")));
}

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
