// The shared folder behaviour of the environmental-site families: new
// layers through the area dialog, restored layers and the folder menu.
#include "layers/envsites/XEnvSiteFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/envsites/EnvSiteAreaDialog.h"
#include "layers/envsites/XEnvSiteItem.h"
#include "layers/envsites/ZEnvSiteData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

#include <memory>

XEnvSiteFolder::XEnvSiteFolder(XItem* parent, const QString& text, int stateIndex, const QString& typeKey,
    const QString& usageTag)
    : XStateFolder(parent, text, stateIndex, stateIndex)
    , m_UsageTag(usageTag)
{
    m_TypeKey = typeKey;
}

XEnvSiteFolder::~XEnvSiteFolder() = default;

void XEnvSiteFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XEnvSiteFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XEnvSiteFolder::AddXItem()
{
    ZEnvSiteData* data = newData();
    bool accepted = false;
    {
        const std::unique_ptr<EnvSiteAreaDialog> dialog(newDialog());
        dialog->setModal(false);
        dialog->m_Target = data;
        dialog->initialize();
        dialog->show();
        accepted = dialog->exec() == QDialog::Accepted;
    }
    if (!accepted) {
        delete data;
        return;
    }
    XEnvSiteItem* item = newItem(data);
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
