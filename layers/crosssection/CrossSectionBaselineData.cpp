// What a cross section shows of the wells on a baseline, read from the project
// database by remote SQL: ground elevations, depths, lithology, perforated
// casings and log samples, converted to the display length unit; and the
// vertical range of the section.
#include "layers/wells/CrossSectionBaseline.h"

#include "app/XUtility.h"
#include "layers/wells/ZStationData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The rows of a remote query, each split into its columns (empty ones kept);
// no rows when the query fails.
QList<QStringList> baselineQueryRows(const QString& sql, int columns)
{
    QList<QStringList> rows;
    // Columns are tab separated. A missing column later reads as empty text through value(), and
    // displayLength turns that into NoValue.
    for (const QString& row : XUtility::getContent(sql, columns, true))
        rows.append(row.split(QLatin1Char('\t')));
    return rows;
}

} // namespace

QString CrossSectionBaseline::wellIdList() const
{
    return XUtility::sqlIntegerList(m_WellIDs);
}

std::optional<double> CrossSectionBaseline::lengthFactor(const QString& wellID) const
{
    // Without an owner, lengths pass unchanged with a factor of 1. An owner may return no factor,
    // and that makes the well's lengths NoValue.
    return m_Owner ? m_Owner->lengthConversionFactor(wellID) : std::optional<double>(1.0);
}

double CrossSectionBaseline::displayLength(const QString& text, std::optional<double> factor)
{
    // Empty text or a missing factor gives NoValue; otherwise the number is scaled. For example,
    // "120" with factor 0.3048 gives 36.576.
    return text.isEmpty() || !factor ? NoValue : text.toDouble() * *factor;
}

double CrossSectionBaseline::groundElevationAt(int wellID, double tolerance, bool lastMatch) const
{
    // A well's own current ground elevation takes precedence over the profile.
    const double own = m_WellGSElevation.value(wellID, NoValue);
    if (own != NoValue)
        return own;
    const double distance = m_WellDistance.value(wellID, NoValue);
    double elevation = NoValue;
    for (const ZPoint2D& point : m_GroundProfile) {
        // Otherwise a profile point close to the well's distance along the baseline supplies the
        // elevation. For distance 250 and tolerance 0.1, a point at 250.05 matches and one at
        // 250.2 does not. lastMatch keeps the last such point instead of the first.
        if (std::fabs(point.x - distance) < tolerance) {
            elevation = point.y;
            if (!lastMatch)
                break;
        }
    }
    return elevation;
}

void CrossSectionBaseline::LoadData()
{
    // Data loads only when marked outdated. The flag is cleared before loading, so a failed query
    // is not retried until something marks the data outdated again.
    if (!m_DataOutdated)
        return;
    bool cursorSet = XUtility::setWaitCursor();
    m_DataOutdated = false;
    const QString ids = wellIdList();
    // Order matters here. Ground elevations come first because the lithology, perforation and
    // geophysics loaders place records through groundElevationAt, and computeRange needs all of
    // them.
    loadGroundElevations(ids);
    loadWellDepths(ids);
    loadLithology(ids);
    LoadPerforations();
    LoadGeophysicalData();
    computeRange();
    // The wait cursor is restored only if this call set it.
    XUtility::restoreCursor(cursorSet);
}

void CrossSectionBaseline::loadGroundElevations(const QString& ids)
{
    m_WellGSElevation.clear();
    if (ids.isEmpty())
        return;
    const QList<QStringList> rows = baselineQueryRows(
        "select wellid, GSElevation from WellReferencePoint where IsCurrent = 1 and WellID in (" + ids + ")", 2);
    for (const QStringList& row : rows) {
        const QString wellID = row.value(0);
        // Keys are integer well ids. The factor is looked up per well because the owner gives it
        // by well id.
        m_WellGSElevation.insert(wellID.toInt(), displayLength(row.value(1), lengthFactor(wellID)));
    }
    // The profile is sampled at the vertices: a well's own elevation replaces
    // the sample of its vertex.
    for (auto vertex = m_WellVertex.constBegin(); vertex != m_WellVertex.constEnd(); ++vertex) {
        const double distance = m_WellDistance.value(vertex.key(), NoValue);
        const double elevation = m_WellGSElevation.value(vertex.key(), NoValue);
        // Only a well with both a distance and an elevation, whose vertex index is inside the
        // profile, overwrites its profile sample.
        if (distance != NoValue && elevation != NoValue && vertex.value() < m_GroundProfile.size())
            m_GroundProfile[vertex.value()] = ZPoint2D(distance, elevation);
    }
}

