/*
 * Presents one well's stored groundwater levels as plot samples without copying the records: the
 * constructor shares the series' record list and, only when some records are hidden, builds a list
 * of the shown records' places. size(), sample() and recordId() all resolve an index through that
 * list, or directly when it is empty. The bounding rectangle is computed once on first request and
 * cached.
 */
#include "layers/wellcharts/GWLevelSeriesData.h"

#include "app/UnitFactor.h"
#include "service/DBGWLElevationData.h"

GWLevelSeriesData::GWLevelSeriesData(const DBGWLElevationData& series, double factor, bool showDynamic,
                                     bool showDubious)
    : m_Series(&series)
    , m_Records(series.m_Records)
    , m_Factor(factor)
{
    // A record is hidden when it is a dynamic level (activity 3) while dynamic levels are off, or
    // a dubious record while dubious records are off.
    const auto shown = [showDynamic, showDubious](const GWLElevationRecord* record) {
        return (record->WellActivityID != 3 || showDynamic) && (record->IsDubious == 0 || showDubious);
    };
    int first = 0;
    // The leading run of shown records is counted first; if it covers every record, no place list
    // is built and indexes map straight onto the records.
    while (first < m_Records.size() && shown(m_Records.at(first)))
        ++first;
    if (first == m_Records.size()) {
        m_Size = first;
        return;
    }
    m_Shown.reserve(m_Records.size() - 1);
    // Records before the first hidden one are all shown, and the first hidden one itself is
    // skipped, so the scan resumes after it.
    for (int place = 0; place < first; ++place)
        m_Shown.append(place);
    for (int place = first + 1; place < m_Records.size(); ++place) {
        if (shown(m_Records.at(place)))
            m_Shown.append(place);
    }
    m_Size = m_Shown.size();
}

size_t GWLevelSeriesData::size() const
{
    // Once the series is deleted the pointer is null and the data reports zero samples.
    return m_Series ? size_t(m_Size) : 0;
}

QPointF GWLevelSeriesData::sample(size_t index) const
{
    const GWLElevationRecord* level = record(index);
    // The no-data mark is drawn as stored, never converted into a plausible level.
    return QPointF(level->MeasurementDateTime / 1000.0, *UnitFactor::convert(level->GWLElevation, m_Factor));
}

QRectF GWLevelSeriesData::boundingRect() const
{
    // A negative width marks the rectangle as not yet computed; after the first call the cached
    // value is returned.
    if (d_boundingRect.width() < 0.0)
        d_boundingRect = qwtBoundingRect(*this);
    return d_boundingRect;
}

int GWLevelSeriesData::recordId(size_t index) const
{
    return record(index)->GroundwaterElevationID;
}
