#include "GridFill.h"

#include "Grid.h"
#include "Prompter.h"
#include "RowReader.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QWidget>

namespace {

// Rows read between two looks at the clock.
constexpr int kChunk = 256;
// A slice stays under this, so that keys and paints wait at most about as long.
constexpr qint64 kSliceMs = 25;
// The rest waits for the first rows' paint at most this long (a hidden window never paints).
constexpr int kPaintWaitMs = 250;

} // namespace

GridFill::GridFill(Grid *grid, QWidget *window)
    : QObject(window)
    , m_grid(grid)
    , m_window(window)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &GridFill::step);
    m_paintWait.setSingleShot(true);
    m_paintWait.setInterval(kPaintWaitMs);
    connect(&m_paintWait, &QTimer::timeout, this, &GridFill::readOn);
    grid->view()->viewport()->installEventFilter(this);
    // The grid takes Esc before the window does. Any other key in the list, or an edit,
    // works on the whole list (End goes to the last row): the rest is read first.
    connect(grid, &Grid::keyDown, this, [this](int key, Qt::KeyboardModifiers, bool *consumed) {
        if (!isRunning())
            return;
        if (key == Qt::Key_Escape) {
            *consumed = true;
            stop();
        } else {
            finishNow();
        }
    });
    connect(grid, &Grid::keyPress, this, [this] { finishNow(); });
    connect(grid, &Grid::editStarted, this, [this] { finishNow(); });
    window->installEventFilter(this);
}

void GridFill::reportErrors(Prompter *prompter, const QString &procedure)
{
    m_prompter = prompter;
    m_procedure = procedure;
}

void GridFill::start(std::unique_ptr<RowReader> reader, int minRows)
{
    m_timer.stop();
    m_paintWait.stop();
    m_reader = std::move(reader);
    m_rows = 0;
    m_complete = false;
    m_error.clear();
    QList<QStringList> first;
    if (m_reader)
        m_reader->read(first, kFirstRows);
    m_rows = int(first.size());
    m_grid->setRows(std::move(first));
    m_grid->setMaxRows(qMax(minRows, m_rows));
    if (!m_reader || m_reader->atEnd()) {
        end();
        return;
    }
    // The rest is read once the first rows are on the screen: the rest's statement may sort
    // before its first row, and would otherwise hold back the window's first paint.
    m_paintWait.start();
}

void GridFill::readOn()
{
    m_paintWait.stop();
    if (isRunning() && !m_timer.isActive())
        m_timer.start();
}

void GridFill::finishNow()
{
    if (isRunning())
        readSlice(-1);
}

void GridFill::stop()
{
    if (!isRunning())
        return;
    m_reader.reset();
    m_timer.stop();
    m_paintWait.stop();
    emit finished(false);
}

void GridFill::readSlice(qint64 budgetMs)
{
    QElapsedTimer clock;
    clock.start();
    QList<QStringList> slice;
    while (!m_reader->atEnd() && (budgetMs < 0 || clock.elapsed() < budgetMs))
        m_reader->read(slice, kChunk);
    const int firstRow = m_rows + 1;
    m_rows += int(slice.size());
    m_grid->setRowsAt(firstRow, std::move(slice));
    if (m_reader->atEnd())
        end();
}

void GridFill::step()
{
    if (isRunning())
        readSlice(kSliceMs);
}

void GridFill::end()
{
    m_timer.stop();
    m_paintWait.stop();
    if (m_reader) {
        m_error = m_reader->error();
        m_complete = !m_reader->failed();
    }
    m_reader.reset();
    if (m_prompter && !m_error.isEmpty())
        ShowError(*m_prompter, 0, m_error, m_procedure, m_window->objectName(), true);
    emit finished(m_complete);
}

bool GridFill::eventFilter(QObject *watched, QEvent *event)
{
    // Queued behind this paint, the rest starts after the first rows are shown.
    if (event->type() == QEvent::Paint && m_paintWait.isActive()
        && watched == m_grid->view()->viewport())
        readOn();
    if (watched == m_window && event->type() == QEvent::KeyPress && isRunning()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        stop();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
