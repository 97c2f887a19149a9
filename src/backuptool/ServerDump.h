#pragma once

#include "Manifest.h"
#include "ServerSettings.h"
#include "WorkProgress.h"

#include <QString>

// Dumps the shop's server database (its three schemas) with the server's own pg_dump into a
// work folder. The row counts are taken in the same snapshot the dump reads: a read-only
// repeatable-read transaction exports its snapshot, counts every table and keeps the
// snapshot open while pg_dump reads through it. The programs go on working meanwhile.
class ServerDump
{
public:
    explicit ServerDump(WorkProgress progress = {});

    bool take(const ServerSettings &server, const QString &workDir);

    // The dump, with size, checksum and row counts filled in.
    const ManifestFile &file() const { return m_file; }
    QString error() const { return m_error; }

private:
    bool fail(const QString &message);

    WorkProgress m_progress;
    ManifestFile m_file;
    QString m_error;
};
