// The "Scatter Maps" folder: its menu, the creation of a map through the dialog, restoring saved
// maps and the count of time-step maps.
#include "layers/grids/XDMFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/grids/DataMappingDialog.h"
#include "layers/grids/XDMItem.h"
#include "layers/grids/ZDM.h"

#include <QCursor>
#include <QMenu>

#include <memory>

XDMFolder::XDMFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 8, 8)
{
    m_TypeKey = QStringLiteral("Data Map");
}

int XDMFolder::type() const
{
    return 3008;
}

void XDMFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XDMFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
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
    auto data = std::make_unique<ZDM>();
    auto dialog = std::make_unique<DataMappingDialog>(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog->m_Data = data.get();
    dialog->initialize();
    dialog->setModal(false);
    dialog->show();
    if (dialog->exec() != QDialog::Accepted)
        return;
    dialog.reset();
    // The item owns the data object from here, and deletes it with itself when not built.
    auto* item = new XDMItem(this, data.release(), QStringLiteral("Scatter Map"));
    if (!item->m_Created) {
        delete item;
        return;
    }
    adoptNewItem(item);
    XUtility::storeRunTimeLogEx(QStringLiteral("XDMFolder::AddXItem"));
}

void XDMFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XDMItem(this, in, QStringLiteral("Scatter Map")));
}
