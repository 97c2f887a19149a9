#pragma once

#include <QString>

// The progress shown while a long loop runs: the progress window in the program, a
// recording one in tests. The loop sets it up with SetFormMode, steps it once per unit of
// work with ProgInc and ends it with Finish. Routines take it as a pointer; nullptr means
// no progress is shown.
class Progress
{
public:
    virtual ~Progress() = default;

    // Caption and number of steps; position 0. Shows the progress and lets the screen
    // catch up before the loop starts.
    virtual void SetFormMode(const QString &title, int maximum) = 0;
    // One step on.
    virtual void ProgInc() = 0;
    // The loop is over (done or stopped): the progress goes away.
    virtual void Finish() = 0;
};
