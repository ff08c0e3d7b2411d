#pragma once

#include "layers/nwis/XNWISItem.h"

class XFolder;
class ZNWISData;

// The tree item of an NWIS layer of USGS groundwater wells (type 126).
class XNWISWellItem : public XNWISItem
{
    Q_OBJECT
public:
    static constexpr int TypeId = 126;

    // A new layer from an accepted site search on data, named baseName #n.
    XNWISWellItem(XFolder* folder, ZNWISData* data, const QString& baseName);
    // A stored layer read from the stream.
    XNWISWellItem(XFolder* folder, QDataStream& in, const QString& name);
    ~XNWISWellItem() override;

    int type() const override;

public slots:
    // The groundwater-level viewer on the selected displayed sites: made on
    // the first call, shown again on later ones.
    void DisplayData() override;
};
