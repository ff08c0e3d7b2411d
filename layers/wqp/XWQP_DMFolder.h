#pragma once

#include "layers/grids/DataMapFolder.h"

// The Water Quality Portal "Scatter Maps" folder (type 3008, key "WQP Data
// Map"): data maps of results, made through the creation dialog or read
// from a project without a download. Its expanded and shown state is entry
// 18 of the application state's folder arrays; the time period does not
// reach its maps.
class XWQP_DMFolder : public DataMapFolder
{
    Q_OBJECT
public:
    XWQP_DMFolder(XItem* parent, const QString& text);

    // A map from a project stream; one that cannot be built is dropped.
    void restoreItem(QDataStream& in) override;

public slots:
    // "Add...": runs the creation dialog and makes the map.
    void AddXItem() override;
};
