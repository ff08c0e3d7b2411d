#include "layers/basemaps/XOSMFolder.h"

#include "layers/basemaps/XOSMItem.h"
#include "layers/basemaps/ZOSM.h"

#include <QTreeWidget>

XOSMFolder::XOSMFolder(QTreeWidget* tree, const QString& text)
    : XStateFolder(tree, text, 4, 5)
{
    m_TypeKey = QStringLiteral("Base Map");
    m_SecondKey = QStringLiteral("Street Map");
}

int XOSMFolder::type() const
{
    return 3007;
}

void XOSMFolder::restoreItem(QDataStream& in)
{
    auto* item = new XOSMItem(this, in, QStringLiteral("Base Map"));
    if (!item->m_Data || !item->m_Created) {
        delete item;
        return;
    }
    item->setObjectName(item->m_Data->m_GuidKey);
    if (isExpanded()) {
        if (QTreeWidget* tree = treeWidget())
            tree->setCurrentItem(item);
    }
}

QList<XOSMItem*> XOSMFolder::checkedMaps() const
{
    QList<XOSMItem*> maps;
    for (int i = 0; i < childCount(); ++i) {
        auto* item = dynamic_cast<XOSMItem*>(child(i));
        if (item && item->type() == XOSMItem::TypeId && item->isChecked() && item->m_Map)
            maps.append(item);
    }
    return maps;
}

void XOSMFolder::setStopLoading(bool stop)
{
    for (XOSMItem* item : checkedMaps())
        item->m_Map->m_StopLoading = stop;
}

void XOSMFolder::maintainTileCaches()
{
    for (XOSMItem* item : checkedMaps())
        item->m_Map->purgeStaleTiles();
}
