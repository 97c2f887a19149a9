/*
 * Starting a form mode clears the step count and adds one to the start count.
 */
#include "RecordingProgress.h"

void RecordingProgress::SetFormMode(const QString &title, int maximum)
{
    m_title = title;
    m_maximum = maximum;
    m_steps = 0;
    ++m_starts;
}
