#include "AppContext.h"
#include "CustomerStore.h"
#include "FrmInfo.h"
#include "FrmLedger.h"
#include "Grid.h"
#include "LedgerFields.h"
#include "LedgerGrid.h"
#include "QtPrompter.h"
#include "Session.h"
#include "TestShop.h"
#include "WindowTools.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

using F = CustomerRecord;
using G = LedgerGrid;

// Answers the real message and input boxes as a user would, one after the other, and
// records the window each one belonged to. Between two boxes it takes the active window away,
// as a window manager does until it has made the screen active again.
class BoxAnswers : public QObject
{
public:
    // "yes", "no", "ok" or "type:<text>" for an input box.
    explicit BoxAnswers(QStringList answers)
        : m_answers(std::move(answers))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(10);
    }
    QStringList owners; // objectName of the window each box opened over
    QStringList texts;
    int left() const { return int(m_answers.size()); }

private:
    void answer()
    {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || m_answers.isEmpty() || !box->isVisible() || box == m_last)
            return;
        if (!qobject_cast<QMessageBox *>(box) && !qobject_cast<QInputDialog *>(box))
            return;
        m_last = box;
        owners << (box->parentWidget() ? box->parentWidget()->window()->objectName() : "없음");
        const QString answer = m_answers.takeFirst();
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            texts << message->text();
            if (answer == "yes")
                message->button(QMessageBox::Yes)->click();
            else if (answer == "no")
                message->button(QMessageBox::No)->click();
            else
                message->button(QMessageBox::Ok)->click();
        } else if (auto *input = qobject_cast<QInputDialog *>(box)) {
            texts << input->labelText();
            input->setTextValue(answer.mid(5));
            input->accept();
        }
        // The window manager has not made the screen active again yet.
        QApplication::setActiveWindow(nullptr);
    }
    QStringList m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// The ledger screen with the program's own boxes.
struct Screen
{
    Screen()
        : context {shop.session(), prompter, shop.settings(), shop.stores(), &shop.dialogs()}
    {
        prompter.setNoticeHandler(
                [](const QString &text) { FrmInfo::showNotice(text, ModalOwner()); });
        shop.session().loginPassword = QStringLiteral("1234");
        CustomerRecord r;
        r[F::Name] = QStringLiteral("홍길동");
        r[F::VehicleRegion] = QStringLiteral("서울");
        r[F::VehicleNumber] = QStringLiteral("12가3456");
        code = CustomerStore(shop.stores()).insert(r);
        r[F::Name] = QStringLiteral("김철수");
        r[F::VehicleNumber] = QStringLiteral("34나5678");
        CustomerStore(shop.stores()).insert(r);
        screen = std::make_unique<FrmLedger>(context);
        screen->show();
        if (!QTest::qWaitForWindowActive(screen.get()))
            qWarning("the ledger did not become active");
        auto *word = screen->findChild<QLineEdit *>("Text2");
        word->setFocus();
        word->setText("3456");
        QTest::keyClick(word, Qt::Key_Return);
    }
    QLineEdit *field(int i) const { return screen->fields()->field(i); }
    Grid *grid() const { return screen->lines()->grid(); }

    TestShop shop;
    QtPrompter prompter;
    AppContext context;
    std::unique_ptr<FrmLedger> screen;
    qint64 code = 0;
};

bool inGrid(const Grid *grid)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && (focus == grid->view() || grid->view()->isAncestorOf(focus));
}

} // namespace

// Boxes that follow boxes: each belongs to the screen's window, and the keyboard is back
// where the user was when the last one closes.
class TestLedgerFocus : public QObject
{
    Q_OBJECT
private slots:
    void deleteQuestionThenPasswordThenMessage();
    void changeQuestionThenTooLarge();
    void duplicateQuestionThenSaveNotice();
};

void TestLedgerFocus::deleteQuestionThenPasswordThenMessage()
{
    Screen s;
    s.field(F::Remarks)->setFocus();
    QVERIFY(s.field(F::Remarks)->hasFocus());
    BoxAnswers answers({"yes", "type:0000", "ok"});
    s.screen->deleteCustomer();
    QCOMPARE(answers.left(), 0);
    QCOMPARE(answers.texts.last(), QStringLiteral("비밀 번호가 일치하지 않습니다."));
    QCOMPARE(answers.owners, QStringList(3, QStringLiteral("frm정비내역")));
    QTRY_VERIFY(s.field(F::Remarks)->hasFocus());
    QCOMPARE(QApplication::activeWindow(), s.screen.get());
}

void TestLedgerFocus::changeQuestionThenTooLarge()
{
    Screen s;
    QVERIFY(inGrid(s.grid()));
    typeText(QApplication::focusWidget(), "대형 공사");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeText(QApplication::focusWidget(), "99999999999999");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    s.grid()->gotoCell(G::Quantity, 1);
    BoxAnswers answers({"yes", "ok"});
    typeText(QApplication::focusWidget(), "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(answers.left(), 0);
    QVERIFY(answers.texts.last().startsWith(QStringLiteral("금액이 너무 큽니다.")));
    QCOMPARE(answers.owners, QStringList(2, QStringLiteral("frm정비내역")));
    QTRY_VERIFY(inGrid(s.grid()));
    QCOMPARE(QApplication::activeWindow(), s.screen.get());
    QCOMPARE(s.grid()->activeRow(), 1);
}

void TestLedgerFocus::duplicateQuestionThenSaveNotice()
{
    Screen s;
    s.field(F::VehicleNumber)->setFocus();
    s.field(F::VehicleNumber)->setText("34나5678");
    BoxAnswers answers({"yes"});
    s.screen->save();
    QCOMPARE(answers.left(), 0);
    QCOMPARE(answers.owners, QStringList {QStringLiteral("frm정비내역")});
    // After the notice the customer's new line has the keyboard, in the active screen.
    QTRY_COMPARE(QApplication::activeWindow(), s.screen.get());
    QTRY_VERIFY(inGrid(s.grid()));
}

QTEST_MAIN(TestLedgerFocus)
#include "tst_ledgerfocus.moc"
