// The folder of the GeoTracker cleanup-site collections: its data object, dialog and items.
#include "layers/envsites/XGTSiteFolder.h"

#include "app/GAppData.h"
#include "layers/envsites/GTSiteDialog.h"
#include "layers/envsites/XGTSiteItem.h"
#include "layers/envsites/ZGTSite.h"

XGTSiteFolder::XGTSiteFolder(XItem* parent, const QString& text)
    : XEnvSiteFolder(parent, text, 10, QStringLiteral("GeoTracker Site Map"), QStringLiteral("XGTSiteFolder::AddXItem"))
{
    m_SecondKey = QStringLiteral("GeoTracker Map");
}

XGTSiteFolder::~XGTSiteFolder() = default;

int XGTSiteFolder::type() const
{
    return 3010;
}

ZEnvSiteData* XGTSiteFolder::newData() const
{
    return new ZGTSite;
}

EnvSiteAreaDialog* XGTSiteFolder::newDialog() const
{
    return new GTSiteDialog(GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

XEnvSiteItem* XGTSiteFolder::newItem(ZEnvSiteData* data)
{
    return new XGTSiteItem(this, static_cast<ZGTSite*>(data), QStringLiteral("Collection"));
}

XEnvSiteItem* XGTSiteFolder::restoredItem(QDataStream& in)
{
    return new XGTSiteItem(this, in, QStringLiteral("Collection"));
}
