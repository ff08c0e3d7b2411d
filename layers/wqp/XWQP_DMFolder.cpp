// The Water Quality Portal "Scatter Maps" folder: its menu, the creation of
// a map through the dialog and restoring saved maps.
#include "layers/wqp/XWQP_DMFolder.h"

#include "app/GAppData.h"
#include "app/XUtility.h"
#include "framework/MenuEntry.h"
#include "layers/wqp/WQP_DMDialog.h"
#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/ZWQP_DM.h"

#include <QCursor>
#include <QMenu>

#include <memory>

XWQP_DMFolder::XWQP_DMFolder(XItem* parent, const QString& text)
    : XStateFolder(parent, text, 18, 18)
{
    m_TypeKey = QStringLiteral("WQP Data Map");
}

int XWQP_DMFolder::type() const
{
    return 3008;
}

void XWQP_DMFolder::contextMenu()
{
    QMenu menu;
    MenuEntry::add(&menu, ":/images/db.png", tr("Add..."), this, &XWQP_DMFolder::AddXItem);
    addItemEntries(&menu);
    menu.exec(QCursor::pos());
}

void XWQP_DMFolder::AddXItem()
{
    auto data = std::make_unique<ZWQP_DM>();
    auto dialog = std::make_unique<WQP_DMDialog>(GAppData::dialogParent(),
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowCloseButtonHint);
    dialog->m_Data = data.get();
    dialog->initialize();
    dialog->setModal(false);
    dialog->show();
    if (dialog->exec() != QDialog::Accepted)
        return;
    data->m_Sites = dialog->m_Sites;
    dialog.reset();
    // The item owns the data object from here, and deletes it with itself when not built.
    auto* item = new XWQP_DMItem(this, data.release(), QStringLiteral("WQP Scatter Map"));
    if (!item->m_Created) {
        delete item;
        return;
    }
    adoptNewItem(item);
    XUtility::storeRunTimeLogEx(QStringLiteral("XWQP_DMFolder::AddXItem"));
}

void XWQP_DMFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XWQP_DMItem(this, in, QStringLiteral("WQP Scatter Map")));
}
