// The Water Quality Portal site folder: adding a collection through the
// site search, restoring collections and the folder menu.
#include "layers/wqp/XNWQMCSiteFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/wqp/NWQMCDialog.h"
#include "layers/wqp/NWQMCLookup.h"
#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QCursor>
#include <QMenu>

XNWQMCSiteFolder::XNWQMCSiteFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 17, 17)
{
    m_TypeKey = QStringLiteral("NWQMCSITE");
}

int XNWQMCSiteFolder::type() const
{
    return 3022;
}

void XNWQMCSiteFolder::contextMenu()
{
    QMenu menu;
    // Add is enabled only when the application data and its code lists exist and the lists are
    // complete.
    const bool lists = g_AppData && g_AppData->m_NWQMCLookup && g_AppData->m_NWQMCLookup->isComplete();
    MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XNWQMCSiteFolder::AddXItem, lists);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XNWQMCSiteFolder::AddXItem()
{
    // The dialog fills this new collection; it is deleted on cancel, and otherwise the item takes
    // it over.
    auto* data = new ZNWQMCData;
    bool accepted = false;
    {
        NWQMCDialog dialog(data, GAppData::dialogParent(), PublicSiteDialog::layerWindowFlags());
        dialog.setWindowTitle(tr("NWQMC - Monitoring Sites"));
        accepted = dialog.runForLayer(PublicSiteDialog::Start::InitializeFirst);
    }
    if (!accepted) {
        delete data;
        return;
    }
    auto* item = new XNWQMCSiteItem(this, data, QStringLiteral("Collection"));
    // The created flag is read before the item is handed to the folder; only a created item is
    // logged.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(QStringLiteral("XNWQMCSiteFolder::AddXItem"));
}

void XNWQMCSiteFolder::restoreItem(QDataStream& in)
{
    // Restored items get the base name "NWQMC", while new ones get "Collection".
    adoptRestoredItem(new XNWQMCSiteItem(this, in, QStringLiteral("NWQMC")));
}
