// Runs a backup and freezes it at a chosen stage, telling its parent on stdout, so that the
// parent can kill it there: backupvictim <DBS folder> <backup folder> snapshot|archive|verify
#include "BackupJob.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 1;
    const QString stopAt = args.at(3);
    const Stage stage = stopAt == QLatin1String("snapshot") ? Stage::Snapshot
            : stopAt == QLatin1String("archive")            ? Stage::Archive
                                                            : Stage::Verify;
    BackupJob job([&](Stage now, const QString &, int percent) {
        // Inside the stage, past its first report: some of it is on the disk already.
        static int seen = 0;
        if (now != stage || ++seen < 2)
            return;
        Q_UNUSED(percent);
        std::fputs("stopped\n", stdout);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    });
    const BackupOutcome outcome = job.run(args.at(1), args.at(2), BackupEntry::Kind::Backup,
                                          QStringLiteral("하드"), QDateTime::currentDateTime());
    std::fputs(outcome.ok ? "finished\n" : "failed\n", stdout);
    return outcome.ok ? 0 : 1;
}
