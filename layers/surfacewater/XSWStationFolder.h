#pragma once

#include "framework/XStateFolder.h"

// The "Surface Water Stations" folder: surface-water station collections.
// Its expanded state is entry 7 of the expanded array, its shown state
// entry 4 of the shown array, as stored projects have them.
class XSWStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    XSWStationFolder(XItem* parent, const QString& text);

    int type() const override;
};
