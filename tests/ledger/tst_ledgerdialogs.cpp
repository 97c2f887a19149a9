/*
 * Drives the ledger's small windows with keyboard and mouse as a user would, and checks what they
 * show, return and store. Payment and memo windows are built directly on a TestShop context. The
 * bankbook-period and margin windows are opened by AppDialogs, which is handed a runner from
 * driveWith so that each test's steps act on the open window and its result comes back to the
 * asking method. The shop's prompter records every message shown, and its settings and stores hold
 * what the windows write, so tests read them afterwards.
 */
#include "AppDialogs.h"
#include "FrmMemo.h"
#include "FrmPayment.h"
#include "Grid.h"
#include "MemoStore.h"
#include "TestShop.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace {
// Sends the key to whichever widget has the focus at that moment, so a test follows the focus as
// the window moves it rather than aiming at a named widget.
void key(int k)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(k));
}

// Runs a modal window the way the user would: shown, then driven by the test's steps.
ModalRunner driveWith(std::function<void(QDialog &)> steps)
{
    // The lambda shows the window, runs the steps and returns dialog.result() without entering an
    // event loop of its own. The steps must therefore accept, reject or close the window
    // themselves, or the result is whatever it was when they ended.
    return [steps](QDialog &dialog) {
        dialog.show();
        // This warns rather than using QVERIFY, because QVERIFY returns from the enclosing
        // function on failure, and that does not compile in a lambda that returns int.
        if (!QTest::qWaitForWindowActive(&dialog))
            qWarning("%s did not become active", qPrintable(dialog.objectName()));
        // A failed check inside the steps returns only from the steps, so the runner still hands
        // back the dialog's result and the asking method carries on.
        steps(dialog);
        return dialog.result();
    };
}

QString focusName()
{
    // Gives an empty name when nothing has the focus, so a comparison fails instead of
    // dereferencing null.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The text typed over a field whose text the focus selected.
void typeOver(const QString &text)
{
    // Pending events are processed first, so the keys reach the field as it stands once the focus
    // change has been handled.
    QCoreApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), text);
}

QStringList labelsOf(QDialog &dialog)
{
    // findChildren searches all descendants, so labels inside nested container widgets are
    // included as well.
    QStringList out;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        out << label->text();
    return out;
}
} // namespace

// QtTest runs each private slot as a test. A slot ending in _data fills a table of rows for the
// slot of the same name, which then runs once per row.
class TestLedgerDialogs : public QObject
{
    Q_OBJECT
private slots:
    void paymentOpensOnTheSuggestion();
    void paymentDateIsNormalised_data();
    void paymentDateIsNormalised();
    void paymentAmountMustBeANumber();
    void paymentClosedRecordsNothing();
    void paymentMethodAndReceipt();
    void memoLoadsSavesAndCloses();
    void bankbookDialogWalksToPrint();
    void bankbookDialogRefusesWhatIsNoPeriod_data();
    void bankbookDialogRefusesWhatIsNoPeriod();
    void bankbookDialogCancelAndFrame();
    void marginDialogLoadsAndStores_data();
    void marginDialogLoadsAndStores();
    void marginDialogCancelAndNoNumber();
};

