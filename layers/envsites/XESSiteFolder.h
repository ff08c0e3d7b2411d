#pragma once

#include "layers/envsites/XEnvSiteFolder.h"

// The "EnviroStor Sites" folder: EnviroStor site collections. It shares its
// state entries with the cleanup sites folder (both are folders of type 3010).
class XESSiteFolder : public XEnvSiteFolder
{
    Q_OBJECT
public:
    XESSiteFolder(XItem* parent, const QString& text);
    ~XESSiteFolder() override;

    int type() const override;

protected:
    ZEnvSiteData* newData() const override;
    EnvSiteAreaDialog* newDialog() const override;
    XEnvSiteItem* newItem(ZEnvSiteData* data) override;
    XEnvSiteItem* restoredItem(QDataStream& in) override;
};
