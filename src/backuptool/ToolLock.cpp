#include "ToolLock.h"

#include <QDir>

ToolLock::ToolLock(const QString &dbsDir)
    : m_dbsDir(dbsDir)
    , m_lock(QDir(dbsDir).filePath(QStringLiteral(".backuptool.lock")))
{ }

bool ToolLock::tryLock()
{
    if (!QDir().mkpath(m_dbsDir)) {
        m_error = QStringLiteral("자료 폴더 %1 을(를) 만들 수 없습니다.")
                          .arg(QDir::toNativeSeparators(m_dbsDir));
        return false;
    }
    if (m_lock.tryLock(0))
        return true;
    m_error = m_lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("데이터압축 프로그램이 이미 같은 자료로 일하고 있습니다.")
            : QStringLiteral("자료 폴더 %1 에 잠금 파일을 만들 수 없습니다.")
                      .arg(QDir::toNativeSeparators(m_dbsDir));
    return false;
}
