#pragma once

#include "framework/XStateFolder.h"

// The "Surface Water Stations" folder: surface-water station collections. It makes new
// collections from the station selection dialog and restores stored ones (type key "SWStation").
// Its expanded state is entry 7 of the expanded array, its shown state entry 4 of the shown
// array, as stored projects have them.
class XSWStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    XSWStationFolder(XItem* parent, const QString& text);

    int type() const override;
    // "Add..." and, while the folder has collections, showing, hiding and removing them all.
    void contextMenu() override;
    // The checked collections redraw.
    void setTimePeriod(int periodId) override;
    // A damaged collection, or one that does not build, is dropped silently.
    void restoreItem(QDataStream& in) override;

public slots:
    // Runs the station selection dialog and adds "Station Collection #n" with the chosen stations;
    // nothing is added when the dialog is cancelled or no station loads.
    void AddXItem() override;
};
