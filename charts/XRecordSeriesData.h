#pragma once

#include <qwt_series_data.h>

// The samples of a curve read from records that stay where they are (a series held by its
// collection), each sample with the id of its record. A chart draws, keeps the lines of and picks
// such a curve as one whose samples are held in an array; its samples are never copied.
class XRecordSeriesData : public QwtSeriesData<QPointF>
{
public:
    // The id of the record behind sample index.
    virtual int recordId(size_t index) const = 0;
};
