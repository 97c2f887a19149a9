#pragma once

#include "Progress.h"

#include <QString>

// Records what a loop showed of its progress, without any window.
class RecordingProgress : public Progress
{
public:
    void SetFormMode(const QString &title, int maximum) override;
    void ProgInc() override { ++m_steps; }
    void Finish() override { ++m_finishes; }

    QString title() const { return m_title; }
    int maximum() const { return m_maximum; }
    int starts() const { return m_starts; }
    int steps() const { return m_steps; } // since the last SetFormMode
    int finishes() const { return m_finishes; }

private:
    QString m_title;
    int m_maximum = 0;
    int m_starts = 0;
    int m_steps = 0;
    int m_finishes = 0;
};
