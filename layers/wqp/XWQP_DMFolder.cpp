// The Water Quality Portal "Scatter Maps" folder: its menu, the creation of
// a map through the dialog and restoring saved maps.
#include "layers/wqp/XWQP_DMFolder.h"

#include "layers/wqp/WQP_DMDialog.h"
#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/ZWQP_DM.h"

XWQP_DMFolder::XWQP_DMFolder(XItem* parent, const QString& text)
    : DataMapFolder(parent, text, 18, 18)
{
    m_TypeKey = QStringLiteral("WQP Data Map");
}

void XWQP_DMFolder::AddXItem()
{
    // The dialog's site list goes with the data object.
    createMap<WQP_DMDialog, ZWQP_DM>(
        QStringLiteral("XWQP_DMFolder::AddXItem"),
        [this](ZWQP_DM* data) { return new XWQP_DMItem(this, data, QStringLiteral("WQP Scatter Map")); },
        [](WQP_DMDialog& dialog, ZWQP_DM& data) { data.m_Sites = dialog.m_Sites; });
}

void XWQP_DMFolder::restoreItem(QDataStream& in)
{
    adoptRestoredItem(new XWQP_DMItem(this, in, QStringLiteral("WQP Scatter Map")));
}
