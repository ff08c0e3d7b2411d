// The folder of the GeoTracker cleanup-site collections.
#include "layers/envsites/XGTSiteFolder.h"

XGTSiteFolder::XGTSiteFolder(XItem* parent, const QString& text)
    : XEnvSiteFolderOf(parent, text, 3010, 10, QStringLiteral("GeoTracker Site Map"),
          QStringLiteral("XGTSiteFolder::AddXItem"))
{
    m_SecondKey = QStringLiteral("GeoTracker Map");
}