void TestLedgerDialogs::paymentOpensOnTheSuggestion()
{
    TestShop shop;
    // The second argument is the suggested amount, and it is expected back unchanged with its
    // separators.
    FrmPayment dialog(shop.context(), QStringLiteral("150,000"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.objectName(), QStringLiteral("frm입금"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("입금"));
    QCOMPARE(dialog.date(), QStringLiteral("2005.12.31"));
    QCOMPARE(dialog.amount(), QStringLiteral("150,000"));
    // Row 1 of the grid holds the date and row 2 the amount, so the window opens on the amount.
    QCOMPARE(dialog.grid()->activeRow(), 2);
    // Typing replaces the suggestion; Enter on the amount confirms.
    QTest::keyClicks(dialog.grid()->view(), QStringLiteral("50000"));
    key(Qt::Key_Return);
    // Enter on the amount accepts the window, and the amount reads back as typed, without
    // separators.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.amount(), QStringLiteral("50000"));
}

void TestLedgerDialogs::paymentDateIsNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("date");
    // Six digits are read as year, month and day, so 060102 gives 2006.01.02. Text that is no date
    // leaves the default 2005.12.31 in place.
    QTest::newRow("short") << "060102"
                           << "2006.01.02";
    QTest::newRow("no date") << "13월"
                             << "2005.12.31";
}

void TestLedgerDialogs::paymentDateIsNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, date);
    TestShop shop;
    FrmPayment dialog(shop.context(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    dialog.grid()->gotoCell(1, 1);
    typeText(dialog.grid()->view(), typed);
    key(Qt::Key_Return); // Enter on the date moves to the amount
    QCOMPARE(dialog.grid()->activeRow(), 2);
    QCOMPARE(dialog.date(), date);
    // Enter on the date only moves the focus on; the window must stay open.
    QVERIFY(dialog.isVisible());
}

void TestLedgerDialogs::paymentAmountMustBeANumber()
{
    TestShop shop;
    FrmPayment dialog(shop.context(), QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    typeText(dialog.grid()->view(), QStringLiteral("만원"));
    key(Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    // Exactly one message is shown, and the window stays open so the amount can be corrected.
    QCOMPARE(shop.prompter().texts().size(), 1);
    QVERIFY(shop.prompter().texts().first().contains(QStringLiteral("숫자")));
}

void TestLedgerDialogs::paymentClosedRecordsNothing()
{
    TestShop shop;
    FrmPayment dialog(shop.context(), QStringLiteral("1,000"));
    dialog.show();
    // There is no wait for the window to become active, because a mouse click goes straight to the
    // button and does not need the keyboard focus.
    QTest::mouseClick(dialog.findChild<QPushButton *>("cmdexit"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// 현금 unless chosen otherwise: Alt+1 .. Alt+4 anywhere, 1 .. 4 on the choices; a cash
// receipt only for cash, a typed approval number counting as issued.
void TestLedgerDialogs::paymentMethodAndReceipt()
{
    TestShop shop;
    FrmPayment dialog(shop.context(), QStringLiteral("120,000"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.terms().method, PaymentMethod::Cash);
    QVERIFY(!dialog.terms().receiptIssued);
    auto *receipt = dialog.findChild<QCheckBox *>("chk현금영수증");
    auto *number = dialog.findChild<QLineEdit *>("txt승인번호");
    QVERIFY(receipt && number && receipt->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2, Qt::AltModifier);
    QTRY_COMPARE(dialog.terms().method, PaymentMethod::Card); // a mnemonic clicks after a moment
    // For a card payment, neither the receipt box nor the approval number can be used.
    QVERIFY(!receipt->isEnabled() && !number->isEnabled());
    QCOMPARE(dialog.amount(), QStringLiteral("120,000")); // the amount did not take the key
    QVERIFY(focusName().startsWith(QStringLiteral("opt결제방법")));
    // Plain digits on the method choices pick a method at once, without the delay the mnemonic
    // needs.
    key(Qt::Key_3);
    QCOMPARE(dialog.terms().method, PaymentMethod::Transfer);
    key(Qt::Key_1);
    QCOMPARE(dialog.terms().method, PaymentMethod::Cash);

    number->setFocus();
    // Typing an approval number is enough on its own: the box becomes checked and the receipt
    // counts as issued.
    QTest::keyClicks(number, QStringLiteral("123456789"));
    QVERIFY(receipt->isChecked());
    QCOMPARE(dialog.terms().receiptNumber, QStringLiteral("123456789"));
    QVERIFY(dialog.terms().receiptIssued);
    // Changed to card, the receipt is not handed on.
    dialog.setMethod(PaymentMethod::Card);
    QVERIFY(!dialog.terms().receiptIssued);
    QCOMPARE(dialog.terms().receiptNumber, QString());
}

void TestLedgerDialogs::memoLoadsSavesAndCloses()
{
    TestShop shop;
    shop.session().curCustomerCode = 7;
    MemoStore(shop.base()).save(7, QStringLiteral("예전 메모"), false);
    {
        FrmMemo memo(shop.context(), 7);
        QCOMPARE(memo.objectName(), QStringLiteral("frm메모장"));
        // The title is compared exactly: the name, 84 spaces, then the Esc hint.
        QCOMPARE(memo.windowTitle(), QStringLiteral("메모장") + QString(84, ' ') + "[닫기:Esc]");
        QCOMPARE(memo.textBox()->toPlainText(), QStringLiteral("예전 메모"));
        memo.textBox()->setPlainText(QStringLiteral("바뀐 메모"));
        // Cancel closes the window without writing, so the earlier text is still stored.
        QTest::mouseClick(memo.findChild<QPushButton *>("Cmd취소"), Qt::LeftButton);
    }
    QCOMPARE(MemoStore(shop.base()).load(7).value(), QStringLiteral("예전 메모"));
    {
        FrmMemo memo(shop.context(), 7);
        // The apostrophe checks that a quote in the text is stored and read back unchanged.
        memo.textBox()->setPlainText(QStringLiteral("고객's 메모"));
        QTest::mouseClick(memo.findChild<QPushButton *>("cmd저장"), Qt::LeftButton);
        QCOMPARE(memo.result(), int(QDialog::Accepted));
    }
    QCOMPARE(MemoStore(shop.base()).load(7).value(), QStringLiteral("고객's 메모"));
    {
        // Emptied and saved: the memo is gone, and the next search opens no window.
        FrmMemo memo(shop.context(), 7);
        QTest::mouseClick(memo.findChild<QPushButton *>("cmd신규"), Qt::LeftButton);
        QCOMPARE(memo.textBox()->toPlainText(), QString());
        QTest::mouseClick(memo.findChild<QPushButton *>("cmd저장"), Qt::LeftButton);
    }
    QVERIFY(!MemoStore(shop.base()).hasMemo(7));
}

void TestLedgerDialogs::bankbookDialogWalksToPrint()
{
    TestShop shop;
    AppDialogs dialogs(
            shop.context(), driveWith([](QDialog &d) {
                QCOMPARE(d.objectName(), QStringLiteral("FrmTongJang"));
                QCOMPARE(d.windowTitle(), QStringLiteral("통장출력"));
                QVERIFY(labelsOf(d).contains(QStringLiteral("출력일자")));
                QVERIFY(labelsOf(d).contains(QStringLiteral("시작라인번호")));
                // The & marks the mnemonic letter, so Alt+N prints and Alt+Z cancels.
                QCOMPARE(d.findChild<QPushButton *>("cmd내용")->text(), QStringLiteral("출력(&N)"));
                QCOMPARE(d.findChild<QPushButton *>("vaBtn1")->text(), QStringLiteral("취소(&Z)"));
                QCOMPARE(d.findChild<QLineEdit *>("txtDate_0")->text(),
                         QStringLiteral("2005.12.31"));
                QCOMPARE(d.findChild<QLineEdit *>("txtDate_1")->text(),
                         QStringLiteral("2005.12.31"));
                QCOMPARE(d.findChild<QLineEdit *>("txtTLine")->text(), QStringLiteral("1"));
                QCOMPARE(d.findChild<QCheckBox *>("chkPdf")->text(), QStringLiteral("PDF로 저장"));
                // The request at the end of this test passes true as its second member, and the
                // PDF box opens checked.
                QVERIFY(d.findChild<QCheckBox *>("chkPdf")->isChecked());
                // Enter walks from the start date through the fields to 출력, which prints.
                QCOMPARE(focusName(), QStringLiteral("txtDate_0"));
                // The eight digits typed over the start date come back in the range as 2005.12.01.
                typeOver(QStringLiteral("20051201"));
                key(Qt::Key_Return);
                QCOMPARE(focusName(), QStringLiteral("txtDate_1"));
                // Up and Down also move between the two date fields, in addition to Enter.
                key(Qt::Key_Up);
                QCOMPARE(focusName(), QStringLiteral("txtDate_0"));
                key(Qt::Key_Down);
                key(Qt::Key_Return);
                QCOMPARE(focusName(), QStringLiteral("txtTLine"));
                typeOver(QStringLiteral("3"));
                // The keyboard goes down the window: "PDF로 저장" comes before the buttons.
                key(Qt::Key_Return);
                QCOMPARE(focusName(), QStringLiteral("chkPdf"));
                key(Qt::Key_Tab);
                QCOMPARE(focusName(), QStringLiteral("cmd내용"));
                key(Qt::Key_Tab);
                QCOMPARE(focusName(), QStringLiteral("vaBtn1"));
                key(Qt::Key_Backtab);
                key(Qt::Key_Backtab);
                QCOMPARE(focusName(), QStringLiteral("chkPdf"));
                // Enter on the check box moves the focus on to 출력. The box is then unchecked
                // directly, so the range must report no PDF.
                key(Qt::Key_Return);
                QCOMPARE(focusName(), QStringLiteral("cmd내용"));
                d.findChild<QCheckBox *>("chkPdf")->setChecked(false);
                key(Qt::Key_Return);
            }));
    const auto range = dialogs.askBankbookRange({QStringLiteral("2005.12.31"), true}, nullptr);
    QVERIFY(range);
    // The start date is returned in dotted form, the end keeps its default, and startLine is the 3
    // typed over 1.
    QCOMPARE(range->from, QStringLiteral("2005.12.01"));
    QCOMPARE(range->to, QStringLiteral("2005.12.31"));
    QCOMPARE(range->startLine, 3);
    QVERIFY(!range->toPdf);
    QVERIFY(shop.prompter().shown().isEmpty());
}

void TestLedgerDialogs::bankbookDialogRefusesWhatIsNoPeriod_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Each row puts one bad value into one field, and the message column holds only the start of
    // the expected text.
    QTest::newRow("month 13") << "txtDate_0"
                              << "20051301"
                              << "출력일자를 바르게 입력하세요.";
    // Six digits are refused here, although the payment window reads six digits as a date.
    QTest::newRow("half a date") << "txtDate_1"
                                 << "200512"
                                 << "출력일자를 바르게 입력하세요.";
    QTest::newRow("start line 0") << "txtTLine"
                                  << "0"
                                  << "시작라인번호는 1 이상의";
    QTest::newRow("start line no number") << "txtTLine"
                                          << "a"
                                          << "시작라인번호는 1 이상의";
}

void TestLedgerDialogs::bankbookDialogRefusesWhatIsNoPeriod()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestShop shop;
    AppDialogs dialogs(shop.context(), driveWith([&](QDialog &d) {
                           auto *edit = d.findChild<QLineEdit *>(field);
                           edit->setFocus();
                           // Everything in the field is selected first, so the typed value
                           // replaces the default instead of being added to it.
                           edit->selectAll();
                           QTest::keyClicks(edit, typed);
                           QTest::mouseClick(d.findChild<QPushButton *>("cmd내용"), Qt::LeftButton);
                           // The refused print leaves the window open and puts the focus back on
                           // the field at fault.
                           QVERIFY(d.isVisible());
                           QCOMPARE(focusName(), field);
                           // The user puts it right and prints.
                           edit->setText(field == QLatin1String("txtTLine")
                                                 ? QStringLiteral("2")
                                                 : QStringLiteral("2005.12.01"));
                           QTest::mouseClick(d.findChild<QPushButton *>("cmd내용"), Qt::LeftButton);
                       }));
    QVERIFY(dialogs.askBankbookRange({QStringLiteral("2005.12.31"), false}, nullptr));
    // Only one message is shown across both clicks, and it comes from the first, refused one.
    QCOMPARE(shop.prompter().shown().size(), 1);
    QVERIFY2(shop.prompter().texts().first().startsWith(message),
             qPrintable(shop.prompter().texts().first()));
}

void TestLedgerDialogs::bankbookDialogCancelAndFrame()
{
    TestShop shop;
    AppDialogs cancel(shop.context(), driveWith([](QDialog &d) {
                          QTest::mouseClick(d.findChild<QPushButton *>("vaBtn1"), Qt::LeftButton);
                      }));
    QVERIFY(!cancel.askBankbookRange({QStringLiteral("2005.12.31"), false}, nullptr));
    // Closed by its frame: no new period, nothing printed.
    AppDialogs frame(shop.context(), driveWith([](QDialog &d) { d.close(); }));
    QVERIFY(!frame.askBankbookRange({QStringLiteral("2005.12.31"), false}, nullptr));
}

void TestLedgerDialogs::marginDialogLoadsAndStores_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("통장정리") << int(Settings::DocumentKind::Bankbook);
    QTest::newRow("DM인쇄") << int(Settings::DocumentKind::DirectMail);
}

void TestLedgerDialogs::marginDialogLoadsAndStores()
{
    QFETCH(int, kind);
    const auto documentKind = Settings::DocumentKind(kind);
    // The section for each document kind comes from Settings, so the test writes and reads under
    // the same name the dialog uses.
    const QString section = Settings::documentKindSection(documentKind);
    TestShop shop;
    // The value is stored under the lowercase key "topmargin". The dialog is still expected to
    // show it, and the read-back below uses "TopMargin".
    shop.settings().setValue("voz", section, "topmargin", "2");
    AppDialogs dialogs(
            shop.context(), driveWith([](QDialog &d) {
                QCOMPARE(d.objectName(), QStringLiteral("FrmMargin"));
                QCOMPARE(d.windowTitle(), QStringLiteral("Margin설정"));
                QCOMPARE(d.findChild<QPushButton *>("Cmd설정")->text(), QStringLiteral("설정(&S)"));
                QCOMPARE(d.findChild<QPushButton *>("Cmd취소")->text(), QStringLiteral("취소(&C)"));
                QVERIFY(labelsOf(d).contains(QStringLiteral("Top")));
                QVERIFY(labelsOf(d).contains(QStringLiteral("Left")));
                // Each field says what it counts.
                QCOMPARE(d.findChild<QLabel *>("TxtTopUnit")->text(),
                         QStringLiteral("줄 (1줄 = 1/6인치)"));
                QCOMPARE(d.findChild<QLabel *>("TxtLeftUnit")->text(),
                         QStringLiteral("칸 (1칸 = 영문 한 글자 폭)"));
                QCOMPARE(d.findChild<QLineEdit *>("TxtTop")->text(), QStringLiteral("2"));
                // No left margin is stored, and the field shows 0.
                QCOMPARE(d.findChild<QLineEdit *>("TxtLeft")->text(), QStringLiteral("0"));
                QCOMPARE(focusName(), QStringLiteral("TxtTop"));
                typeOver(QStringLiteral("3"));
                key(Qt::Key_Return);
                QCOMPARE(focusName(), QStringLiteral("TxtLeft"));
                // A negative margin is accepted and stored as -1.
                typeOver(QStringLiteral("-1"));
                QTest::mouseClick(d.findChild<QPushButton *>("Cmd설정"), Qt::LeftButton);
            }));
    QVERIFY(dialogs.editMargins(documentKind, nullptr));
    QCOMPARE(shop.settings().topMargin(documentKind), 3);
    QCOMPARE(shop.settings().leftMargin(documentKind), -1);
    // The key kept its spelling.
    QCOMPARE(shop.settings().value("voz", section, "TopMargin"), QStringLiteral("3"));
}

void TestLedgerDialogs::marginDialogCancelAndNoNumber()
{
    TestShop shop;
    const auto kind = Settings::DocumentKind::Bankbook;
    AppDialogs cancel(shop.context(), driveWith([](QDialog &d) {
                          // A value that is changed and then cancelled must not reach the
                          // settings.
                          d.findChild<QLineEdit *>("TxtTop")->setText(QStringLiteral("7"));
                          QTest::mouseClick(d.findChild<QPushButton *>("Cmd취소"), Qt::LeftButton);
                      }));
    QVERIFY(!cancel.editMargins(kind, nullptr));
    QVERIFY(!shop.settings().contains("voz", "통장정리", "TopMargin"));

    AppDialogs noNumber(
            shop.context(), driveWith([](QDialog &d) {
                // A margin that is not a number keeps the window open and returns the focus to
                // that field.
                d.findChild<QLineEdit *>("TxtLeft")->setText(QStringLiteral("두칸"));
                QTest::mouseClick(d.findChild<QPushButton *>("Cmd설정"), Qt::LeftButton);
                QVERIFY(d.isVisible());
                QCOMPARE(focusName(), QStringLiteral("TxtLeft"));
                d.findChild<QLineEdit *>("TxtLeft")->setText(QStringLiteral("2"));
                QTest::mouseClick(d.findChild<QPushButton *>("Cmd설정"), Qt::LeftButton);
            }));
    QVERIFY(noNumber.editMargins(kind, nullptr));
    // One message in total, from the refused click only.
    QCOMPARE(shop.prompter().texts(), QStringList {"여백은 숫자로 입력하세요."});
    QCOMPARE(shop.settings().leftMargin(kind), 2);
}

// QTEST_MAIN creates the application object and runs every private slot of the class.
QTEST_MAIN(TestLedgerDialogs)
#include "tst_ledgerdialogs.moc"
