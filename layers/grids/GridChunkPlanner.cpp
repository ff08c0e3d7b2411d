/*
 * Turns a span into the chunks of one family's grid requests and formats each chunk's request and
 * progress texts. length() picks the chunk size from the family and the interval; chunkFrom and
 * nextStart both use it, and monthTexts() chooses between month and day texts. The planner keeps
 * no state beyond its constructor arguments, so each call is independent. chunks() gives the same
 * list that a loop of chunkFrom and nextStart walks.
 */
#include "layers/grids/GridChunkPlanner.h"

#include "charts/XEnum.h"

#include <QLocale>

GridChunkPlanner::GridChunkPlanner(GridFamily family, int interval, const QDateTime& spanStart,
                                   const QDateTime& spanEnd)
    : m_Family(family), m_Interval(interval), m_SpanStart(spanStart), m_SpanEnd(spanEnd)
{
}

GridChunkPlanner::Length GridChunkPlanner::length() const
{
    // Square grids ignore the interval, so even hourly steps give year chunks.
    if (m_Family == GridFamily::SquareGrid)
        return Length::Year;
    switch (m_Interval) {
    case XEnum::Hourly:
        return Length::ThreeDays;
    case XEnum::Six_Hourly:
        return Length::FiveDays;
    case XEnum::Monthly:
    case XEnum::Annual:
        // NEXRAD fetches a month whatever the steps are.
        return m_Family == GridFamily::NEXRAD ? Length::Month : Length::Year;
    default:
        // Daily steps and any interval not listed above, for example CMIP daily, give month
        // chunks.
        return Length::Month;
    }
}

bool GridChunkPlanner::monthTexts() const
{
    switch (m_Family) {
    case GridFamily::SquareGrid:
        return true;
    case GridFamily::CMIP:
        return m_Interval == XEnum::Monthly || m_Interval == XEnum::Annual;
    case GridFamily::Rectilinear:
        return m_Interval == XEnum::Annual;
    case GridFamily::NEXRAD:
        return false;
    }
    // Reached only for a family value outside the four cases.
    return false;
}

QList<GridChunkPlanner::Chunk> GridChunkPlanner::chunks() const
{
    QList<Chunk> plan;
    if (!m_SpanStart.isValid() || !m_SpanEnd.isValid())
        return plan;
    // A span that ends before it starts gives no chunk; one whose start equals its end gives a
    // single chunk of that moment.
    for (QDateTime start = m_SpanStart; start <= m_SpanEnd; start = nextStart(start))
        plan.append(chunkFrom(start));
    return plan;
}

GridChunkPlanner::Chunk GridChunkPlanner::chunkFrom(const QDateTime& start) const
{
    QDateTime last;
    switch (length()) {
    case Length::ThreeDays:
        last = start.addDays(2);
        break;
    case Length::FiveDays:
        last = start.addDays(4);
        break;
    case Length::Month:
        // From 15 January the chunk ends on 15 February less a day, that is 14 February, and the
        // next chunk starts 15 February.
        last = start.addMonths(1).addDays(-1);
        break;
    case Length::Year:
        // From 1 January 2000 the chunk ends 1 December 2000, inside its last month, and the next
        // chunk starts 1 January 2001.
        last = start.addMonths(11);
        break;
    }
    // The last chunk is cut back, so a month chunk from 1 March in a span ending 10 March ends on
    // 10 March.
    return {start, qMin(last, m_SpanEnd)};
}

QDateTime GridChunkPlanner::nextStart(const QDateTime& start) const
{
    switch (length()) {
    case Length::ThreeDays:
        return start.addDays(3);
    case Length::FiveDays:
        return start.addDays(5);
    case Length::Month:
        return start.addMonths(1);
    case Length::Year:
        return start.addMonths(12);
    }
    return start.addMonths(1);
}

QString GridChunkPlanner::startText(const Chunk& chunk) const
{
    // For example, 15 January 2000 gives "2000.0115", or "2000.01" with month texts.
    return chunk.first.toString(monthTexts() ? QStringLiteral("yyyy.MM") : QStringLiteral("yyyy.MMdd"));
}

QString GridChunkPlanner::endText(const Chunk& chunk) const
{
    return chunk.last.toString(monthTexts() ? QStringLiteral("yyyy.MM") : QStringLiteral("yyyy.MMdd"));
}

QString GridChunkPlanner::progressText(const Chunk& chunk) const
{
    const QString text = QStringLiteral("Time: %1 to %2");
    if (m_Family == GridFamily::NEXRAD) {
        const QLocale locale = QLocale::system();
        return text.arg(locale.toString(chunk.first.date(), QLocale::ShortFormat),
                        locale.toString(chunk.last.date(), QLocale::ShortFormat));
    }
    // Rectilinear grids keep the day even with month texts, as in "Time: 01/01/2000 to
    // 12/01/2000", while a square-grid year chunk reads "Time: 01/2000 to 12/2000".
    const QString format = m_Family == GridFamily::Rectilinear || !monthTexts() ? QStringLiteral("MM/dd/yyyy")
                                                                               : QStringLiteral("MM/yyyy");
    return text.arg(chunk.first.date().toString(format), chunk.last.date().toString(format));
}

int GridChunkPlanner::requestInterval() const
{
    // Square-grid requests send Interval 0 whatever interval the planner was given.
    return m_Family == GridFamily::SquareGrid ? 0 : m_Interval;
}
