#pragma once

#include "ChangeRow.h"

#include <QList>
#include <QString>

#include <optional>

class QObject;
class Stores;

// Undo of the last slip, from the change record: the newest action this PC's user made since
// `since` on the lines and payments of one customer, or the newest customer delete, put back
// as it was. An action is everything one transaction changed. Putting it back is an action of
// its own, recorded like any other with a note of what it undid, and is never undone itself.
// It is refused when a row of the action was changed again since (here or on another PC).
class ChangeUndo
{
public:
    struct Action
    {
        QString batch;
        QList<ChangeRow> rows; // oldest first
        qint64 customer = 0;
        bool customerDeleted = false;
        QString subject; // the line's text (부품명), as recorded or as stored
        // "정비내역 수정 (엔진오일 교환)" and the like, for the question before it is undone.
        QString description() const;
    };
    enum class Outcome { Undone, ChangedSince, Failed };

    // since: "yyyy.MM.dd hh:mm:ss", the start of the session.
    ChangeUndo(Stores &stores, const QString &since);

    // The newest action that can be undone for the customer on screen (0: none loaded); nullopt
    // when there is none (or the record could not be read: lastError()).
    std::optional<Action> last(qint64 customer);
    // The window that undoes: told of the change as its own, not as another's.
    void setOrigin(const QObject *origin) { m_origin = origin; }
    Outcome undo(const Action &action);

    static QString undoAction() { return QStringLiteral("되돌리기"); }
    QString lastError() const { return m_lastError; }

private:
    Stores &m_stores;
    QString m_since;
    QString m_lastError;
    const QObject *m_origin = nullptr;
};
