#pragma once

#include <QString>

#include <functional>

// What a long piece of work is doing, for the progress bar and for tests that stop it at a
// chosen point.
enum class Stage { Waiting, Snapshot, Archive, Verify, Copy, Replace, Check, Rotate };

// step: the Korean line shown above the bar; percent: of the whole work, 0 to 100.
using WorkProgress = std::function<void(Stage stage, const QString &step, int percent)>;

inline void report(const WorkProgress &progress, Stage stage, const QString &step, int percent)
{
    if (progress)
        progress(stage, step, percent);
}

// The part [from, to] of a bigger piece of work: 0..100 of the part maps into it.
inline WorkProgress partOf(const WorkProgress &whole, int from, int to)
{
    if (!whole)
        return {};
    return [whole, from, to](Stage stage, const QString &step, int percent) {
        whole(stage, step, from + (to - from) * qBound(0, percent, 100) / 100);
    };
}
