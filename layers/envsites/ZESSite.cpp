// The EnviroStor site layer's data object: its download and project block.
#include "layers/envsites/ZESSite.h"

#include "soapDataService2SoapProxy.h"

#include <QDataStream>

// The kind "Site Map" also becomes the initial name, because the base stores it as both name and
// kind.
ZESSite::ZESSite()
    : ZEnvSiteData(QStringLiteral("1.00"), QStringLiteral("EnviroStor Site Map"), QStringLiteral("Site Map"))
{
}

ZESSite::~ZESSite() = default;

void ZESSite::clearRecords()
{
    records = QList<ESSiteRecord>();
}

bool ZESSite::Retrieve()
{
    // Records and the failure flag are reset first, so a failed count leaves no sites from an
    // earlier download.
    clearRecords();
    fetchFailed = false;
    int count = 0;
    {
        // The count call has its own block, so its call scope ends before the page download
        // starts.
        _ns1__GetNumberOfEnviroStorSites request;
        fillBox(request);
        ServiceCredentials credentials;
        credentials.fill(request);
        DataService2SoapProxy& proxy = ServiceProxies::forCurrentThread();
        ServiceCallScope scope(proxy);
        _ns1__GetNumberOfEnviroStorSitesResponse response;
        // A failed count marks fetchFailed, so it can be told apart from an area with no sites.
        if (proxy.GetNumberOfEnviroStorSites(&request, response) != SOAP_OK) {
            fetchFailed = true;
            return false;
        }
        count = response.GetNumberOfEnviroStorSitesResult;
    }
    // The page lambda answers the page's compressed result, or null on a failed call. The classify
    // lambda sets each kept site's class from its site type.
    return downloadSites<_ns1__GetEnviroStorSites2GZip>(
        count, QStringLiteral("Downloading EnviroStor Site Data..."), records,
        [](DataService2SoapProxy& proxy, _ns1__GetEnviroStorSites2GZip& request) -> xsd__base64Binary* {
            _ns1__GetEnviroStorSites2GZipResponse response;
            if (proxy.GetEnviroStorSites2GZip(&request, response) != SOAP_OK)
                return nullptr;
            return response.GetEnviroStorSites2GZipResult;
        },
        [this](ESSiteRecord& site) { site.classIndex = parameters.classOfSiteType(site.siteType); });
}

void ZESSite::write(QDataStream& out)
{
    // The fields must stay in the order read expects: header, base, two zero spares, box, layer,
    // sections, polygon, label field, label mode, then the parameters.
    writeHeader(out, QStringLiteral("1.00"));
    ZObjectData::write(out);
    out << qint32(0) << qint32(0);
    out << minLongitude << maxLongitude << minLatitude << maxLatitude;
    out << qint32(layer);
    writeSections(out);
    out << areaPolygon;
    out << qint32(labelField) << qint32(labelMode);
    // The parameters' version is set to "1.00" before it is written.
    parameters.version = QStringLiteral("1.00");
    out << parameters.version << qint32(parameters.symbolSize) << parameters.classVisible;
}

void ZESSite::read(QDataStream& in)
{
    readHeader(in);
    ZObjectData::read(in);
    // The two spare integers are read only to step past them.
    qint32 spare = 0;
    in >> spare >> spare;
    in >> minLongitude >> maxLongitude >> minLatitude >> maxLatitude;
    qint32 value = 0;
    in >> value;
    layer = value;
    readSections(in);
    in >> areaPolygon;
    in >> value;
    labelField = value;
    in >> value;
    labelMode = value;
    in >> parameters.version >> value;
    parameters.symbolSize = value;
    // A stored visibility list shorter than ClassCount is filled up with visible classes.
    readVisibility(in, parameters.classVisible, ESParameters::ClassCount);
}
