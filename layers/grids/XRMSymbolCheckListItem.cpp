// A legend row of a gridded-map layer: the classes of its active classification.
#include "layers/grids/XRMSymbolCheckListItem.h"

#include "layers/grids/XRMItem.h"
#include "layers/grids/ZRM.h"

XRMSymbolCheckListItem::XRMSymbolCheckListItem(int classIndex, XRMItem* owner, const QString& text)
    : XClassCheckListItem(classIndex, owner, text)
    , m_Item(owner)
{
}

ClassificationParameters* XRMSymbolCheckListItem::classes() const
{
    return m_Item && m_Item->m_RMData ? m_Item->m_RMData->activeClassification() : nullptr;
}
