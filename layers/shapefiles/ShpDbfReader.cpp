// Shapefile records and attribute cells read through OGR.
#include "layers/shapefiles/ShpDbfReader.h"

#include "layers/shapefiles/ShapeMultiPatch.h"
#include "layers/shapefiles/ShapeMultiPointZ.h"
#include "layers/shapefiles/ShapePointZ.h"
#include "layers/shapefiles/ShapePolyZ.h"
#include "layers/shapefiles/ShapeRecord.h"
#include "layers/shapefiles/ShapefileSource.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>

#include <cpl_error.h>
#include <ogrsf_frmts.h>

#include <algorithm>

namespace {

// readShapeType compares this with the first four bytes of the header, read big-endian.
constexpr qint32 ShapefileFileCode = 9994;
// The header's size; readShapeType rejects a shorter file and reads the shape type as a
// little-endian integer at byte 32 of it.
constexpr int ShapefileHeaderBytes = 100;
// Each curve's part gets one of these two types: interior rings of a polygon get ShapeInnerRing,
// every other curve ShapeOuterRing. Only makeShapeMultiPatch keeps them.
constexpr int ShapeOuterRing = 2;
constexpr int ShapeInnerRing = 3;

// Keeps OGR quiet while it lives: reading a deleted record is reported as an
// error, and so is every record of a damaged file.
class QuietShapefileErrors
{
public:
    // The handler pushed here is popped by the destructor, so OGR's own error handling returns
    // when the scope ends, even on an early return.
    QuietShapefileErrors() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~QuietShapefileErrors() { CPLPopErrorHandler(); }
    QuietShapefileErrors(const QuietShapefileErrors&) = delete;
    QuietShapefileErrors& operator=(const QuietShapefileErrors&) = delete;
};

// The coordinates of one geometry in reading order: the points, a start and
// a ring type per part, and an elevation and a measure per point.
struct ShapeGeometryParts
{
    // starts and types run in parallel, one entry per curve; z and m run in parallel with points.
    // A lone point adds to points, z and m but adds no start, so a multipoint yields no parts.
    QVector<int> starts;
    QVector<int> types;
    QVector<QPointF> points;
    QVector<double> z;
    QVector<double> m;
};

// The start is recorded before the empty check, so a curve with no points still makes a part of
// zero length. For example, with 5 points already held and a curve of 4: first is 5, the start 5
// is appended, and the three vectors grow to 9, with the curve in slots 5 to 8.
void appendShapeCurve(const OGRSimpleCurve& curve, bool inner, ShapeGeometryParts& parts)
{
    const int count = curve.getNumPoints();
    const int first = parts.points.size();
    parts.starts.append(first);
    parts.types.append(inner ? ShapeInnerRing : ShapeOuterRing);
    if (count <= 0)
        return;
    parts.points.resize(first + count);
    parts.z.resize(first + count);
    parts.m.resize(first + count);
    // The strides of sizeof(QPointF) let getPoints write x and y straight into the interleaved
    // members of each QPointF.
    curve.getPoints(&parts.points[first].rx(), int(sizeof(QPointF)), &parts.points[first].ry(), int(sizeof(QPointF)),
                    &parts.z[first], int(sizeof(double)), &parts.m[first], int(sizeof(double)));
    // The fill runs from first to the end, which is exactly this curve's slots. It makes a 2D
    // curve's elevations, and an unmeasured curve's measures, read as zero.
    if (!curve.Is3D())
        std::fill(parts.z.begin() + first, parts.z.end(), 0.0);
    if (!curve.IsMeasured())
        std::fill(parts.m.begin() + first, parts.m.end(), 0.0);
}

// Walks any geometry OGR makes of a shapefile record: points, line strings,
// polygons (exterior ring, then the inner rings) and collections of them.
void collectShapeParts(const OGRGeometry* geometry, ShapeGeometryParts& parts)
{
    // An empty or null geometry adds nothing, not even a part start.
    if (!geometry || geometry->IsEmpty())
        return;
    if (const auto* point = dynamic_cast<const OGRPoint*>(geometry)) {
        parts.points.append(QPointF(point->getX(), point->getY()));
        parts.z.append(point->Is3D() ? point->getZ() : 0.0);
        parts.m.append(point->IsMeasured() ? point->getM() : 0.0);
    } else if (const auto* curve = dynamic_cast<const OGRSimpleCurve*>(geometry)) {
        appendShapeCurve(*curve, false, parts);
    } else if (const auto* polygon = dynamic_cast<const OGRCurvePolygon*>(geometry)) {
        // Index -1 stands for the exterior ring, so it comes first, followed by the interior rings
        // in order. Rings that are not simple curves are skipped.
        for (int i = -1; i < polygon->getNumInteriorRings(); ++i) {
            const OGRCurve* ring = i < 0 ? polygon->getExteriorRingCurve() : polygon->getInteriorRingCurve(i);
            if (const auto* simple = dynamic_cast<const OGRSimpleCurve*>(ring))
                appendShapeCurve(*simple, i >= 0, parts);
        }
    } else if (const auto* collection = dynamic_cast<const OGRGeometryCollection*>(geometry)) {
        // A multi-geometry is flattened by recursion, so a multipolygon's rings all land in one
        // list of parts, in reading order.
        for (int i = 0; i < collection->getNumGeometries(); ++i)
            collectShapeParts(collection->getGeometryRef(i), parts);
    } else if (const auto* surface = dynamic_cast<const OGRPolyhedralSurface*>(geometry)) {
        for (int i = 0; i < surface->getNumGeometries(); ++i)
            collectShapeParts(surface->getGeometryRef(i), parts);
    }
}

// Fills box as minimum x, minimum y, maximum x, maximum y. With no points it is all zeros.
void shapeBoxOf(const QVector<QPointF>& points, double box[4])
{
    if (points.isEmpty()) {
        std::fill(box, box + 4, 0.0);
        return;
    }
    box[0] = box[2] = points.first().x();
    box[1] = box[3] = points.first().y();
    for (const QPointF& p : points) {
        box[0] = std::min(box[0], p.x());
        box[1] = std::min(box[1], p.y());
        box[2] = std::max(box[2], p.x());
        box[3] = std::max(box[3], p.y());
    }
}

// With no values both ends are 0.
void shapeRangeOf(const QVector<double>& values, double* low, double* high)
{
    *low = values.isEmpty() ? 0.0 : *std::min_element(values.begin(), values.end());
    *high = values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// The measures of a record when it carries them; none otherwise.
template <typename Shape>
void takeShapeMeasures(Shape& shape, ShapeGeometryParts& parts, bool measured)
{
    // Without measures, m_M and its range are left as the shape constructed them.
    if (!measured)
        return;
    shape.m_M = std::move(parts.m);
    shapeRangeOf(shape.m_M, &shape.m_Mmin, &shape.m_Mmax);
}

// Always moves the elevations, which are zero-filled when the geometry is 2D.
template <typename Shape>
void takeShapeElevations(Shape& shape, ShapeGeometryParts& parts)
{
    shape.m_Z = std::move(parts.z);
    shapeRangeOf(shape.m_Z, &shape.m_Zmin, &shape.m_Zmax);
}

// value(0) gives a zero point when the geometry had no points. The measure is set on any object
// that is a ShapePointM, whether or not the geometry carried measures; absent measures are zero.
std::unique_ptr<ShapeGeometry> makeShapePoint(int type, ShapeGeometryParts& parts)
{
    const QPointF xy = parts.points.value(0);
    std::unique_ptr<ShapePoint> point;
    if (type == ShapeRecord::PointZ) {
        auto z = std::make_unique<ShapePointZ>();
        z->m_Z = parts.z.value(0);
        point = std::move(z);
    } else if (type == ShapeRecord::PointM) {
        point = std::make_unique<ShapePointM>();
    } else {
        point = std::make_unique<ShapePoint>();
    }
    if (auto* measured = dynamic_cast<ShapePointM*>(point.get()))
        measured->m_M = parts.m.value(0);
    point->m_X = xy.x();
    point->m_Y = xy.y();
    return point;
}

// A shape of a kind in its plain, M or Z form: the Z form takes elevations
// and measures, the M form measures.
template <typename Plain, typename WithM, typename WithZ>
std::unique_ptr<Plain> makeShapeForm(bool hasZ, bool hasM, ShapeGeometryParts& parts, bool measured)
{
    if (hasZ) {
        auto shape = std::make_unique<WithZ>();
        takeShapeElevations(*shape, parts);
        takeShapeMeasures(*shape, parts, measured);
        return shape;
    }
    if (hasM) {
        auto shape = std::make_unique<WithM>();
        takeShapeMeasures(*shape, parts, measured);
        return shape;
    }
    return std::make_unique<Plain>();
}

// The part starts and types are dropped; only the points and their box are kept.
std::unique_ptr<ShapeGeometry> makeShapeMultiPoint(int type, ShapeGeometryParts& parts, bool measured)
{
    auto shape = makeShapeForm<ShapeMultiPoint, ShapeMultiPointM, ShapeMultiPointZ>(
        type == ShapeRecord::MultiPointZ, type == ShapeRecord::MultiPointM, parts, measured);
    shape->m_Points = std::move(parts.points);
    shapeBoxOf(shape->m_Points, shape->m_Box);
    return shape;
}

// The part starts become the poly's parts; the ring types are dropped.
std::unique_ptr<ShapeGeometry> makeShapePoly(int type, ShapeGeometryParts& parts, bool measured)
{
    auto shape = makeShapeForm<ShapePoly, ShapePolyM, ShapePolyZ>(
        type == ShapeRecord::PolyLineZ || type == ShapeRecord::PolygonZ,
        type == ShapeRecord::PolyLineM || type == ShapeRecord::PolygonM, parts, measured);
    shape->m_Parts = std::move(parts.starts);
    shape->m_Points = std::move(parts.points);
    shapeBoxOf(shape->m_Points, shape->m_Box);
    return shape;
}

// Unlike the other kinds, a multipatch keeps its ring types and always takes elevations.
std::unique_ptr<ShapeGeometry> makeShapeMultiPatch(ShapeGeometryParts& parts, bool measured)
{
    auto shape = std::make_unique<ShapeMultiPatch>();
    shape->m_Parts = std::move(parts.starts);
    shape->m_PartTypes = std::move(parts.types);
    shape->m_Points = std::move(parts.points);
    shapeBoxOf(shape->m_Points, shape->m_Box);
    takeShapeElevations(*shape, parts);
    takeShapeMeasures(*shape, parts, measured);
    return shape;
}

// The record type of a feature of a file whose header names no shape type
// with geometry: taken from the geometry itself.
int shapeTypeOfGeometry(const OGRGeometry& geometry)
{
    const bool z = geometry.Is3D();
    const bool m = geometry.IsMeasured();
    switch (wkbFlatten(geometry.getGeometryType())) {
    case wkbPoint:
        return z ? ShapeRecord::PointZ : m ? ShapeRecord::PointM : ShapeRecord::Point;
    case wkbMultiPoint:
        return z ? ShapeRecord::MultiPointZ : m ? ShapeRecord::MultiPointM : ShapeRecord::MultiPoint;
    case wkbLineString:
    case wkbMultiLineString:
        return z ? ShapeRecord::PolyLineZ : m ? ShapeRecord::PolyLineM : ShapeRecord::PolyLine;
    case wkbPolygon:
    case wkbMultiPolygon:
        return z ? ShapeRecord::PolygonZ : m ? ShapeRecord::PolygonM : ShapeRecord::Polygon;
    default:
        return ShapeRecord::MultiPatch;
    }
}

// Without a geometry the record carries only its number, with no shape, and m_ShapeType is left
// unset. Otherwise the header's type is used when it is known and not Null.
std::unique_ptr<ShapeRecord> shapeRecordOf(int recordNumber, int fileType, const OGRGeometry* geometry)
{
    auto record = std::make_unique<ShapeRecord>();
    record->m_RecordNumber = recordNumber;
    if (!geometry)
        return record;
    const int type = fileType != ShapeRecord::Null && ShapeRecord::isKnownType(fileType)
        ? fileType : shapeTypeOfGeometry(*geometry);
    ShapeGeometryParts parts;
    collectShapeParts(geometry, parts);
    // Whether measures are kept is decided from the whole geometry, not from each part.
    const bool measured = geometry->IsMeasured();
    if (ShapeRecord::isPointType(type))
        record->m_Shape = makeShapePoint(type, parts);
    else if (ShapeRecord::isMultiPointType(type))
        record->m_Shape = makeShapeMultiPoint(type, parts, measured);
    else if (ShapeRecord::isPolyType(type))
        record->m_Shape = makeShapePoly(type, parts, measured);
    else
        record->m_Shape = makeShapeMultiPatch(parts, measured);
    record->m_ShapeType = type;
    // The length is in 16-bit words, as contentLength returns it.
    record->m_ContentLength = ShpDbfReader::contentLength(*record->m_Shape);
    return record;
}

// Visits the ids below count in order with their features, and with null
// for every id that has none: OGR skips deleted records, and a table may
// end before count.
template <typename Visit>
void visitShapefileFeatures(OGRLayer& layer, GIntBig count, Visit visit)
{
    // Example with count 5 and features with ids 0, 1 and 3: ids 0 and 1 are visited with their
    // features. Id 3 first visits 2 with null, then 3 with its feature. The next call returns
    // null, which is treated as id 5, so 4 is visited with null and the loop stops.
    layer.ResetReading();
    GIntBig next = 0;
    while (next < count) {
        OGRFeature* feature = layer.GetNextFeature();
        const GIntBig id = feature ? feature->GetFID() : count;
        for (; next < std::min(id, count); ++next)
            visit(next, nullptr);
        // A feature whose id is below next, or at or above count, is not visited; the ids it would
        // have covered are visited with null instead.
        if (feature && id >= next && id < count) {
            visit(id, feature);
            next = id + 1;
        }
        OGRFeature::DestroyFeature(feature);
        if (!feature)
            break;
    }
}

bool isNumericOgrField(OGRFieldType type)
{
    return type == OFTInteger || type == OFTInteger64 || type == OFTReal;
}

// An unset or null field gives an empty string. Numbers come out in the shortest form that reads
// back to the same double, so 3.0 gives "3" and 2.5 gives "2.5".
QString shapefileCellText(OGRFeature& feature, int field, OGRFieldType type)
{
    if (!feature.IsFieldSetAndNotNull(field))
        return QString();
    if (isNumericOgrField(type))
        return QString::number(feature.GetFieldAsDouble(field), 'g', QLocale::FloatingPointShortest);
    // Only the year, month and day are kept, zero-padded to widths 4, 2 and 2 with no separators.
    // The time and zone are read but dropped.
    if (type == OFTDate) {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, zone = 0;
        float second = 0.0f;
        feature.GetFieldAsDateTime(field, &year, &month, &day, &hour, &minute, &second, &zone);
        return QStringLiteral("%1%2%3")
            .arg(year, 4, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(day, 2, 10, QLatin1Char('0'));
    }
    return QString::fromUtf8(feature.GetFieldAsString(field));
}

} // namespace

// Reads the header directly rather than through OGR. It returns false, leaving shapeType
// untouched, when the file won't open, is shorter than a header, or has the wrong file code.
bool ShpDbfReader::readShapeType(const QString& shpPath, int* shapeType)
{
    QFile file(shpPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(ShapefileHeaderBytes);
    if (header.size() < ShapefileHeaderBytes || qFromBigEndian<qint32>(header.constData()) != ShapefileFileCode)
        return false;
    *shapeType = qFromLittleEndian<qint32>(header.constData() + 32);
    return true;
}

// Appends to records without clearing them, one record per feature id from 0 up to the forced
// feature count. Record numbers are the id plus 1. shapeType is set only on success.
bool ShpDbfReader::readShapes(const ShapefileSource& source, int* shapeType,
                              std::vector<std::unique_ptr<ShapeRecord>>* records)
{
    int fileType = ShapeRecord::Null;
    OGRLayer* layer = source.layer();
    if (!readShapeType(source.shpPath(), &fileType) || !layer)
        return false;
    const QuietShapefileErrors quiet;
    // The geometry alone: the attributes are read with the table.
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    // Every attribute field is ignored, so the features carry only their geometry. The list ends
    // with a null, as SetIgnoredFields requires.
    std::vector<const char*> ignored;
    for (int i = 0; i < definition->GetFieldCount(); ++i)
        ignored.push_back(definition->GetFieldDefn(i)->GetNameRef());
    ignored.push_back(nullptr);
    layer->SetIgnoredFields(ignored.data());

    const GIntBig count = layer->GetFeatureCount(TRUE);
    // A negative count is treated as zero here, and the visit loop then visits nothing.
    records->reserve(records->size() + size_t(std::max<GIntBig>(count, 0)));
    visitShapefileFeatures(*layer, count, [&](GIntBig id, OGRFeature* feature) {
        records->push_back(shapeRecordOf(int(id + 1), fileType, feature ? feature->GetGeometryRef() : nullptr));
    });
    *shapeType = fileType;
    return true;
}

// Appends field descriptions and cells. The cells are row-major: recordCount rows of fieldCount
// cells each, so record r's cells begin r*fieldCount past the list's earlier size. Missing records
// give a row of empty strings.
bool ShpDbfReader::readTable(const ShapefileSource& source, int recordCount, QVector<DbfField>* fields,
                             QStringList* cells)
{
    OGRLayer* layer = source.layer();
    if (!layer)
        return false;
    const QuietShapefileErrors quiet;
    OGRFeatureDefn* definition = layer->GetLayerDefn();
    const int fieldCount = definition->GetFieldCount();
    QVector<OGRFieldType> types;
    // Offsets begin at 1, past the dBase record's deletion flag, and grow by each field's length.
    // For example, a text field of width 10 followed by a date gets offsets 1 and 11, and the next
    // field starts at 19.
    quint32 offset = 1;
    for (int i = 0; i < fieldCount; ++i) {
        const OGRFieldDefn* field = definition->GetFieldDefn(i);
        const OGRFieldType type = field->GetType();
        DbfField entry;
        entry.m_Name = QString::fromUtf8(field->GetNameRef());
        // Integer, 64-bit integer and real fields become 'N', dates 'D', and every other type 'C'.
        entry.m_Type = isNumericOgrField(type) ? 'N' : type == OFTDate ? 'D' : 'C';
        // OGR gives a date the width of its "YYYY/MM/DD" form; the table holds "YYYYMMDD".
        entry.m_Length = type == OFTDate ? 8 : field->GetWidth();
        entry.m_DecimalCount = field->GetPrecision();
        entry.m_Offset = offset;
        offset += quint32(std::max(entry.m_Length, 0));
        fields->append(entry);
        types.append(type);
    }
    // The geometry is skipped, so only the attributes are read.
    const char* const ignored[] = { "OGR_GEOMETRY", nullptr };
    layer->SetIgnoredFields(const_cast<const char**>(ignored));
    cells->reserve(cells->size() + recordCount * fieldCount);
    visitShapefileFeatures(*layer, recordCount, [&](GIntBig, OGRFeature* feature) {
        for (int i = 0; i < fieldCount; ++i)
            cells->append(feature ? shapefileCellText(*feature, i, types.at(i)) : QString());
    });
    return true;
}

// Sums the record's content in bytes and returns it in 16-bit words. For example, a plain point is
// 4 + 16 = 20 bytes, giving 10. A PointZ is 36 bytes, giving 18. A polyline with one part of 2
// points is 4 + 32 + 8 + 4 + 32 = 80 bytes, giving 40.
int ShpDbfReader::contentLength(const ShapeGeometry& shape)
{
    int bytes = 4;  // the shape type
    const auto pointBytes = [](int n) { return 16 * n; };
    const auto rangeBytes = [](int n) { return 16 + 8 * n; };   // minimum, maximum, one value per point
    if (const auto* point = dynamic_cast<const ShapePoint*>(&shape)) {
        bytes += 16;
        if (dynamic_cast<const ShapePointZ*>(point))
            bytes += 16;
        else if (dynamic_cast<const ShapePointM*>(point))
            bytes += 8;
    } else if (const auto* multi = dynamic_cast<const ShapeMultiPoint*>(&shape)) {
        const int n = multi->numPoints();
        // 32 bytes of box, 4 for the point count, then 16 per point.
        bytes += 32 + 4 + pointBytes(n);
        if (dynamic_cast<const ShapeMultiPointZ*>(multi))
            bytes += rangeBytes(n);
        if (const auto* m = dynamic_cast<const ShapeMultiPointM*>(multi); m && m->hasMeasures())
            bytes += rangeBytes(n);
    } else if (const auto* poly = dynamic_cast<const ShapePoly*>(&shape)) {
        const int n = poly->numPoints();
        // 32 bytes of box, 8 for the part and point counts, then 4 per part start.
        bytes += 32 + 8 + 4 * poly->numParts() + pointBytes(n);
        if (dynamic_cast<const ShapePolyZ*>(poly))
            bytes += rangeBytes(n);
        if (const auto* m = dynamic_cast<const ShapePolyM*>(poly); m && m->hasMeasures())
            bytes += rangeBytes(n);
    } else if (const auto* patch = dynamic_cast<const ShapeMultiPatch*>(&shape)) {
        const int n = patch->numPoints();
        // Each part has a start and a type, 8 bytes in all. The elevation block is always counted,
        // and the measure block only when measures are present.
        bytes += 32 + 8 + 8 * patch->numParts() + pointBytes(n) + rangeBytes(n);
        if (!patch->m_M.isEmpty())
            bytes += rangeBytes(n);
    }
    return bytes / 2;
}
