#pragma once

#include "RowVersion.h"

#include <QString>

#include <optional>

class Database;

// The notice letter's text: the one row of 안내장 (코드 1, 안내장내역).
struct NoticeText
{
    qint64 code = 1;
    QString text;
    qint64 version = 0; // the row version it was read at
};

class NoticeStore
{
public:
    explicit NoticeStore(Database &base);

    // The stored text. A table without its row gets the row (코드 1, no text) first, so that
    // saving always has a row to change. nullopt on failure (lastError()).
    std::optional<NoticeText> load();
    // Stores notice.text as the letter's text in the row of notice.code; an empty text stays
    // empty. Stale, with nothing written, when the text was saved elsewhere since
    // notice.version was read. Once saved, the row's version is notice.version + 1.
    RowVersion::Outcome save(const NoticeText &notice);

    QString lastError() const { return m_lastError; }

private:
    Database &m_base;
    QString m_lastError;
};
