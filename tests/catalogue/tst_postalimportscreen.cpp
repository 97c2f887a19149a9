/*
 * Drives the postal-code import screen end to end with files written to a temporary folder. The
 * shop's dialogs and prompter are scripted: onFile stands in for the file or folder chooser,
 * answerYes and answerNo answer the confirmation that start() asks for, and RecordingProgress
 * records what the screen reports as it works. The tests check start()'s result, the summary and
 * message texts, and whether the imported places can be found through PostalStore afterwards.
 */
#include "FrmPostalImport.h"
#include "PostalFixture.h"
#include "PostalStore.h"
#include "RecordingProgress.h"
#include "TestShop.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestPostalImportScreen : public QObject
{
    Q_OBJECT
private slots:
    void importsWhatWasChosen();
    void refusalsAreShownAndNothingChanges();
    void asksForAPlaceFirst();
};

namespace {
// On failure QVERIFY and QCOMPARE return from this helper only, so the calling test carries on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}
} // namespace

void TestPostalImportScreen::importsWhatWasChosen()
{
    TestShop shop;
    QTemporaryDir dir;
    write(dir.filePath("서울특별시.txt"), PostalFixture::text(PostalFixture::seoul()));
    FrmPostalImport screen(shop.context());
    RecordingProgress progress;
    screen.setProgress(&progress);
    // Only the folder chooser returns a path; the file chooser returns an empty string, so cmd파일
    // leaves the field empty.
    shop.dialogs().onFile = [&](const QString &, bool folder) {
        return folder ? dir.path() : QString();
    };

    screen.findChild<QPushButton *>("cmd파일")->click();
    QCOMPARE(screen.pathField()->text(), QString());
    screen.findChild<QPushButton *>("cmd폴더")->click();
    QCOMPARE(screen.pathField()->text(), dir.path());

    // No: nothing is read.
    shop.prompter().answerNo();
    // Refusing the confirmation makes start() return false before any progress is begun.
    QVERIFY(!screen.start());
    QCOMPARE(progress.starts(), 0);

    // The window's thread goes on while the import runs (its own timers, the progress window).
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&] { ++ticks; });
    // A zero-interval timer ticks only while the event loop runs, so a positive count shows that
    // the loop kept running during the import.
    beat.start(0);
    shop.prompter().answerYes();
    QVERIFY(screen.start());
    beat.stop();
    QVERIFY(ticks > 0);
    QCOMPARE(progress.title(), QStringLiteral("우편번호 자료 가져오기"));
    QCOMPARE(progress.finishes(), 1);
    QVERIFY(progress.steps() > 0);
    // One file with the fixture's four places.
    QVERIFY(screen.summary().startsWith(QStringLiteral("우편번호 자료를 가져왔습니다: 파일 1개, "
                                                       "4곳.\n서울특별시.txt: 4곳 읽음")));
    QCOMPARE(shop.prompter().texts().last(),
             QStringLiteral("우편번호 자료를 가져왔습니다: 파일 1개, 4곳."));
    QCOMPARE(PostalStore(shop.stores(), shop.prompter())
                     .search(PostalStore::By::Town, "테헤란로 152")
                     .size(),
             1);
}

void TestPostalImportScreen::refusalsAreShownAndNothingChanges()
{
    TestShop shop;
    QTemporaryDir dir;
    write(dir.filePath("서울특별시.txt"), PostalFixture::text(PostalFixture::seoul()));
    // An empty second file makes the whole import fail, so even the Seoul file's places are not
    // stored.
    write(dir.filePath("세종특별자치시.txt"), QByteArray());
    FrmPostalImport screen(shop.context());
    RecordingProgress progress;
    screen.setProgress(&progress);
    screen.pathField()->setText(dir.path());
    shop.prompter().answerYes();
    QVERIFY(!screen.start());
    QCOMPARE(shop.prompter().texts().last(),
             QStringLiteral("우편번호 자료를 가져오지 않았습니다. 전에 있던 자료는 그대로입니다.\n"
                            "세종특별자치시.txt 파일을 읽을 수 없어 가져오지 않았습니다: 빈 "
                            "파일입니다."));
    QVERIFY(screen.summary().contains(
            QStringLiteral("세종특별자치시.txt: 0곳 읽음 — 빈 파일입니다.")));
    // The progress is finished even when the import fails.
    QCOMPARE(progress.finishes(), 1);
    QCOMPARE(PostalStore(shop.stores(), shop.prompter())
                     .search(PostalStore::By::Town, "테헤란로")
                     .size(),
             0);
}

void TestPostalImportScreen::asksForAPlaceFirst()
{
    TestShop shop;
    FrmPostalImport screen(shop.context());
    // With an empty path, start() only shows a message and asks nothing.
    QVERIFY(!screen.start());
    QCOMPARE(shop.prompter().texts(),
             QStringList {"가져올 우편번호 파일의 폴더나 압축 파일을 고르십시오."});
    QCOMPARE(shop.prompter().unanswered(), 0);
}

QTEST_MAIN(TestPostalImportScreen)
#include "tst_postalimportscreen.moc"
