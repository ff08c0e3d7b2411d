// A legend row of a data map: the classes in use and what a change of one does to the layer.
#include "layers/grids/XDMSymbolCheckListItem.h"

#include "layers/grids/XDMItem.h"
#include "layers/grids/ZDM.h"

XDMSymbolCheckListItem::XDMSymbolCheckListItem(int classIndex, XDMItem* owner, const QString& text)
    : XClassCheckListItem(classIndex, owner, text)
    , m_Item(owner)
{
}

ClassificationParameters* XDMSymbolCheckListItem::classes() const
{
    return m_Item && m_Item->m_DMData ? &m_Item->m_DMData->currentClasses() : nullptr;
}

void XDMSymbolCheckListItem::classToggled()
{
    m_Item->Redraw(true);
    m_Item->refreshAttributeTable();
    m_Item->UpdateOnMapLegend();
}
