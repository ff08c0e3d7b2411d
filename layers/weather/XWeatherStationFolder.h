#pragma once

#include "framework/XStateFolder.h"

// The "Weather Stations" folder: weather-station collections. It makes new collections from the
// selection dialog and restores stored ones (type key "Weather Stations").
class XWeatherStationFolder : public XStateFolder
{
    Q_OBJECT
public:
    XWeatherStationFolder(XItem* parent, const QString& text);

    int type() const override;
    // "Add..." and, while the folder has collections, showing, hiding and removing them all.
    void contextMenu() override;
    // The checked collections redraw for the new period.
    void setTimePeriod(int periodId) override;
    // A damaged collection, or one that does not build, is dropped silently.
    void restoreItem(QDataStream& in) override;

public slots:
    // Runs the selection dialog on a new collection and adds "Collection #n" with the chosen
    // stations; nothing is added when the dialog is cancelled or no station loads.
    void AddXItem() override;
};
