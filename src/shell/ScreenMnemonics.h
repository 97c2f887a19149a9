#pragma once

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMdiArea;
class QWidget;

// The menu bar's access keys (정비내역 등록/조회(&M), 종료(&X), …) are letters the screens give
// their own buttons too (메모장(&M), 종료(&X)). Qt takes two holders of one key as ambiguous:
// the first Alt+X opened the program's exit question instead of closing the screen, the next
// only moved the focus. What the user means is the screen in front of him: when exactly one
// control of the active screen carries the key, that control takes it, as the key of a
// screen's own button always did.
class ScreenMnemonics : public QObject
{
    Q_OBJECT
public:
    // Watches the keys of the whole application for the screens of area.
    ScreenMnemonics(QMdiArea *area, QObject *parent);

    // The one visible, enabled button or labelled field of the active screen that Alt+key
    // names, when the keyboard is in that screen; nullptr otherwise.
    QWidget *target(const QKeyEvent *key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMdiArea *m_area;
    QPointer<QWidget> m_pending; // claimed at the shortcut check, acted on at the key press
};
