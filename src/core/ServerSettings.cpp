#include "ServerSettings.h"

#include "Settings.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

const QString kApplication = QStringLiteral("Torvik");
const QString kSection = QStringLiteral("Database");
const QString kServerEngine = QStringLiteral("postgresql");

} // namespace

QString ServerSettings::displayName() const
{
    QString name = host;
    if (port != 5432)
        name += QLatin1Char(':') + QString::number(port);
    if (!user.isEmpty())
        name = user + QLatin1Char('@') + name;
    return name + QLatin1Char('/') + database;
}

std::optional<ServerSettings> ServerSettings::fromUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()
        || (url.scheme() != QLatin1String("postgresql")
            && url.scheme() != QLatin1String("postgres")))
        return std::nullopt;
    ServerSettings s;
    s.host = url.host();
    const QString socketHost
            = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (!socketHost.isEmpty())
        s.host = socketHost;
    s.port = url.port(5432);
    s.database = url.path(QUrl::FullyDecoded).mid(1);
    s.user = url.userName(QUrl::FullyDecoded);
    if (s.user.isEmpty())
        s.user = QUrlQuery(url).queryItemValue(QStringLiteral("user"), QUrl::FullyDecoded);
    s.password = url.password(QUrl::FullyDecoded);
    if (!s.isComplete() || s.database.contains(QLatin1Char('/')))
        return std::nullopt;
    return s;
}

QString ServerSettings::toUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setPath(QLatin1Char('/') + database);
    QUrlQuery query;
    // A socket folder cannot be the address's host part.
    if (host.startsWith(QLatin1Char('/')))
        query.addQueryItem(QStringLiteral("host"), host);
    else
        url.setHost(host);
    if (port != 5432)
        url.setPort(port);
    if (!user.isEmpty())
        query.addQueryItem(QStringLiteral("user"), user);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<ServerSettings> ServerSettings::load(const Settings &settings)
{
    const auto value = [&settings](const char *key) {
        return settings.value(kApplication, kSection, QString::fromLatin1(key));
    };
    if (value("Engine").compare(kServerEngine, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    ServerSettings s;
    s.host = value("Host");
    bool ok = false;
    const int port = value("Port").toInt(&ok);
    s.port = ok && port > 0 && port < 65536 ? port : 5432;
    s.database = value("Database");
    s.user = value("User");
    s.password = value("Password");
    if (!s.isComplete())
        return std::nullopt;
    return s;
}

void ServerSettings::save(Settings &settings, const ServerSettings &server, bool keepPassword)
{
    const auto set = [&settings](const char *key, const QString &value) {
        settings.setValue(kApplication, kSection, QString::fromLatin1(key), value);
    };
    set("Engine", kServerEngine);
    set("Host", server.host);
    set("Port", QString::number(server.port));
    set("Database", server.database);
    set("User", server.user);
    set("Password", keepPassword ? server.password : QString());
}

void ServerSettings::useFiles(Settings &settings)
{
    settings.setValue(kApplication, kSection, QStringLiteral("Engine"), QStringLiteral("sqlite"));
}
