/*
 * Builds the program's state around one shop and opens its stores in a fixed order: base, the
 * login-time upgrade if asked, maintenance, postal, then a later upgrade if asked. The first
 * failing step's message is kept, and the destructor closes the stores.
 */
#include "BenchShop.h"

#include "Schema.h"

// Members are built in declaration order: the temporary folder comes before the settings that use
// its path, and the context comes after the session, prompter, settings and stores it refers to.
BenchShop::BenchShop(const DemoShop::Place &place, const Opening &opening,
                     std::unique_ptr<Prompter> prompter)
    : m_prompter(std::move(prompter))
    , m_settings(m_settingsDir.path())
    , m_stores(place.paths, place.server)
    , m_context {m_session, *m_prompter, m_settings, m_stores}
{
    // The session takes the stores' paths before any store opens.
    m_session.paths = m_stores.paths();
    m_failure = open(opening);
}

BenchShop::~BenchShop()
{
    m_stores.closeAll();
}

QString BenchShop::lastDay()
{
    return m_stores.maintenance()
            .scalar(QStringLiteral("SELECT max(정비일자) FROM 정비내역"))
            .toString();
}

QString BenchShop::open(const Opening &opening)
{
    const QString notUpToDate = QStringLiteral("the base store could not be brought up to date");
    if (opening.base && !m_stores.openBase(*m_prompter))
        return QStringLiteral("the base store does not open");
    // The login-time upgrade runs between opening the base and opening maintenance, so it works on
    // the base alone.
    if (opening.upgrade == BaseUpgrade::AtLogin
        && !Schema::upgradeBase(*m_prompter, m_stores.base())) {
        return notUpToDate;
    }
    if (opening.maintenance && !m_stores.openMaintenance(*m_prompter))
        return QStringLiteral("the maintenance store does not open");
    if (opening.postal && !m_stores.openPostal(*m_prompter))
        return QStringLiteral("the postal store does not open");
    switch (opening.upgrade) {
    case BaseUpgrade::Layout:
        if (Schema::upgrade(*m_prompter, m_stores.base()) != Schema::Outcome::Ready)
            return notUpToDate;
        break;
    case BaseUpgrade::Indexes:
        // As in the upgrade of an older store, an index that cannot be made stops nothing.
        Schema::ensureBaseIndexes(m_stores.base());
        break;
    case BaseUpgrade::None:
    case BaseUpgrade::AtLogin:
        break;
    }
    return QString();
}
