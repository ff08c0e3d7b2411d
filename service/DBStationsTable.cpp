/*
 * Fetches the attribute records of the wells listed in m_WellIDs. The lithology interval count of
 * each well is read by SQL first. Groups of GroupSize ids are then sent to GetWellsFromIDsGZip,
 * and each payload is inflated and read by readPage. readPage reads each record with readWell and
 * completes it with completeWell before appending it to m_Records. An empty id list fails without
 * any request.
 */
#include "service/DBStationsTable.h"

#include "app/ServiceCredentials.h"
#include "app/XUtility.h"
#include "service/ServicePageReader.h"
#include "service/SiteRandom.h"
#include "service/StationGroupFetch.h"

#include "soapDataService2SoapProxy.h"

namespace {

// The attribute text of a well record: TAB-separated parts read by 1-based position.
class AttributeParts
{
public:
    // Empty parts are kept, so positions stay aligned. "A\t\tB" gives three parts, and position 2
    // is empty.
    explicit AttributeParts(const QString& text) : m_Parts(text.split(QLatin1Char('\t'), Qt::KeepEmptyParts)) {}

    // True for positions up to the number of parts.
    bool has(int position) const { return position <= m_Parts.size(); }
    QString text(int position) const { return has(position) ? m_Parts.at(position - 1) : QString(); }
    // A text that is no number gives 0.
    int integer(int position, int missing) const { return has(position) ? m_Parts.at(position - 1).toInt() : missing; }

private:
    QStringList m_Parts;
};

// The fields come in a fixed order: eleven doubles, six integers for the completion date, then the
// TAB-separated attribute text. If the reader fails, the doubles are already set but the date and
// the text fields are not.
void readWell(ServicePageReader& page, WellData& well)
{
    well.XCoord = page.readDouble();
    well.YCoord = page.readDouble();
    well.Longitude = page.readDouble();
    well.Latitude = page.readDouble();
    well.MinPerforatedDepth = page.readDouble();
    well.MaxPerforatedDepth = page.readDouble();
    well.WellDepth = page.readDouble();
    well.RPElevation = page.readDouble();
    well.GSElevation = page.readDouble();
    well.SustainabilityMetric = page.readDouble();
    well.PumpingThreshold = page.readDouble();
    // The six integers are year, month, day, hour, minute and second.
    int completion[6];
    for (int& part : completion)
        part = page.readInt32();
    const AttributeParts parts(page.readText());
    if (!page.ok())
        return;

    // A year of -1 or below means no date, and an invalid date is also left out.
    if (completion[0] > -1) {
        const QDateTime date(QDate(completion[0], completion[1], completion[2]),
                             QTime(completion[3], completion[4], completion[5]));
        if (date.isValid())
            well.CompletionDate = date;
    }
    well.WellName = parts.text(1);
    well.Owner = parts.text(2);
    // A missing id part gives -1, and a missing photo or document count gives 0.
    well.WellID = parts.integer(3, -1);
    well.WellSiteID = parts.integer(4, -1);
    well.AccessModeID = parts.integer(5, -1);
    well.CoordinateSystemID = parts.integer(6, -1);
    well.CountyID = parts.integer(7, -1);
    well.WellStatusID = parts.integer(8, -1);
    well.FrequencyID = parts.integer(9, -1);
    well.ManagementZoneID = parts.integer(10, -1);
    well.WellSiteUseID = parts.integer(11, -1);
    well.WellSiteTypeID = parts.integer(12, -1);
    well.XYMethodID = parts.integer(13, -1);
    well.LengthUnitID = parts.integer(14, -1);
    well.AuxUnitID = parts.integer(15, -1);
    well.VolumeUnitID = parts.integer(16, -1);
    well.NumberOfPhotos = parts.integer(17, 0);
    well.NumberOfDocuments = parts.integer(18, 0);
    // A missing part gives 0 and an empty part gives 1; otherwise the number is used. Parts that
    // end at 18 give 0, a 19th part "" gives 1, and "2" gives 2.
    well.BedrockEncountered = !parts.has(19) ? 0 : parts.text(19).isEmpty() ? 1 : parts.integer(19, 0);
    // -999999.0 stands for an absent or empty part.
    well.BOAElevation = !parts.has(20) || parts.text(20).isEmpty() ? -999999.0 : parts.text(20).toDouble();
}

// Completes a well just read: its map position from the site coordinates, one colour for all its
// series, and its lithology count.
void completeWell(WellData& well, const QMap<int, int>& lithologyCounts)
{
    StationGroupFetch::siteToMap(well.Latitude, well.Longitude, well.CoordinateSystemID, well.XCoord, well.YCoord,
                                 well.MapX, well.MapY);
    // Yellow is hard to see on the map: a well whose id would give it draws another colour.
    int index = well.WellID % 16;
    // Index 12 is redrawn from SiteRandom, so such a well may get a different colour on each
    // fetch.
    while (index == 12)
        index = SiteRandom::next() % 16;
    const QColor color = XUtility::colorByIndex(index, QColor(Qt::blue));
    well.GWLLineColor = well.GWLSymbolColor = color;
    well.GWQLineColor = well.GWQSymbolColor = color;
    well.GWPLineColor = well.GWPSymbolColor = color;
    well.WELineColor = well.WESymbolColor = color;
    well.PiperColor = color;
    // A well with no row in the map gets 0.
    well.LithologyCount = lithologyCounts.value(well.WellID, 0);
}

} // namespace

