/*
 * Builds NWIS test data and requests from devweb's data folder. The constructor reads the demo
 * site list once. The queries pick site numbers from that list and addSites copies them into a
 * layer. pointAtDevWeb points a retriever at the running devweb through a settings file in the
 * fixture's own temporary folder. actWhileParsing uses the retriever's m_Busy counter to act
 * during a parse.
 */
#include "support/NWISSeriesFixture.h"

#include "support/DevWeb.h"

#include "layers/nwis/NWISTimeSeriesRetriever.h"
#include "layers/nwis/ZNWISData.h"
#include "service/WebServiceEndpoint.h"

#include <QDate>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <QTimer>

NWISSeriesFixture::NWISSeriesFixture(const DevWeb& web)
    : m_Web(web)
{
    QFile file(web.dataFolder() + QStringLiteral("/nwis/sites.txt"));
    // A missing sites file leaves the list empty, so every query returns nothing.
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split(QLatin1Char('\t'));
        // Only lines with exactly six tab-separated fields are kept, so blank lines are dropped.
        // The field order is number, name, latitude, longitude, type and data types, and
        // unreadable coordinates become 0.
        if (fields.size() == 6)
            m_Sites.append({ fields[0], fields[1], fields[2].toDouble(), fields[3].toDouble(), fields[4], fields[5] });
    }
}

QStringList NWISSeriesFixture::sites(const QString& type, const QString& dataTypes, int count) const
{
    QStringList numbers;
    for (const DemoSite& site : m_Sites) {
        // Data types are compared as whole strings, so "dv" does not match a site listed "dv,gw".
        // Sites are taken in file order.
        if (numbers.size() < count && site.type == type && site.dataTypes == dataTypes)
            numbers << site.number;
    }
    return numbers;
}

QStringList NWISSeriesFixture::shortFlowStations() const
{
    QStringList numbers;
    for (auto site = m_Sites.crbegin(); site != m_Sites.crend() && numbers.size() < 2; ++site) {
        // The walk starts from the end of the list. Data types are split at commas, so "dv,gw"
        // counts as having daily values.
        if (site->type == QLatin1String("ST") && site->dataTypes.split(QLatin1Char(',')).contains(QLatin1String("dv")))
            numbers << site->number;
    }
    return numbers;
}

void NWISSeriesFixture::addSites(ZNWISData& layer, const QStringList& numbers) const
{
    for (const QString& number : numbers) {
        NWISSite site;
        site.m_SiteID = number;
        // The loop does not stop at a match, so the last matching site wins. An unknown number
        // keeps an empty name and zero coordinates.
        for (const DemoSite& demo : m_Sites) {
            if (demo.number == number) {
                site.m_SiteName = demo.name;
                site.m_Latitude = demo.latitude;
                site.m_Longitude = demo.longitude;
            }
        }
        site.m_Selected = true;
        site.m_Displayed = true;
        layer.m_Sites.insert(number, site);
    }
}

void NWISSeriesFixture::pointAtDevWeb(NWISTimeSeriesRetriever& retriever) const
{
    QSettings settings(m_Dir.filePath(QStringLiteral("endpoint.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("NWIS/Scheme"), QStringLiteral("http"));
    // The port is part of the host value, and the scheme is plain http.
    settings.setValue(QStringLiteral("NWIS/ServicesHost"), QStringLiteral("127.0.0.1:%1").arg(m_Web.port()));
    retriever.setEndpoint(WebServiceEndpoint(settings, QStringLiteral("NWIS"), QStringLiteral("https"), QString(), QString()));
}

QString NWISSeriesFixture::dailyValuesTarget(const QString& encodedSite, const QString& encodedCodes)
{
    // endDT is today's date, with the month and day written without leading zeros. Daily values
    // use WaterML 1.1, while field measurements below use 1.2.
    return QStringLiteral("/nwis/dv/?format=waterml,1.1&sites=%1&startDT=1900-1-1&endDT=%2&parameterCD=%3")
        .arg(encodedSite, QDate::currentDate().toString(QStringLiteral("yyyy-M-d")), encodedCodes);
}

QString NWISSeriesFixture::fieldMeasurementsTarget(const QString& encodedSite, const QString& encodedCodes)
{
    return QStringLiteral("/nwis/gwlevels/?format=waterml,1.2&sites=%1&startDT=1900-1-1&endDT=%2&parameterCD=%3")
        .arg(encodedSite, QDate::currentDate().toString(QStringLiteral("yyyy-M-d")), encodedCodes);
}

bool NWISSeriesFixture::actWhileParsing(const QPointer<NWISTimeSeriesRetriever>& retriever,
    const std::function<void()>& act, int timeoutMs)
{
    bool acted = false;
    QTimer user;
    user.setInterval(0);
    // The zero-interval timer fires on each event pass while qWaitFor processes events. It acts
    // only once, only while the retriever exists and is inside a parse (m_Busy not 0).
    QObject::connect(&user, &QTimer::timeout, [&]() {
        if (acted || !retriever || retriever->m_Busy == 0)
            return;
        acted = true;
        act();
    });
    user.start();
    // A timeout here skips the second wait, so the result is false. Each wait has its own timeout,
    // so the call can take up to twice timeoutMs.
    const bool ran = QTest::qWaitFor([&acted]() { return acted; }, timeoutMs);
    user.stop();
    // A retriever that has been deleted counts as finished.
    return ran && QTest::qWaitFor([&retriever]() { return !retriever || retriever->m_Busy == 0; }, timeoutMs);
}
