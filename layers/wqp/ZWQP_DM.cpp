// The Water Quality Portal data map: its defaults, the download, the
// aggregation of the series into one record per series within the span and
// unit, the value range and classes, and the symbol pictures.
#include "layers/wqp/ZWQP_DM.h"

#include "app/SiteQuery.h"
#include "app/XUtility.h"
#include "layers/grids/ZDM.h"
#include "layers/wqp/NWQMCTimeSeries.h"
#include "layers/wqp/WQP_DMRetriever.h"

#include <QHash>

#include <cfloat>
#include <iterator>

// The name, kind and version texts, the 95% opacity and the pickable flag are plain defaults. The
// time span is chosen below.
ZWQP_DM::ZWQP_DM()
{
    m_ObjectType = QStringLiteral("WQP Data Map");
    m_Name = QStringLiteral("WQP Data Map");
    m_Kind = QStringLiteral("WQP Scatter Map");
    m_SubKind = QString();
    m_Version = QStringLiteral("1.00");
    m_Opacity = 95.0;
    m_Pickable = true;
    m_Classification.m_ColorRamp = 50;

    // The span of the current time period; without one, this year so far.
    if (!SiteQuery::currentPeriod(m_StartDateTime, m_EndDateTime)) {
        // Fallback span, both ends included: from January 1 at 00:00 to today at 23:59:59.
        const QDate today = QDate::currentDate();
        m_StartDateTime = QDateTime(QDate(today.year(), 1, 1), QTime(0, 0));
        m_EndDateTime = QDateTime(today, QTime(23, 59, 59));
    }
}

ZWQP_DM::~ZWQP_DM()
{
    // This flag is set before anything is freed, so a Retrieve reached during teardown returns
    // false without building a new retriever.
    m_Destroying = true;
    deleteAllSeries();
    delete m_Retriever;
}

bool ZWQP_DM::Retrieve()
{
    // The reference value is cleared before the teardown check, so even a refused call leaves no
    // reference.
    m_Classification.m_ReferenceValue = ClassificationParameters::NoReference;
    if (m_Destroying)
        return false;
    // Old series are freed first, so m_SeriesTable never mixes results from two downloads. The
    // previous retriever is deleted before a new one is made for the current sites.
    deleteAllSeries();
    delete m_Retriever;
    m_Retriever = new WQP_DMRetriever(this);
    m_Retriever->RequestData(m_Sites);
    // Resetting both the unit list and the unit choice lets buildMapRecords collect afresh the
    // units met in this download's span.
    m_Units = QStringList { QStringLiteral("All") };
    m_Unit = QStringLiteral("All");
    return buildMapRecords();
}

