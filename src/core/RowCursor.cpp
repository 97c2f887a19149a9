/*
 * Builds text, whole-number and Null readings on top of value(), so a cursor needs to supply only
 * value().
 */
#include "RowCursor.h"

#include "TextUtil.h"

QString RowCursor::text(int column) const
{
    return NullToStr(value(column));
}

qint64 RowCursor::integer(int column) const
{
    return value(column).toLongLong();
}

bool RowCursor::isNull(int column) const
{
    return value(column).isNull();
}
