#pragma once

#include "layers/nwis/XNWISItem.h"

#include <QDataStream>
#include <QString>

class XFolder;

// An NWIS layer item of one kind of site: a stored layer reads itself into
// a fresh Data object.
template <class Data>
class XNWISKindItem : public XNWISItem
{
public:
    // A new layer from an accepted site search on data, named baseName #n.
    XNWISKindItem(XFolder* folder, ZNWISData* data, const QString& baseName)
        : XNWISItem(folder, data, baseName)
    {
    }
    // A stored layer read from the stream.
    XNWISKindItem(XFolder* folder, QDataStream& in, const QString& name)
        : XNWISItem(folder, new Data, in, name)
    {
    }
};
