#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class ServicePageReader;
class ZPolygon2D;

// The paged download that the environmental-site layers share: pages of at
// most 1000 sites after a count, the first progress bar advanced per page
// when the download shows it, and every record read counted whether it is
// kept or not. A page call, a damaged page, a page that brings nothing
// while sites are still missing, and more sites than counted each end the
// download as failed; the sites kept before stay with the caller.
class EnvSiteDownload
{
public:
    static constexpr int PageLimit = 1000;

    // One page call: true with the inflated payload, false when the call
    // failed, the result was missing or could not be inflated.
    using FetchPage = std::function<bool(int startingRecord, int requestedChunkSize, QByteArray& payload)>;
    // Reads one record from the page and, when the page held it whole
    // (the reader still ok), keeps it or not.
    using ReadRecord = std::function<void(ServicePageReader& in)>;

    EnvSiteDownload(const QString& progressText, bool showProgress);

    // Runs the pages for count sites; true when at least one site was
    // received and exactly count were.
    bool run(int count, const FetchPage& fetchPage, const ReadRecord& readRecord);
    // Whether the last run ended on a failed page (call, damaged or empty
    // page), as against a download that found fewer or more sites than counted.
    bool failed() const { return m_Failed; }

    // The Mercator position of a site (datum "WGE" both ways) when the map
    // projection takes it and it lies inside the area polygon (a polygon of
    // fewer than three vertices takes every site).
    static bool placeSite(double latitude, double longitude, const ZPolygon2D& area, double& mapX, double& mapY);

private:
    QString m_ProgressText;
    bool m_ShowProgress;
    bool m_Failed = false;
};
