// The property table of a Water Quality Portal site collection: the picked
// site's rows.
#include "layers/wqp/XNWQMCPropertyTable.h"

#include "layers/wqp/XNWQMCSiteItem.h"
#include "layers/wqp/ZNWQMCData.h"

XNWQMCPropertyTable::XNWQMCPropertyTable(XNWQMCSiteItem* item, QWidget* parent)
    : PublicSitePropertyTable(parent)
    , m_Item(item)
{
    // Before any site the header follows the General section, as the setting table shows it.
    setHeaderRow(item && item->m_NWQMCData && item->m_NWQMCData->m_GeneralSectionOpen);
    m_Initialised = true;
}

XNWQMCPropertyTable::~XNWQMCPropertyTable() = default;

// Only the section row has a flag, and only while a site is shown and the collection can be
// reached; the pointer goes into the collection's data, so opening or closing the section is
// stored there directly.
bool* XNWQMCPropertyTable::sectionFlag(int sectionRow) const
{
    if (sectionRow != SectionRow || !m_Item || !m_Item->m_NWQMCData || rowCount() == 0)
        return nullptr;
    return &m_Item->m_NWQMCData->m_SiteDataSectionOpen;
}

// A feature id of this layer is a site id, so a pick goes straight to showSite.
void XNWQMCPropertyTable::showFeature(const QString& featureId)
{
    showSite(featureId);
}

void XNWQMCPropertyTable::showSite(const QString& siteID)
{
    const ZNWQMCData* data = m_Item ? m_Item->m_NWQMCData : nullptr;
    // A missing item or data counts as an unknown site; when startSite returns false nothing more
    // is shown.
    if (!startSite(data && data->m_Sites.contains(siteID)))
        return;
    // The site is copied out of m_Sites, so the rows below read a fixed snapshot.
    const NWQMCSite site = data->m_Sites.value(siteID);
    // Sized for RowCount rows, the section row plus the eight below; coordinates go through
    // coordinateText, and the section's saved flag decides whether the site rows are open.
    showSiteRows(siteID, RowCount, data->m_SiteDataSectionOpen,
        {
            { NameRow, tr("Site Name"), site.m_SiteName },
            { SiteIdRow, tr("Site ID"), site.m_SiteID },
            { TypeRow, tr("Site Type"), site.m_SiteType },
            { LatitudeRow, tr("Latitude"), coordinateText(site.m_Latitude) },
            { LongitudeRow, tr("Longitude"), coordinateText(site.m_Longitude) },
            { OrgIdRow, tr("Organization ID"), site.m_OrgID },
            { OrgNameRow, tr("Organization Name"), site.m_OrgName },
            { HucRow, tr("8-Digit HUC"), site.m_HUC },
        });
}
