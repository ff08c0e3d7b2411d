// The property table of a GeoTracker cleanup site, filled from the data
// service's details of the site.
#include "layers/envsites/XGTSitePropertyTable.h"

#include "app/ServiceCredentials.h"
#include "layers/envsites/EnvSiteLinks.h"
#include "layers/envsites/XGTSiteItem.h"
#include "layers/envsites/ZGTSite.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

namespace {

QString gtDetailText(const std::string* text)
{
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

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

void XGTSitePropertyTable::showSite(int recordIndex)
{
    beginSite(0);
    if (recordIndex < 0 || recordIndex >= m_GTData->records.size())
        return;
    _ns1__GetGeoTrackerSiteDetails3 request;
    request.SiteID = m_GTData->records.at(recordIndex).siteId;
    ServiceCredentials credentials;
    credentials.fill(request);
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    const ServiceCallScope scope(proxy);
    _ns1__GetGeoTrackerSiteDetails3Response response;
    if (proxy.GetGeoTrackerSiteDetails3(&request, response) != SOAP_OK || !response.GetGeoTrackerSiteDetails3Result)
        return;
    const ns1__GeoTrackerSiteDetails& d = *response.GetGeoTrackerSiteDetails3Result;
    beginSite(17);
    addAttribute(1, tr("Global ID"), gtDetailText(d.GlobalID), tr("The unique identifier for the facility or site."),
        true);
    addAttribute(2, tr("Business Name"), gtDetailText(d.BusinessName), tr("The facility name of the site."));
    addAttribute(3, tr("Latitude"), coordinateText(d.latitude));
    addAttribute(4, tr("Longitude"), coordinateText(d.longitude));
    addAttribute(5, tr("CaseType"), gtDetailText(d.CaseType), tr("The type of site."));
    addAttribute(6, tr("Status"), gtDetailText(d.Status), tr("The most recent status of the site."));
    addAttribute(7, tr("Status Date"), gtDetailText(d.StatusDate), tr("The date of the most recent status of the site."));
    addAttribute(8, tr("CUF Case"), gtDetailText(d.CufCase), tr("Is the site linked to a Cleanup Fund SCUFIIS case?"));
    addAttribute(9, tr("Lead Agency"), gtDetailText(d.LeadAgency), tr("The name of the lead agency for the site."));
    addAttribute(10, tr("Case Worker"), gtDetailText(d.CaseWorker),
        tr("The name of the lead agency caseworker for the site."));
    addAttribute(11, tr("Local Agency"), gtDetailText(d.LocalAgency), tr("The local agency for the site."));
    addAttribute(12, tr("RB Case Number"), gtDetailText(d.RBCaseNumber),
        tr("The Regional Water Board case number for the site."));
    addAttribute(13, tr("LOC Case Number"), gtDetailText(d.LOCCaseNumber),
        tr("The Local Agency case number for the site."));
    addAttribute(14, tr("Potential Contaminants of Concern"), gtDetailText(d.COC));
    addAttribute(15, tr("Potential Media of Concern"), gtDetailText(d.MediaAffected));
    addAttribute(16, tr("Last Update"), gtDetailText(d.LastUpdate), tr("The last update date of this record on QVMS"));
}