void DBStationsTable::run()
{
    getAllFields();
    emit actionEnds(m_Status);
}

void DBStationsTable::getAllFields()
{
    // With no ids there is nothing to ask for, and the fetch fails at once.
    if (m_WellIDs.isEmpty()) {
        m_Status = StatusFailed;
        return;
    }
    // Read once before the groups and shared by every page.
    const QMap<int, int> counts = lithologyCounts();
    ServiceCredentials credentials;
    const StationGroupFetch fetch(
        "GetWellsFromIDsGZip", GroupSize, false,
        StationGroupFetch::groupCall(&DataService2SoapProxy::GetWellsFromIDsGZip, &_ns1__GetWellsFromIDsGZip::wellIDs,
                                     &_ns1__GetWellsFromIDsGZipResponse::GetWellsFromIDsGZipResult, credentials,
                                     [&](const xsd__base64Binary& payload, bool& readable) {
                                         QByteArray page;
                                         // readable is false when the payload does not inflate or
                                         // the page does not read fully.
                                         readable = XUtility::inflater(payload, page)
                                             && readPage(page, counts, m_Records);
                                     }));
    fetch.run(*this, m_WellIDs);
}

QString DBStationsTable::lithologyCountSql(const QStringList& wellIDs)
{
    // The ids go into the SQL text: only those that read as whole numbers.
    QStringList numeric;
    for (const QString& id : wellIDs) {
        bool isNumber = false;
        // The test is on the trimmed text, so " 7" passes.
        id.trimmed().toLongLong(&isNumber);
        if (isNumber)
            numeric.append(id);
    }
    // An empty text tells lithologyCounts to skip the query.
    if (numeric.isEmpty())
        return QString();
    // For the ids "12", "x" and "30" the list reads "in (12,30)".
    return QStringLiteral("select WellID, (select count(L.WellSiteLithologyID) from WellSiteLithology as L"
                          " where L.WellSiteID = ws.WellSiteID)")
        + QStringLiteral(" from Well as w, WellSite as ws ") + QStringLiteral(" where w.wellsiteID  = ws.WEllsiteid and ")
        + QStringLiteral(" w.WellID in (") + numeric.join(QLatin1Char(',')) + QStringLiteral(")");
}

QMap<int, int> DBStationsTable::lithologyCounts() const
{
    QMap<int, int> counts;
    const QString sql = lithologyCountSql(m_WellIDs);
    if (sql.isEmpty())
        return counts;
    for (const QString& row : XUtility::getContent(sql, 2, true)) {
        // Each row holds the well id and its count, separated by a TAB. Rows with fewer than two
        // values are skipped.
        const QStringList values = row.split(QLatin1Char('\t'));
        if (values.size() >= 2)
            counts.insert(values.at(0).toInt(), values.at(1).toInt());
    }
    return counts;
}

bool DBStationsTable::readPage(const QByteArray& page, const QMap<int, int>& lithologyCounts,
                               QVector<WellData>& records)
{
    ServicePageReader reader(page);
    // Each record read is completed with the shared counts before it is appended.
    return reader.readRecords(
        [](ServicePageReader& r) {
            WellData well;
            readWell(r, well);
            return well;
        },
        [&](WellData well) {
            completeWell(well, lithologyCounts);
            records.append(well);
        });
}
