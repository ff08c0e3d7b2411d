// devweb's station and result searches of the Water Quality Portal, with
// the portal's query decoding and zipped tables.
#include "devweb/PortalDataRoute.h"

#include "devweb/PortalDemoData.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace {
// The lines of a data file, without their line ends.
QList<QByteArray> portalFileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // A file ending in a line end splits into a last empty piece; dropping it keeps that piece
    // from being read as a row. An unreadable file yields no lines, so the loaders keep no data.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// name=value pairs decoded as a servlet decodes a query; values split at ";",
// empty ones left out.
QHash<QString, QStringList> portalParameters(const QString& target)
{
    QHash<QString, QStringList> parameters;
    // Only the text after the first "?" is split at "&"; empty pairs such as "a=1&&b=2" are
    // dropped.
    const QStringList pairs = target.section(QLatin1Char('?'), 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString& pair : pairs) {
        // "+" becomes a blank before percent escapes are decoded, so "pH+value" reads "pH value"
        // while "%2B" stays a literal plus.
        auto decoded = [](QString text) {
            return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1());
        };
        // The name runs to the first "=" and the value is everything after it, so "a=b=c" has the
        // value "b=c". A pair without "=" has an empty value.
        const QString name = decoded(pair.section(QLatin1Char('='), 0, 0));
        const QString value = decoded(pair.section(QLatin1Char('='), 1));
        // An empty value asks nothing.
        const QStringList choices = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // A name with no non-empty choice is never entered, so "characteristicName=" filters the
        // same as leaving it out. Repeated names pile up: "siteType=Well&siteType=Spring" asks
        // both.
        if (!choices.isEmpty())
            parameters[name] += choices;
    }
    return parameters;
}

// A filter that was not asked passes every station. An asked filter passes when any one of its
// choices is in the station's set, compared exactly, letter case included.
bool portalChoiceMatches(const QHash<QString, QStringList>& parameters, const QString& name,
    const QSet<QString>& values)
{
    if (!parameters.contains(name))
        return true;
    for (const QString& choice : parameters.value(name)) {
        if (values.contains(choice))
            return true;
    }
    return false;
}

// The table as the first member of a zip archive, a notice as the second.
QByteArray portalZip(const QString& member, const QByteArray& table)
{
    QByteArray archive;
    QBuffer buffer(&archive);
    QuaZip zip(&buffer);
    // Every failure returns an empty array, which portalTable turns into a 500 reply.
    if (!zip.open(QuaZip::mdCreate))
        return {};
    const QList<QPair<QString, QByteArray>> members {
        { member, table },
        { QStringLiteral("notice.txt"), "Demo data of the local portal stand-in; the table is the first member.\n" },
    };
    for (const auto& entry : members) {
        QuaZipFile file(&zip);
        // A short write counts as a failure, as does a member that cannot be opened.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)) || file.write(entry.second) != entry.second.size())
            return {};
        file.close();
    }
    zip.close();
    // The error is read after closing, so a failure while finishing the archive also yields an
    // empty array.
    return zip.getZipError() == 0 ? archive : QByteArray();
}

WebReply portalTable(const QString& member, const QByteArray& table, bool zipped)
{
    WebReply reply;
    if (zipped) {
        reply.contentType = "application/zip";
        reply.body = portalZip(member, table);
        if (reply.body.isEmpty())
            return WebReply::error(500, "Cannot zip the table");
    } else {
        reply.contentType = "text/tab-separated-values; charset=utf-8";
        reply.body = table;
    }
    return reply;
}
} // namespace

PortalDataRoute::PortalDataRoute(const QString& dataFolder)
    : m_DataFolder(dataFolder)
{
    // The results must load first, because loadStations reads m_ResultHeader and m_Results to give
    // each station its characteristics, types and media.
    loadResults(dataFolder);
    loadStations(dataFolder);
}

void PortalDataRoute::loadResults(const QString& dataFolder)
{
    QList<QByteArray> lines = portalFileLines(dataFolder + QLatin1Char('/') + PortalDemoData::resultsFile());
    if (lines.isEmpty())
        return;
    // The raw header line heads every result table the search sends.
    m_ResultHeader = lines.takeFirst();
    const QList<QByteArray> header = m_ResultHeader.split('\t');
    const int site = header.indexOf("MonitoringLocationIdentifier");
    const int name = header.indexOf("CharacteristicName");
    for (const QByteArray& line : qAsConst(lines)) {
        const QList<QByteArray> fields = line.split('\t');
        // Rows whose field count differs from the header's are left out. Kept rows are grouped by
        // site in file order.
        if (fields.size() == header.size())
            m_Results[QString::fromUtf8(fields[site])].append({ QString::fromUtf8(fields[name]), line });
    }
}

