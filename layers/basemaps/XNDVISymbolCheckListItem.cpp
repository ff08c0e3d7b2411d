// A legend row of a vegetation-index layer: the classes of its display type.
#include "layers/basemaps/XNDVISymbolCheckListItem.h"

#include "layers/basemaps/XNDVIItem.h"
#include "layers/basemaps/ZNDVI.h"

XNDVISymbolCheckListItem::XNDVISymbolCheckListItem(int classIndex, XNDVIItem* owner, const QString& text)
    : XClassCheckListItem(classIndex, owner, text)
    , m_Item(owner)
{
}

ClassificationParameters* XNDVISymbolCheckListItem::classes() const
{
    return m_Item && m_Item->m_ndviData ? m_Item->m_ndviData->currentClassification() : nullptr;
}
