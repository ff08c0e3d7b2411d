#pragma once

#include "layers/envsites/XEnvSiteFolder.h"

// The "Cleanup Program Sites" folder: GeoTracker cleanup-site collections,
// also those stored under the older key "GeoTracker Map". It shares its state
// entries with the EnviroStor sites folder.
class XGTSiteFolder : public XEnvSiteFolder
{
    Q_OBJECT
public:
    XGTSiteFolder(XItem* parent, const QString& text);
    ~XGTSiteFolder() override;

    int type() const override;

protected:
    ZEnvSiteData* newData() const override;
    EnvSiteAreaDialog* newDialog() const override;
    XEnvSiteItem* newItem(ZEnvSiteData* data) override;
    XEnvSiteItem* restoredItem(QDataStream& in) override;
};