// A series whose site id is not among m_Sites, or whose site position fails to convert, gives no
// record. A site may appear in several records when m_SeriesTable holds several series under its
// id.
bool ZWQP_DM::buildMapRecords()
{
    m_MapRecords.clear();
    // On success these are overwritten below; with no record they stay as an empty range (max
    // below min).
    m_Classification.m_DefaultMinValue = DBL_MAX;
    m_Classification.m_DefaultMaxValue = -DBL_MAX;

    // If two sites share an id, insert replaces the earlier entry, so the later site in m_Sites
    // receives the series.
    QHash<QString, int> siteIndex;
    for (int i = 0; i < m_Sites.size(); ++i)
        siteIndex.insert(m_Sites.at(i).m_SiteID, i);
    const double start = XUtility::dateTimeToSeconds(m_StartDateTime);
    const double end = XUtility::dateTimeToSeconds(m_EndDateTime);
    const bool anyUnit = m_Unit == QLatin1String("All");
    const QString wge = QStringLiteral("WGE");

    for (auto it = m_SeriesTable.cbegin(); it != m_SeriesTable.cend(); ++it) {
        const NWQMCTimeSeries* series = it.value();
        const auto found = siteIndex.constFind(series->m_SiteID);
        if (found == siteIndex.cend())
            continue;
        // The site's own map position is updated as well as the record's, so m_Sites keeps the
        // last computed coordinates.
        NWQMCSite& site = m_Sites[found.value()];
        double x = 0.0, y = 0.0;
        // A non-zero return from the conversion skips the whole series.
        if (XUtility::geodeticToMercator(site.m_Latitude, site.m_Longitude, wge, &x, &y, wge) != 0)
            continue;
        site.m_X = x;
        site.m_Y = y;

        int count = 0;
        double sum = 0.0;
        double min = DBL_MAX;
        double max = -DBL_MAX;
        for (const NWQMCTimeSeriesRecord& result : series->m_Records) {
            // Both ends of the span are included.
            if (result.m_DateValue < start || result.m_DateValue > end)
                continue;
            // Units are collected before the unit filter, so m_Units lists every unit met in the
            // span, not only the chosen one.
            if (!m_Units.contains(result.m_Unit))
                m_Units.append(result.m_Unit);
            if (!anyUnit && result.m_Unit != m_Unit)
                continue;
            ++count;
            sum += result.m_Value;
            min = qMin(min, result.m_Value);
            max = qMax(max, result.m_Value);
        }
        // A series with no result in the span and unit adds no record, so m_MapRecords can be
        // shorter than m_SeriesTable.
        if (count == 0)
            continue;
        DataMappingRecord record;
        record.m_SiteName = site.m_SiteName;
        record.m_IDText = site.m_SiteID;
        // Example: results 2, 4 and 9 give count 3, sum 15, average 5, minimum 2 and maximum 9.
        record.m_Average = sum / count;
        record.m_MinValue = min;
        record.m_MaxValue = max;
        record.m_X = x;
        record.m_Y = y;
        record.m_Latitude = site.m_Latitude;
        record.m_Longitude = site.m_Longitude;
        record.m_ValueCount = count;
        m_MapRecords.append(record);
    }
    if (m_MapRecords.isEmpty())
        return false;

    double min = 0.0, max = 0.0;
    // The range follows the value kind the symbols show, and it becomes both the current and the
    // default range.
    getValueRange(m_ValueKind, &min, &max);
    m_Classification.m_MinValue = m_Classification.m_DefaultMinValue = min;
    m_Classification.m_MaxValue = m_Classification.m_DefaultMaxValue = max;
    // Two classes when every value is equal (for example, all averages are 5), otherwise six.
    m_Classification.m_ClassCount = m_Classification.m_DefaultClassCount = min == max ? 2 : 6;
    return true;
}

bool ZWQP_DM::getValueRange(int valueKind, double* min, double* max) const
{
    *min = DBL_MAX;
    *max = -DBL_MAX;
    for (const DataMappingRecord& record : m_MapRecords) {
        double value = 0.0;
        switch (valueKind) {
        case AverageValue:
            value = record.m_Average;
            break;
        case MinimumValue:
            value = record.m_MinValue;
            break;
        case MaximumValue:
            value = record.m_MaxValue;
            break;
        // A kind outside 0–2 skips every record, leaving min at DBL_MAX and max at -DBL_MAX while
        // still returning true.
        default:
            continue;
        }
        *min = qMin(*min, value);
        *max = qMax(*max, value);
    }
    return !m_MapRecords.isEmpty();
}

// Consecutive keys of the break map bound class i as [key i, key i+1]. The first interval that
// matches wins. Example with breaks 0, 10 and 20: 10 gives class 0, 15 gives class 1, and 25 or −1
// give −1. A matching class that is switched off returns −1 at once, without checking later
// classes.
int ZWQP_DM::classIndexOf(double value) const
{
    const QMultiMap<double, QColor>& breaks = m_Classification.m_ClassColors;
    int i = 0;
    for (auto lower = breaks.constBegin(); lower != breaks.constEnd(); ++lower, ++i) {
        const auto upper = std::next(lower);
        if (upper == breaks.constEnd())
            break;
        if (value >= lower.key() && value <= upper.key())
            return m_Classification.m_ClassVisible.value(i, false) ? i : -1;
    }
    return -1;
}

QImage ZWQP_DM::symbolImage(int symbolType)
{
    // The same pictures, by the same numbers, as the service's data maps.
    return ZDM::symbolImage(symbolType);
}

void ZWQP_DM::deleteAllSeries()
{
    // The series are owned here. The pointers are deleted, then the table is emptied so no
    // dangling pointers remain; a second call does nothing.
    qDeleteAll(m_SeriesTable);
    m_SeriesTable.clear();
}
