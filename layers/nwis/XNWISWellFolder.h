#pragma once

#include "layers/nwis/XNWISKindFolder.h"
#include "layers/nwis/XNWISWellItem.h"
#include "layers/nwis/ZNWISWellData.h"

// The NWIS "Wells" folder: layers of USGS well sites.
class XNWISWellFolder : public XNWISKindFolder<ZNWISWellData, XNWISWellItem>
{
    Q_OBJECT
public:
    XNWISWellFolder(XItem* parent, const QString& text);
};
