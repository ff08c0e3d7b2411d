#pragma once

#include "framework/XStateFolder.h"

// The "Monitoring Wells" folder: GeoTracker monitoring-well collections.
// "Add..." runs the wells dialog and makes "Collection #n" from its area
// and counts; stored collections are rebuilt from a project; a change of
// the time period redraws the checked collections.
class XGTWellFolder : public XStateFolder
{
    Q_OBJECT
public:
    XGTWellFolder(XItem* parent, const QString& text);

    int type() const override;
    void contextMenu() override;
    // A stored collection that cannot be rebuilt is dropped silently.
    void restoreItem(QDataStream& in) override;
    void setTimePeriod(int periodId) override;

public slots:
    // A cancelled dialog leaves no trace; a collection without wells is
    // dropped after its warning.
    void AddXItem() override;
};
