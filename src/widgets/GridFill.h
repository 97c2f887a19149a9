#pragma once

#include "RowReader.h"

#include <QObject>
#include <QTimer>

#include <memory>

class Grid;
class Prompter;
class QWidget;

// Fills a grid from a RowReader: the first screen of rows at once, the rest in slices
// between the window's events, so that a list of any length opens at once and the window
// answers while it fills. Esc in the window stops a running fill; the rows read so far stay.
// Any other key in the grid, or an edit, first reads the rest.
class GridFill : public QObject
{
    Q_OBJECT
public:
    // Rows shown before the window paints: a few screens of any list.
    static constexpr int kFirstRows = RowReader::kFirstPage;

    // window receives the Esc that stops the fill; both outlive this object (it is a child
    // of window).
    GridFill(Grid *grid, QWidget *window);

    // A read that fails on the way is told through prompter as the window's error of
    // procedure (the rows read so far stay).
    void reportErrors(Prompter *prompter, const QString &procedure);

    // Replaces the grid's rows with the reader's, from row 1; the grid keeps at least
    // minRows rows. A null reader empties the grid. finished() comes when the last row is
    // there, which may be before this returns.
    void start(std::unique_ptr<RowReader> reader, int minRows);
    // Reads the rest at once, for something that needs the whole list.
    void finishNow();
    // Stops a running fill; the rows read so far stay.
    void stop();

    bool isRunning() const { return m_reader != nullptr; }
    // Rows in the grid so far.
    int rows() const { return m_rows; }
    // The last fill read every row (no stop, no failed read).
    bool isComplete() const { return m_complete; }
    QString error() const { return m_error; }

signals:
    // After the last row, a failed read (error()) or a stop.
    void finished(bool complete);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads rows until the end or until the slice's time (-1: none) is up.
    void readSlice(qint64 budgetMs);
    void step();
    // Goes on with the rest, once the first rows are painted (or waited for long enough).
    void readOn();
    void end();

    Grid *m_grid;
    QWidget *m_window;
    std::unique_ptr<RowReader> m_reader;
    QTimer m_timer;
    QTimer m_paintWait;
    Prompter *m_prompter = nullptr;
    QString m_procedure;
    int m_rows = 0;
    bool m_complete = false;
    QString m_error;
};
