/*
 * Checks the daily closing: ClosingStore's figures for one day, the FrmClosing screen that shows
 * them along with the counted-cash difference, and its printed report. Day stores a fixed set of
 * ledger lines in a fresh TestShop and keeps a copy, so each figure can be checked against a
 * direct sum over the same lines. Dates are yyyy.MM.dd strings, whose string order is date order,
 * so the sums pick lines with plain < and <= comparisons.
 */
#include "ClosingStore.h"
#include "FrmClosing.h"
#include "Grid.h"
#include "InquiryService.h"
#include "LedgerStore.h"
#include "ReportTestTools.h"
#include "TestLines.h"
#include "TestShop.h"

#include <QLineEdit>
#include <QtTest>

namespace {

const QString kDay = QStringLiteral("2005.12.31"); // TestShop's working date
const QString kDayBefore = QStringLiteral("2005.12.30");
// 2006.01.01 is skipped, so receivablesWithLaterLines also tests a date that has no lines.
const QString kDayAfter = QStringLiteral("2006.01.02");

using TestLines::payment;
using TestLines::service;

// A small day: three customers, several methods, a discount, a cash refund, a customer who
// only pays an old balance, a line whose customer record is gone, and lines of the days
// around it.
struct Day
{
    Day()
    {
        a = shop.addCustomer(QStringLiteral("김하나"), QStringLiteral("11가1111"));
        b = shop.addCustomer(QStringLiteral("이두리"), QStringLiteral("22나2222"));
        c = shop.addCustomer(QStringLiteral("박세나"), QStringLiteral("33다3333"));
        // A customer key with no customer record; its service line still counts in the day's
        // figures.
        const qint64 gone = 99999;
        using M = PaymentMethod;
        // On kDay the services total 50,000 + 200,000 + 10,000 = 260,000, less a's 5,000 discount.
        // The payments total 45,000 + 150,000 + 120,000 − 20,000 + 30,000 + 7,000 = 332,000, of
        // which 145,000 is cash. The 120,000 payment flagged true is the one counted as receipted.
        lines = {service(a, kDay, 50000, 5000),
                 payment(a, kDay, 45000, M::Cash),
                 service(b, kDay, 200000),
                 payment(b, kDay, 150000, M::Card),
                 payment(b, kDay, 120000, M::Cash, true),
                 payment(b, kDay, -20000, M::Cash),
                 service(c, kDayBefore, 80000),
                 payment(c, kDay, 30000, M::Transfer),
                 payment(c, kDay, 7000, M::Other),
                 payment(c, kDayAfter, 10000, M::Cash),
                 service(gone, kDay, 10000)};
        LedgerStore store(shop.stores());
        // A failed insert only gets a warning, and the constructor goes on.
        if (!store.insertLines(lines))
            qWarning("lines not stored: %s", qPrintable(store.lastError()));
    }

    // The direct sums of the fixture's lines of one day.
    qint64 sum(const std::function<qint64(const LedgerLine &)> &of,
               const std::function<bool(const LedgerLine &)> &which) const
    {
        // Adds of(l) for each line that which(l) accepts, so a test can state any expected figure
        // as a plain sum over the stored lines.
        qint64 total = 0;
        for (const LedgerLine &l : lines) {
            if (which(l))
                total += of(l);
        }
        return total;
    }
    static bool onDay(const LedgerLine &l) { return l.date == kDay; }

    TestShop shop;
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
    // Tests that store more lines append them here so the sums include them.
    QList<LedgerLine> lines;
};

} // namespace

class TestClosing : public QObject
{
    Q_OBJECT
private slots:
    void figuresAreTheSumsOfTheDaysLines();
    void figuresAgreeWithTheInquiry();
    void emptyDay();
    void receivablesWithLaterLines_data();
    void receivablesWithLaterLines();
    void screenShowsTheDayAndTheDrawer();
    void badCountedCashIsRefused();
    void printOut();
};

