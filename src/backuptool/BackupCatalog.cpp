/*
 * Manages the archives in one folder by their file names, which follow
 * torvik-kind-yyyy.MM.dd-HHmmss with an optional serial and a .zip suffix. It lists matching files
 * newest first, each marked verified when a well-formed ".sha256" file sits beside it, and it
 * writes and reads those checksum files. keep applies the retention rules and rotate deletes
 * whatever keep leaves out. newArchivePath avoids names taken by an archive or its part file, and
 * removeLeftovers deletes part files.
 */
#include "BackupCatalog.h"

#include "DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kPrefix = QStringLiteral("torvik-");
// Two means today and yesterday: the cutoff is today minus one day.
constexpr int kAllKeptDays = 2;
constexpr int kDailyKept = 30;
constexpr int kMonthsKept = 12;
constexpr int kBeforeRestoreDays = 30;

const QRegularExpression &namePattern()
{
    // Group 1 is the kind, 2 the date, 3 the time and 4 the optional serial. The anchors keep
    // ".sha256" and ".part" files from matching.
    static const QRegularExpression pattern(QStringLiteral(
            "^torvik-(backup|before-restore|AS)-(\\d{4}\\.\\d{2}\\.\\d{2})-(\\d{6})(?:-(\\d+))?"
            "\\.zip$"));
    return pattern;
}

QString kindTag(BackupEntry::Kind kind)
{
    switch (kind) {
    case BackupEntry::Kind::Backup:
        return QStringLiteral("backup");
    case BackupEntry::Kind::BeforeRestore:
        return QStringLiteral("before-restore");
    case BackupEntry::Kind::AfterSales:
        return QStringLiteral("AS");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

// The entry to keep out of several: the newest verified one, else the newest.
const BackupEntry *pick(const QList<const BackupEntry *> &candidates)
{
    // Relies on candidates being sorted newest first, as keep sorts them. Returns null for an
    // empty list.
    for (const BackupEntry *e : candidates) {
        if (e->verified)
            return e;
    }
    return candidates.isEmpty() ? nullptr : candidates.first();
}

} // namespace

BackupCatalog::BackupCatalog(const QString &folder)
    : m_folder(folder)
{ }

QString BackupCatalog::archiveName(BackupEntry::Kind kind, const QDateTime &time, int serial)
{
    QString name = kPrefix + kindTag(kind) + QLatin1Char('-')
            + time.toString(QStringLiteral("yyyy.MM.dd-HHmmss"));
    // Serial 0 adds no suffix, and parseName reads a missing serial group back as 0, since toInt
    // of an empty string gives 0.
    if (serial > 0)
        name += QLatin1Char('-') + QString::number(serial);
    return name + QStringLiteral(".zip");
}

std::optional<BackupEntry> BackupCatalog::parseName(const QString &fileName)
{
    const QRegularExpressionMatch m = namePattern().match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    BackupEntry e;
    e.fileName = fileName;
    const QString tag = m.captured(1);
    e.kind = tag == QLatin1String("backup")          ? BackupEntry::Kind::Backup
            : tag == QLatin1String("before-restore") ? BackupEntry::Kind::BeforeRestore
                                                     : BackupEntry::Kind::AfterSales;
    // Date and time are joined and parsed as one value. An impossible value such as month 13 gives
    // an invalid time, and the file is then ignored.
    e.time = QDateTime::fromString(m.captured(2) + m.captured(3),
                                   QStringLiteral("yyyy.MM.ddHHmmss"));
    if (!e.time.isValid())
        return std::nullopt;
    e.serial = m.captured(4).toInt();
    return e;
}

QString BackupCatalog::kindName(BackupEntry::Kind kind)
{
    switch (kind) {
    case BackupEntry::Kind::Backup:
        return QStringLiteral("백업");
    case BackupEntry::Kind::BeforeRestore:
        return QStringLiteral("복구 전");
    case BackupEntry::Kind::AfterSales:
        return QStringLiteral("A/S");
    }
    return QString();
}

QList<BackupEntry> BackupCatalog::entries() const
{
    QList<BackupEntry> list;
    const QDir dir(m_folder);
    const QFileInfoList files
            = dir.entryInfoList({kPrefix + QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : files) {
        auto entry = parseName(info.fileName());
        if (!entry)
            continue;
        entry->path = info.absoluteFilePath();
        entry->size = info.size();
        // Verified here means only that a well-formed hash sits beside the archive; the archive is
        // not rehashed.
        entry->verified = !readChecksum(entry->path).isEmpty();
        list << *entry;
    }
    std::sort(list.begin(), list.end(),
              [](const BackupEntry &a, const BackupEntry &b) { return a.isNewerThan(b); });
    return list;
}

std::optional<BackupEntry> BackupCatalog::lastVerifiedBackup() const
{
    for (const BackupEntry &e : entries()) {
        if (e.kind == BackupEntry::Kind::Backup && e.verified)
            return e;
    }
    return std::nullopt;
}

QString BackupCatalog::newArchivePath(BackupEntry::Kind kind, const QDateTime &time) const
{
    const QDir dir(m_folder);
    // Tries serials 0, 1, 2 and so on with no upper bound. Example: if the plain name exists, the
    // name ending in "-1" is returned next.
    for (int serial = 0;; ++serial) {
        const QString path = dir.filePath(archiveName(kind, time, serial));
        if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".part")))
            return path;
    }
}

