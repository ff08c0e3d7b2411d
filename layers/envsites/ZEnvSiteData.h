#pragma once

#include "app/ZPolygon2D.h"
#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "framework/ZObjectData.h"
#include "layers/envsites/EnvSiteDownload.h"
#include "service/ServiceCallScope.h"
#include "service/ServicePageReader.h"
#include "service/ServiceProxies.h"

#include <QByteArray>
#include <QList>

// What the three environmental-site data objects share: the area the user
// chose (a longitude/latitude box and, for a saved view, its outline), the
// layer's settings, the expanded sections of its tables, and the helpers
// of their downloads and project blocks.
class ZEnvSiteData : public ZObjectData
{
public:
    static constexpr int SiteSectionCount = 4;

    // Version, type strings, opacity 95, pickable, and the period of the
    // application's current time period (now without one).
    ZEnvSiteData(const QString& version, const QString& objectType, const QString& kind);
    ~ZEnvSiteData() override;

    double minLongitude = 0.0;      // degrees
    double maxLongitude = 0.0;
    double minLatitude = 0.0;
    double maxLatitude = 0.0;
    int layer = 1000;               // the "Layer" setting
    int labelField = 1;             // the "Label" choice
    int labelMode = 0;              // the "Display Label" choice
    bool retrieved = false;         // set by a successful download
    // The last download could not reach its sites (a failed count or page),
    // as against one that found none.
    bool fetchFailed = false;
    bool sectionExpanded[SiteSectionCount] = { true, true, true, true };
    bool showProgress = true;       // the download shows the progress bar
    ZPolygon2D areaPolygon;         // saved view's outline; empty for a box

    // A stored visibility list (count, then a byte per class); a list
    // shorter than classCount is filled up with visible classes.
    static void readVisibility(QDataStream& in, QList<bool>& visible, int classCount);

protected:
    // The sections in their stored order 0, 2, 1, 3, one byte each.
    void writeSections(QDataStream& out) const;
    void readSections(QDataStream& in);

    // The area's box in a request.
    template <typename Request>
    void fillBox(Request& request) const
    {
        request.minLongitude = minLongitude;
        request.maxLongitude = maxLongitude;
        request.minLatitude = minLatitude;
        request.maxLatitude = maxLatitude;
    }

    // Downloads the count sites of the area page by page with the page
    // operation call (see fetchSitePage), each read into one temporary
    // record; a site the map takes inside the area gets its class from
    // classify and is copied into records. Sets retrieved on success.
    template <typename Request, typename Record, typename Call, typename Classify>
    bool downloadSites(int count, const QString& progressText, QList<Record>& records, Call call, Classify classify);

    // One page operation on the area's box: fills the request, calls the
    // operation through the thread's proxy and inflates the result it
    // answers (null on failure). False when the call failed, the result
    // was missing or could not be inflated.
    // (Proxy is only named here so that the proxy's class, complete where
    // the template is used, need not be complete in this header.)
    template <typename Request, typename Call, typename Proxy = DataService2SoapProxy>
    bool fetchSitePage(int startingRecord, int requestedChunkSize, QByteArray& payload, Call call);

};

template <typename Request, typename Call, typename Proxy>
bool ZEnvSiteData::fetchSitePage(int startingRecord, int requestedChunkSize, QByteArray& payload, Call call)
{
    Request request;
    fillBox(request);
    request.startingRecord = startingRecord;
    request.requestedChunkSize = requestedChunkSize;
    ServiceCredentials credentials;
    credentials.fill(request);
    Proxy& proxy = ServiceProxies::forCurrentThread();
    // The answer lives until the scope ends: it is inflated inside it.
    ServiceCallScope scope(proxy);
    const auto* result = call(proxy, request);
    return result && XUtility::inflater(*result, payload);
}

template <typename Request, typename Record, typename Call, typename Classify>
bool ZEnvSiteData::downloadSites(int count, const QString& progressText, QList<Record>& records, Call call,
    Classify classify)
{
    Record record;
    EnvSiteDownload download(progressText, showProgress);
    const bool done = download.run(
        count,
        [this, &call](int startingRecord, int requestedChunkSize, QByteArray& payload) {
            return fetchSitePage<Request>(startingRecord, requestedChunkSize, payload, call);
        },
        [this, &record, &records, &classify](ServicePageReader& in) {
            record.read(in);
            if (in.ok()
                && EnvSiteDownload::placeSite(record.latitude, record.longitude, areaPolygon, record.mapX,
                    record.mapY)) {
                classify(record);
                records.append(record);
            }
        });
    fetchFailed = download.failed();
    if (done)
        retrieved = true;
    return done;
}
