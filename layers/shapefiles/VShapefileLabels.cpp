// The label passes of the shapefile visual: point labels beside their
// symbols, polygon labels centred on the outer ring's centroid and line
// labels laid along straight stretches of each part, never upside down.
#include "layers/shapefiles/VShapefile.h"

#include "app/BitmapFont.h"
#include "app/GAppData.h"
#include "app/XUtility.h"
#include "app/ZPoint3D.h"
#include "framework/labelQuads.h"
#include "layers/shapefiles/ShapeClassifier.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ZShapeData.h"

#include <cmath>

namespace {

// Labels are drawn only for shapes larger than this many label units.
constexpr double ShapeLabelMinimumSize = 40.0;
// The opacity handed to every label pass below.
constexpr double ShapeLabelOpacity = 0.95;

// Zero when the points coincide; shapePointBefore divides by this value, so callers must never
// pass it a zero-length segment.
double shapeDistance(const QPointF& a, const QPointF& b)
{
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// The point at distance back from b toward a.
QPointF shapePointBefore(const QPointF& a, const QPointF& b, double back)
{
    // For a = (0, 0), b = (10, 0) and back = 3 the result is (7, 0); a must differ from b.
    return b - back * (b - a) / shapeDistance(a, b);
}

// The box is read as {x0, y0, x1, y1}.
double shapeBoxDiagonal(const double box[4])
{
    return std::hypot(box[2] - box[0], box[3] - box[1]);
}

// The smaller angle between two directions in degrees.
double shapeAngleBetween(double a, double b)
{
    // For a = 350 and b = 10, |340| mod 360 = 340 exceeds 180, giving 20; the result always lies
    // in 0..180.
    const double difference = std::fmod(std::fabs(a - b), 360.0);
    return difference > 180.0 ? 360.0 - difference : difference;
}

double shapeAngle(const QPointF& from, const QPointF& to)
{
    // lineLabelAnchors treats a result beyond ±90 as a direction that would put text upside down.
    return XUtility::angleDegrees(from.x(), from.y(), to.x(), to.y());
}

} // namespace

// Zero means no labels: no shapes, labels switched off, no attribute fields, or a display mode
// other than 1 or 2. Mode 1 also drops labels once the units per pixel at label height exceed
// threshold, while mode 2 always shows them. Otherwise the scale is units per pixel times the size
// factor, for example u = 0.5 with size index 2 gives 0.75; an index outside 0..3 uses factor 1.0.
double VShapefile::labelScale(double threshold) const
{
    const int display = m_Data->m_LabelDisplay;
    if (m_Data->m_Shapes.empty() || !m_Data->m_ShowLabels || m_Data->m_FieldCount <= 0
        || (display != 1 && display != 2))
        return 0.0;
    const double u = unitsPerPixel(labelHeight());
    if (display == 1 && u > threshold)
        return 0.0;
    static const double factors[4] = { 1.0, 1.25, 1.5, 1.75 };
    const int size = m_Data->m_LabelSizeIndex;
    return u * (size >= 0 && size < 4 ? factors[size] : 1.0);
}

QString VShapefile::labelText(int record) const
{
    // simplified trims the value and collapses inner whitespace runs to single spaces.
    return m_Data->attributeValue(m_Data->m_LabelField, record).simplified();
}

void VShapefile::labelColour(double colour[3]) const
{
    // Converts the 0..255 channels to the 0..1 range passed to the label calls.
    colour[0] = m_Data->m_LabelColor.red() / 255.0;
    colour[1] = m_Data->m_LabelColor.green() / 255.0;
    colour[2] = m_Data->m_LabelColor.blue() / 255.0;
}

void VShapefile::labelPoints()
{
    const double s = labelScale(20.0);
    if (s <= 0.0 || !g_AppData)
        return;
    // The unscaled units per pixel, used only to offset each label two pixels right of its point.
    const double u = unitsPerPixel(labelHeight());
    const double zL = labelHeight();
    QStringList texts;
    QList<ZPoint3D> anchors;
    const auto& shapes = m_Data->m_Shapes;
    // r serves as the attribute record number, so m_Shapes must follow the order of the attribute
    // records.
    for (int r = 0; r < int(shapes.size()); ++r) {
        const ShapePoint* point = shapes[size_t(r)]->point();
        // Points with m_Drawn cleared get no label.
        if (!point || !point->m_Drawn)
            continue;
        texts << labelText(r);
        anchors << ZPoint3D(point->m_X + 2.0 * u, point->m_Y, zL);
    }
    double colour[3];
    labelColour(colour);
    addTextLabels(m_FourthProps, texts, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, colour,
        ShapeLabelOpacity);
}

// Applies the shoelace formula to each part, a part running from its start index in parts to the
// next part's start or the end of points. Only consecutive pairs are summed, so the closing edge
// comes from the ring's last point repeating its first. For the clockwise square
// (0,0),(0,1),(1,1),(1,0),(0,0) the area is −1 and cx = cy = −3, giving (0.5, 0.5), which is
// returned at once. Without a clockwise ring the last ring with area is used; false leaves centre
// untouched.
bool VShapefile::polygonLabelCentre(const QVector<QPointF>& points, const QVector<int>& parts, QPointF* centre)
{
    bool found = false;
    for (int part = 0; part < parts.size(); ++part) {
        const int from = std::max(parts.at(part), 0);
        // The part's bounds are clamped to points; parts out of order give an empty range with
        // zero area, which is skipped.
        const int to = std::min(part + 1 < parts.size() ? parts.at(part + 1) : points.size(), points.size());
        double area = 0.0, cx = 0.0, cy = 0.0;
        for (int k = from; k + 1 < to; ++k) {
            const QPointF& a = points.at(k);
            const QPointF& b = points.at(k + 1);
            const double d = a.x() * b.y() - b.x() * a.y();
            area += d;
            cx += (a.x() + b.x()) * d;
            cy += (a.y() + b.y()) * d;
        }
        area /= 2.0;
        // A ring without area has no centroid.
        if (area == 0.0)
            continue;
        *centre = QPointF(cx / (6.0 * area), cy / (6.0 * area));
        found = true;
        // A clockwise ring is an outer ring of the shapefile.
        if (area < 0.0)
            return true;
    }
    return found;
}

void VShapefile::labelPolygons(const ShapeClassifier& classes)
{
    const double s = labelScale(40.0);
    if (s <= 0.0 || !g_AppData || !g_AppData->m_Font)
        return;
    const double zL = labelHeight();
    QStringList texts;
    QList<ZPoint3D> anchors;
    const auto& shapes = m_Data->m_Shapes;
    for (int r = 0; r < int(shapes.size()); ++r) {
        ShapePoly* poly = shapes[size_t(r)]->poly();
        if (!poly || !ShapeRecord::isPolygonType(shapes[size_t(r)]->m_ShapeType) || poly->numPoints() < 1
            || classes.classOf(r) < 0.0f)
            continue;
        // These writes overwrite the polygon's drawn state with its label visibility: inside the
        // view and a diagonal above 40 label units, for example diagonal 1000 at s = 5 gives 200.
        poly->m_Outside = boxOutside(poly->m_Box);
        poly->m_LabelSize = shapeBoxDiagonal(poly->m_Box) / s;
        poly->m_Drawn = !poly->m_Outside && poly->m_LabelSize > ShapeLabelMinimumSize;
        QPointF centre;
        if (!poly->m_Drawn || !polygonLabelCentre(poly->m_Points, poly->m_Parts, &centre))
            continue;
        const QString text = labelText(r);
        texts << text;
        // Centres the text by moving left half its scaled width and raises it by 9 label units.
        anchors << ZPoint3D(centre.x() - g_AppData->m_Font->textWidth(text) * s * 0.5, centre.y() + 9.0 * s, zL);
    }
    double colour[3];
    labelColour(colour);
    addTextLabels(m_FourthProps, texts, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, colour,
        ShapeLabelOpacity);
}

// d is the distance walked through P(j) and g the distance of the label's start q, so the label
// must end at g + labelWidth. For a segment ending at d = 100 with g = 20 and width 50, reach is
// 70 and the end lies 30 back from P(j) on the same segment, with no angle test. Otherwise later
// segments are added until reach is passed; false when the part ends first. endIndex is the point
// after the end.
bool VShapefile::findLabelEnd(const QVector<QPointF>& points, double d, double labelWidth, double g,
    const QPointF& q, int j, int to, QPointF* end, int* endIndex)
{
    const double reach = g + labelWidth;
    if (d > reach) {
        *end = shapePointBefore(points.at(j - 1), points.at(j), d - reach);
        *endIndex = j;
        return true;
    }
    int k = j + 1;
    for (; k < to; ++k) {
        d += shapeDistance(points.at(k - 1), points.at(k));
        if (d > reach)
            break;
    }
    if (k >= to)
        return false;
    *end = shapePointBefore(points.at(k - 1), points.at(k), d - reach);
    // The line must run straight under the label.
    if (shapeAngleBetween(shapeAngle(points.at(j - 1), points.at(j)), shapeAngle(q, *end)) >= 10.0)
        return false;
    *endIndex = k;
    return true;
}

// Walks the part [from, to) and returns one anchor per label as x, y, z and a rotation angle. q is
// taken at distance g along the walk; a start outside view or a stretch that is too short or bent
// moves the candidate to the next point. A label that fits is stored, then the walk measures anew
// from its end.
QList<ZPoint4D> VShapefile::lineLabelAnchors(const QVector<QPointF>& points, int from, int to, double labelWidth,
    double spacing, const double view[4], double z)
{
    QList<ZPoint4D> anchors;
    if (labelWidth <= 0.0)
        return anchors;
    double g = spacing / 10.0;  // the first label comes early
    double d = 0.0;
    int j = from + 1;
    while (j < to) {
        const double e = shapeDistance(points.at(j - 1), points.at(j));
        d += e;
        // Zero-length segments are skipped because shapePointBefore divides by their length; a
        // start still ahead of P(j) waits for later segments.
        if (d < g || e == 0.0) {
            ++j;
            continue;
        }
        // q lies d − g back from P(j), that is at walked distance g.
        const QPointF q = shapePointBefore(points.at(j - 1), points.at(j), d - g);
        QPointF end;
        int endIndex = j;
        // view is read as {xmin, ymin, xmax, ymax}.
        const bool outside = q.x() > view[2] || q.y() > view[3] || view[0] > q.x() || view[1] > q.y();
        if (outside || !findLabelEnd(points, d, labelWidth, g, q, j, to, &end, &endIndex)) {
            // The next try starts from P(j).
            g += shapeDistance(q, points.at(j));
            ++j;
            continue;
        }
        double angle = shapeAngle(q, end);
        QPointF start = q;
        // A leftward label starts at its far end and turns 180 degrees, for example −135 becomes
        // 45, so the text reads left to right.
        if (angle > 90.0 || angle < -90.0) {
            start = end;
            angle += 180.0;
        }
        anchors << ZPoint4D(start.x(), start.y(), z, angle);
        // The walk resumes at the label's end; the next label comes spacing after it.
        d = -shapeDistance(end, points.at(endIndex - 1));
        g = spacing;
        j = endIndex;
    }
    return anchors;
}

void VShapefile::labelPolylines(const ShapeClassifier& classes)
{
    const double s = labelScale(20.0);
    if (s <= 0.0 || !g_AppData || !g_AppData->m_Font)
        return;
    // Spacings in label units; an index outside 0..3 gives spacing 0, so labels follow each other
    // with no gap.
    static const double spacings[4] = { 150.0, 250.0, 400.0, 600.0 };
    const int distance = m_Data->m_LabelDistanceIndex;
    const double spacing = s * (distance >= 0 && distance < 4 ? spacings[distance] : 0.0);
    const double zL = labelHeight();
    // Mode 2 forces labels even where the text is long against the line.
    const bool always = m_Data->m_LabelDisplay == 2;
    QStringList texts;
    QList<ZPoint4D> anchors;
    const auto& shapes = m_Data->m_Shapes;
    for (int r = 0; r < int(shapes.size()); ++r) {
        ShapePoly* poly = shapes[size_t(r)]->poly();
        if (!poly || !ShapeRecord::isPolyLineType(shapes[size_t(r)]->m_ShapeType) || poly->numPoints() < 1
            || classes.classOf(r) < 0.0f)
            continue;
        const double diagonal = shapeBoxDiagonal(poly->m_Box);
        poly->m_LabelSize = diagonal / s;
        poly->m_Outside = boxOutside(poly->m_Box);
        poly->m_Drawn = !poly->m_Outside && poly->m_LabelSize > ShapeLabelMinimumSize;
        if (!poly->m_Drawn)
            continue;
        const QString text = labelText(r);
        // The text width in map units, compared with the diagonal below and used as the stretch
        // each label needs.
        const double width = g_AppData->m_Font->textWidth(text) * s;
        // A text long against the line fits only where labels are forced.
        if (width >= 0.3 * diagonal && !always)
            continue;
        for (int part = 0; part < poly->numParts(); ++part) {
            // Part bounds are clamped to the point count and a part never ends before it starts,
            // so the walk stays within m_Points.
            const int from = std::clamp(poly->m_Parts.at(part), 0, poly->numPoints());
            const int to = part + 1 < poly->numParts() ? std::clamp(poly->m_Parts.at(part + 1), from, poly->numPoints())
                                                       : poly->numPoints();
            // texts and anchors stay parallel: each anchor gets its own copy of the record's text.
            for (const ZPoint4D& anchor : lineLabelAnchors(poly->m_Points, from, to, width, spacing, m_View, zL)) {
                texts << text;
                anchors << anchor;
            }
        }
    }
    double colour[3];
    labelColour(colour);
    // The rotated variant uses each anchor's fourth coordinate as the text angle.
    addRotatedTextLabels(m_FourthProps, texts, anchors, s, g_AppData->m_Font, g_AppData->m_FontTexture, colour,
        ShapeLabelOpacity);
}
