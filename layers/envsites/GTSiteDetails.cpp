// The request for a GeoTracker site's details and their attribute rows.
#include "layers/envsites/GTSiteDetails.h"

#include "app/ServiceCredentials.h"
#include "layers/envsites/EnvSiteTables.h"
#include "service/ServiceCallScope.h"
#include "service/ServiceProxies.h"

#include "soapDataService2SoapProxy.h"

namespace {

QString gtSiteDetailText(const std::string* text)
{
    // Null for a text the service left out, which the row then shows as empty.
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

std::optional<QVector<GTSiteDetails::Attribute>> GTSiteDetails::fetch(int siteId)
{
    // The request carries the site id and the credentials; the credentials are filled in before
    // the call.
    _ns1__GetGeoTrackerSiteDetails3 request;
    request.SiteID = siteId;
    ServiceCredentials credentials;
    credentials.fill(request);
    // The proxy belongs to the calling thread, and the scope object lasts until the function
    // returns, covering both the call and the reading of the response.
    DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
    const ServiceCallScope scope(proxy);
    _ns1__GetGeoTrackerSiteDetails3Response response;
    // A failed call or an empty result gives no details at all, never a partial list.
    if (proxy.GetGeoTrackerSiteDetails3(&request, response) != SOAP_OK || !response.GetGeoTrackerSiteDetails3Result)
        return std::nullopt;
    const ns1__GeoTrackerSiteDetails& d = *response.GetGeoTrackerSiteDetails3Result;
    // The rows come in a fixed order, starting with "Global ID"; the coordinates are shown with
    // six decimals, and four rows have no tool tip.
    return QVector<Attribute> {
        { tr("Global ID"), gtSiteDetailText(d.GlobalID), tr("The unique identifier for the facility or site.") },
        { tr("Business Name"), gtSiteDetailText(d.BusinessName), tr("The facility name of the site.") },
        { tr("Latitude"), EnvSiteTables::coordinateText(d.latitude), QString() },
        { tr("Longitude"), EnvSiteTables::coordinateText(d.longitude), QString() },
        { tr("CaseType"), gtSiteDetailText(d.CaseType), tr("The type of site.") },
        { tr("Status"), gtSiteDetailText(d.Status), tr("The most recent status of the site.") },
        { tr("Status Date"), gtSiteDetailText(d.StatusDate), tr("The date of the most recent status of the site.") },
        { tr("CUF Case"), gtSiteDetailText(d.CufCase), tr("Is the site linked to a Cleanup Fund SCUFIIS case?") },
        { tr("Lead Agency"), gtSiteDetailText(d.LeadAgency), tr("The name of the lead agency for the site.") },
        { tr("Case Worker"), gtSiteDetailText(d.CaseWorker), tr("The name of the lead agency caseworker for the site.") },
        { tr("Local Agency"), gtSiteDetailText(d.LocalAgency), tr("The local agency for the site.") },
        { tr("RB Case Number"), gtSiteDetailText(d.RBCaseNumber), tr("The Regional Water Board case number for the site.") },
        { tr("LOC Case Number"), gtSiteDetailText(d.LOCCaseNumber), tr("The Local Agency case number for the site.") },
        { tr("Potential Contaminants of Concern"), gtSiteDetailText(d.COC), QString() },
        { tr("Potential Media of Concern"), gtSiteDetailText(d.MediaAffected), QString() },
        { tr("Last Update"), gtSiteDetailText(d.LastUpdate), tr("The last update date of this record on QVMS") },
    };
}
