#pragma once

#include <QString>

class QWidget;
struct AppContext;

// Brings the service reminders' kept summary to the intervals in use, under the progress
// window, when it was made for other intervals or not made yet (a new layout of it, or
// intervals changed on another PC). Quiet when there is nothing to do; a failure is told,
// titled title, and the next reminder list tries again.
void CatchUpReminders(AppContext &context, QWidget *parent, const QString &title);
