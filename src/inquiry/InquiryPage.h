#pragma once

#include "DateBoxes.h"
#include "InquiryGrid.h"
#include "InquiryLayout.h"

#include <QWidget>

class Grid;
class Prompter;
class QComboBox;
class QLineEdit;
class QPushButton;
class Session;

// One tab of frm고객별정비내역: its search controls, its grid and its three buttons. The page
// lays them out, keeps the focus rules of its boxes and paints what a fill found; what the
// buttons and the Enter key start, the screen does (the signals below).
class InquiryPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGridRows = 1000;

    InquiryPage(InquiryTab tab, Session &session, QWidget *parent = nullptr);

    InquiryTab tab() const { return m_tab; }
    const InquiryLayout &layout() const { return m_layout; }
    Grid *grid() const { return m_grid; }
    QComboBox *kindList() const { return m_kind; } // tabs 0 to 2, otherwise nullptr
    QLineEdit *searchBox() const { return m_text; }
    QLineEdit *fromBox() const { return m_from; } // tabs with a period, otherwise nullptr
    QLineEdit *toBox() const { return m_to; }
    QPushButton *viewButton() const { return m_view; }
    QPushButton *printButton() const { return m_print; }
    // 이력서(&R) on the customer tabs (a vehicle's service history); nullptr on the others.
    QPushButton *historyButton() const { return m_history; }
    QPushButton *closeButton() const { return m_close; }
    bool hasPeriod() const { return m_from != nullptr; }
    bool searchesCompany() const { return m_kind == nullptr; }

    // The boxes as they stand (kind "소속회사" on the company tabs).
    InquirySearch search() const;
    // The period as Enter leaves it, before a fill or a print reads it; false after the
    // message when a box holds no date. True on the tabs without a period.
    bool takeDates(Prompter &prompter, DateBoxes::Empty empty);

    // The grid as a fill starts it: no text, no colour, no border, 1000 rows, cell (1, 1).
    void clearGrid();
    // Changing to this tab: the grid cleared, the box emptied, the dates set to the working
    // date, the focus on the kind list or the company box.
    void reset();
    // Tabs 1 and 2: the headers of columns 1 and 2 follow the kind list.
    void setHeadersFor(SearchKind kind);
    // The rows of a fill with their colours and borders; the grid grows past 1000 rows.
    void paint(InquiryGrid grid);
    // The first rows of a fill that is still running.
    void paintFirst(const InquiryGrid &sofar, int rows);

signals:
    void runRequested(); // 조회(&F), or Enter where the tab runs
    void searchEntered(); // Enter in txt2 .. txt6: the customer look-up comes first
    void printRequested();
    void historyRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    bool boxKey(QObject *box, int key);
    void normaliseDate(QLineEdit *box);
    void paintMarks(const InquiryGrid &grid, int rows);

    InquiryTab m_tab;
    InquiryLayout m_layout;
    Session &m_session;
    Grid *m_grid;
    QComboBox *m_kind = nullptr;
    QPushButton *m_wordButton;
    QLineEdit *m_text;
    QPushButton *m_dateButton = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_to = nullptr;
    QPushButton *m_view;
    QPushButton *m_print;
    QPushButton *m_history = nullptr;
    QPushButton *m_close;
};
