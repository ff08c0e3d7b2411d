#pragma once

#include "layers/envsites/GTSiteDialog.h"
#include "layers/envsites/XEnvSiteFolderOf.h"
#include "layers/envsites/XGTSiteItem.h"
#include "layers/envsites/ZGTSite.h"

// The "Cleanup Program Sites" folder: GeoTracker cleanup-site collections,
// also those stored under the older key "GeoTracker Map". It shares its state
// entries with the EnviroStor sites folder.
class XGTSiteFolder : public XEnvSiteFolderOf<ZGTSite, GTSiteDialog, XGTSiteItem>
{
    Q_OBJECT
public:
    XGTSiteFolder(XItem* parent, const QString& text);
};