void TestClosing::figuresAreTheSumsOfTheDaysLines()
{
    Day d;
    const auto closing = ClosingStore(d.shop.stores()).closing(kDay);
    QVERIFY(closing);
    const auto byMethod = [](PaymentMethod m) {
        return [m](const LedgerLine &l) {
            return Day::onDay(l) && l.method == m;
        };
    };
    const auto paid = [](const LedgerLine &l) {
        return l.paid;
    };
    QCOMPARE(closing->amount, d.sum([](const LedgerLine &l) { return l.amount; }, Day::onDay));
    QCOMPARE(closing->discount, 5000);
    QCOMPARE(closing->due, d.sum([](const LedgerLine &l) { return l.due; }, Day::onDay));
    QCOMPARE(closing->paid, d.sum(paid, Day::onDay));
    QCOMPARE(closing->paid, 332000);
    for (const PaymentMethod m :
         {PaymentMethod::Cash, PaymentMethod::Card, PaymentMethod::Transfer, PaymentMethod::Other})
        QCOMPARE(closing->paidIn(m), d.sum(paid, byMethod(m)));
    // 45,000 + 120,000 − 20,000.
    QCOMPARE(closing->cash(), 145000); // the refund comes out of the drawer
    QCOMPARE(closing->receiptCount, 1);
    QCOMPARE(closing->receiptAmount, 120000);
    QCOMPARE(closing->unreceiptedCount, 1); // the refund is no payment wanting a receipt
    QCOMPARE(closing->unreceiptedAmount, 45000);
    QCOMPARE(closing->customers, 4); // the one who only paid, and the line without a record
    QCOMPARE(closing->vehicles, 3);
    const auto owed = [](const LedgerLine &l) {
        return l.due - l.paid;
    };
    // At the start of the day only c's 80,000 service from the day before is owed; at the end it
    // is 80,000 + 255,000 due − 332,000 paid = 3,000.
    QCOMPARE(closing->openingReceivable,
             d.sum(owed, [](const LedgerLine &l) { return l.date < kDay; }));
    QCOMPARE(closing->closingReceivable,
             d.sum(owed, [](const LedgerLine &l) { return l.date <= kDay; }));

    const auto unreceipted = ClosingStore(d.shop.stores()).withoutReceipt(kDay, kDay);
    QVERIFY(unreceipted);
    QCOMPARE(unreceipted->size(), 1);
    QCOMPARE(unreceipted->first().customer, d.a);
    QCOMPARE(unreceipted->first().vehicle, QStringLiteral("11가1111"));
    QCOMPARE(unreceipted->first().amount, 45000);
    // Over a period the later day's cash payment is listed too.
    QCOMPARE(ClosingStore(d.shop.stores()).withoutReceipt(kDay, kDayAfter)->size(), 2);
}

// The inquiry's "일자별집계" of that one day, by name with an empty box (every line, with
// or without a customer record), adds up to the same amounts.
void TestClosing::figuresAgreeWithTheInquiry()
{
    Day d;
    const auto closing = ClosingStore(d.shop.stores()).closing(kDay);
    QVERIFY(closing);
    InquiryService inquiry(d.shop.stores());
    const auto grid = inquiry.fill(InquiryTab::CustomerDays,
                                   InquirySearch {SearchKind::Name, QString(), kDay, kDay});
    QVERIFY2(grid, qPrintable(inquiry.lastError()));
    // The totals come in the order amount, discount, due, paid.
    QCOMPARE(grid->totals,
             (QList<qint64> {closing->amount, closing->discount, closing->due, closing->paid}));
}

void TestClosing::emptyDay()
{
    Day d;
    // A day before every line: nothing is paid and nothing is owed.
    const auto closing = ClosingStore(d.shop.stores()).closing(QStringLiteral("2005.06.01"));
    QVERIFY(closing);
    QCOMPARE(closing->paid, 0);
    QCOMPARE(closing->customers, 0);
    QCOMPARE(closing->openingReceivable, 0);
    QCOMPARE(closing->closingReceivable, 0);
    // After the last line: everything owed is owed at both ends of the day.
    const auto later = ClosingStore(d.shop.stores()).closing(QStringLiteral("2006.02.01"));
    QCOMPARE(later->openingReceivable, later->closingReceivable);
    QCOMPARE(later->openingReceivable,
             d.sum([](const LedgerLine &l) { return l.due - l.paid; },
                   [](const LedgerLine &) { return true; }));
}

void TestClosing::receivablesWithLaterLines_data()
{
    QTest::addColumn<QString>("date");
    // Dates before, on and between the fixture's lines and a month after them, all earlier than
    // the lines the test adds.
    for (const QString &date :
         {kDayBefore, kDay, QStringLiteral("2006.01.01"), kDayAfter, QStringLiteral("2006.02.28")})
        QTest::newRow(qPrintable(date)) << date;
}

// The receivables at the start and end of a day with lines on it and after it (the day
// after, a month later, by other customers too) are those of the lines before it.
void TestClosing::receivablesWithLaterLines()
{
    QFETCH(QString, date);
    Day d;
    // These lines fall in March 2006, after every tested date, so they must change no result.
    const QList<LedgerLine> later
            = {service(d.a, QStringLiteral("2006.03.01"), 70000),
               payment(d.b, QStringLiteral("2006.03.02"), 40000, PaymentMethod::Card)};
    QVERIFY(LedgerStore(d.shop.stores()).insertLines(later));
    d.lines << later;
    const auto closing = ClosingStore(d.shop.stores()).closing(date);
    QVERIFY(closing);
    const auto owed = [](const LedgerLine &l) {
        return l.due - l.paid;
    };
    QCOMPARE(closing->openingReceivable,
             d.sum(owed, [&date](const LedgerLine &l) { return l.date < date; }));
    QCOMPARE(closing->closingReceivable,
             d.sum(owed, [&date](const LedgerLine &l) { return l.date <= date; }));
}

