#include "FrmProgress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {
constexpr int kLargestMaximum = 32767;
// How long the window lets the work run between two drawings.
constexpr int kRedrawMs = 100;
// How long a window just shown waits at most for the window manager to map it.
constexpr int kMapWaitMs = 300;
} // namespace

FrmProgress::FrmProgress(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("FrmProgress"));
    // It only shows how far the work is: the keyboard stays in the window that asked for it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setMinimumWidth(360);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmProgress::SetFormMode(const QString &title, int maximum)
{
    setWindowTitle(title);
    if (maximum > kLargestMaximum)
        m_bar->setMaximum(kLargestMaximum);
    else if (maximum >= 1)
        m_bar->setMaximum(maximum);
    m_bar->setValue(0);
    const bool appears = !isVisible();
    if (appears) {
        // In the middle of the window it works for, not wherever the window manager puts it.
        adjustSize();
        const QWidget *over = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = over ? over->frameGeometry() : screen()->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (appears) {
        // The window manager maps the window a moment after show(); drawn before that, it
        // would stay blank through the first long step of the work.
        QElapsedTimer waited;
        waited.start();
        while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < kMapWaitMs)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_drawn.start();
}

void FrmProgress::ProgInc()
{
    if (m_bar->value() >= m_bar->maximum())
        m_bar->setValue(0);
    else
        m_bar->setValue(m_bar->value() + 1);
    if (!m_drawn.isValid() || m_drawn.elapsed() >= kRedrawMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_drawn.start();
    }
}

void FrmProgress::Finish()
{
    close();
}

int FrmProgress::value() const
{
    return m_bar->value();
}

int FrmProgress::maximum() const
{
    return m_bar->maximum();
}
