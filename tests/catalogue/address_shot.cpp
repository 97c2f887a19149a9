// address_shot ROOT [SECONDS]: imports a small generated postcode file into the shop in ROOT
// (a demo shop), opens the ledger and the address look-up on "테헤란로" on the display, and
// keeps it there for SECONDS (default 6) so that the screen can be photographed.
#include "AppScreens.h"
#include "PostalFixture.h"
#include "PostalImport.h"
#include "ShotStart.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Buildings along one road, for a list worth looking at.
QList<PostalFixture::Building> teheranRoad()
{
    using B = PostalFixture::Building;
    // Builds the rows for the postcode file: one row per building on 테헤란로, followed by every other
    // Seoul road from the fixture.
    QList<B> rows;
    // Only the fields that differ per building are listed; province, district and road are fixed
    // when each row is built.
    const struct
    {
        const char *code, *number, *building, *town, *lot, *old;
    } road[] = {
            {"06241", "110", "", "역삼동", "823", "135080"},
            {"06236", "124", "삼원타워", "역삼동", "703", "135080"},
            {"06134", "129", "", "역삼동", "678-4", "135080"},
            {"06236", "134", "포스코피앤에스타워", "역삼동", "735-3", "135080"},
            {"06236", "142", "아크플레이스", "역삼동", "736-1", "135080"},
            {"06236", "152", "강남파이낸스센터", "역삼동", "737", "135984"},
            {"06164", "231", "", "역삼동", "684", "135080"},
            {"06142", "401", "남경센타", "삼성동", "144-17", "135090"},
            {"06158", "427", "위워크타워", "삼성동", "143-40", "135090"},
            {"06164", "521", "파르나스타워", "삼성동", "159-8", "135090"},
    };
    // All ten buildings get the same province, district and road and empty strings in the unused
    // fields.
    for (const auto &r : road) {
        rows << B {r.code,   "서울특별시", "강남구", "", "테헤란로", "0",
                   r.number, r.building,   r.town,   "", r.lot,      r.old};
    }
    // The fixture's own 테헤란로 rows are skipped, so that road shows only the ten buildings above.
    for (const B &b : PostalFixture::seoul()) {
        if (b.road != QStringLiteral("테헤란로"))
            rows << b;
    }
    return rows;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: address_shot ROOT [SECONDS]");
        return 2;
    }
    // A SECONDS that is not a number gives toInt's 0, so the look-up closes at once.
    const int seconds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 6;

    // Settings go to a temporary directory that is removed on exit, so the shot leaves the user's
    // settings untouched.
    QTemporaryDir settingsDir;
    ShotStart shot(QString::fromLocal8Bit(argv[1]), settingsDir.path());
    Stores &stores = shot.stores();
    // The postal database has to be open before the import can write into it.
    if (!stores.openPostal(shot.context().prompter))
        return 1;

    QTemporaryDir files;
    QFile file(files.filePath(QStringLiteral("서울특별시.txt")));
    // A negative write count means the file could not be written.
    if (!file.open(QIODevice::WriteOnly) || file.write(PostalFixture::text(teheranRoad())) < 0)
        return 1;
    // Closing flushes the file before PostalImport reads the directory.
    file.close();
    PostalImport import(stores.postal());
    if (!import.run(files.path())) {
        qWarning("%s", qPrintable(import.summary()));
        return 1;
    }

    // Every modal window stays on screen for SECONDS and is then rejected, in place of a modal
    // loop.
    shot.runner = [seconds](QDialog &dialog) {
        dialog.show();
        QTest::qWait(seconds * 1000);
        dialog.reject();
        return int(QDialog::Rejected);
    };
    FrmMain &window = shot.window();
    RegisterLedgerScreen(window);
    if (!window.start())
        return 1;
    window.showMaximized();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    window.menuAction(QStringLiteral("mnu정비내역"))->trigger();
    // The wait gives the ledger half a second to lay out and paint before the look-up opens over
    // it.
    QTest::qWait(500);
    // This goes through the runner above, so it returns only after the look-up has been shown for
    // SECONDS.
    shot.dialogs().pickAddress({QStringLiteral("테헤란로"), LookupCaller::Ledger}, &window);
    return 0;
}
