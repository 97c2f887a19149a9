#pragma once

#include "Progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QProgressBar;

// FrmProgress: the progress window of long loops. The caller sets it up with SetFormMode,
// calls ProgInc once per step and closes it when the loop ends.
class FrmProgress : public QWidget, public Progress
{
    Q_OBJECT
public:
    explicit FrmProgress(QWidget *parent = nullptr);

    // Caption and maximum (above 32767 counts as 32767, below 1 keeps the old one);
    // position 0; shows the window and lets the screen catch up.
    void SetFormMode(const QString &title, int maximum) override;
    // One step on; at the maximum it starts again from 0. The work runs on the window's
    // own thread, so the window is drawn again here, a few times a second.
    void ProgInc() override;
    // Closes the window.
    void Finish() override;

    int value() const;
    int maximum() const;

private:
    QProgressBar *m_bar;
    QElapsedTimer m_drawn;
};
