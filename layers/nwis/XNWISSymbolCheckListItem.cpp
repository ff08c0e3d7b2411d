// The legend row of an NWIS layer: its class's sites and visible flag.
#include "layers/nwis/XNWISSymbolCheckListItem.h"

#include "layers/nwis/XNWISItem.h"
#include "layers/nwis/ZNWISData.h"

XNWISSymbolCheckListItem::XNWISSymbolCheckListItem(int classIndex, XNWISItem* owner, const QString& text)
    : XEnvSiteSymbolCheckListItem(classIndex, owner, &owner->m_NWISData->m_ClassVisible, text)
    , m_NWISOwner(owner)
{
}

XNWISSymbolCheckListItem::~XNWISSymbolCheckListItem() = default;

int XNWISSymbolCheckListItem::type() const
{
    return TypeId;
}

void XNWISSymbolCheckListItem::setVisible(bool visible)
{
    if (m_NWISOwner && m_NWISOwner->m_NWISData) {
        for (NWISSite& site : m_NWISOwner->m_NWISData->m_Sites) {
            if (site.m_LegendClass == classIndex)
                site.m_Displayed = visible;
        }
    }
    XEnvSiteSymbolCheckListItem::setVisible(visible);
}
