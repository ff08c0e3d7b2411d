// The property table of a GeoTracker cleanup site, filled from the data
// service's details of the site.
#include "layers/envsites/XGTSitePropertyTable.h"

#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/GTSiteDetails.h"
#include "layers/envsites/XGTSiteItem.h"
#include "layers/envsites/ZGTSite.h"

// Keeps the item's site data for looking up records by index.
XGTSitePropertyTable::XGTSitePropertyTable(XGTSiteItem* owner, QWidget* parent)
    : XEnvSitePropertyTable(owner, owner->m_GTData, parent)
    , m_GTData(owner->m_GTData)
{
}

XGTSitePropertyTable::~XGTSitePropertyTable() = default;

QUrl XGTSitePropertyTable::profileUrl(const QString& globalId) const
{
    return EnvSiteLinks::geoTrackerProfileUrl(globalId);
}

// Starts with beginSite(0), so an index out of range or a failed fetch leaves the table that way.
// Otherwise the table is started again with 17, and each fetched attribute is added in order,
// numbered from 1, with only the first flagged.
void XGTSitePropertyTable::showSite(int recordIndex)
{
    beginSite(0);
    if (recordIndex < 0 || recordIndex >= m_GTData->records.size())
        return;
    const std::optional<QVector<GTSiteDetails::Attribute>> details
        = GTSiteDetails::fetch(m_GTData->records.at(recordIndex).siteId);
    if (!details)
        return;
    beginSite(17);
    for (int i = 0; i < details->size(); ++i)
        addAttribute(1 + i, details->at(i).label, details->at(i).value, details->at(i).toolTip, i == 0);
}