void PortalDataRoute::loadStations(const QString& dataFolder)
{
    // The characteristics file maps a name (first column) to its type (second column).
    QHash<QString, QString> types;
    for (const QByteArray& line : portalFileLines(dataFolder + QLatin1Char('/') + PortalDemoData::characteristicsFile()))
        types.insert(QString::fromUtf8(line.split('\t').value(0)), QString::fromUtf8(line.split('\t').value(1)));
    const int mediaColumn = m_ResultHeader.split('\t').indexOf("ActivityMediaName");

    QList<QByteArray> lines = portalFileLines(dataFolder + QLatin1Char('/') + PortalDemoData::stationsFile());
    if (lines.isEmpty())
        return;
    // The leading filter columns are read below (fields 0 to 3) but are cut from the served header
    // and rows.
    const int skipped = PortalDemoData::stationFilterColumns();
    const QList<QByteArray> header = lines.takeFirst().split('\t');
    m_StationHeader = header.mid(skipped).join('\t');
    const int site = header.indexOf("MonitoringLocationIdentifier");
    for (const QByteArray& line : qAsConst(lines)) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != header.size())
            continue;
        Station station;
        // The box test uses these filter columns, not the row's LatitudeMeasure and
        // LongitudeMeasure, so a row whose own coordinates are wrong is still found where it lies.
        station.latitude = fields[0].toDouble();
        station.longitude = fields[1].toDouble();
        station.siteType = QString::fromUtf8(fields[2]);
        station.provider = QString::fromUtf8(fields[3]);
        station.row = fields.mid(skipped).join('\t');
        const QString id = QString::fromUtf8(fields[site]);
        // A station without results keeps empty sets, so it fails any asked characteristicName,
        // characteristicType or sampleMedia filter. A characteristic missing from the
        // characteristics file adds an empty type.
        for (const Result& result : m_Results.value(id)) {
            station.characteristics.insert(result.characteristic);
            station.characteristicTypes.insert(types.value(result.characteristic));
            station.media.insert(QString::fromUtf8(result.row.split('\t').value(mediaColumn)));
        }
        m_Stations.append(station);
    }
}

WebReply PortalDataRoute::answer(const WebRequest& request)
{
    const Parameters parameters = portalParameters(request.target);
    // mimeType must be exactly the one choice "tsv"; "tsv;csv" or a repeated mimeType is rejected.
    if (parameters.value(QStringLiteral("mimeType")) != QStringList { QStringLiteral("tsv") })
        return WebReply::error(400, "Expected mimeType=tsv");
    // Zipping needs exactly "zip=yes", and a "nozip" fault overrides it.
    const bool zipped = !request.noZip && parameters.value(QStringLiteral("zip")) == QStringList { QStringLiteral("yes") };
    if (request.path == QLatin1String("/data/Station/search"))
        return stations(parameters, zipped, request.dense);
    if (request.path == QLatin1String("/data/Result/search"))
        return results(parameters, zipped);
    return WebReply::error(404, "No such search");
}

