// The property table of an EnviroStor site, filled from its record.
#include "layers/envsites/XESSitePropertyTable.h"

#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/XESSiteItem.h"
#include "layers/envsites/ZESSite.h"

// The owner's data object is passed to the base as its generic data, and m_ESData keeps it with
// the EnviroStor type so showSite reads records without a cast.
XESSitePropertyTable::XESSitePropertyTable(XESSiteItem* owner, QWidget* parent)
    : XEnvSitePropertyTable(owner, owner->m_ESData, parent)
    , m_ESData(owner->m_ESData)
{
}

XESSitePropertyTable::~XESSitePropertyTable() = default;

QUrl XESSitePropertyTable::profileUrl(const QString& globalId) const
{
    return EnvSiteLinks::enviroStorProfileUrl(globalId);
}

void XESSitePropertyTable::showSite(int recordIndex)
{
    // An index outside the records, such as -1 or records.size(), empties the table instead of
    // reading out of range.
    if (recordIndex < 0 || recordIndex >= m_ESData->records.size()) {
        beginSite(0);
        return;
    }
    const ESSiteRecord& r = m_ESData->records.at(recordIndex);
    // 23 rows: row 0 is the "Site Data" title made by beginSite, and rows 1 to 22 hold the
    // attributes below. Adding an attribute means raising this count.
    beginSite(23);
    // Only the Global ID row gets the zoom picture. Row 1, column 1 is the cell the base's
    // CellClicked opens as a profile link.
    addAttribute(1, tr("Global ID"), r.globalId, QString(), true);
    addAttribute(2, tr("Site Name"), r.siteName);
    addAttribute(3, tr("Site Type"), r.siteType);
    addAttribute(4, tr("County"), r.county);
    // For example, a latitude of 34.0522349 is shown as "34.052235".
    addAttribute(5, tr("Latitude"), coordinateText(r.latitude));
    addAttribute(6, tr("Longitude"), coordinateText(r.longitude));
    addAttribute(7, tr("Status Date"), r.statusDate);
    addAttribute(8, tr("Status"), r.status);
    addAttribute(9, tr("Lead Agency"), r.leadAgency);
    addAttribute(10, tr("Project Manager"), r.projectManager);
    addAttribute(11, tr("Supervisor"), r.supervisor);
    addAttribute(12, tr("Regulatory Agencies Involved"), r.regulatoryAgencies);
    addAttribute(13, tr("Restricted Use"), r.restrictedUse);
    addAttribute(14, tr("Past Uses"), r.pastUses);
    addAttribute(15, tr("Potential Contaminants of Concern"), ZESSite::potentialCOCText(r.potentialContaminants));
    addAttribute(16, tr("Confirmed Contaminants of Concern"), ZESSite::confirmedCOCText(r.confirmedContaminants));
    addAttribute(17, tr("Potential Media Affected"), ZESSite::potentialMediaText(r.potentialMedia));
    addAttribute(18, tr("Acres"), r.acres);
    addAttribute(19, tr("APN"), r.apn);
    addAttribute(20, tr("Assembly District"), r.assemblyDistrict);
    addAttribute(21, tr("Senate District"), r.senateDistrict);
    addAttribute(22, tr("Last Update"), r.lastUpdate);
}
