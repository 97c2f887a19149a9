#pragma once

#include "Manifest.h"
#include "WorkProgress.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct ServerSettings;

// What checking an archive found.
struct VerifyReport
{
    bool ok = false;
    QString error; // for the user, in Korean
    Manifest manifest;
    QByteArray archiveSha256; // of the whole archive file, hexadecimal
    bool damaged = false; // the archive itself is to blame
    bool unchecked = false; // sound as far as seen, but this PC cannot check all of it

    // A sound archive whose every store can be put back.
    bool restorable() const { return ok && !manifest.hasRawFiles(); }
};

// Checks an archive the way a restore would use it: the whole file against its checksum
// file when there is one, every entry against its CRC and the manifest's checksum, and
// every store unpacked, opened, run through PRAGMA integrity_check and counted table by
// table against the counts taken from the shop's stores. A server's dump is checked by
// restoring it on the server (see setDumpCheck).
class ArchiveVerifier
{
public:
    // Checks an unpacked dump against its manifest entry; damaged: the dump is to blame.
    using DumpCheck = std::function<bool(const ManifestFile &file, const QString &path,
                                         QString *error, bool *damaged)>;

    explicit ArchiveVerifier(WorkProgress progress = {});

    // Dumps are restored into a scratch database of server, dropped afterwards.
    void checkDumpsOn(const ServerSettings &server);
    // Or checked by check; without either, an archive with a dump cannot be checked here.
    void setDumpCheck(DumpCheck check) { m_dumpCheck = std::move(check); }

    // Forces the unpacked stores onto the disk: a restore puts them in place afterwards.
    void setDurable(bool durable) { m_durable = durable; }

    // extractDir: an empty folder the stores are unpacked into (and left for a restore).
    // expectedSha256: the archive's checksum when known; else its checksum file is used.
    VerifyReport verify(const QString &archivePath, const QString &extractDir,
                        const QByteArray &expectedSha256 = QByteArray());

private:
    bool unpack(const QString &archivePath, const QString &extractDir, VerifyReport &result);
    bool checkStore(const ManifestFile &file, const QString &path, VerifyReport &result);
    bool checkDump(const ManifestFile &file, const QString &path, VerifyReport &result);

    WorkProgress m_progress;
    bool m_durable = false;
    DumpCheck m_dumpCheck;
};
