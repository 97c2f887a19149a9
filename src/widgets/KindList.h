#pragma once

#include "SearchKind.h"

class QComboBox;

// A screen's search-kind list: the labels of the kinds' table, each item carrying its kind.
namespace KindList {

void fill(QComboBox *list, const QList<SearchKind> &kinds);
// The chosen kind; the first of the list when nothing is chosen.
SearchKind current(const QComboBox *list);

} // namespace KindList
