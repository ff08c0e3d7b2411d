/*
 * Formats shape records as one line each for tests to compare. describe picks the geometry's kind
 * by dynamic_cast and appends its fields, while the helpers render numbers, part starts, boxes,
 * point lists and ranges. describeAll applies describe to each record in order.
 */
#include "support/ShapeRecordText.h"

#include "layers/shapefiles/ShapeMultiPatch.h"
#include "layers/shapefiles/ShapeMultiPointZ.h"
#include "layers/shapefiles/ShapePointZ.h"
#include "layers/shapefiles/ShapePolyZ.h"
#include "layers/shapefiles/ShapeRecord.h"

namespace {

QString numbers(std::initializer_list<double> values)
{
    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'g', 12);
    return texts.join(QLatin1Char(' '));
}

QString range(const QVector<double>& values, double low, double high)
{
    // The range prints the stored minimum and maximum fields rather than computing them from the
    // values; only an empty value list gives "none".
    return values.isEmpty() ? QStringLiteral("none") : QStringLiteral("%1..%2").arg(low).arg(high);
}

QString partList(const QVector<int>& parts)
{
    QStringList texts;
    for (int part : parts)
        texts << QString::number(part);
    return texts.join(QLatin1Char(','));
}

QString boxText(const double box[4])
{
    // The four box values are printed in the order they are stored.
    return QStringLiteral("box=%1,%2,%3,%4").arg(box[0]).arg(box[1]).arg(box[2]).arg(box[3]);
}

QString pointList(const QVector<QPointF>& points)
{
    QStringList texts;
    for (const QPointF& p : points)
        texts << numbers({ p.x(), p.y() });
    return QStringLiteral("pts=") + texts.join(QLatin1Char(';'));
}

// The ranges of elevations and of measures of a shape that has them.
template <typename WithM, typename WithZ, typename Shape>
void appendRanges(QStringList& items, const Shape* shape)
{
    // The elevation cast and the measure cast are each tried on their own, so a shape that is both
    // gets both ranges.
    if (const auto* z = dynamic_cast<const WithZ*>(shape))
        items << QStringLiteral("z=") + range(z->m_Z, z->m_Zmin, z->m_Zmax);
    if (const auto* m = dynamic_cast<const WithM*>(shape))
        items << QStringLiteral("m=") + range(m->m_M, m->m_Mmin, m->m_Mmax);
}

} // namespace

QString ShapeRecordText::describe(const ShapeRecord& record, bool withPoints)
{
    QStringList items { QStringLiteral("#%1 %2").arg(record.m_RecordNumber).arg(record.m_ShapeType) };
    const ShapeGeometry* shape = record.m_Shape.get();
    // The first cast that succeeds decides the form, so ShapePointZ is tried before ShapePointM,
    // and ShapePointM before ShapePoint.
    if (const auto* z = dynamic_cast<const ShapePointZ*>(shape)) {
        items << numbers({ z->m_X, z->m_Y, z->m_Z, z->m_M });
    } else if (const auto* m = dynamic_cast<const ShapePointM*>(shape)) {
        items << numbers({ m->m_X, m->m_Y, m->m_M });
    } else if (const auto* point = dynamic_cast<const ShapePoint*>(shape)) {
        items << numbers({ point->m_X, point->m_Y });
    } else if (const auto* poly = dynamic_cast<const ShapePoly*>(shape)) {
        items << QStringLiteral("parts=") + partList(poly->m_Parts) << QStringLiteral("n=%1").arg(poly->numPoints())
              << boxText(poly->m_Box);
        if (withPoints)
            items << pointList(poly->m_Points);
        appendRanges<ShapePolyM, ShapePolyZ>(items, poly);
    } else if (const auto* multi = dynamic_cast<const ShapeMultiPoint*>(shape)) {
        items << QStringLiteral("n=%1").arg(multi->numPoints()) << boxText(multi->m_Box);
        if (withPoints)
            items << pointList(multi->m_Points);
        appendRanges<ShapeMultiPointM, ShapeMultiPointZ>(items, multi);
    } else if (const auto* patch = dynamic_cast<const ShapeMultiPatch*>(shape)) {
        items << QStringLiteral("parts=") + partList(patch->m_Parts)
              << QStringLiteral("types=") + partList(patch->m_PartTypes)
              << QStringLiteral("n=%1").arg(patch->numPoints()) << boxText(patch->m_Box);
        if (withPoints)
            items << pointList(patch->m_Points);
        // The multipatch type is given for both elevations and measures, so both ranges are read
        // from the same object.
        appendRanges<ShapeMultiPatch, ShapeMultiPatch>(items, patch);
    }
    // A geometry of any other kind, such as the base geometry of a Null record, gets only the
    // header and the length.
    items << QStringLiteral("len=%1").arg(record.m_ContentLength);
    return items.join(QLatin1Char(' '));
}

QStringList ShapeRecordText::describeAll(const std::vector<std::unique_ptr<ShapeRecord>>& records, bool withPoints)
{
    QStringList lines;
    // Each record is dereferenced, so none may be null.
    for (const std::unique_ptr<ShapeRecord>& record : records)
        lines << describe(*record, withPoints);
    return lines;
}
