/*
 * Hands the copy to ShopMove::copyInto with the same arguments.
 */
#include "ShopCopy.h"

#include "ShopMove.h"

bool copyShop(const DataPaths &from, Stores &to, QString *error)
{
    return ShopMove::copyInto(from, to, error);
}