WebReply PortalDataRoute::stations(const Parameters& parameters, bool zipped, int dense) const
{
    // Only the first bBox choice is used. A missing bBox gives one empty piece and so fails the
    // count of four.
    const QStringList box = parameters.value(QStringLiteral("bBox")).value(0).split(QLatin1Char(','));
    double edges[4] = {};
    bool valid = box.size() == 4;
    for (int i = 0; valid && i < 4; ++i)
        edges[i] = box[i].toDouble(&valid);
    // Equal edges pass, so a box of zero width or height is accepted.
    if (!valid || edges[0] > edges[2] || edges[1] > edges[3])
        return WebReply::error(400, "Expected bBox=west,south,east,north");
    QByteArray table = m_StationHeader + '\n';
    // Under a "dense" fault the filters and the loaded stations are ignored, but the header row
    // still comes first.
    if (dense > 0)
        return portalTable(QStringLiteral("station.tsv"), table + denseStations(edges, dense), zipped);
    for (const Station& station : m_Stations) {
        // The edges are inclusive, so a station on the meridian of the west edge is inside.
        const bool inside = station.longitude >= edges[0] && station.longitude <= edges[2]
            && station.latitude >= edges[1] && station.latitude <= edges[3];
        if (inside && portalChoiceMatches(parameters, QStringLiteral("characteristicName"), station.characteristics)
            && portalChoiceMatches(parameters, QStringLiteral("characteristicType"), station.characteristicTypes)
            && portalChoiceMatches(parameters, QStringLiteral("siteType"), { station.siteType })
            && portalChoiceMatches(parameters, QStringLiteral("providers"), { station.provider })
            && portalChoiceMatches(parameters, QStringLiteral("sampleMedia"), station.media))
            table += station.row + '\n';
    }
    return portalTable(QStringLiteral("station.tsv"), table, zipped);
}

WebReply PortalDataRoute::results(const Parameters& parameters, bool zipped) const
{
    const QStringList sites = parameters.value(QStringLiteral("siteid"));
    if (sites.isEmpty())
        return WebReply::error(400, "Expected siteid");
    // A fixed file is only looked up for a single site. A non-null result, even an empty one, is
    // sent as it stands, without the header row.
    if (sites.size() == 1) {
        const QByteArray fixed = fixedResults(sites.first());
        if (!fixed.isNull())
            return portalTable(QStringLiteral("result.tsv"), fixed, zipped);
    }
    // Because empty values never enter the parameters, "characteristicName=" counts as no filter
    // here.
    const bool everyCharacteristic = !parameters.contains(QStringLiteral("characteristicName"));
    const QStringList characteristics = parameters.value(QStringLiteral("characteristicName"));
    QByteArray table = m_ResultHeader + '\n';
    // Sites are answered in the order asked, so a site listed twice has its rows sent twice.
    for (const QString& site : sites) {
        for (const Result& result : m_Results.value(site)) {
            if (everyCharacteristic || characteristics.contains(result.characteristic))
                table += result.row + '\n';
        }
    }
    return portalTable(QStringLiteral("result.tsv"), table, zipped);
}

QByteArray PortalDataRoute::denseStations(const double* edges, int count) const
{
    const double west = edges[0], south = edges[1], east = edges[2], north = edges[3];
    const QList<QByteArray> header = m_StationHeader.split('\t');
    // The id part from the west edge is round((west + 180) * 10000); for west -121.5 that is
    // 585000, giving ids "DENSE-585000-0", "DENSE-585000-1" and so on.
    const QByteArray box = QByteArray::number(qRound64((west + 180.0) * 10000.0));
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        // Spread along the box's diagonal, never on its edges.
        const double share = (i + 0.5) / count;
        const QHash<QByteArray, QByteArray> values {
            { "OrganizationIdentifier", "DENSE" },
            { "OrganizationFormalName", "Dense Test Organisation" },
            { "MonitoringLocationIdentifier", "DENSE-" + box + '-' + QByteArray::number(i) },
            { "MonitoringLocationName", "DENSE SITE " + QByteArray::number(i + 1) },
            { "MonitoringLocationTypeName", "Well" },
            { "LatitudeMeasure", QByteArray::number(south + (north - south) * share, 'f', 7) },
            { "LongitudeMeasure", QByteArray::number(west + (east - west) * (1.0 - share), 'f', 7) },
            { "CountryCode", "US" },
        };
        QList<QByteArray> fields;
        // A header column without a value gets an empty field, so each row has the header's field
        // count.
        for (const QByteArray& column : header)
            fields << values.value(column);
        rows += fields.join('\t') + '\n';
    }
    return rows;
}

QByteArray PortalDataRoute::fixedResults(const QString& site) const
{
    // The id names a file: plain names only, never a path.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    // The first character may not be ".", so "", "." and ".." fail, and "/" never matches.
    if (!plainName.match(site).hasMatch())
        return {};
    QFile file(m_DataFolder + QStringLiteral("/portal/replies/") + site + QStringLiteral(".tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray table = file.readAll();
    // An empty file is turned into a non-null empty array, so it still counts as a fixed reply
    // rather than none.
    return table.isNull() ? QByteArray("") : table;
}
