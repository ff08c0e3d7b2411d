#pragma once

#include "framework/XStateFolder.h"

// The "Cleanup Program Sites" folder: GeoTracker cleanup sites. It shares its
// state entries with the EnviroStor sites folder.
class XGTSiteFolder : public XStateFolder
{
    Q_OBJECT
public:
    XGTSiteFolder(XItem* parent, const QString& text);

    int type() const override;
};
