// The legend row of a Water Quality Portal site collection: its site type's
// switch and sites.
#include "layers/wqp/XNWQMCSymbolCheckListItem.h"

#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

#include <QHash>

XNWQMCSymbolCheckListItem::XNWQMCSymbolCheckListItem(int typeIndex, XNWQMCSiteItem* owner, const QString& text)
    : XEnvSiteSymbolCheckListItem(typeIndex, owner, &owner->m_NWQMCData->m_SiteTypeVisible, text)
    , m_NWQMCOwner(owner)
{
}

XNWQMCSymbolCheckListItem::~XNWQMCSymbolCheckListItem() = default;

void XNWQMCSymbolCheckListItem::setVisible(bool visible)
{
    ZNWQMCData* data = m_NWQMCOwner ? m_NWQMCOwner->m_NWQMCData : nullptr;
    if (!data)
        return;
    QStringList selected;
    // The type index is computed once per distinct type string and then reused from this cache.
    QHash<QString, int> typeIndex;
    for (NWQMCSite& site : data->m_Sites) {
        auto known = typeIndex.constFind(site.m_SiteType);
        if (known == typeIndex.cend())
            known = typeIndex.insert(site.m_SiteType, ZNWQMCData::siteTypeIndex(site.m_SiteType));
        // Only sites whose type maps to this row's index change; the rest are left as they are.
        if (known.value() != classIndex)
            continue;
        site.m_Displayed = visible;
        if (site.m_Selected)
            selected << site.m_SiteID;
    }
    // Before the row is live only the displayed flags change. Showing re-adds the selected sites
    // to the viewer. Hiding drops them with erase off, so they stay in the collection.
    if (live) {
        if (visible)
            m_NWQMCOwner->ShowSitesInViewer(selected, true);
        else
            m_NWQMCOwner->DropSites(selected, true, false);
    }
    // The base class runs last, after the sites' flags are set.
    XEnvSiteSymbolCheckListItem::setVisible(visible);
}
