/*
 * Each item's data holds the kind's integer value, which is read back into a kind.
 */
#include "KindList.h"

#include <QComboBox>

namespace KindList {

void fill(QComboBox *list, const QList<SearchKind> &kinds)
{
    list->clear();
    for (SearchKind k : kinds)
        list->addItem(SearchKinds::label(k), int(k));
}

SearchKind current(const QComboBox *list)
{
    // Index -1, meaning nothing is chosen, falls back to item 0.
    const int index = list->currentIndex() < 0 ? 0 : list->currentIndex();
    return SearchKind(list->itemData(index).toInt());
}

} // namespace KindList
