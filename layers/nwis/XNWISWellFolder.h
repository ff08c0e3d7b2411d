#pragma once

#include "layers/nwis/XNWISSiteFolder.h"

// The NWIS "Wells" folder: layers of USGS well sites.
class XNWISWellFolder : public XNWISSiteFolder
{
    Q_OBJECT
public:
    XNWISWellFolder(XItem* parent, const QString& text);

protected:
    ZNWISData* newData() const override;
    XNWISItem* newItem(ZNWISData* data) override;
    XNWISItem* restoredItem(QDataStream& in) override;
};
