#pragma once

#include <QString>
#include <QStringList>

// The starter lists a new shop can put into an empty code category with one click: Korean
// vehicle regions, common car models, colours and insurers. They ship with the program.
class StarterCodes
{
public:
    // The starter names of a category; empty for a category without a starter list.
    static QStringList forCategory(const QString &category);
};
