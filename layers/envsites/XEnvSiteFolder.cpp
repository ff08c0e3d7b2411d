// The shared folder behaviour of the environmental-site and monitoring-well families: new
// layers through the family's dialog, restored layers and the folder menu.
#include "layers/envsites/XEnvSiteFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/envsites/XEnvSiteItem.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

// The state index is passed twice to XStateFolder. typeKey goes into the inherited m_TypeKey, and
// usageTag is kept for the run-time log.
XEnvSiteFolder::XEnvSiteFolder(XItem* parent, const QString& text, int folderType, int stateIndex,
    const QString& typeKey, const QString& usageTag)
    : XStateFolder(parent, text, stateIndex, stateIndex)
    , m_FolderType(folderType)
    , m_UsageTag(usageTag)
{
    m_TypeKey = typeKey;
}

XEnvSiteFolder::~XEnvSiteFolder() = default;

int XEnvSiteFolder::type() const
{
    return m_FolderType;
}

void XEnvSiteFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XEnvSiteFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

// When the dialog is cancelled, the fresh data object is deleted here, since no item took it.
void XEnvSiteFolder::AddXItem()
{
    ZEnvSiteData* data = newData();
    if (!runDialog(data)) {
        delete data;
        return;
    }
    XEnvSiteItem* item = newItem(data);
    // m_Created is read before adoptNewItem takes the item. Only a layer that was built is logged
    // under the usage tag.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (!created)
        return;
    XUtility::storeRunTimeLogEx(m_UsageTag);
}

void XEnvSiteFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(restoredItem(in));
}
