#pragma once

#include "layers/envsites/GTUSTDialog.h"
#include "layers/envsites/XEnvSiteFolderOf.h"
#include "layers/envsites/XGTUSTItem.h"
#include "layers/envsites/ZGTUST.h"

// The "Permitted UST Facilities" folder: GeoTracker permitted UST collections.
class XGTUSTFolder : public XEnvSiteFolderOf<ZGTUST, GTUSTDialog, XGTUSTItem>
{
    Q_OBJECT
public:
    XGTUSTFolder(XItem* parent, const QString& text);
};
