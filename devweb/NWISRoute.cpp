// devweb's USGS site service over the demo sites.
#include "devweb/NWISRoute.h"

#include <QDate>
#include <QFile>
#include <QTextStream>
#include <QUrlQuery>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

// Writes one site element with coordinates to seven decimals; the agency attribute is always USGS.
void writeNWISSite(QXmlStreamWriter& xml, const NWISRoute::Site& site)
{
    xml.writeStartElement(QStringLiteral("site"));
    xml.writeAttribute(QStringLiteral("sno"), site.number);
    xml.writeAttribute(QStringLiteral("sna"), site.name);
    xml.writeAttribute(QStringLiteral("cat"), site.type);
    xml.writeAttribute(QStringLiteral("lat"), QString::number(site.latitude, 'f', 7));
    xml.writeAttribute(QStringLiteral("lng"), QString::number(site.longitude, 'f', 7));
    xml.writeAttribute(QStringLiteral("agc"), QStringLiteral("USGS"));
    xml.writeEndElement();
}

} // namespace

NWISRoute::NWISRoute(const QString& dataFolder)
{
    // Each line of the sites file holds tab-separated fields: number, name, latitude, longitude,
    // site type and comma-separated data types. If the file cannot be opened, the route has no
    // sites and reports nothing.
    QFile file(dataFolder + QLatin1Char('/') + sitesFile());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        // Lines with any other number of fields, blank ones included, are skipped.
        if (fields.size() != 6)
            continue;
        m_Sites.append({ fields[0], fields[1], fields[2].toDouble(), fields[3].toDouble(), fields[4],
            fields[5].split(QLatin1Char(','), Qt::SkipEmptyParts) });
    }
    // Two stream stations with only a few daily values, on either side of
    // the point count above which a flow curve is weeded.
    int days = 10;
    // Walks the sites from last to first and gives the first two stream stations with daily values
    // 10 and 11 days. The loop stops once days passes 11; with fewer such stations, fewer are
    // marked.
    for (auto site = m_Sites.crbegin(); site != m_Sites.crend() && days <= 11; ++site) {
        if (site->type == QLatin1String("ST") && site->dataTypes.contains(QLatin1String("dv")))
            m_ShortRecordDays.insert(site->number, days++);
    }
}

