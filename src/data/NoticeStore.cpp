#include "NoticeStore.h"

#include "Database.h"
#include "TextUtil.h"

NoticeStore::NoticeStore(Database &base)
    : m_base(base)
{ }

std::optional<NoticeText> NoticeStore::load()
{
    auto q = m_base.query(
            QStringLiteral("SELECT 코드, 안내장내역 FROM 안내장 ORDER BY 코드 LIMIT 1"));
    if (!q) {
        m_lastError = m_base.lastError();
        return std::nullopt;
    }
    if (q->next())
        return NoticeText {q->value(0).toLongLong(), NullToStr(q->value(1))};
    q.reset();
    if (!m_base.exec(QStringLiteral("INSERT INTO 안내장 (코드, 안내장내역) VALUES (1, '')"))) {
        m_lastError = m_base.lastError();
        return std::nullopt;
    }
    return NoticeText {1, QString()};
}

bool NoticeStore::save(qint64 code, const QString &text)
{
    auto q = m_base.query(QStringLiteral("UPDATE 안내장 SET 안내장내역 = ? WHERE 코드 = ?"),
                          {text, code});
    if (!q) {
        m_lastError = m_base.lastError();
        return false;
    }
    if (q->numRowsAffected() > 0)
        return true;
    // The row went away since the screen read it (a restored older file): the text is kept
    // all the same, in a new row of the code.
    if (!m_base.exec(QStringLiteral("INSERT INTO 안내장 (코드, 안내장내역) VALUES (?, ?)"),
                     {code, text})) {
        m_lastError = m_base.lastError();
        return false;
    }
    return true;
}
