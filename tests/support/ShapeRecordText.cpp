#include "support/ShapeRecordText.h"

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
    return QStringLiteral("box=%1,%2,%3,%4").arg(box[0]).arg(box[1]).arg(box[2]).arg(box[3]);
}

QString pointList(const QVector<QPointF>& points)
{
    QStringList texts;
    for (const QPointF& p : points)
        texts << numbers({ p.x(), p.y() });
    return QStringLiteral("pts=") + texts.join(QLatin1Char(';'));
}

} // namespace

QString ShapeRecordText::describe(const ShapeRecord& record, bool withPoints)
{
    QStringList items { QStringLiteral("#%1 %2").arg(record.m_RecordNumber).arg(record.m_ShapeType) };
    const ShapeGeometry* shape = record.m_Shape.get();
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
        if (const auto* polyZ = dynamic_cast<const ShapePolyZ*>(poly))
            items << QStringLiteral("z=") + range(polyZ->m_Z, polyZ->m_Zmin, polyZ->m_Zmax);
        if (const auto* polyM = dynamic_cast<const ShapePolyM*>(poly))
            items << QStringLiteral("m=") + range(polyM->m_M, polyM->m_Mmin, polyM->m_Mmax);
    } else if (const auto* multi = dynamic_cast<const ShapeMultiPoint*>(shape)) {
        items << QStringLiteral("n=%1").arg(multi->numPoints()) << boxText(multi->m_Box);
        if (withPoints)
            items << pointList(multi->m_Points);
        if (const auto* multiZ = dynamic_cast<const ShapeMultiPointZ*>(multi))
            items << QStringLiteral("z=") + range(multiZ->m_Z, multiZ->m_Zmin, multiZ->m_Zmax);
        if (const auto* multiM = dynamic_cast<const ShapeMultiPointM*>(multi))
            items << QStringLiteral("m=") + range(multiM->m_M, multiM->m_Mmin, multiM->m_Mmax);
    }
    items << QStringLiteral("len=%1").arg(record.m_ContentLength);
    return items.join(QLatin1Char(' '));
}

QStringList ShapeRecordText::describeAll(const std::vector<std::unique_ptr<ShapeRecord>>& records, bool withPoints)
{
    QStringList lines;
    for (const std::unique_ptr<ShapeRecord>& record : records)
        lines << describe(*record, withPoints);
    return lines;
}
