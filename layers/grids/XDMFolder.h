#pragma once

#include "layers/grids/DataMapFolder.h"

// The "Scatter Maps" folder (type 3008, key "Data Map"): data maps of classed values, made through
// the creation dialog or read from a project. It tells the main window how many of them show the
// View menu's current time step. Its expanded and shown state is entry 8 of the application
// state's folder arrays.
class XDMFolder : public DataMapFolder
{
    Q_OBJECT
public:
    XDMFolder(XItem* parent, const QString& text);

    // A map from a project stream, downloaded again; one that cannot be built is dropped.
    void restoreItem(QDataStream& in) override;

    // The maps checked up to the root that show the current time step (display types 3, 4, 5, 7).
    int countTimeStepItems();

public slots:
    // "Add...": runs the creation dialog and makes the map.
    void AddXItem() override;
};