void TestClosing::screenShowsTheDayAndTheDrawer()
{
    Day d;
    FrmClosing screen(d.shop.context());
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("일일 마감"));
    QCOMPARE(screen.dateBox()->text(), kDay);
    QCOMPARE(screen.figure("정비금액"), QStringLiteral("260,000"));
    QCOMPARE(screen.figure("할인"), QStringLiteral("5,000"));
    QCOMPARE(screen.figure("받을금액"), QStringLiteral("255,000"));
    QCOMPARE(screen.figure("현금"), QStringLiteral("145,000"));
    QCOMPARE(screen.figure("카드"), QStringLiteral("150,000"));
    QCOMPARE(screen.figure("계좌이체"), QStringLiteral("30,000"));
    QCOMPARE(screen.figure("기타"), QStringLiteral("7,000"));
    QCOMPARE(screen.figure("입금합계"), QStringLiteral("332,000"));
    QCOMPARE(screen.figure("발급"), QStringLiteral("1건  120,000"));
    QCOMPARE(screen.figure("미발급"), QStringLiteral("1건  45,000"));
    QCOMPARE(screen.figure("방문고객"), QStringLiteral("4명"));
    QCOMPARE(screen.figure("정비차량"), QStringLiteral("3대"));
    // 80,000 owed from the day before and 3,000 after the day, as worked out in
    // figuresAreTheSumsOfTheDaysLines.
    QCOMPARE(screen.figure("전일미수금"), QStringLiteral("80,000"));
    QCOMPARE(screen.figure("당일미수금"), QStringLiteral("3,000"));
    QCOMPARE(screen.grid()->text(FrmClosing::Vehicle, 1), QStringLiteral("11가1111"));
    QCOMPARE(screen.grid()->text(FrmClosing::Amount, 1), QStringLiteral("45000"));
    // Only the day's one unreceipted cash payment fills a grid row; row 2 stays empty.
    QCOMPARE(screen.grid()->text(FrmClosing::Vehicle, 2), QString());

    // No counted cash has been entered yet, so there is no difference.
    QCOMPARE(screen.figure("차액"), QString());
    // The difference is counted cash minus the 145,000 drawer cash; the counted text may have
    // separators or not.
    for (const auto &[counted, difference] :
         QList<std::pair<QString, QString>> {{"150,000", "5,000 (남음)"},
                                             {"145000", "0 (일치)"},
                                             {"140,000", "-5,000 (모자람)"}}) {
        screen.countedBox()->setText(counted);
        QCOMPARE(screen.figure("차액"), difference);
    }

    // Another day.
    screen.dateBox()->setText(kDayAfter);
    screen.list();
    QCOMPARE(screen.figure("현금"), QStringLiteral("10,000"));
    QCOMPARE(screen.figure("차액"), QStringLiteral("130,000 (남음)"));
    QVERIFY(d.shop.prompter().shown().isEmpty());
}

void TestClosing::badCountedCashIsRefused()
{
    Day d;
    FrmClosing screen(d.shop.context());
    // A non-digit makes the text no amount: no difference is shown, and print refuses with a
    // message.
    screen.countedBox()->setText(QStringLiteral("12만"));
    QCOMPARE(screen.figure("차액"), QString());
    screen.print();
    QCOMPARE(d.shop.prompter().texts(),
             QStringList {QStringLiteral("실제 현금은 14자리까지의 숫자로 입력하세요.")});
    // Nothing is printed.
    QCOMPARE(screen.report().lastPages().pageCount(), 0);
}

void TestClosing::printOut()
{
    Day d;
    ReportTestTools::addShopRecord(d.shop);
    FrmClosing screen(d.shop.context());
    // A fixed print date keeps the report texts the same on any day the test runs.
    screen.report().setToday(QStringLiteral("2006.01.01"));
    // 150,000 counted against 145,000 cash puts the 5,000 surplus into the texts.
    screen.countedBox()->setText(QStringLiteral("150,000"));
    screen.print();
    QVERIFY2(d.shop.prompter().shown().isEmpty(), qPrintable(d.shop.prompter().texts().join('|')));
    const QStringList texts = ReportTestTools::allTexts(screen.report().lastPages());
    for (const char *text :
         {"일 일 마 감", "마감일자 : 2005년 12월 31일", "145,000", "150,000", "5,000", "332,000",
          "1건  120,000", "80,000", "3,000", "4 명", "11가1111", "김하나", "45,000", "합계  1 건"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    // Only the day's unreceipted cash payment is a record.
    QVERIFY(!texts.contains(QStringLiteral("22나2222")));
    // Closes the preview window if the report opened one.
    if (screen.report().preview())
        screen.report().preview()->close();
}

QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
