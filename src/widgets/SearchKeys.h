#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The keys every search screen shares, so that they behave alike: Enter on a focused push
// button presses it, Enter in the last box of the search row searches, Esc leaves the screen
// (with the screen's own question where it asks one). Keys a box or a grid uses itself (Esc
// while a cell is edited, an open drop-down list) stay theirs.
class SearchKeys : public QObject
{
public:
    // lastBox and search may be null where the screen's boxes start the search themselves.
    static void install(QWidget *screen, QWidget *lastBox, std::function<void()> search,
                        std::function<void()> leave);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SearchKeys(QWidget *screen, QWidget *lastBox, std::function<void()> search,
               std::function<void()> leave);

    QWidget *m_screen;
    QWidget *m_lastBox;
    std::function<void()> m_search;
    std::function<void()> m_leave;
};