void CrossSectionBaseline::loadWellDepths(const QString& ids)
{
    m_WellDepth.clear();
    if (ids.isEmpty())
        return;
    const QList<QStringList> rows =
        baselineQueryRows("select wellid, welldepth from Well where WellID in (" + ids + ")", 2);
    for (const QStringList& row : rows) {
        const QString wellID = row.value(0);
        m_WellDepth.insert(wellID.toInt(), displayLength(row.value(1), lengthFactor(wellID)));
    }
}

void CrossSectionBaseline::loadLithology(const QString& ids)
{
    m_Lithology.clear();
    if (ids.isEmpty())
        return;
    const QList<QStringList> rows = baselineQueryRows(
        "select w.wellid, ws.WellSiteID, wsl.WellSiteLithologyID,  wsl.LithologyID, wsl.DepthFrom, wsl.DepthTo, "
        "l.Code, l.Description "
        "from wellsitelithology as wsl, wellsite as ws, lithology as l, well as w "
        "where "
        "w.wellsiteid = ws.wellsiteid and ws.wellsiteid = wsl.wellsiteid and wsl.lithologyid = l.lithologyid "
        "and  "
        "w.wellid in ( " + ids + ") "
        "order by w.wellid, wsl.DepthFrom",
        8);
    for (const QStringList& row : rows) {
        ZLithology record;
        record.m_WellID = row.value(0);
        const int wellID = record.m_WellID.toInt();
        // Lithology uses tolerance 0.1 and the first matching profile point. Intervals of wells
        // with no elevation are dropped because they cannot be placed vertically.
        record.m_GSElevation = groundElevationAt(wellID, 0.1, false);
        if (record.m_GSElevation == NoValue)
            continue;
        const std::optional<double> factor = lengthFactor(record.m_WellID);
        record.m_WellSiteID = row.value(1).toInt();
        record.m_WellSiteLithologyID = row.value(2).toInt();
        record.m_LithologyID = row.value(3).toInt();
        // These stay as depths below ground; computeRange subtracts them from m_GSElevation.
        record.m_DepthFrom = displayLength(row.value(4), factor);
        record.m_DepthTo = displayLength(row.value(5), factor);
        record.m_Code = row.value(6);
        record.m_Description = row.value(7);
        record.m_Distance = m_WellDistance.value(wellID, NoValue);
        m_Lithology.append(record);
    }
}

void CrossSectionBaseline::LoadPerforations()
{
    m_Perforations.clear();
    // Nothing is queried while screens are hidden, so turning that option on needs a fresh
    // LoadData before they appear.
    if (!m_Owner || !m_Owner->m_CrossSectionOptions.m_ShowWellScreen || m_WellIDs.isEmpty())
        return;
    // The casings are joined to the site by the well id, not through the
    // well as in the other statements.
    const QList<QStringList> rows = baselineQueryRows(
        "select w.wellid, w.DepthTop, w.DepthBottom, ws.wellsiteid "
        "from WellCasing as w, Wellsite as ws "
        "where "
        "w.wellid = ws.wellid and w.IsPerforated = 1 and w.wellid in ( " + wellIdList() + ") "
        "order by w.DepthTop",
        4);
    for (const QStringList& row : rows) {
        ZPerforation record;
        record.m_WellID = row.value(0).toInt();
        // Perforations use a wider tolerance of 1.0 and the last matching profile point.
        record.m_GSElevation = groundElevationAt(record.m_WellID, 1.0, true);
        if (record.m_GSElevation == NoValue)
            continue;
        const std::optional<double> factor = lengthFactor(row.value(0));
        record.m_DepthTop = displayLength(row.value(1), factor);
        record.m_DepthBottom = displayLength(row.value(2), factor);
        record.m_WellSiteID = row.value(3).toInt();
        record.m_Distance = m_WellDistance.value(record.m_WellID, NoValue);
        m_Perforations.append(record);
    }
}

