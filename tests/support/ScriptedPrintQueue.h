#pragma once

#include "PrintQueue.h"

#include <QStringList>

// Answers in the system's place whether a printer takes jobs, and records who asked; tests
// of what goes onto the paper use a RecordingPrintSurface instead.
class ScriptedPrintQueue : public PrintQueue
{
public:
    void setReadiness(Readiness::State state, const QString &reason = QString())
    {
        m_readiness = {state, reason};
    }

    Readiness readiness(const QString &printer) override
    {
        m_asked << printer;
        return m_readiness;
    }
    bool takesFiles() const override { return false; }
    Outcome submit(const QPrinter &, const QString &) override { return {}; }

    // The printers whose queue was asked, in order.
    const QStringList &asked() const { return m_asked; }

private:
    Readiness m_readiness;
    QStringList m_asked;
};
