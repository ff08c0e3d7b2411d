#pragma once

#include "layers/grids/GridFamily.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The time chunks in which a gridded family fetches a span, one request each. The chunk length
// follows the family and the interval of the steps:
// - square grids: 12 months whatever the interval, texts "yyyy.MM", the request's Interval 0;
// - CMIP and rectilinear: a month of daily steps, a year of monthly or annual steps, three days of
//   hourly and five days of six-hourly steps;
// - NEXRAD: three days of hourly, five days of six-hourly, a month of any other steps.
// A chunk ends one length after its start, less a day (less a month for the year chunks, which end
// in their last month), never after the span end; the next chunk starts one length later, and
// chunks are made while their start is not after the span end.
class GridChunkPlanner
{
public:
    struct Chunk
    {
        QDateTime first;
        QDateTime last;
    };

    GridChunkPlanner(GridFamily family, int interval, const QDateTime& spanStart, const QDateTime& spanEnd);

    // Every chunk of the span, in order; none when the span ends before it starts.
    QList<Chunk> chunks() const;
    // The chunk that starts at that moment, cut back to the span end.
    Chunk chunkFrom(const QDateTime& start) const;
    // The start of the chunk after the one that starts at that moment.
    QDateTime nextStart(const QDateTime& start) const;

    // The request's startDateTime and endDateTime: "yyyy.MMdd", or "yyyy.MM" for square grids,
    // for the year chunks of CMIP and for annual steps.
    QString startText(const Chunk& chunk) const;
    QString endText(const Chunk& chunk) const;
    // "Time: %1 to %2" for the progress display, in the family's date form.
    QString progressText(const Chunk& chunk) const;
    // The request's Interval element: 0 for square grids, otherwise the interval.
    int requestInterval() const;

private:
    enum class Length { ThreeDays, FiveDays, Month, Year };

    Length length() const;
    bool monthTexts() const;

    GridFamily m_Family;
    int m_Interval;
    QDateTime m_SpanStart;
    QDateTime m_SpanEnd;
};
