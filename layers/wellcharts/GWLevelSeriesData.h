#pragma once

#include "charts/XRecordSeriesData.h"

#include <QList>
#include <QPointer>
#include <QVector>

class DBGWLElevationData;
class GWLElevationRecord;

// The levels of one well's series as a curve's samples (time in seconds, the factor times the
// elevation; the no-data mark as stored), read from the series' records in stored order, never
// copied: the records the collection's switches hide (dynamic levels, dubious records) are left
// out through a list of the shown records' places, made only when some are hidden. The curve holds
// no sample arrays of its own, so a viewer of many long series opens without first writing them
// all out again.
//
// The samples are those of the records the series held when the data was made; once the series is
// deleted the data has no samples (its records went with it).
class GWLevelSeriesData : public XRecordSeriesData
{
public:
    GWLevelSeriesData(const DBGWLElevationData& series, double factor, bool showDynamic, bool showDubious);

    size_t size() const override;
    QPointF sample(size_t index) const override;
    QRectF boundingRect() const override;
    int recordId(size_t index) const override;

private:
    const GWLElevationRecord* record(size_t index) const
    {
        return m_Records.at(m_Shown.isEmpty() ? int(index) : m_Shown.at(int(index)));
    }

    QPointer<const DBGWLElevationData> m_Series;
    QList<GWLElevationRecord*> m_Records;   // the series' list, shared
    QVector<int> m_Shown;                   // places of the shown records when some are hidden
    int m_Size = 0;
    double m_Factor = 1.0;
};
