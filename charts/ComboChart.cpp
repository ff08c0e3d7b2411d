/*
 * Writes and reads one dashboard chart record, and lists of them. Fields go in one fixed order,
 * with the method id only after version 1. The reader takes the version from the stream, reads the
 * method id only when that version has it, and then marks the record current. A list is a 32-bit
 * count followed by the records, read through StreamRead::list with the least size a record takes.
 */
#include "charts/ComboChart.h"

#include "app/StreamRead.h"

#include <QDataStream>

namespace {

// The fewest bytes one stored record takes: eleven 32-bit fields (three of
// them the lengths of null texts and arrays), four doubles and two bytes.
constexpr qint64 MinRecordBytes = 11 * 4 + 4 * 8 + 2;

} // namespace

ComboChart::~ComboChart() = default;

QDataStream& operator<<(QDataStream& out, const ComboChart& chart)
{
    // operator>> must read these fields in exactly this order. Both scale types follow the table
    // geometry, not their declaration order.
    out << chart.m_Version << chart.m_Height << chart.m_Name << chart.m_ChartType
        << chart.m_Parameter << chart.m_ProductionInterval
        << chart.m_XMin << chart.m_YMin << chart.m_XMax << chart.m_YMax
        << chart.m_HasTableGeometry << chart.m_TableGeometry
        << chart.m_XScaleType << chart.m_YScaleType << chart.m_LegendVisible << chart.m_Reserved;
    if (chart.m_Version > 1)
        out << chart.m_MeasurementMethodID;
    return out;
}

QDataStream& operator>>(QDataStream& in, ComboChart& chart)
{
    in >> chart.m_Version >> chart.m_Height >> chart.m_Name >> chart.m_ChartType
       >> chart.m_Parameter >> chart.m_ProductionInterval
       >> chart.m_XMin >> chart.m_YMin >> chart.m_XMax >> chart.m_YMax
       >> chart.m_HasTableGeometry >> chart.m_TableGeometry
       >> chart.m_XScaleType >> chart.m_YScaleType >> chart.m_LegendVisible >> chart.m_Reserved;
    // A version-1 record ends at m_Reserved, so the method id keeps the value the object already
    // had.
    if (chart.m_Version > 1)
        in >> chart.m_MeasurementMethodID;
    // Example: a version-1 record is read as version 2, so writing it again adds the method id
    // field.
    chart.m_Version = ComboChart::CurrentVersion;
    return in;
}

QDataStream& operator<<(QDataStream& out, const QList<ComboChart>& charts)
{
    out << quint32(charts.size());
    for (const ComboChart& chart : charts)
        out << chart;
    return out;
}

QDataStream& operator>>(QDataStream& in, QList<ComboChart>& charts)
{
    StreamRead::list(in, charts, MinRecordBytes);
    return in;
}