QString BackupCatalog::checksumPath(const QString &archivePath)
{
    return archivePath + QStringLiteral(".sha256");
}

bool BackupCatalog::writeChecksum(const QString &archivePath, const QByteArray &sha256Hex,
                                  QString *error)
{
    // Writes the sha256sum line format: the hash, two spaces, the file name and a newline.
    const QByteArray line = sha256Hex + "  " + QFileInfo(archivePath).fileName().toUtf8() + '\n';
    return DurableFile::write(checksumPath(archivePath), line, error);
}

QByteArray BackupCatalog::readChecksum(const QString &archivePath)
{
    QFile f(checksumPath(archivePath));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // Reads at most 200 bytes of the first line and takes its first space-separated word. Anything
    // other than 64 lowercase hex digits after lowercasing counts as no checksum.
    const QByteArray hash = f.readLine(200).trimmed().split(' ').value(0).toLower();
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    return hex.match(QString::fromLatin1(hash)).hasMatch() ? hash : QByteArray();
}

QStringList BackupCatalog::keep(const QList<BackupEntry> &entries, const QDate &today)
{
    QList<const BackupEntry *> backups;
    QList<const BackupEntry *> beforeRestore;
    QSet<QString> kept;
    // The lists hold pointers into entries, which must outlive this call's use of them.
    // After-sales archives are always kept.
    for (const BackupEntry &e : entries) {
        if (e.kind == BackupEntry::Kind::Backup)
            backups << &e;
        else if (e.kind == BackupEntry::Kind::BeforeRestore)
            beforeRestore << &e;
        else
            kept << e.fileName; // the support staff's copies are the user's to remove
    }
    auto newestFirst = [](const BackupEntry *a, const BackupEntry *b) {
        return a->isNewerThan(*b);
    };
    std::sort(backups.begin(), backups.end(), newestFirst);
    std::sort(beforeRestore.begin(), beforeRestore.end(), newestFirst);

    // The newest verified backup is kept however old it is.
    for (const BackupEntry *e : backups) {
        if (e->verified) {
            kept << e->fileName;
            break;
        }
    }
    // Today's and yesterday's all: a later backup of the same day may hold a mistake that
    // an earlier one does not.
    for (const BackupEntry *e : backups) {
        // Example: when today is the 10th, backups dated the 9th or later are all kept.
        if (e->time.date() >= today.addDays(-kAllKeptDays + 1))
            kept << e->fileName;
    }
    // The last 30 days on which a backup was made, one archive each.
    QList<QDate> days;
    for (const BackupEntry *e : backups) {
        if (!days.contains(e->time.date()))
            days << e->time.date();
    }
    for (const QDate &day : days.mid(0, kDailyKept)) {
        QList<const BackupEntry *> ofDay;
        for (const BackupEntry *e : backups) {
            if (e->time.date() == day)
                ofDay << e;
        }
        // pick cannot return null here, because every day in the list came from some backup.
        kept << pick(ofDay)->fileName;
    }
    // One for each of the last twelve calendar months, this one included.
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int m = 0; m < kMonthsKept; ++m) {
        const QDate month = thisMonth.addMonths(-m);
        QList<const BackupEntry *> ofMonth;
        for (const BackupEntry *e : backups) {
            const QDate d = e->time.date();
            if (d.year() == month.year() && d.month() == month.month())
                ofMonth << e;
        }
        if (const BackupEntry *e = pick(ofMonth))
            kept << e->fileName;
    }
    // The newest before-restore archive is always kept, along with any from the last 30 days.
    for (int i = 0; i < beforeRestore.size(); ++i) {
        if (i == 0 || beforeRestore[i]->time.date() >= today.addDays(-kBeforeRestoreDays))
            kept << beforeRestore[i]->fileName;
    }

    // Names are returned in the order of the given entries, with duplicates collapsed by the set.
    QStringList names;
    for (const BackupEntry &e : entries) {
        if (kept.contains(e.fileName))
            names << e.fileName;
    }
    return names;
}

QStringList BackupCatalog::rotate(const QDate &today) const
{
    const QList<BackupEntry> all = entries();
    const QStringList kept = keep(all, today);
    QStringList removed;
    for (const BackupEntry &e : all) {
        if (kept.contains(e.fileName))
            continue;
        // The checksum goes first: an archive without it is merely unverified, never a
        // checksum that points at nothing.
        QFile::remove(checksumPath(e.path));
        // An archive that cannot be removed stays and is left out of removed, even though its
        // checksum file is already gone.
        if (QFile::remove(e.path))
            removed << e.fileName;
    }
    return removed;
}

void BackupCatalog::removeLeftovers() const
{
    const QDir dir(m_folder);
    const QFileInfoList files
            = dir.entryInfoList({kPrefix + QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
    // Removes every part file in the folder regardless of age, including one still being written
    // if this runs during a write.
    for (const QFileInfo &info : files)
        QFile::remove(info.absoluteFilePath());
}
