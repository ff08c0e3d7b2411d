// The folder of the GeoTracker permitted UST collections: its data object, dialog and items.
#include "layers/envsites/XGTUSTFolder.h"

#include "app/GAppData.h"
#include "layers/envsites/GTUSTDialog.h"
#include "layers/envsites/XGTUSTItem.h"
#include "layers/envsites/ZGTUST.h"

XGTUSTFolder::XGTUSTFolder(XItem* parent, const QString& text)
    : XEnvSiteFolder(parent, text, 11, QStringLiteral("GeoTracker Permitted UST Map"), QStringLiteral("XGTUSTFolder::AddXItem"))
{
}

XGTUSTFolder::~XGTUSTFolder() = default;

int XGTUSTFolder::type() const
{
    return 3011;
}

ZEnvSiteData* XGTUSTFolder::newData() const
{
    return new ZGTUST;
}

EnvSiteAreaDialog* XGTUSTFolder::newDialog() const
{
    return new GTUSTDialog(GAppData::dialogParent(),
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

XEnvSiteItem* XGTUSTFolder::newItem(ZEnvSiteData* data)
{
    return new XGTUSTItem(this, static_cast<ZGTUST*>(data), QStringLiteral("Collection"));
}

XEnvSiteItem* XGTUSTFolder::restoredItem(QDataStream& in)
{
    return new XGTUSTItem(this, in, QStringLiteral("Collection"));
}
