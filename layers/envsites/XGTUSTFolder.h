#pragma once

#include "layers/envsites/XEnvSiteFolder.h"

// The "Permitted UST Facilities" folder: GeoTracker permitted UST collections.
class XGTUSTFolder : public XEnvSiteFolder
{
    Q_OBJECT
public:
    XGTUSTFolder(XItem* parent, const QString& text);
    ~XGTUSTFolder() override;

    int type() const override;

protected:
    ZEnvSiteData* newData() const override;
    EnvSiteAreaDialog* newDialog() const override;
    XEnvSiteItem* newItem(ZEnvSiteData* data) override;
    XEnvSiteItem* restoredItem(QDataStream& in) override;
};
