#pragma once

#include <QString>
#include <Qt>

class QLabel;
class QWidget;

// A sunken white panel that shows a total or a balance in bold, named for its control.
QLabel *TotalPanel(QWidget *parent, const QString &name, Qt::Alignment align = Qt::AlignRight,
                   int minimumWidth = 0);
