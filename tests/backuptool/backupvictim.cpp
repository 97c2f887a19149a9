// Runs a backup or a restore and freezes it at a chosen point, telling its parent on stdout,
// so that the parent can kill it there:
//   backupvictim <DBS folder> <backup folder> snapshot|archive|verify
//   backupvictim <DBS folder> <backup folder> restore <archive> <renames done>
//   backupvictim server-restore <server address> <backup folder> <archive> restoring|switch
#include "BackupJob.h"
#include "RestoreJob.h"
#include "ServerRestore.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

namespace {

[[noreturn]] void freeze()
{
    std::fputs("stopped\n", stdout);
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String("server-restore")) {
        const auto server = ServerSettings::fromUrl(args.at(2));
        if (!server)
            return 1;
        // While the server restores the dump, or just before the names switch.
        const Stage stage
                = args.at(5) == QLatin1String("restoring") ? Stage::Verify : Stage::Replace;
        ServerRestore job(*server, [&](Stage now, const QString &step, int) {
            if (now == stage && (stage == Stage::Replace || step.contains(QStringLiteral("풀고"))))
                freeze();
        });
        const RestoreOutcome outcome
                = job.run(args.at(4), args.at(3), QDateTime::currentDateTime(), 10000);
        std::fputs(outcome.ok ? "finished\n" : "failed\n", stdout);
        return outcome.ok ? 0 : 1;
    }
    if (args.size() == 6 && args.at(3) == QLatin1String("restore")) {
        const int renames = args.at(5).toInt();
        RestoreJob job([&](Stage now, const QString &step, int) {
            // Each rename of a store is announced as "…: <store>" just before it is made.
            static int seen = 0;
            if (now == Stage::Replace && step.contains(QLatin1Char(':')) && seen++ == renames)
                freeze();
        });
        const RestoreOutcome outcome
                = job.run(args.at(4), args.at(1), args.at(2), QDateTime::currentDateTime());
        std::fputs(outcome.ok ? "finished\n" : "failed\n", stdout);
        return outcome.ok ? 0 : 1;
    }
    if (args.size() != 4)
        return 1;
    const QString stopAt = args.at(3);
    const Stage stage = stopAt == QLatin1String("snapshot") ? Stage::Snapshot
            : stopAt == QLatin1String("archive")            ? Stage::Archive
                                                            : Stage::Verify;
    BackupJob job([&](Stage now, const QString &, int) {
        // Inside the stage, past its first report: some of it is on the disk already.
        static int seen = 0;
        if (now == stage && ++seen >= 2)
            freeze();
    });
    const BackupOutcome outcome = job.run(args.at(1), args.at(2), BackupEntry::Kind::Backup,
                                          QStringLiteral("하드"), QDateTime::currentDateTime());
    std::fputs(outcome.ok ? "finished\n" : "failed\n", stdout);
    return outcome.ok ? 0 : 1;
}
