// The property table of a permitted UST facility, filled from its record.
#include "layers/envsites/XGTUSTPropertyTable.h"

#include "layers/envsites/XGTUSTItem.h"
#include "layers/envsites/ZGTUST.h"

// The base and this table keep the same collection pointer, read once from the owner, so the
// owner's m_USTData must already be set when the table is made.
XGTUSTPropertyTable::XGTUSTPropertyTable(XGTUSTItem* owner, QWidget* parent)
    : XEnvSitePropertyTable(owner, owner->m_USTData, parent)
    , m_USTData(owner->m_USTData)
{
}

XGTUSTPropertyTable::~XGTUSTPropertyTable() = default;

void XGTUSTPropertyTable::showSite(int recordIndex)
{
    // An index outside the records shows no site: beginSite(0) is called and no attributes are
    // added. For example, -1, or an index equal to the record count, takes this path.
    if (recordIndex < 0 || recordIndex >= m_USTData->records.size()) {
        beginSite(0);
        return;
    }
    const GTUSTRecord& r = m_USTData->records.at(recordIndex);
    // Attributes go in rows 1 to 9. Latitude and longitude pass through coordinateText; the other
    // fields are shown as stored.
    beginSite(10);
    addAttribute(1, tr("GlobalID"), r.globalId);
    addAttribute(2, tr("Business Name"), r.businessName);
    addAttribute(3, tr("Address"), r.address);
    addAttribute(4, tr("Zip"), r.zip);
    addAttribute(5, tr("City"), r.city);
    addAttribute(6, tr("Latitude"), coordinateText(r.latitude));
    addAttribute(7, tr("Longitude"), coordinateText(r.longitude));
    addAttribute(8, tr("Permitting Agency"), r.permittingAgency);
    addAttribute(9, tr("Last Update"), r.lastUpdate);
}
