#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class DevWeb;
class NWISTimeSeriesRetriever;
class ZNWISData;

// What the NWIS series tests share: devweb's demo sites by their site type
// and data types, layers holding some of them, retrievers pointed at the
// devweb, and the request targets the retrievers send.
class NWISSeriesFixture
{
public:
    struct DemoSite
    {
        QString number;
        QString name;
        double latitude = 0.0;
        double longitude = 0.0;
        QString type;           // "GW", "ST", "LK", "SP"
        QString dataTypes;      // as listed, e.g. "dv,gw"
    };

    // Reads the demo sites of the running devweb.
    explicit NWISSeriesFixture(const DevWeb& web);

    const QList<DemoSite>& demoSites() const { return m_Sites; }
    // The first count demo sites of the site type whose data types are
    // exactly those given.
    QStringList sites(const QString& type, const QString& dataTypes, int count) const;
    // The two stream stations whose daily flows devweb keeps short: the
    // last one with daily values in its file (10 days) and the one before it
    // (11 days).
    QStringList shortFlowStations() const;
    // Puts the demo sites into the layer's site map, selected and displayed.
    void addSites(ZNWISData& layer, const QStringList& numbers) const;
    void pointAtDevWeb(NWISTimeSeriesRetriever& retriever) const;

    // Runs act once while the retriever is inside a parse (processing events,
    // as a user acting meanwhile), then waits until no parse runs; whether act
    // ran within the timeout.
    static bool actWhileParsing(const QPointer<NWISTimeSeriesRetriever>& retriever, const std::function<void()>& act,
        int timeoutMs = 30000);

    // The targets (path and query) of the two requests of a site.
    static QString dailyValuesTarget(const QString& encodedSite, const QString& encodedCodes);
    static QString fieldMeasurementsTarget(const QString& encodedSite, const QString& encodedCodes);

private:
    const DevWeb& m_Web;
    QList<DemoSite> m_Sites;
    QTemporaryDir m_Dir;
};
