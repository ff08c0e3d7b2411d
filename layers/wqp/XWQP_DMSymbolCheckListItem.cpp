// A legend row of a Water Quality Portal data map: its class and what a
// change of it does to the map.
#include "layers/wqp/XWQP_DMSymbolCheckListItem.h"

#include "layers/wqp/XWQP_DMItem.h"
#include "layers/wqp/ZWQP_DM.h"

XWQP_DMSymbolCheckListItem::XWQP_DMSymbolCheckListItem(int classIndex, XWQP_DMItem* owner, const QString& text)
    : XClassCheckListItem(classIndex, owner, text)
    , m_Item(owner)
{
}

ClassificationParameters* XWQP_DMSymbolCheckListItem::classes() const
{
    return m_Item && m_Item->m_WQPData ? &m_Item->m_WQPData->m_Classification : nullptr;
}

void XWQP_DMSymbolCheckListItem::classToggled()
{
    m_Item->Redraw(true);
    m_Item->UpdateOnMapLegend();
}
