/*
 * Builds a named push button that does not act on Enter by itself, so the screen's own key
 * handling decides what Enter does.
 */
#include "ScreenButton.h"

#include <QPushButton>

QPushButton *ScreenButton(QWidget *parent, const QString &name, const QString &caption,
                          int minimumWidth)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    if (minimumWidth > 0)
        b->setMinimumWidth(minimumWidth);
    return b;
}
