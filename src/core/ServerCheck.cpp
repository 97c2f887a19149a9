#include "ServerCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpSocket>

namespace {

// Tries a connection and answers the driver's error text, empty when it opened.
QString tryConnect(const ServerSettings &server, const QString &database)
{
    const QString name = QStringLiteral("torvik-server-check");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(server.host);
        db.setPort(server.port);
        db.setDatabaseName(database);
        if (!server.user.isEmpty())
            db.setUserName(server.user);
        if (!server.password.isEmpty())
            db.setPassword(server.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=Torvik"));
        if (!db.open()) {
            error = db.lastError().text().trimmed();
            // A refusal always says something.
            if (error.isEmpty())
                error = QStringLiteral("?");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

bool reachable(const ServerSettings &server)
{
    // A folder as the host is the server's local socket.
    if (server.host.startsWith(QLatin1Char('/'))) {
        return QFileInfo::exists(
                QDir(server.host).filePath(QStringLiteral(".s.PGSQL.%1").arg(server.port)));
    }
    QTcpSocket socket;
    socket.connectToHost(server.host, quint16(server.port));
    const bool ok = socket.waitForConnected(3000);
    socket.abort();
    return ok;
}

} // namespace

QString ServerCheck::message(Result result, const ServerSettings &server)
{
    switch (result) {
    case Result::Reached:
        return QString();
    case Result::NotFound:
        return QStringLiteral("자료 서버 %1 (포트 %2)을(를) 찾을 수 없습니다.\n"
                              "서버 컴퓨터가 켜져 있는지, 주소와 포트가 맞는지 확인하십시오.")
                .arg(server.host)
                .arg(server.port);
    case Result::LoginRefused:
        return QStringLiteral("자료 서버가 접속을 받아들이지 않았습니다.\n"
                              "사용자 이름과 비밀번호를 확인하십시오. 서버에서 이 컴퓨터의 접속을 "
                              "허용해야 합니다(pg_hba.conf).");
    case Result::NoDatabase:
        return QStringLiteral("자료 서버에 '%1' 데이터베이스가 없습니다.\n"
                              "이름을 확인하거나 서버에서 먼저 만드십시오.")
                .arg(server.database);
    case Result::Other:
        return QStringLiteral("자료 서버에 연결하지 못했습니다.");
    }
    return QString();
}

ServerCheck::Outcome ServerCheck::check(const ServerSettings &server)
{
    Outcome outcome;
    outcome.detail = tryConnect(server, server.database);
    if (outcome.detail.isEmpty()) {
        outcome.result = Result::Reached;
        return outcome;
    }
    if (!reachable(server)) {
        outcome.result = Result::NotFound;
    } else if (server.database != QLatin1String("postgres")
               && tryConnect(server, QStringLiteral("postgres")).isEmpty()) {
        // The same login reaches the server's own database: only the shop's is missing.
        outcome.result = Result::NoDatabase;
    } else {
        outcome.result = Result::LoginRefused;
    }
    outcome.message = message(outcome.result, server);
    return outcome;
}
