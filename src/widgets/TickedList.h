#pragma once

#include <QObject>
#include <QString>

class Grid;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QWidget;

// The ticks of a list grid, as the SMS list and 정비 알림 take them: the check box of a row,
// Space or Enter on it, a double click on it, "전체 선택" (ChkAll; Ctrl+A anywhere on the
// screen clicks it) and the count of ticked rows (lblCountRec). A ticked row is light green
// from the tick column to the last marked one. Only the rows of the list take a tick, not the
// empty rows below it.
class TickedList : public QObject
{
    Q_OBJECT
public:
    // The boxes are children of screen; marked: the last column a tick colours.
    TickedList(QWidget *screen, Grid *grid, int tickCol, int marked);

    QCheckBox *allBox() const { return m_all; }
    QLabel *countLabel() const { return m_count; }
    // "전체 선택" on the left, "선택수:" and the count on the right.
    QHBoxLayout *makeRow(QWidget *screen);

    // What "전체 선택" writes into a box it clears: "" by default; the SMS list writes "0".
    void setClearedText(const QString &text) { m_cleared = text; }
    // Shift+click toggles every row from the last row clicked to this one.
    void setBlockClicks(bool on) { m_blockClicks = on; }
    // Ctrl+A in this field clicks "전체 선택" too (a text field keeps it for itself).
    void handOnCtrlA(QWidget *field);

    // The list is emptied: nothing ticked, no row marked.
    void clear();
    // The list holds rows 1 to rows now.
    void setRows(int rows) { m_rows = rows; }
    int rows() const { return m_rows; }
    int tickedCount() const { return m_ticked; }
    bool isTicked(int row) const;
    void setTicked(int row, bool ticked);
    void toggle(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showTick(int row);
    void showCount();
    void allClicked();
    void onCheckClicked(int col, int row);
    void onCellClicked(int col, int row);
    void onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *consumed);

    Grid *m_grid;
    int m_tickCol;
    int m_marked;
    QCheckBox *m_all;
    QLabel *m_count;
    QString m_cleared;
    bool m_blockClicks = false;
    int m_rows = 0;
    int m_ticked = 0;
    int m_anchor = 0; // the row of the last click, Space or Enter
};
