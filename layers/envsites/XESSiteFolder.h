#pragma once

#include "layers/envsites/ESSiteDialog.h"
#include "layers/envsites/XESSiteItem.h"
#include "layers/envsites/XEnvSiteFolderOf.h"
#include "layers/envsites/ZESSite.h"

// The "EnviroStor Sites" folder: EnviroStor site collections. It shares its
// state entries with the cleanup sites folder (both are folders of type 3010).
class XESSiteFolder : public XEnvSiteFolderOf<ZESSite, ESSiteDialog, XESSiteItem>
{
    Q_OBJECT
public:
    XESSiteFolder(XItem* parent, const QString& text);
};
