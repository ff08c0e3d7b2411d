// The shapefile data object: its defaults, attribute values, extent and point
// symbols. Loading, download and the project stream have files of their own.
#include "layers/shapefiles/ZShapeData.h"

#include "layers/shapefiles/ShapeMultiPatch.h"
#include "layers/shapefiles/ShapeMultiPoint.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZSymbolData.h"

#include <cmath>

ZShapeData::ZShapeData()
    : m_Symbology(std::make_unique<ZSymbolData>())
{
    // The object starts pickable, with "Shapefile" as its type, name and kind, and "1.00" as its
    // version.
    m_ObjectType = QStringLiteral("Shapefile");
    m_Name = QStringLiteral("Shapefile");
    m_Kind = QStringLiteral("Shapefile");
    m_Version = QStringLiteral("1.00");
    m_Pickable = true;
}

ZShapeData::~ZShapeData() = default;

QString ZShapeData::attributeValue(int field, int record) const
{
    // With no fields, a field outside 0..m_FieldCount-1 or a negative record, the result is an
    // empty text.
    if (m_FieldCount < 1 || field < 0 || field >= m_FieldCount || record < 0)
        return QString();
    // Values are stored row by row, m_FieldCount per record: with 3 fields, field 1 of record 4
    // sits at 3 * 4 + 1 = 13. The qint64 product cannot overflow before it is compared with the
    // list size, and an index past the stored values gives an empty text.
    const qint64 index = qint64(m_FieldCount) * record + field;
    return index < m_Values.size() ? m_Values.at(int(index)) : QString();
}

void ZShapeData::setExtent(double xmin, double ymin, double xmax, double ymax)
{
    m_Extents[0] = xmin;
    m_Extents[1] = ymin;
    m_Extents[4] = xmax;
    m_Extents[5] = ymax;
    // The absolute differences give a non-negative area even when the corners come reversed.
    m_ExtentArea = std::fabs(ymax - ymin) * std::fabs(xmax - xmin);
}

void ZShapeData::UpdateExtent()
{
    // These start values lie far outside any coordinate. With no shapes they stay as they are, and
    // xmin ends above xmax.
    double xmin = 1e30, ymin = 1e30, xmax = -1e30, ymax = -1e30;
    const auto widen = [&](double x, double y) {
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
    };
    const auto widenAll = [&](const QVector<QPointF>& points) {
        for (const QPointF& p : points)
            widen(p.x(), p.y());
    };
    // Only points count, never the stored boxes. Each record adds the points of its first matching
    // geometry kind, and a record with none of these kinds adds nothing.
    for (const std::unique_ptr<ShapeRecord>& record : m_Shapes) {
        if (const ShapePoint* point = record->point())
            widen(point->m_X, point->m_Y);
        else if (const ShapePoly* poly = record->poly())
            widenAll(poly->m_Points);
        else if (const ShapeMultiPoint* multi = record->multiPoint())
            widenAll(multi->m_Points);
        else if (const ShapeMultiPatch* patch = record->multiPatch())
            widenAll(patch->m_Points);
    }
    setExtent(xmin, ymin, xmax, ymax);
}

QImage ZShapeData::symbolImage(int symbol)
{
    static const char* const images[] = {
        ":/images/Triangle_Solid.png", ":/images/Triangle_Solid_Left.png", ":/images/Triangle_Solid_Down.png",
        ":/images/Triangle_Solid_Right.png", ":/images/Diamond_Solid.png", ":/images/Rectangle_Solid.png",
        ":/images/Pentagon_Solid.png", ":/images/Hexagon_Solid.png", ":/images/Circle_Solid.png",
        ":/images/Star_Solid.png" };
    // Any number outside the ten pictures, negatives included, falls back to the circle.
    const bool known = symbol >= 0 && symbol < int(sizeof(images) / sizeof(images[0]));
    return QImage(QLatin1String(known ? images[symbol] : ":/images/Circle_Solid.png"));
}
