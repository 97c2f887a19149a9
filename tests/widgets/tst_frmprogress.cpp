/*
 * Tests FrmProgress. SetFormMode must show the window with the given title, set its maximum and
 * reset the position. ProgInc must wrap past the maximum. With a maximum of 100, 100 steps reach
 * 100, 101 wrap to 0 and 103 give 2. A maximum above 32767 is cut to 32767, and zero or a negative
 * value keeps the previous 50. The window must be centred over its parent's frame to within 2
 * pixels.
 */
#include "FrmProgress.h"

#include <QtTest>

// The progress window of long loops: its steps, its maximum and its wrap.
class TestFrmProgress : public QObject
{
    Q_OBJECT
private slots:
    void progressWrapsToZero_data();
    void progressWrapsToZero();
    void progressMaximum_data();
    void progressMaximum();
    void centredOverItsWindow();
};

void TestFrmProgress::progressWrapsToZero_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("position");
    QTest::newRow("up to the maximum") << 100 << 100;
    QTest::newRow("one more wraps") << 101 << 0;
    QTest::newRow("and goes on") << 103 << 2;
}

void TestFrmProgress::progressWrapsToZero()
{
    QFETCH(int, steps);
    QFETCH(int, position);
    FrmProgress progress;
    progress.SetFormMode(QStringLiteral("자료 정리 중"), 100);
    QVERIFY(progress.isVisible());
    QCOMPARE(progress.windowTitle(), QStringLiteral("자료 정리 중"));
    for (int i = 0; i < steps; ++i)
        progress.ProgInc();
    QCOMPARE(progress.value(), position);
}

void TestFrmProgress::progressMaximum_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    QTest::newRow("as given") << 250 << 250;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("largest") << 32767 << 32767;
    QTest::newRow("above the largest") << 100000 << 32767;
    // 50 is the maximum set by the first SetFormMode in progressMaximum.
    QTest::newRow("zero keeps the old one") << 0 << 50;
    QTest::newRow("negative keeps the old one") << -3 << 50;
}

void TestFrmProgress::progressMaximum()
{
    QFETCH(int, maximum);
    QFETCH(int, expected);
    FrmProgress progress;
    progress.SetFormMode(QStringLiteral("첫째"), 50);
    // These two steps leave the value non-zero, so the check that it is 0 shows the second
    // SetFormMode resets it even when it keeps the old maximum.
    progress.ProgInc();
    progress.ProgInc();
    progress.SetFormMode(QStringLiteral("둘째"), maximum);
    QCOMPARE(progress.maximum(), expected);
    QCOMPARE(progress.value(), 0);
}

void TestFrmProgress::centredOverItsWindow()
{
    QWidget window;
    window.setGeometry(100, 80, 900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FrmProgress progress(&window);
    progress.SetFormMode(QStringLiteral("자료 검색중..."), 10);
    const QPoint centre = progress.geometry().center();
    // The small tolerance allows for a pixel of rounding when halving odd sizes. The message shows
    // the centre found.
    QVERIFY2((centre - window.frameGeometry().center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
}

QTEST_MAIN(TestFrmProgress)
#include "tst_frmprogress.moc"
