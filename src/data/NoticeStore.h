#pragma once

#include <QString>

#include <optional>

class Database;

// The notice letter's text: the one row of 안내장 (코드 1, 안내장내역).
struct NoticeText
{
    qint64 code = 1;
    QString text;
};

class NoticeStore
{
public:
    explicit NoticeStore(Database &base);

    // The stored text. A table without its row gets the row (코드 1, no text) first, so that
    // saving always has a row to change. nullopt on failure (lastError()).
    std::optional<NoticeText> load();
    // Stores text as the letter's text in the row of code; an empty text stays empty.
    bool save(qint64 code, const QString &text);

    QString lastError() const { return m_lastError; }

private:
    Database &m_base;
    QString m_lastError;
};