WebReply NWISRoute::answer(const WebRequest& request)
{
    // Series requests are told apart by exact path, and any other path must be the site query.
    if (request.path == QLatin1String("/nwis/dv/"))
        return seriesAnswer(request, false);
    if (request.path == QLatin1String("/nwis/gwlevels/"))
        return seriesAnswer(request, true);
    if (request.path != QLatin1String("/nwis/site/"))
        return WebReply::error(404, "No such service");
    const QUrlQuery query(request.target.section(QLatin1Char('?'), 1));
    const QStringList box = query.queryItemValue(QStringLiteral("bBox")).split(QLatin1Char(','));
    double edges[4] = {};
    // format=mapper is required and bBox needs four numbers; parsing stops at the first that
    // fails.
    bool valid = box.size() == 4 && query.queryItemValue(QStringLiteral("format")) == QLatin1String("mapper");
    for (int i = 0; valid && i < 4; ++i)
        edges[i] = box[i].toDouble(&valid);
    // A box with west greater than east or south greater than north is refused with 400.
    if (!valid || edges[0] > edges[2] || edges[1] > edges[3])
        return WebReply::error(400, "Expected format=mapper and bBox=west,south,east,north");
    const double west = edges[0], south = edges[1], east = edges[2], north = edges[3];
    // With an empty siteType no stored site passes the type filter. An empty hasDataTypeCd accepts
    // every site; otherwise one matching data type suffices.
    const QStringList types = query.queryItemValue(QStringLiteral("siteType")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList dataTypes
        = query.queryItemValue(QStringLiteral("hasDataTypeCd")).split(QLatin1Char(','), Qt::SkipEmptyParts);

    WebReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mapper"));
    xml.writeStartElement(QStringLiteral("sites"));
    // When request.dense is set, the stored sites are ignored. That many made-up wells are placed
    // along the box's diagonal from its south-east to its north-west corner, each at the middle of
    // an equal share.
    if (request.dense > 0) {
        // The number encodes the box: west -122 and south 38 give 0580000 and 12800. A six-digit
        // index follows, so the first well is 058000012800000000.
        const QString boxNumber = QStringLiteral("%1%2")
                                      .arg(qRound64((west + 180.0) * 10000.0), 7, 10, QLatin1Char('0'))
                                      .arg(qRound64((south + 90.0) * 100.0), 5, 10, QLatin1Char('0'));
        for (int i = 0; i < request.dense; ++i) {
            const double share = (i + 0.5) / request.dense;
            writeNWISSite(xml, { boxNumber + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')),
                                   QStringLiteral("DENSE WELL %1").arg(i + 1), south + (north - south) * share,
                                   west + (east - west) * (1.0 - share), QStringLiteral("GW"), {} });
        }
    } else {
        for (const Site& site : qAsConst(m_Sites)) {
            const bool inside = site.longitude >= west && site.longitude <= east && site.latitude >= south
                && site.latitude <= north;
            bool hasData = dataTypes.isEmpty();
            for (const QString& type : dataTypes)
                hasData = hasData || site.dataTypes.contains(type);
            if (inside && hasData && types.contains(site.type))
                writeNWISSite(xml, site);
        }
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}

namespace {

// Every series element is written in this namespace, bound to the prefix ns1.
const QString WaterMLNamespace = QStringLiteral("http://www.cuahsi.org/waterML/1.1/");
// No series runs past this day, whatever endDT asks.
const QDate LastSeriesDay(2024, 12, 31);
// Declared as each series' noDataValue and also written in place of every 97th daily value.
const char* const NoDataText = "-999999.00";

// A number in [0, 1) fixed by the series' seed, the day and a channel, so
// that the three statistics of one day agree whatever is asked.
double nwisNoise(quint32 seed, qint64 day, int channel)
{
    // Mixes seed, day and channel into one 64-bit value and scrambles it. The top 53 bits over
    // 2^53 give a double in [0, 1). Channel 0 feeds the daily mean, 1 the spacing of field
    // measurements, 2 their time of day and 3 the spread of maxima and minima.
    quint64 x = (quint64(seed) << 32) ^ quint64(day * 2654435761LL) ^ quint64(channel * 40503);
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return double(x >> 11) / double(1ULL << 53);
}

// Discharge, daily mean (00060) or instantaneous (00061), in cubic feet per second.
bool isNWISFlow(const QString& parameter)
{
    return parameter == QLatin1String("00060") || parameter == QLatin1String("00061");
}

// The daily mean of a parameter on a (Julian) day: depths of 15 to 140 ft
// swinging with the seasons, elevations as a land surface less that depth,
// flows in cubic feet per second.
double nwisDailyMean(const QString& parameter, quint32 seed, qint64 day)
{
    // The seed shifts each series' seasonal phase by whole degrees and offsets its level, so
    // different sites and parameters differ.
    const double phase = double(seed % 360) * M_PI / 180.0;
    const double season = std::sin(2.0 * M_PI * double(day) / 365.25 + phase);
    const double noise = nwisNoise(seed, day, 0) - 0.5;
    if (isNWISFlow(parameter))
        return 40.0 + double(seed % 200) + 35.0 * season + 6.0 * noise;
    // A slow decline since 1960 (Julian day 2436935) and a drought's dip.
    const double years = double(day - 2436935) / 365.25;
    // With seed % 100 = 0 at the start of the decline, and season and noise at 0, the depth is 15
    // ft. It deepens 0.15 ft a year, plus a dip of up to 8 ft, two years wide, centred 55 to 61
    // years later.
    const double depth = 15.0 + double(seed % 100) + 6.0 * season + 0.15 * years
        + 8.0 * std::exp(-std::pow((years - 55.0 - double(seed % 7)) / 2.0, 2.0)) + 1.2 * noise;
    if (parameter == QLatin1String("72019"))
        return depth;
    // Every parameter other than 72019 is answered as an elevation: a land surface of 50 + seed %
    // 300 ft less the depth.
    return 50.0 + double(seed % 300) - depth;
}

// Opens timeSeries, writes sourceInfo and variable, and leaves values open. Each call needs a
// matching writeNWISSeriesEnd once the values are written.
void writeNWISSeriesStart(QXmlStreamWriter& xml, const QString& site, const QString& name, const QString& parameter,
    const QString& statistic)
{
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("timeSeries"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("USGS:%1:%2:%3").arg(site, parameter, statistic));
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("sourceInfo"));
    xml.writeTextElement(WaterMLNamespace, QStringLiteral("siteName"), name);
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("siteCode"));
    xml.writeAttribute(QStringLiteral("network"), QStringLiteral("NWIS"));
    xml.writeAttribute(QStringLiteral("agencyCode"), QStringLiteral("USGS"));
    xml.writeCharacters(site);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("variable"));
    xml.writeTextElement(WaterMLNamespace, QStringLiteral("variableCode"), parameter);
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("unit"));
    xml.writeTextElement(WaterMLNamespace, QStringLiteral("unitCode"),
        isNWISFlow(parameter) ? QStringLiteral("ft3/s") : QStringLiteral("ft"));
    xml.writeEndElement();
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("options"));
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("option"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Statistic"));
    xml.writeAttribute(QStringLiteral("optionCode"), statistic);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeTextElement(WaterMLNamespace, QStringLiteral("noDataValue"), QString::fromLatin1(NoDataText));
    xml.writeEndElement();
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("values"));
}

