/*
 * Builds a named, sunken, bold label for totals. The given horizontal alignment is always combined
 * with vertical centring, and a width of 0 or less keeps the label's natural width.
 */
#include "TotalPanel.h"

#include <QLabel>

QLabel *TotalPanel(QWidget *parent, const QString &name, Qt::Alignment align, int minimumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(align | Qt::AlignVCenter);
    if (minimumWidth > 0)
        label->setMinimumWidth(minimumWidth);
    label->setStyleSheet(QStringLiteral("QLabel { background: white; font-weight: bold; "
                                        "padding: 2px 6px; }"));
    return label;
}
