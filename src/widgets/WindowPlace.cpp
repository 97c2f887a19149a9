/*
 * Turns twip positions into pixels. It moves a look-up window relative to its opener, kept inside
 * the screen's free area, and stores or reads a screen's ScreenPlace as a dynamic property for the
 * main window.
 */
#include "WindowPlace.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

const char kScreenPlace[] = "torvikScreenPlace";

} // namespace

void PlaceWindow(QWidget *window, QWidget *opener, int leftTwips, int topTwips)
{
    QPoint origin;
    // Without an opener, the offset is counted from (0, 0) on the primary screen.
    QScreen *screen = QGuiApplication::primaryScreen();
    if (opener) {
        const QWidget *top = opener->window();
        origin = top->geometry().topLeft();
        screen = top->screen();
    }
    window->adjustSize();
    QPoint at = origin + QPoint(TwipsToPixels(leftTwips), TwipsToPixels(topTwips));
    if (screen) {
        const QRect room = screen->availableGeometry();
        // Example: with a free area from x 0 to 1919, an 800-wide window and a wanted x of 1500,
        // the window lands at min(1500, 1119) = 1119.
        at.setX(qMax(room.left(), qMin(at.x(), room.right() - window->frameGeometry().width())));
        at.setY(qMax(room.top(), qMin(at.y(), room.bottom() - window->frameGeometry().height())));
    }
    window->move(at);
}

ScreenPlace ScreenPlace::at(int leftTwips, int topTwips)
{
    return {Kind::At, QPoint(TwipsToPixels(leftTwips), TwipsToPixels(topTwips))};
}

ScreenPlace ScreenPlace::centredAtTop()
{
    return {Kind::CentredAtTop, QPoint()};
}

ScreenPlace ScreenPlace::fillWorkArea()
{
    return {Kind::FillWorkArea, QPoint()};
}

void SetScreenPlace(QWidget *screen, const ScreenPlace &place)
{
    screen->setProperty(kScreenPlace, QVariant::fromValue(place));
}

// A screen that never named its place yields a default ScreenPlace, which is Centred.
ScreenPlace ScreenPlaceOf(const QWidget *screen)
{
    return screen->property(kScreenPlace).value<ScreenPlace>();
}
