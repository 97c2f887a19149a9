#pragma once

#include "SearchKind.h"

#include <QtGlobal>

// A search kind as a test's table writes it: by the label its list shows.
inline SearchKind KindOf(const QString &label)
{
    const std::optional<SearchKind> kind = SearchKinds::fromLabel(label);
    if (!kind)
        qFatal("no search kind is labelled %s", qPrintable(label));
    return *kind;
}
