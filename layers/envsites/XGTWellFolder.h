#pragma once

#include "layers/envsites/GTWellDialog.h"
#include "layers/envsites/XEnvSiteFolderOf.h"
#include "layers/envsites/XGTWellItem.h"
#include "layers/envsites/ZGTWells.h"

// The "Monitoring Wells" folder: GeoTracker monitoring-well collections.
// "Add..." runs the wells dialog and makes "Collection #n" from its area
// and counts; stored collections are rebuilt from a project; a change of
// the time period redraws the checked collections.
class XGTWellFolder : public XEnvSiteFolderOf<ZGTWells, GTWellDialog, XGTWellItem>
{
    Q_OBJECT
public:
    XGTWellFolder(XItem* parent, const QString& text);

    void setTimePeriod(int periodId) override;
};
