#include "SqlDialect.h"

#include "PostgresDialect.h"
#include "SqliteDialect.h"

QString SqlDialect::storeName(StoreId store)
{
    switch (store) {
    case StoreId::Base:
        return QStringLiteral("기초자료");
    case StoreId::Maintenance:
        return QStringLiteral("정비내역");
    case StoreId::Postal:
        return QStringLiteral("우편번호");
    }
    return QString();
}

QString SqlDialect::describe(SqlErrorKind kind)
{
    switch (kind) {
    case SqlErrorKind::None:
        return QString();
    case SqlErrorKind::Busy:
        return QStringLiteral("다른 프로그램이 자료를 쓰고 있습니다. 잠시 후 다시 하십시오.");
    case SqlErrorKind::Serialization:
        return QStringLiteral("다른 컴퓨터에서 같은 자료를 동시에 고쳤습니다. 다시 하십시오.");
    case SqlErrorKind::Constraint:
        return QStringLiteral("이미 있는 자료와 겹쳐 저장할 수 없습니다.");
    case SqlErrorKind::DiskFull:
        return QStringLiteral("디스크에 빈 자리가 없어 저장할 수 없습니다.");
    case SqlErrorKind::ConnectionLost:
        return QStringLiteral("자료 서버와의 연결이 끊어졌습니다.");
    case SqlErrorKind::Other:
        return QStringLiteral("자료를 처리하지 못했습니다.");
    }
    return QString();
}

int SqlDialect::errorNumber(SqlErrorKind kind)
{
    switch (kind) {
    case SqlErrorKind::None:
        return 0;
    case SqlErrorKind::Busy:
    case SqlErrorKind::Serialization:
        return 5; // SQLITE_BUSY
    case SqlErrorKind::Constraint:
        return 19; // SQLITE_CONSTRAINT
    case SqlErrorKind::DiskFull:
        return 13; // SQLITE_FULL
    case SqlErrorKind::ConnectionLost:
        return 10; // SQLITE_IOERR
    case SqlErrorKind::Other:
        return 1; // SQLITE_ERROR
    }
    return 1;
}

const SqlDialect &SqlDialect::of(SqlEngine engine)
{
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return engine == SqlEngine::Postgres ? static_cast<const SqlDialect &>(postgres)
                                         : static_cast<const SqlDialect &>(sqlite);
}

QString SqlDialect::searchIndexName(const QString &table)
{
    return table + QStringLiteral("_찾기");
}
