/*
 * Tests three small windows. FrmInfo's notice must close by itself. FrmInitMsg writes its
 * don't-show-again check to the settings on every click, and shows Image/SoftwareInfoMsg.jpg under
 * the shop root when that file exists. FrmBackground lists a folder's picture files and previews
 * the one clicked; on vaBtn1 it hands that file to a callback and stores it in the settings only
 * when the callback returns true.
 */
#include "FrmBackground.h"
#include "FrmInfo.h"
#include "FrmInitMsg.h"
#include "TestShop.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

// Makes a 40×30 picture so tests can check the loaded size; QImage::save picks the format from the
// file extension.
void writePicture(const QString &path)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path));
}

// Writes raw bytes; used to give a picture extension to a file that holds no picture.
void writeText(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

class TestSmallWindows : public QObject
{
    Q_OBJECT
private slots:
    void noticeClosesItself();
    void initMsgWritesEveryClick();
    void initMsgShowsThePicture();
    void backgroundListsPictures();
    void backgroundChosen();
    void backgroundWithoutPicture();
    void backgroundThatCannotBeShown();
};

void TestSmallWindows::noticeClosesItself()
{
    QString seen;
    QString name;
    // showNotice runs modally, so this timer inspects the open notice from within that wait, 100
    // ms in.
    QTimer::singleShot(100, [&] {
        if (auto *notice = qobject_cast<FrmInfo *>(QApplication::activeModalWidget())) {
            name = notice->objectName();
            seen = notice->findChild<QLabel *>(QStringLiteral("spname"))->text();
        }
    });
    // Nothing here closes it: returning at all is the point.
    FrmInfo::showNotice(QStringLiteral("사용자정보가 저장되었습니다...."), nullptr);
    QCOMPARE(name, QStringLiteral("frm정보"));
    QCOMPARE(seen, QStringLiteral("사용자정보가 저장되었습니다...."));
}

void TestSmallWindows::initMsgWritesEveryClick()
{
    TestShop shop;
    FrmInitMsg notice(shop.context(), shop.root());
    QCOMPARE(notice.windowTitle(), QStringLiteral("안내 메세지"));
    auto *check = notice.findChild<QCheckBox *>(QStringLiteral("Check1"));
    QCOMPARE(check->text(), QStringLiteral("다음부터 이 화면을 띄우지 않음."));
    QVERIFY(!check->isChecked());
    // The setting is a text, 0 or 1, and each click toggles and writes it at once. The last check
    // reads the raw key to show where the value is kept.
    QCOMPARE(shop.settings().noMsg(), QStringLiteral("0"));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(shop.settings().noMsg(), QStringLiteral("1"));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(shop.settings().noMsg(), QStringLiteral("0"));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(shop.settings().value("Torvik", "환경설정", "NoMsg"), QStringLiteral("1"));

    auto *close = notice.findChild<QPushButton *>(QStringLiteral("cmdClose"));
    QCOMPARE(close->text(), QStringLiteral("닫기(&C)"));
}

void TestSmallWindows::initMsgShowsThePicture()
{
    TestShop shop;
    {
        FrmInitMsg notice(shop.context(), shop.root());
        auto *picture = notice.findChild<QLabel *>(QStringLiteral("Picture1"));
        QVERIFY(picture->pixmap().isNull());
    }
    QVERIFY(QDir(shop.root()).mkpath("Image"));
    writePicture(shop.root() + "/Image/SoftwareInfoMsg.jpg");
    FrmInitMsg notice(shop.context(), shop.root());
    auto *picture = notice.findChild<QLabel *>(QStringLiteral("Picture1"));
    QCOMPARE(picture->pixmap().size(), QSize(40, 30));
}

void TestSmallWindows::backgroundListsPictures()
{
    TestShop shop;
    writePicture(shop.root() + "/a.jpg");
    writePicture(shop.root() + "/c.bmp");
    // b.jpg is listed although it holds no picture, and memo.txt is not, so the list goes by
    // extension; the names come out in name order.
    writeText(shop.root() + "/b.jpg", "no picture");
    writeText(shop.root() + "/memo.txt", "text");
    FrmBackground chooser(shop.context(), {});
    QCOMPARE(chooser.windowTitle(), QStringLiteral("배경화면 선택"));
    // It opens on the shop's data folder.
    QCOMPARE(chooser.folder(), QDir(shop.root()).absolutePath());
    auto *files = chooser.findChild<QListWidget *>(QStringLiteral("File1"));
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    QCOMPARE(listed, (QStringList {"a.jpg", "b.jpg", "c.bmp"}));

    QVERIFY(chooser.clickFile("a.jpg"));
    QCOMPARE(chooser.previewedFile(), shop.root() + "/a.jpg");
    QVERIFY(!chooser.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    // A file that is no picture is ignored.
    QVERIFY(chooser.clickFile("b.jpg"));
    QCOMPARE(chooser.previewedFile(), shop.root() + "/a.jpg");
}

void TestSmallWindows::backgroundChosen()
{
    TestShop shop;
    QVERIFY(QDir(shop.root()).mkpath("그림"));
    const QString folder = shop.root() + "/그림";
    writePicture(folder + "/배경.jpg");
    QStringList applied;
    // The callback applies the picture and reports success. The stored path uses the platform's
    // native separators.
    FrmBackground chooser(shop.context(), [&](const QString &path) {
        applied << path;
        return true;
    });
    chooser.setFolder(folder);
    QVERIFY(chooser.clickFile("배경.jpg"));
    QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("vaBtn1")), Qt::LeftButton);
    QCOMPARE(applied, QStringList {folder + "/배경.jpg"});
    QCOMPARE(shop.settings().backgroundPicture(), QDir::toNativeSeparators(folder + "/배경.jpg"));
    QCOMPARE(shop.prompter().texts(), QStringList {"바탕화면이 변경되었습니다!"});
    QCOMPARE(shop.prompter().titles(), QStringList {"변경완료"});
}

// With no file clicked, the callback is never called, nothing is stored and exactly one message is
// shown.
void TestSmallWindows::backgroundWithoutPicture()
{
    TestShop shop;
    int applied = 0;
    FrmBackground chooser(shop.context(), [&](const QString &) {
        ++applied;
        return true;
    });
    QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("vaBtn1")), Qt::LeftButton);
    QCOMPARE(applied, 0);
    QCOMPARE(shop.settings().backgroundPicture(), QString());
    QCOMPARE(shop.prompter().shown().size(), 1);
}

// When the callback reports failure, nothing is stored and a critical message is shown.
void TestSmallWindows::backgroundThatCannotBeShown()
{
    TestShop shop;
    writePicture(shop.root() + "/a.jpg");
    FrmBackground chooser(shop.context(), [](const QString &) { return false; });
    QVERIFY(chooser.clickFile("a.jpg"));
    QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("vaBtn1")), Qt::LeftButton);
    QCOMPARE(shop.settings().backgroundPicture(), QString());
    QCOMPARE(shop.prompter().titles(), QStringList {"바탕화면 없슴"});
    QCOMPARE(shop.prompter().shown().first().icon, MsgIcon::Critical);
}

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
