/*
 * Puts the lock file in the data folder and words the message shown when it cannot be created.
 */
#include "StoreLock.h"

#include <QDir>

StoreLock::StoreLock(const QString &dbsDir)
    : m_file(QDir(dbsDir).filePath(fileName()))
{ }

QString StoreLock::createError() const
{
    return QStringLiteral("자료 폴더에 잠금 파일 %1 을(를) 만들 수 없습니다 (%2).\n"
                          "폴더가 읽기 전용이거나 디스크가 가득 찼는지 확인하십시오.")
            .arg(QDir::toNativeSeparators(m_file.path()), m_file.error());
}
