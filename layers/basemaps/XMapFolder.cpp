// The folder of the aerial-photo layers: restoring them from a project and
// passing view changes on to them.
#include "layers/basemaps/XMapFolder.h"

#include "app/LoadingScope.h"
#include "layers/basemaps/VTiledMap.h"
#include "layers/basemaps/XTiledMapItem.h"

#include <QTreeWidget>

XMapFolder::XMapFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 3, 3)
{
    m_TypeKey = QStringLiteral("Aerial Photo");
}

int XMapFolder::type() const
{
    return 3000;
}

void XMapFolder::restoreItem(QDataStream& in)
{
    auto* item = new XTiledMapItem(this, in, QStringLiteral("Tiled Map"));
    if (!item->Data || !item->m_Created) {
        delete item;
        return;
    }
    if (isExpanded()) {
        if (QTreeWidget* tree = treeWidget())
            tree->setCurrentItem(item);
    }
}

void XMapFolder::redrawItems()
{
    updateTiledMaps();
}

void XMapFolder::updateTiledMaps()
{
    if (!isCheckedUpToRoot())
        return;
    const LoadingScope loading;
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XTiledMapItem*>(child(i));
        if (item && item->type() == XTiledMapItem::TypeId && item->isChecked() && item->Visual)
            item->Visual->UpdateView();
    }
}
