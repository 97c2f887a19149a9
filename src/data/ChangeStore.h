#pragma once

#include "ChangeRow.h"

#include <QList>
#include <optional>

class Stores;

// Reads the change record of both stores (the base store's records and the maintenance
// store's lines, each kept beside what it records), newest first. It never writes: the
// record is only written by the changes themselves.
class ChangeStore
{
public:
    explicit ChangeStore(Stores &stores);

    std::optional<QList<ChangeRow>> list(const ChangeFilter &filter);
    // The PCs that appear in the record, for the screen's choice.
    std::optional<QStringList> computers();

    QString lastError() const { return m_lastError; }

private:
    Stores &m_stores;
    QString m_lastError;
};
