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
    QStringList selected;
    if (m_NWISOwner && m_NWISOwner->m_NWISData) {
        QMap<QString, NWISSite>& sites = m_NWISOwner->m_NWISData->m_Sites;
        for (auto site = sites.begin(); site != sites.end(); ++site) {
            if (site->m_LegendClass != classIndex)
                continue;
            site->m_Displayed = visible;
            if (site->m_Selected)
                selected << site.key();
        }
    }
    // The class's selected sites follow it into and out of the open viewer.
    if (live && m_NWISOwner) {
        if (visible)
            m_NWISOwner->AddSitesToViewer(selected, true);
        else
            m_NWISOwner->RemoveSiteList(selected, true, false);
    }
    XEnvSiteSymbolCheckListItem::setVisible(visible);
}
