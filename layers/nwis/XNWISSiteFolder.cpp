// The shared folder of the NWIS layers: adding one through the site search,
// restoring, the folder menu and time periods (the layers and their open viewers).
#include "layers/nwis/XNWISSiteFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "layers/nwis/NWISDialog.h"
#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/XNWISSeriesViewer.h"
#include "layers/nwis/ZNWISData.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

#include <memory>

// The state index goes to both of XStateFolder's index arguments; the dialog title and usage tag
// are kept for AddXItem.
XNWISSiteFolder::XNWISSiteFolder(XItem* parent, const QString& text, int stateIndex, const QString& typeKey,
    const QString& dialogTitle, const QString& usageTag)
    : XStateFolder(parent, text, stateIndex, stateIndex)
    , m_DialogTitle(dialogTitle)
    , m_UsageTag(usageTag)
{
    // m_TypeKey is inherited, so it is assigned in the body rather than in the initializer list.
    m_TypeKey = typeKey;
}

XNWISSiteFolder::~XNWISSiteFolder() = default;

int XNWISSiteFolder::type() const
{
    return 3013;
}

void XNWISSiteFolder::contextMenu()
{
    QMenu menu;
    menu.addAction(QIcon(QStringLiteral(":/images/db.png")), tr("Add..."), this, &XNWISSiteFolder::AddXItem);
    addItemEntries(&menu);
    // exec blocks until an entry is chosen or the menu is dismissed, with the menu opening at the
    // mouse cursor.
    menu.exec(QCursor::pos());
}

void XNWISSiteFolder::AddXItem()
{
    // The subclass makes the data object; it has no owner until an item takes it.
    ZNWISData* data = newData();
    bool accepted = false;
    {
        // The dialog is scoped so that it is destroyed before the data is deleted or handed to an
        // item.
        NWISDialog dialog(data, GAppData::dialogParent(), PublicSiteDialog::layerWindowFlags());
        dialog.setWindowTitle(m_DialogTitle);
        accepted = dialog.runForLayer(PublicSiteDialog::Start::InitializeFirst);
    }
    if (!accepted) {
        // Nothing took the data, so it is freed here.
        delete data;
        return;
    }
    XNWISItem* item = newItem(data);
    // The flag is read before adoptNewItem takes over the item.
    const bool created = item->m_Created;
    adoptNewItem(item);
    if (created)
        XUtility::storeRunTimeLogEx(m_UsageTag);
}

void XNWISSiteFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(restoredItem(in));
}

void XNWISSiteFolder::setTimePeriod(int periodId)
{
    // The id itself is unused; the redraw and the viewers' refresh do the work.
    Q_UNUSED(periodId);
    redrawItems();
    // Every layer's open viewer follows, shown or not.
    for (int i = 0; i < childCount(); ++i) {
        // Children that are not NWIS items, and viewers that are closed or not series viewers,
        // give null and are skipped.
        auto* item = dynamic_cast<XNWISItem*>(child(i));
        if (auto* viewer = item ? qobject_cast<XNWISSeriesViewer*>(item->m_Viewer.data()) : nullptr)
            viewer->TimePeriodChanged();
    }
}
