// The folder of the GeoTracker permitted UST collections.
#include "layers/envsites/XGTUSTFolder.h"

XGTUSTFolder::XGTUSTFolder(XItem* parent, const QString& text)
    : XEnvSiteFolderOf(parent, text, 3011, 11, QStringLiteral("GeoTracker Permitted UST Map"),
          QStringLiteral("XGTUSTFolder::AddXItem"))
{
}
