#pragma once

#include "layers/nwis/XNWISSiteFolder.h"

#include <QDataStream>
#include <QString>

// An NWIS folder of one kind of site: its new layers start from a Data
// object, and it makes and restores layers of the Item class.
template <class Data, class Item>
class XNWISKindFolder : public XNWISSiteFolder
{
protected:
    using XNWISSiteFolder::XNWISSiteFolder;

    ZNWISData* newData() const override { return new Data; }
    XNWISItem* newItem(ZNWISData* data) override { return new Item(this, data, QStringLiteral("Collection")); }
    XNWISItem* restoredItem(QDataStream& in) override { return new Item(this, in, QStringLiteral("NWIS")); }
};
