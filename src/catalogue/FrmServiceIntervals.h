#pragma once

#include "ServiceRuleStore.h"

#include <QWidget>

class Grid;
class QPushButton;
struct AppContext;

// "정비주기 등록": the services the reminders follow, one grid row each, edited in place and
// stored at once: whether it is in use, its name, the words and the catalogue code its lines
// are found by, and its interval in km and months. F4 deletes the active row. An empty list
// can take the starter set.
class FrmServiceIntervals : public QWidget
{
    Q_OBJECT
public:
    enum Column { Active = 1, Name, Keywords, PartCode, Km, Months, Code };

    explicit FrmServiceIntervals(AppContext &context, QWidget *parent = nullptr);

    Grid *grid() const { return m_grid; }
    QPushButton *starterButton() const { return m_starter; }

    // Every rule from row 1, the first free row's name cell active.
    void fill();
    // Stores row as a new rule (no code yet) or over its rule.
    bool storeRow(int row);
    void addStarterSet();
    // F4: the active row's rule after the question.
    void deleteActiveRow();
    void askClose();
    // The reminders' summary brought to the rules as edited.
    void catchUpReminders();

    // The words under the grid: what the columns mean and where the starter set comes from.
    static QString noteText();

private:
    ServiceRule rowRule(int row) const;
    void onEditEnded(int col, int row, bool changed);
    void onCheckClicked(int col, int row);
    void onKeyDown(int key, Qt::KeyboardModifiers modifiers, bool *consumed);

    AppContext &m_context;
    ServiceRuleStore m_store;
    Grid *m_grid;
    QPushButton *m_starter;
    QPushButton *m_close;
    int m_rules = 0;
    bool m_open = false;
};
