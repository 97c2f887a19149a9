#include "ChangeRecord.h"
#include "CodeStore.h"
#include "FrmChangeRecord.h"
#include "Grid.h"
#include "LedgerStore.h"
#include "MemoStore.h"
#include "TestShop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two customers' changes and a code's, recorded today.
struct RecordedShop
{
    RecordedShop()
    {
        ChangeRecord::start(shop.base());
        kim = shop.addCustomer("김철수", "서울12가3456");
        lee = shop.addCustomer("이영희", "경기34나5678");
        MemoStore(shop.base()).save(kim, "단골", false);
        LedgerStore(shop.stores()).insertPayment(lee, "2026.12.03", 30000);
        CodeStore(shop.base()).add("정비담당", "박정비");
    }

    TestShop shop;
    qint64 kim = 0;
    qint64 lee = 0;
};

} // namespace

class TestChangeRecordScreen : public QObject
{
    Q_OBJECT

private slots:
    void listsWhatTheChoicesSay();
    void exportsAndPrints();
};

void TestChangeRecordScreen::listsWhatTheChoicesSay()
{
    RecordedShop s;
    FrmChangeRecord screen(s.shop.context());
    QCOMPARE(screen.objectName(), QString("frm변경기록"));
    QCOMPARE(screen.pcBox()->itemText(1), QSysInfo::machineHostName());
    QVERIFY(!screen.customerOnly()->isEnabled());

    screen.list();
    // Newest first: the code, then the payment, the memo and both customers.
    QCOMPARE(screen.rows().size(), 5);
    QCOMPARE(screen.grid()->text(FrmChangeRecord::Kind, 1), QString("코드"));
    QCOMPARE(screen.grid()->text(FrmChangeRecord::Action, 1), QString("추가"));
    QVERIFY(screen.grid()->text(FrmChangeRecord::Changes, 1).contains("이름: 박정비"));

    screen.kindBox()->setCurrentText("고객");
    screen.list();
    QCOMPARE(screen.rows().size(), 2);

    // By a piece of the vehicle number: that vehicle's customer only, or nobody.
    screen.kindBox()->setCurrentIndex(0);
    screen.vehicleBox()->setText("5678");
    screen.list();
    QCOMPARE(screen.rows().size(), 2); // 이영희 added, and the payment
    screen.vehicleBox()->setText("0000");
    screen.list();
    QCOMPARE(screen.rows().size(), 0);
    screen.vehicleBox()->clear();

    // From the ledger: the one customer's changes, at once.
    screen.openFor(s.lee);
    QVERIFY(screen.customerOnly()->isChecked());
    QCOMPARE(screen.rows().size(), 2); // the customer and the payment
    for (const ChangeRow &row : screen.rows())
        QCOMPARE(row.customer, s.lee);

    // A period without changes; a date that is none stops with the usual message.
    screen.customerOnly()->setChecked(false);
    screen.fromBox()->setText("2020.01.01");
    screen.toBox()->setText("2020.01.31");
    screen.list();
    QCOMPARE(screen.rows().size(), 0);
    screen.toBox()->setText("2020.13.45");
    screen.list();
    QVERIFY(s.shop.prompter().texts().last().contains("잘못된 날짜"));
}

void TestChangeRecordScreen::exportsAndPrints()
{
    RecordedShop s;
    QTemporaryDir folder;
    FrmChangeRecord screen(s.shop.context());
    screen.exportSetup().folder = folder.path();
    QString opened;
    screen.exportSetup().open = [&opened](const QString &path) {
        opened = path;
        return true;
    };
    screen.setPdfFolder(folder.path());
    screen.setPrinterFinder([] { return QString(); });

    // Nothing listed yet: nothing to send.
    screen.exportRows();
    QCOMPARE(s.shop.prompter().texts().last(), QString("먼저 조회하십시오."));

    screen.list();
    s.shop.prompter().answerYes();
    screen.exportRows();
    QVERIFY2(QFile::exists(opened), qPrintable(opened));
    QVERIFY(opened.endsWith(".xlsx"));

    // Without a printer the user is pointed to PDF; PDF writes a file.
    screen.print(false);
    QVERIFY(s.shop.prompter().texts().last().contains("PDF(&D)"));
    screen.print(true);
    QVERIFY(QFile::exists(screen.lastPdf()));
    QFile pdf(screen.lastPdf());
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.readAll().startsWith("%PDF"));
}

QTEST_MAIN(TestChangeRecordScreen)
#include "tst_changerecordscreen.moc"
