#pragma once

#include <QString>

class QPushButton;
class QWidget;

// The least width of buttons that stand in an even row.
constexpr int kEvenButtonWidth = 88;

// A push button of a screen, named for its control. It is never the default button: Enter
// belongs to the fields, which move on or search with it. minimumWidth keeps a row of
// buttons even (0 leaves the width to the caption).
QPushButton *ScreenButton(QWidget *parent, const QString &name, const QString &caption,
                          int minimumWidth = 0);
