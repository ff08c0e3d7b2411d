// The "Scatter Maps" folder: its menu, the creation of a map through the dialog, restoring saved
// maps and the count of time-step maps.
#include "layers/grids/XDMFolder.h"

#include "layers/grids/DataMappingDialog.h"
#include "layers/grids/XDMItem.h"
#include "layers/grids/ZDM.h"

XDMFolder::XDMFolder(XItem* parent, const QString& text)
    : DataMapFolder(parent, text, 8, 8)
{
    m_TypeKey = QStringLiteral("Data Map");
}

int XDMFolder::countTimeStepItems()
{
    int count = 0;
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XDMItem*>(child(i));
        if (item && item->m_DMData && item->isCheckedUpToRoot() && item->m_DMData->showsTimeStep())
            ++count;
    }
    return count;
}

void XDMFolder::AddXItem()
{
    createMap<DataMappingDialog, ZDM>(QStringLiteral("XDMFolder::AddXItem"),
        [this](ZDM* data) { return new XDMItem(this, data, QStringLiteral("Scatter Map")); });
}

void XDMFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XDMItem(this, in, QStringLiteral("Scatter Map")));
}
