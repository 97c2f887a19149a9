#include "QuickPick.h"
#include "WindowPlace.h"

#include <QDialog>
#include <QWidget>
#include <QtTest>

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void quickPick_data();
    void quickPick();
    void screenPlaceInTwips();
    void lookUpPlacedFromItsOpener();
};

void TestWidgets::quickPick_data()
{
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QString>("opened"); // "", "several" or "none"
    QTest::addColumn<QString>("taken");
    QTest::newRow("one is taken at once") << QStringList {"쏘나타"} << ""
                                          << "쏘나타";
    QTest::newRow("several open the list") << QStringList {"쏘나타", "쏘렌토"} << "several"
                                           << "리스트에서";
    QTest::newRow("none is the caller's") << QStringList {} << "none"
                                          << "없음";
}

void TestWidgets::quickPick()
{
    QFETCH(QStringList, matches);
    QFETCH(QString, opened);
    QFETCH(QString, taken);
    QString asked;
    const auto chosen = QuickPick<QString>(
            QList<QString>(matches), [](const QString &one) { return one; },
            [&]() -> std::optional<QString> {
                asked = "several";
                return QStringLiteral("리스트에서");
            },
            [&]() -> std::optional<QString> {
                asked = "none";
                return QStringLiteral("없음");
            });
    QCOMPARE(asked, opened);
    QCOMPARE(chosen, std::optional<QString>(taken));
}

void TestWidgets::screenPlaceInTwips()
{
    QWidget screen;
    QCOMPARE(ScreenPlaceOf(&screen).kind, ScreenPlace::Kind::Centred);
    SetScreenPlace(&screen, ScreenPlace::at(1080, 30));
    QCOMPARE(ScreenPlaceOf(&screen).kind, ScreenPlace::Kind::At);
    QCOMPARE(ScreenPlaceOf(&screen).pixels, QPoint(72, 2));
    SetScreenPlace(&screen, ScreenPlace::fillWorkArea());
    QCOMPARE(ScreenPlaceOf(&screen).kind, ScreenPlace::Kind::FillWorkArea);
}

void TestWidgets::lookUpPlacedFromItsOpener()
{
    QWidget opener;
    opener.setGeometry(100, 120, 600, 400);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    QDialog lookUp(&opener);
    lookUp.resize(200, 100);
    // 3570 × 1170 twips from the opener's corner: 238 × 78 pixels.
    PlaceWindow(&lookUp, &opener, 3570, 1170);
    QCOMPARE(lookUp.pos(), opener.geometry().topLeft() + QPoint(238, 78));
    // Moved in where the screen ends.
    PlaceWindow(&lookUp, &opener, 1000000, 1000000);
    const QRect room = opener.screen()->availableGeometry();
    QVERIFY(lookUp.frameGeometry().right() <= room.right() + 1);
    QVERIFY(lookUp.frameGeometry().bottom() <= room.bottom() + 1);
}

QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