void writeNWISValue(QXmlStreamWriter& xml, const QString& dateTime, const QString& qualifiers, const QString& value)
{
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("value"));
    xml.writeAttribute(QStringLiteral("qualifiers"), qualifiers);
    xml.writeAttribute(QStringLiteral("dateTime"), dateTime);
    xml.writeCharacters(value);
    xml.writeEndElement();
}

void writeNWISSeriesEnd(QXmlStreamWriter& xml)
{
    xml.writeEndElement(); // values
    xml.writeEndElement(); // timeSeries
}

} // namespace

// A linear scan that returns the first site with this number, or null.
const NWISRoute::Site* NWISRoute::findSite(const QString& number) const
{
    for (const Site& site : m_Sites) {
        if (site.number == number)
            return &site;
    }
    return nullptr;
}

WebReply NWISRoute::seriesAnswer(const WebRequest& request, bool fieldMeasurements) const
{
    const QUrlQuery query(request.target.section(QLatin1Char('?'), 1));
    const QString format = query.queryItemValue(QStringLiteral("format"), QUrl::FullyDecoded);
    const QString number = query.queryItemValue(QStringLiteral("sites"), QUrl::FullyDecoded);
    const QDate start = QDate::fromString(query.queryItemValue(QStringLiteral("startDT")), QStringLiteral("yyyy-M-d"));
    const QDate end = QDate::fromString(query.queryItemValue(QStringLiteral("endDT")), QStringLiteral("yyyy-M-d"));
    // gwlevels needs waterml,1.2 and dv needs waterml,1.1. Both dates must parse with the pattern
    // yyyy-M-d.
    if (format != (fieldMeasurements ? QLatin1String("waterml,1.2") : QLatin1String("waterml,1.1"))
        || number.isEmpty() || !start.isValid() || !end.isValid())
        return WebReply::error(400, "Expected format=waterml, sites, startDT and endDT (yyyy-M-d)");
    QStringList parameters
        = query.queryItemValue(QStringLiteral("parameterCD"), QUrl::FullyDecoded).split(QLatin1Char(','), Qt::SkipEmptyParts);

    const Site* site = findSite(number);
    // Dense mode applies only to daily values. It gives data to any site number, even one absent
    // from the sites file.
    const bool dense = request.dense > 0 && !fieldMeasurements;
    const bool hasData = dense || (site && site->dataTypes.contains(fieldMeasurements ? QLatin1String("gw") : QLatin1String("dv")));
    // An unknown site counts as a well. Springs offer 00061 and other stations 00060.
    const bool station = site && site->type != QLatin1String("GW");
    const bool spring = site && site->type == QLatin1String("SP");
    const QStringList offered = !station ? QStringList { QStringLiteral("72019"), QStringLiteral("62611"), QStringLiteral("72150") }
        : spring                         ? QStringList { QStringLiteral("00061") }
                                         : QStringList { QStringLiteral("00060") };
    // Without parameterCD every offered parameter is answered. Asked parameters that are not
    // offered are skipped without error.
    if (parameters.isEmpty())
        parameters = offered;
    const QString name = site ? site->name : QStringLiteral("DENSE WELL %1").arg(number);
    const quint32 siteSeed = qHash(number);
    // 1960 + siteSeed % 50, so each site number has a fixed first year between 1960 and 2009.
    const int firstYear = 1960 + int(siteSeed % 50);

    WebReply reply;
    reply.contentType = "text/xml; charset=utf-8";
    QXmlStreamWriter xml(&reply.body);
    xml.writeStartDocument();
    xml.writeNamespace(WaterMLNamespace, QStringLiteral("ns1"));
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("timeSeriesResponse"));
    xml.writeStartElement(WaterMLNamespace, QStringLiteral("queryInfo"));
    xml.writeTextElement(WaterMLNamespace, QStringLiteral("queryURL"), request.target);
    xml.writeEndElement();
    for (const QString& parameter : qAsConst(parameters)) {
        // A site without the needed data type still gets a response holding only queryInfo.
        if (!hasData || !offered.contains(parameter))
            continue;
        const quint32 seed = qHash(number + parameter);
        if (fieldMeasurements) {
            writeNWISSeriesStart(xml, number, name, parameter, QStringLiteral("00000"));
            int index = 0;
            // Field measurements start at March 1 of firstYear or at startDT, whichever is later,
            // and are spaced 88 to 94 days apart.
            for (QDate day = qMax(start, QDate(firstYear, 3, 1)); day <= qMin(end, LastSeriesDay);
                 day = day.addDays(88 + qint64(nwisNoise(seed, day.toJulianDay(), 1) * 7.0)), ++index) {
                // minutes runs from 480 to 959, so times fall between 08:00 and 15:59.
                const int minutes = 8 * 60 + int(nwisNoise(seed, day.toJulianDay(), 2) * 480.0);
                const bool summer = day.month() >= 4 && day.month() <= 10;
                // Every third value carries milliseconds. April to October use -07:00 and other
                // months -08:00, so readers must accept both forms.
                const QString time = QStringLiteral("%1T%2:%3:00%4%5")
                                         .arg(day.toString(Qt::ISODate))
                                         .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                                         .arg(minutes % 60, 2, 10, QLatin1Char('0'))
                                         .arg(index % 3 == 0 ? QStringLiteral(".000") : QString())
                                         .arg(summer ? QStringLiteral("-07:00") : QStringLiteral("-08:00"));
                writeNWISValue(xml, time, QStringLiteral("A"),
                    QString::number(nwisDailyMean(parameter, seed, day.toJulianDay()), 'f', 2));
            }
            writeNWISSeriesEnd(xml);
            continue;
        }
        const int shortDays = m_ShortRecordDays.value(number);
        // A dense series holds request.dense days ending on the last series day, whatever startDT
        // and endDT say; dense 5 gives the final five days. Short-record stations keep their 10 or
        // 11 days but start no earlier than startDT. Other series start at the later of startDT
        // and January 1 of firstYear.
        const QDate first = dense ? LastSeriesDay.addDays(1 - request.dense)
            : shortDays > 0       ? qMax(start, LastSeriesDay.addDays(1 - shortDays))
                                  : qMax(start, QDate(firstYear, 1, 1));
        const QDate last = dense ? LastSeriesDay : qMin(end, LastSeriesDay);
        // Only a site at exactly longitude -121.5 gets the single statistic 31200.
        const bool noon = site && site->longitude == -121.5;
        const QStringList statistics = noon
            ? QStringList { QStringLiteral("31200") }
            : QStringList { QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003") };
        for (const QString& statistic : statistics) {
            writeNWISSeriesStart(xml, number, name, parameter, statistic);
            // Maxima and minima lie above and below the mean by as much as
            // a foot (a tenth of the flow).
            const double spread = statistic == QLatin1String("00001") ? 1.0
                : statistic == QLatin1String("00002")                 ? -1.0
                                                                      : 0.0;
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                const qint64 julian = day.toJulianDay();
                const double mean = nwisDailyMean(parameter, seed, julian);
                // Statistic 00003 has spread 0 and equals the mean. 00001 adds and 00002 subtracts
                // width times a noise in [0, 1): up to 1 ft, or 10% of a flow.
                const double width = isNWISFlow(parameter) ? 0.1 * mean : 1.0;
                // Counting from first, days 96, 193 and so on answer the no-data text.
                const QString value = (julian - first.toJulianDay()) % 97 == 96
                    ? QString::fromLatin1(NoDataText)
                    : QString::number(mean + spread * width * nwisNoise(seed, julian, 3), 'f', 2);
                // Values less than 120 days before the last series day are qualified P, older ones
                // A.
                writeNWISValue(xml, day.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000"),
                    day.daysTo(LastSeriesDay) < 120 ? QStringLiteral("P") : QStringLiteral("A"), value);
            }
            writeNWISSeriesEnd(xml);
        }
    }
    // Closes timeSeriesResponse after all requested series.
    xml.writeEndElement();
    xml.writeEndDocument();
    return reply;
}
