#include "framework/XObjectItem.h"

XObjectItem* XObjectItem::asObjectItem()
{
    return this;
}
