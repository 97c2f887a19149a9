#pragma once

#include <QString>
#include <QVariantList>

// A long list's statement in its parts, so that its first page can be read on its own: by
// an order the engine reads from an index, at once, and then the rest by the order as
// written (a scan and a sort, faster for every row), without the rows already read.
struct ListStatement
{
    QString select; // "select … from …"
    QString where; // the condition without "where"; empty for every row
    QVariantList params; // the condition's
    QString order; // the whole list's order, without "order by"
    // The same condition and order written so that the first page is read by an index;
    // empty: where and order.
    QString firstWhere;
    QString firstOrder;
    // The selected column that tells rows apart (its place and its name); without one the
    // list is read by one statement.
    int keyColumn = -1;
    QString key;

    bool isEmpty() const { return select.isEmpty(); }
    bool paged() const { return keyColumn >= 0 && !key.isEmpty(); }
    // The whole list as one statement.
    QString sql() const;
    // The first rows, by firstOrder.
    QString firstPage(int rows) const;
    // Every row whose key is not among keys, by order; its parameters are params then keys.
    QString rest(int keys) const;
};
