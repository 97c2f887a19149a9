#include "Stores.h"

#include "DataAccess.h"
#include "Prompter.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

namespace {

QString connectionName(const char *role)
{
    static std::atomic<int> counter {0};
    return QStringLiteral("torvik-%1-%2").arg(QLatin1String(role)).arg(++counter);
}

// The store file and the journal, log and index files SQLite may keep beside it.
const QStringList kStoreFileSuffixes
        = {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")};

bool createStore(const QString &path, StoreId store, QString *error)
{
    if (QFileInfo::exists(path))
        return true;
    const QString temporary = path + QStringLiteral(".new");
    for (const QString &suffix : kStoreFileSuffixes)
        QFile::remove(temporary + suffix);
    bool ok = false;
    {
        Database db(connectionName("create"), store);
        ok = db.openFile(temporary, true) && Schema::create(db);
        if (!ok && error)
            *error = db.lastError();
        db.close();
    }
    // The journal of the finished file holds nothing that is still needed.
    QFile::remove(temporary + QStringLiteral("-journal"));
    if (ok && !QFile::rename(temporary, path)) {
        ok = false;
        if (error)
            *error = QStringLiteral("%1 화일을 만들 수 없습니다.").arg(path);
    }
    if (!ok) {
        for (const QString &suffix : kStoreFileSuffixes)
            QFile::remove(temporary + suffix);
    }
    return ok;
}

} // namespace

Stores::Stores(const DataPaths &paths, std::optional<ServerSettings> server)
    : m_paths(paths)
    , m_server(std::move(server))
    , m_base(connectionName("base"), StoreId::Base)
    , m_maintenance(connectionName("maintenance"), StoreId::Maintenance)
    , m_postal(connectionName("postal"), StoreId::Postal)
{ }

bool Stores::createMissing(QString *error)
{
    if (m_server)
        return createOnServer(error);
    if (!QDir().mkpath(m_paths.dbsDir)) {
        if (error)
            *error = QStringLiteral("%1 폴더를 만들 수 없습니다.").arg(m_paths.dbsDir);
        return false;
    }
    return createStore(m_paths.basePath, StoreId::Base, error)
            && createStore(m_paths.maintenancePath, StoreId::Maintenance, error)
            && createStore(m_paths.postalPath, StoreId::Postal, error);
}

bool Stores::createOnServer(QString *error)
{
    // The base schema first: the maintenance connection reaches it. A store opened here is
    // closed again, as on files: opening it later checks its version and brings it up to
    // date, which an open store would skip.
    for (Database *db : {&m_base, &m_maintenance, &m_postal}) {
        const bool wasOpen = db->isOpen();
        if (!wasOpen && !db->openServer(*m_server)) {
            if (error)
                *error = db->lastError();
            return false;
        }
        const bool ok
                = Schema::storedVersion(*db) != 0 || !db->tables().isEmpty() || Schema::create(*db);
        if (!ok && error)
            *error = db->lastError();
        if (!wasOpen)
            db->close();
        if (!ok)
            return false;
    }
    return true;
}

bool Stores::open(Prompter &prompter, Database &db, const QString &path)
{
    if (!m_server)
        return OpenMdb(prompter, db, path);
    if (db.openServer(*m_server))
        return true;
    ShowMsg(prompter, db.lastError(), QStringLiteral("Error"));
    return false;
}

// A store that is open already stays as it is: screens call these when they load. The login
// brings the base store up to date; the maintenance store is brought up to date when it
// opens.
bool Stores::openBase(Prompter &prompter)
{
    if (m_base.isOpen())
        return true;
    if (!open(prompter, m_base, m_paths.basePath))
        return false;
    // On a server the base connection hears what the other PCs change.
    if (m_server)
        m_events.listen(m_base);
    return true;
}

bool Stores::openMaintenance(Prompter &prompter)
{
    if (m_maintenance.isOpen())
        return true;
    if (!open(prompter, m_maintenance, m_paths.maintenancePath))
        return false;
    // Files: the base file attached, so that one transaction covers both.
    if (!m_server && !m_maintenance.attach(m_paths.basePath, QStringLiteral("base"))) {
        ShowMsg(prompter, m_maintenance.lastError(), QStringLiteral("Error"));
        m_maintenance.close();
        return false;
    }
    if (!Schema::upgradeMaintenance(prompter, m_maintenance)) {
        m_maintenance.close();
        return false;
    }
    return true;
}

bool Stores::openPostal(Prompter &prompter)
{
    if (m_postal.isOpen())
        return true;
    if (!open(prompter, m_postal, m_paths.postalPath))
        return false;
    if (Schema::upgrade(prompter, m_postal) != Schema::Outcome::Ready) {
        m_postal.close();
        return false;
    }
    return true;
}

void Stores::closeAll()
{
    m_postal.close();
    m_maintenance.close();
    m_base.close();
}
