#include "NoticeStore.h"

#include "Database.h"
#include "TextUtil.h"

NoticeStore::NoticeStore(Database &base)
    : m_base(base)
{ }

std::optional<NoticeText> NoticeStore::load()
{
    auto q = m_base.query(QStringLiteral("SELECT 코드, 안내장내역, %1 FROM 안내장 ORDER BY 코드 "
                                         "LIMIT 1")
                                  .arg(RowVersion::column()));
    if (!q) {
        m_lastError = m_base.lastError();
        return std::nullopt;
    }
    if (q->next())
        return NoticeText {q->value(0).toLongLong(), NullToStr(q->value(1)),
                           q->value(2).toLongLong()};
    q.reset();
    if (!m_base.exec(QStringLiteral("INSERT INTO 안내장 (코드, 안내장내역) VALUES (1, '')"))) {
        m_lastError = m_base.lastError();
        return std::nullopt;
    }
    return NoticeText {1, QString(), 0};
}

RowVersion::Outcome NoticeStore::save(const NoticeText &notice)
{
    const RowVersion::Outcome outcome = RowVersion::update(
            m_base, QStringLiteral("안내장"), QStringLiteral("안내장내역 = ?"), {notice.text},
            QStringLiteral("코드"), notice.code, notice.version);
    if (outcome == RowVersion::Outcome::Failed)
        m_lastError = m_base.lastError();
    if (outcome != RowVersion::Outcome::Gone)
        return outcome;
    // The row went away since the screen read it (a restored older file): the text is kept
    // all the same, in a new row of the code, at the version a save gives.
    if (!m_base.exec(QStringLiteral("INSERT INTO 안내장 (코드, 안내장내역, %1) VALUES (?, ?, ?)")
                             .arg(RowVersion::column()),
                     {notice.code, notice.text, notice.version + 1})) {
        m_lastError = m_base.lastError();
        return RowVersion::Outcome::Failed;
    }
    return RowVersion::Outcome::Saved;
}
