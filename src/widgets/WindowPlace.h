#pragma once

#include <QMetaType>
#include <QPoint>

class QWidget;

// Places a look-up window at the position the shop is used to, given in twips from the top
// left corner of the opener's window, moved in where the screen is too small.
void PlaceWindow(QWidget *window, QWidget *opener, int leftTwips, int topTwips);

// Where a screen opens in the main window's work area: centred, centred across at the top,
// at a place given in twips from the area's corner, or filling the whole area (and following
// it when it grows).
struct ScreenPlace
{
    enum class Kind { Centred, CentredAtTop, At, FillWorkArea };

    Kind kind = Kind::Centred;
    QPoint pixels;

    static ScreenPlace at(int leftTwips, int topTwips);
    static ScreenPlace centredAtTop();
    static ScreenPlace fillWorkArea();
};
Q_DECLARE_METATYPE(ScreenPlace)

// A screen names its place when it is made; the main window reads it when it opens it.
void SetScreenPlace(QWidget *screen, const ScreenPlace &place);
ScreenPlace ScreenPlaceOf(const QWidget *screen);
