#include "FrmCustomerImport.h"
#include "ImportMapping.h"
#include "TestShop.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QtTest>

namespace {

using M = ImportMapping;

QString writeList(TestShop &shop, int rows)
{
    const QString path = shop.root() + QStringLiteral("/고객목록.csv");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write the list");
    QByteArray text = QStringLiteral("성명,차량 번호,휴대전화,거래처명\r\n").toUtf8();
    for (int i = 1; i <= rows; ++i) {
        // Every seventh row has no name and no vehicle: refused with its line.
        if (i % 7 == 0)
            text += QByteArray(",,01012345678,\r\n");
        else
            text += QStringLiteral("고객%1,%1가1234,010%2,회사%1\r\n")
                            .arg(i)
                            .arg(10000000 + i)
                            .toUtf8();
    }
    f.write(text);
    return path;
}

} // namespace

// The import window: the preview with its field choices, the import through it, and the
// choices remembered for the next file.
class TestCustomerImportScreen : public QObject
{
    Q_OBJECT
private slots:
    void previewProposesAndImports();
    void fitsTheSmallestScreen();
};

void TestCustomerImportScreen::previewProposesAndImports()
{
    TestShop shop;
    const QString path = writeList(shop, 30);
    FrmCustomerImport screen(shop.context());
    shop.dialogs().onFile = [path](const QString &, bool) {
        return path;
    };
    screen.findChild<QPushButton *>(QStringLiteral("cmd파일"))->click();

    // Twenty rows under the row of field choices, numbered by their lines in the file.
    QTableWidget *preview = screen.preview();
    QCOMPARE(preview->rowCount(), FrmCustomerImport::kPreviewRows + 1);
    QCOMPARE(preview->verticalHeaderItem(1)->text(), QStringLiteral("2"));
    QCOMPARE(preview->item(1, 1)->text(), QStringLiteral("1가1234"));
    QVERIFY(screen.firstRowIsHeader());
    // 거래처명 is no header the program knows; the user picks 소속회사 for it.
    QCOMPARE(screen.targets(), (QList<int> {M::Name, M::Vehicle, M::Mobile, M::Ignore}));
    auto *company = qobject_cast<QComboBox *>(preview->cellWidget(0, 3));
    QVERIFY(company);
    company->setCurrentIndex(company->findText(QStringLiteral("소속회사")));
    QCOMPARE(screen.targets().value(3), int(M::Company));
    QVERIFY(screen.importButton()->isEnabled());

    shop.prompter().answerYes();
    screen.importButton()->click();
    const ImportSummary &summary = screen.lastSummary();
    QVERIFY2(summary.stored(), qPrintable(summary.error));
    QCOMPARE(summary.added, 26);
    QCOMPARE(summary.refused.size(), 4);
    QVERIFY(shop.prompter().texts().last().contains(QStringLiteral("추가 26명")));
    QVERIFY(screen.findChild<QPlainTextEdit *>()->toPlainText().startsWith(
            QStringLiteral("8번째 줄: 고객명과 차량번호가 모두 비어 있습니다")));
    QCOMPARE(shop.base()
                     .scalar(QStringLiteral("SELECT 소속회사 || 휴대폰 FROM 고객 WHERE 차량번호 = "
                                            "?"),
                             {QStringLiteral("3가1234")})
                     .toString(),
             QStringLiteral("회사3010-1000-0003"));

    // The same file again: the choice for 거래처명 is remembered; skipped as duplicates.
    FrmCustomerImport again(shop.context());
    QVERIFY(again.openFile(path));
    QCOMPARE(again.targets(), (QList<int> {M::Name, M::Vehicle, M::Mobile, M::Company}));
    shop.prompter().answerYes();
    again.runImport();
    QCOMPARE(again.lastSummary().skipped, 26);
    QCOMPARE(shop.base().scalar(QStringLiteral("SELECT count(*) FROM 고객")).toInt(), 26);

    // Without a column for the name or the vehicle there is nothing to import.
    for (int c = 0; c < 4; ++c)
        again.setTarget(c, M::Ignore);
    QVERIFY(!again.importButton()->isEnabled());
    QVERIFY(again.findChild<QLabel *>(QStringLiteral("lbl결과"))
                    ->text()
                    .contains(QStringLiteral("고객명이나 차량번호")));
}

void TestCustomerImportScreen::fitsTheSmallestScreen()
{
    TestShop shop;
    FrmCustomerImport screen(shop.context());
    QVERIFY(screen.openFile(writeList(shop, 3)));
    const QSize hint = screen.minimumSizeHint();
    QVERIFY2(hint.width() <= 1366 && hint.height() <= 700,
             qPrintable(QStringLiteral("%1x%2").arg(hint.width()).arg(hint.height())));
    screen.resize(1000, 600);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    // No caption is cut: every button and field choice is as wide as its text needs.
    for (QPushButton *b : screen.findChildren<QPushButton *>()) {
        if (b->isVisible())
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
    }
    for (QComboBox *c : screen.findChildren<QComboBox *>())
        QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(c->objectName()));
}

QTEST_MAIN(TestCustomerImportScreen)
#include "tst_customerimportscreen.moc"
