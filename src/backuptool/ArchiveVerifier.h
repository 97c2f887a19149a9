#pragma once

#include "Manifest.h"
#include "WorkProgress.h"

#include <QByteArray>
#include <QString>

// What checking an archive found.
struct VerifyReport
{
    bool ok = false;
    QString error; // for the user, in Korean
    Manifest manifest;
    QByteArray archiveSha256; // of the whole archive file, hexadecimal

    // A sound archive whose every store can be put back.
    bool restorable() const { return ok && !manifest.hasRawFiles(); }
};

// Checks an archive the way a restore would use it: the whole file against its checksum
// file when there is one, every entry against its CRC and the manifest's checksum, and
// every store unpacked, opened, run through PRAGMA integrity_check and counted table by
// table against the counts taken from the shop's stores.
class ArchiveVerifier
{
public:
    explicit ArchiveVerifier(WorkProgress progress = {});

    // Forces the unpacked stores onto the disk: a restore puts them in place afterwards.
    void setDurable(bool durable) { m_durable = durable; }

    // extractDir: an empty folder the stores are unpacked into (and left for a restore).
    // expectedSha256: the archive's checksum when known; else its checksum file is used.
    VerifyReport verify(const QString &archivePath, const QString &extractDir,
                        const QByteArray &expectedSha256 = QByteArray());

private:
    bool unpack(const QString &archivePath, const QString &extractDir, VerifyReport &result);
    bool checkStore(const ManifestFile &file, const QString &path, VerifyReport &result);

    WorkProgress m_progress;
    bool m_durable = false;
};
