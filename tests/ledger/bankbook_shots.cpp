// bankbook_shots OUTDIR: prints a bankbook page and a cover of a sample customer into PDF files
// (bankbook-page.pdf, bankbook-cover.pdf) the way the ledger's button does, and saves pictures
// of the bankbook and margin windows. docs/screenshots holds PNGs made from them.
#include "CustomerRecord.h"
#include "CustomerStore.h"
#include "FrmLedger.h"
#include "FrmMargin.h"
#include "FrmTongJang.h"
#include "LedgerBankbook.h"
#include "TestShop.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Waiting for exposure and processing events lets the widget paint before it is grabbed. Failures
// only warn, so the other pictures are still made.
void grab(QWidget *widget, const QString &path)
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        qWarning("%s not shown", qPrintable(widget->objectName()));
    QApplication::processEvents();
    if (!widget->grab().save(path))
        qWarning("could not save %s", qPrintable(path));
}

bool keep(const QString &from, const QString &to)
{
    // QFile::rename will not replace an existing file, so an earlier output is removed first. An
    // empty from means the click wrote no PDF.
    QFile::remove(to);
    if (from.isEmpty() || !QFile::rename(from, to)) {
        qWarning("no PDF for %s", qPrintable(to));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setFont(QFont(QStringLiteral("NanumGothic"), 10));
    if (argc < 2) {
        qWarning("usage: bankbook_shots OUTDIR");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    TestShop shop;
    shop.base().exec(QStringLiteral("INSERT INTO 사용자등록 (코드, 사용자명, 전화번호) "
                                    "VALUES (9999, '한빛카센터', '02-123-4567')"));
    CustomerRecord r;
    r[CustomerRecord::Name] = QStringLiteral("홍길동");
    r[CustomerRecord::VehicleRegion] = QStringLiteral("서울");
    r[CustomerRecord::VehicleNumber] = QStringLiteral("12가3456");
    r[CustomerRecord::Model] = QStringLiteral("쏘나타");
    const qint64 customer = CustomerStore(shop.stores()).insert(r);
    // Each entry is a date, a part, the 판매금액 and the 주행 stored with it.
    const QList<std::tuple<const char *, const char *, int, int>> lines = {
            {"2005.11.02", "엔진오일 교환", 35000, 45230},
            {"2005.11.02", "오일필터", 8000, 45230},
            {"2005.11.02", "에어필터", 12000, 45230},
            {"2005.11.19", "브레이크패드 (앞)", 45000, 46010},
            {"2005.11.19", "공임", 20000, 0},
            {"2005.12.07", "타이어 교환 (4개)", 360000, 47800},
            {"2005.12.07", "휠 얼라인먼트", 30000, 47800},
            {"2005.12.20", "와이퍼 블레이드", 18000, 48150},
            {"2005.12.20", "냉각수 보충", 5000, 48150},
            {"2005.12.31", "배터리 교환", 95000, 48900},
    };
    for (const auto &[date, text, due, mileage] : lines) {
        shop.maintenance().exec(
                QStringLiteral("INSERT INTO 정비내역 (정비일자, 구분, 고객코드, 부품명, 판매금액, "
                               "주행) VALUES (?, '1', ?, ?, ?, ?)"),
                {QString::fromUtf8(date), customer, QString::fromUtf8(text), due, mileage});
    }
    // The book was printed up to line 8 of this page at the last visit.
    shop.base().exec(QStringLiteral("UPDATE 통장 SET line = 8 WHERE Code = ?"), {customer});

    FrmLedger screen(shop.context());
    // After each click, lastPdf is read and the file it names is moved into OUTDIR by keep.
    screen.bankbook()->setPdfFolder(out.path());
    screen.bankbook()->setPrinterFinder([] { return QString(); });
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen))
        qWarning("the ledger was not shown");
    // Typing part of the vehicle number and pressing Return finds the sample customer before
    // printing.
    auto *word = screen.findChild<QLineEdit *>(QStringLiteral("Text2"));
    word->setText(QStringLiteral("3456"));
    QTest::keyClick(word, Qt::Key_Return);
    // Answers the range prompt without a dialog and must be set before the click that asks for it.
    shop.dialogs().onBankbookRange = [](const BankbookQuery &) {
        return std::optional<BankbookRange>(BankbookRange {QStringLiteral("2005.11.01"),
                                                           QStringLiteral("2005.12.31"), 1, true});
    };
    auto *print = screen.findChild<QPushButton *>(QStringLiteral("cmd통장"));
    QTest::mouseClick(print, Qt::LeftButton);
    bool ok = keep(screen.bankbook()->lastPdf(), out.filePath(QStringLiteral("bankbook-page.pdf")));
    // The second click, with the cover box checked, gives the cover PDF. ok is combined so a
    // failure of either run sets the exit code.
    screen.findChild<QCheckBox *>(QStringLiteral("chk표지"))->setChecked(true);
    QTest::mouseClick(print, Qt::LeftButton);
    ok = keep(screen.bankbook()->lastPdf(), out.filePath(QStringLiteral("bankbook-cover.pdf")))
            && ok;

    FrmTongJang range(shop.prompter(), {QStringLiteral("2005.12.31"), false});
    grab(&range, out.filePath(QStringLiteral("bankbook-dialog.png")));
    FrmMargin margins(shop.settings(), shop.prompter(), Settings::DocumentKind::Bankbook);
    grab(&margins, out.filePath(QStringLiteral("bankbook-margins.png")));
    // Prints whatever messages the shop's prompter collected during the run.
    for (const QString &text : shop.prompter().texts())
        qInfo("%s", qPrintable(text));
    return ok ? 0 : 1;
}
