/*
 * Paints the area's viewport in a fixed colour and then covers it with the picture, drawn once at
 * its own size from the top-left corner, or, when there is no picture, with the tile repeated over
 * the whole viewport. Setting either one repaints at once. On each resize, every screen marked to
 * fill the area is stretched to the viewport's new size.
 */
#include "WorkArea.h"

#include "WindowPlace.h"

#include <QMdiSubWindow>
#include <QResizeEvent>

#include <QPaintEvent>
#include <QPainter>

WorkArea::WorkArea(QWidget *parent)
    : QMdiArea(parent)
    , m_colour(5, 126, 128)
{
    setObjectName(QStringLiteral("mdiArea"));
    // A closed screen hands the work back to the screen used before it, not to the one
    // opened first (the dashboard beneath everything).
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setBackground(m_colour);
}

void WorkArea::setTile(const QPixmap &tile)
{
    m_tile = tile;
    viewport()->update();
}

void WorkArea::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    viewport()->update();
}

void WorkArea::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), m_colour);
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
    else if (!m_tile.isNull())
        painter.drawTiledPixmap(viewport()->rect(), m_tile);
}

void WorkArea::resizeEvent(QResizeEvent *event)
{
    QMdiArea::resizeEvent(event);
    const QSize room = viewport()->size();
    const auto windows = subWindowList();
    for (QMdiSubWindow *sub : windows) {
        // Minimized and maximized sub-windows are skipped, so a plain geometry never overrides
        // their state.
        if (sub->widget() && ScreenPlaceOf(sub->widget()).kind == ScreenPlace::Kind::FillWorkArea
            && !sub->isMinimized() && !sub->isMaximized()) {
            sub->setGeometry(QRect(QPoint(0, 0), room));
        }
    }
}
