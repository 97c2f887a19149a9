/*
 * Moves the shop to a server from the command line. A bad address ends with 2. The data folder is
 * locked with no server exception, and a busy or uncreatable lock ends with 1. ShopMove is then
 * wired to an announcing wrapper around beforeReplace and to a per-table progress printer, and is
 * run. On failure the error is printed, with a --replace hint when the server is occupied, and the
 * settings stay untouched. On success the server is saved as this PC's data place and the compared
 * counts are printed.
 */
#include "ServerMoveCommand.h"

#include "DataPaths.h"
#include "ServerSettings.h"
#include "StoreLock.h"

#include <QTextStream>

int ServerMoveCommand::run(const QString &address, bool replace, const DataPaths &paths,
                           Settings &settings, const ShopMove::BeforeReplace &beforeReplace,
                           QTextStream &out, QTextStream &err)
{
    const std::optional<ServerSettings> server = ServerSettings::fromUrl(address);
    if (!server) {
        err << QStringLiteral("--move-to-server 다음에는 postgresql://사용자@주소:포트/"
                              "데이터베이스 형식의 주소가 와야 합니다.")
            << Qt::endl;
        return 2;
    }
    // The lock is held until the function returns, so the copy cannot overlap another program
    // writing the files.
    StoreLock lock(paths.dbsDir);
    const FileLock::Result locked = lock.lock();
    if (locked != FileLock::Result::Locked) {
        err << (locked == FileLock::Result::CannotCreate
                        ? lock.createError()
                        : QStringLiteral("다른 Torvik 프로그램이나 백업 도구가 자료를 쓰고 "
                                         "있습니다. 그 프로그램이 끝난 뒤 다시 옮기십시오."))
            << Qt::endl;
        return 1;
    }

    ShopMove move(paths, *server);
    // The wrapper only prints a line before the given hook. The hook's answer alone decides
    // whether the replacement goes ahead.
    move.setBeforeReplace([&](const ServerSettings &to, QString *why) {
        out << QStringLiteral("서버에 있던 자료를 먼저 백업합니다 …") << Qt::endl;
        return beforeReplace(to, why);
    });
    QString shown;
    // The callback always answers true. A new line is printed only when the table name changes,
    // not for every row count.
    move.setProgress([&](const QString &what, qint64 done, qint64 total) {
        // One line per table: a terminal or a log keeps every line.
        if (what != shown) {
            shown = what;
            out << QStringLiteral("%1 … (%2/%3행)").arg(what).arg(done).arg(total) << Qt::endl;
        }
        return true;
    });
    out << QStringLiteral("%1의 자료를 서버 %2(으)로 옮깁니다.")
                    .arg(paths.dbsDir, server->displayName())
        << Qt::endl;
    // replace is passed straight from --replace; without it an occupied server gives Occupied
    // instead of a replacement.
    const ShopMove::Outcome outcome = move.run(replace);
    if (outcome != ShopMove::Outcome::Moved) {
        err << move.error() << Qt::endl;
        if (outcome == ShopMove::Outcome::Occupied) {
            err << QStringLiteral("서버의 자료를 이 컴퓨터의 자료로 바꾸려면 --replace 를 "
                                  "붙이십시오. 서버에 있던 자료는 먼저 백업한 뒤 모두 지웁니다.")
                << Qt::endl;
        }
        err << QStringLiteral("이 컴퓨터의 설정은 그대로입니다.") << Qt::endl;
        return 1;
    }
    // Only a password the user asked to keep is stored; from here the server's own ways
    // (~/.pgpass, a trusted socket) answer for it.
    ServerSettings::save(settings, *server, false);
    const ShopMove::Summary &summary = move.summary();
    out << QStringLiteral("자료를 서버로 옮겼습니다: 표 %1개, %2행, 고객 %3명의 합계를 "
                          "비교했습니다.\n이 컴퓨터는 이제 서버 %4의 자료를 씁니다. "
                          "자료 폴더의 파일은 그대로 두었습니다.")
                    .arg(summary.tables)
                    .arg(summary.rows)
                    .arg(summary.customers)
                    .arg(server->displayName())
        << Qt::endl;
    // Shown when the address itself carried a password, since the save above was told not to keep
    // it.
    if (!server->password.isEmpty()) {
        out << QStringLiteral("비밀번호는 저장하지 않았습니다. 필요하면 자료 서버 설정에서 "
                              "\"비밀번호 저장\"을 고르십시오.")
            << Qt::endl;
    }
    return 0;
}
