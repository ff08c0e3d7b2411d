// The folder of the EnviroStor site collections: its data object, dialog and items.
#include "layers/envsites/XESSiteFolder.h"

#include "app/GAppData.h"
#include "layers/envsites/ESSiteDialog.h"
#include "layers/envsites/XESSiteItem.h"
#include "layers/envsites/ZESSite.h"

XESSiteFolder::XESSiteFolder(XItem* parent, const QString& text)
    : XEnvSiteFolder(parent, text, 10, QStringLiteral("EnviroStor Site Map"), QStringLiteral("XESSiteFolder::AddXItem"))
{
}

XESSiteFolder::~XESSiteFolder() = default;

int XESSiteFolder::type() const
{
    return 3010;
}

ZEnvSiteData* XESSiteFolder::newData() const
{
    return new ZESSite;
}

EnvSiteAreaDialog* XESSiteFolder::newDialog() const
{
    return new ESSiteDialog(GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

XEnvSiteItem* XESSiteFolder::newItem(ZEnvSiteData* data)
{
    return new XESSiteItem(this, static_cast<ZESSite*>(data), QStringLiteral("Collection"));
}

XEnvSiteItem* XESSiteFolder::restoredItem(QDataStream& in)
{
    return new XESSiteItem(this, in, QStringLiteral("Collection"));
}
