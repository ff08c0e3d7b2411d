// A folder whose layers come from a creation dialog: the folder menu, new layers and restored ones.
#include "framework/XCreationFolder.h"

#include "app/XUtility.h"
#include "framework/XObjectItem.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

XCreationFolder::XCreationFolder(XItem* parent, const QString& text, int folderType, int stateIndex,
    const QString& typeKey, const QString& usageTag)
    : XStateFolder(parent, text, stateIndex, stateIndex)
    , m_FolderType(folderType)
    , m_UsageTag(usageTag)
{
    m_TypeKey = typeKey;
}

int XCreationFolder::type() const
{
    return m_FolderType;
}

Qt::WindowFlags XCreationFolder::dialogFlags()
{
    return Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}

void XCreationFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XCreationFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XCreationFolder::AddXItem()
{
    XObjectItem* item = newLayer();
    if (!item)
        return;
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(m_UsageTag);
}

void XCreationFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(restoredLayer(in));
}