void CrossSectionBaseline::LoadGeophysicalData()
{
    m_Geophysics.clear();
    if (!m_Owner || !m_Owner->m_CrossSectionOptions.m_ShowGeophysicalLog || m_WellIDs.isEmpty())
        return;
    // Only the owner's selected log type is queried.
    const QList<QStringList> rows = baselineQueryRows(
        "select w.wellid, ws.WellSiteID, geo.GeophysicalLogTypeID, geo.Depth, geo.Value "
        "from GeophysicalData as geo, wellsite as ws, well as w "
        "where "
        "w.wellsiteid = ws.wellsiteid and ws.wellsiteid = geo.wellsiteid  "
        "and  "
        "geo.GeophysicalLogTypeID = " + QString::number(m_Owner->m_CrossSectionOptions.m_GeophysicalLogType)
            + " and  "
              "w.wellid in ( " + wellIdList() + ") "
              "order by w.wellid, geo.Depth",
        5);
    for (const QStringList& row : rows) {
        const int wellID = row.value(0).toInt();
        const std::optional<double> factor = lengthFactor(row.value(0));
        ZGeophysics record;
        record.m_GSElevation = groundElevationAt(wellID, 0.1, false);
        // A sample whose depth cannot be converted has no place in the section.
        if (record.m_GSElevation == NoValue || !factor)
            continue;
        record.m_WellSiteID = row.value(1).toInt();
        record.m_GeophysicalLogTypeID = row.value(2).toInt();
        // The depth is scaled directly rather than through displayLength, so an empty depth text
        // becomes 0 instead of NoValue.
        record.m_Depth = row.value(3).toDouble() * *factor;
        record.m_Value = row.value(4).toDouble();
        record.m_Distance = m_WellDistance.value(wellID, NoValue);
        m_Geophysics.append(record);
    }
}

void CrossSectionBaseline::computeRange()
{
    m_XMin = 0.0;
    // X spans from the baseline start to the last vertex distance, or 0 when there are no
    // vertices.
    m_XMax = m_VertexDistances.isEmpty() ? 0.0 : m_VertexDistances.last();

    // low starts at the largest double and high at its negative, so the first widened value sets
    // both of them.
    double low = std::numeric_limits<double>::max();
    double high = -low;
    auto widen = [&low, &high](double value) {
        low = std::min(low, value);
        high = std::max(high, value);
    };
    // An interval end without a depth marks nothing.
    auto widenBelow = [&widen](double elevation, double depth) {
        if (depth != NoValue)
            widen(elevation - depth);
    };
    for (const ZPoint2D& point : qAsConst(m_GroundProfile)) {
        if (point.y != NoValue)
            widen(point.y);
    }
    const CrossSectionOption* options = m_Owner ? &m_Owner->m_CrossSectionOptions : nullptr;
    // Lithology and screens widen the range only when they are shown, so hidden layers never
    // stretch the axis.
    if (options && options->m_ShowLithologyLog) {
        for (const ZLithology& interval : qAsConst(m_Lithology)) {
            widenBelow(interval.m_GSElevation, interval.m_DepthTo);
            widenBelow(interval.m_GSElevation, interval.m_DepthFrom);
        }
    }
    if (options && options->m_ShowWellScreen) {
        for (const ZPerforation& interval : qAsConst(m_Perforations)) {
            widenBelow(interval.m_GSElevation, interval.m_DepthBottom);
            widenBelow(interval.m_GSElevation, interval.m_DepthTop);
        }
    }
    // Each well with an elevation adds that elevation and, when its depth is known, its bottom at
    // elevation minus depth.
    for (int wellID : qAsConst(m_WellIDs)) {
        const double elevation = m_WellGSElevation.value(wellID, NoValue);
        if (elevation == NoValue)
            continue;
        widen(elevation);
        widenBelow(elevation, m_WellDepth.value(wellID, NoValue));
    }

    // low stays above high only when no value widened the range.
    m_HasElevationRange = low <= high;
    if (!m_HasElevationRange) {
        // No elevation anywhere: no range rather than an infinite one.
        m_YMinPadded = m_YMaxPadded = m_YMin = m_YMax = 0.0;
        return;
    }
    // The range gets 2.5% padding on each side and then whole-number bounds. For example, low
    // 100.3 and high 140.3 give a pad of 1.0, padded bounds 99.3 and 141.3, and m_YMin 99, m_YMax
    // 142.
    const double pad = (high - low) * 0.025;
    m_YMaxPadded = high + pad;
    m_YMinPadded = low - pad;
    m_YMin = std::floor(m_YMinPadded);
    m_YMax = std::ceil(m_YMaxPadded);
}
