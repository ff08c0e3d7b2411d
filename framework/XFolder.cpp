#include "framework/XFolder.h"

#include "app/GAppData.h"
#include "framework/XObjectItem.h"
#include "framework/ZObjectData.h"

XFolder::XFolder(XItem* parent, const QString& text)
    : XItem(parent, text)
{
    m_IsFolder = true;
    setCheckState(0, Qt::Unchecked);
}

XFolder::XFolder(QTreeWidget* tree, const QString& text)
    : XItem(tree, text)
{
    m_IsFolder = true;
    setCheckState(0, Qt::Unchecked);
}

XItem* XFolder::childItem(int index) const
{
    return dynamic_cast<XItem*>(child(index));
}

void XFolder::collectObjectData()
{
    for (int i = 0; i < childCount(); ++i) {
        XItem* node = childItem(i);
        if (XFolder* folder = dynamic_cast<XFolder*>(node))
            folder->collectObjectData();
        else if (node && node->m_Data && g_AppData)
            g_AppData->m_SaveObjects.append(node->m_Data);
    }
}

void XFolder::restoreState()
{
}

QStringList XFolder::childNames(bool checkedOnly)
{
    QStringList names;
    for (int i = 0; i < childCount(); ++i) {
        const QTreeWidgetItem* node = child(i);
        if (!checkedOnly || node->checkState(0) == Qt::Checked)
            names << node->text(0);
    }
    return names;
}

QStringList XFolder::childDataNames(bool checkedOnly)
{
    QStringList names;
    for (int i = 0; i < childCount(); ++i) {
        const XItem* node = childItem(i);
        if (node && node->m_Data && (!checkedOnly || node->isChecked()))
            names << node->m_Data->m_GuidKey;
    }
    return names;
}

XObjectItem* XFolder::findItemByDataName(const QString& key)
{
    for (int i = 0; i < childCount(); ++i) {
        XItem* node = childItem(i);
        XObjectItem* item = node ? node->asObjectItem() : nullptr;
        if (item && item->m_Data && item->m_Data->m_GuidKey == key)
            return item;
    }
    return nullptr;
}
