/*
 * Takes the tool's own lock file in the data folder and turns FileLock's three results into true
 * or a Korean message kept in m_error.
 */
#include "ToolLock.h"

#include <QDir>

ToolLock::ToolLock(const QString &dbsDir)
    : m_dbsDir(dbsDir)
    , m_lock(QDir(dbsDir).filePath(fileName()))
{ }

bool ToolLock::tryLock()
{
    switch (m_lock.tryLock()) {
    case FileLock::Result::Locked:
        return true;
    case FileLock::Result::HeldElsewhere:
        m_error = QStringLiteral("데이터압축 프로그램이 이미 같은 자료로 일하고 있습니다.");
        return false;
    // This case leaves the switch and falls to the message below, which names the folder and
    // FileLock's reason.
    case FileLock::Result::CannotCreate:
        break;
    }
    m_error = QStringLiteral("자료 폴더 %1 에 잠금 파일을 만들 수 없습니다 (%2).")
                      .arg(QDir::toNativeSeparators(m_dbsDir), m_lock.error());
    return false;
}
