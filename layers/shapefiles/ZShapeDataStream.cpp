// The shapefile layer's project stream: the writer of version "1.14" and the
// reader of every version back to "1.00", with the shapes, fields and values
// of a layer stored in the project.
#include "layers/shapefiles/ZShapeData.h"

#include "app/GAppData.h"
#include "app/StreamRead.h"
#include "app/XProgressBar.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePolyZ.h"
#include "layers/shapefiles/ShapeStream.h"
#include "layers/shapefiles/ZSymbolData.h"
#include "service/ShapefileData.h"

#include <QCoreApplication>
#include <QDataStream>

#include <algorithm>
#include <functional>

namespace {

// Smallest stream forms: a record's three ints; a field's name, three bytes
// and offset; a text.
constexpr quint64 StoredRecordBytes = 12;
// A field's name takes at least the 4-byte length of its text, plus three bytes and an 8-byte
// offset: 15 bytes in all.
constexpr quint64 StoredFieldBytes = 4 + 3 + 8;
// An empty text still takes its 4-byte length.
constexpr quint64 StoredTextBytes = 4;

bool storedHasZ(int type)
{
    // Z types carry Z values and also the M flag.
    return type == ShapeRecord::PolyLineZ || type == ShapeRecord::PolygonZ;
}

bool storedHasMFlag(int type)
{
    // For these types, the stream holds an M flag after the part and point counts.
    return storedHasZ(type) || type == ShapeRecord::PolyLineM || type == ShapeRecord::PolygonM;
}

// Point symbols of streams before 1.12, by their old number.
int migratedPointSymbol(int old)
{
    // Old 4 gives 8, and old 7 or a negative number also gives 8.
    static const int symbols[] = { 10, 0, 5, 4, 8, 2, 4 };
    return old >= 0 && old < int(sizeof(symbols) / sizeof(symbols[0])) ? symbols[old] : 8;
}

void writeStoredGeometry(QDataStream& out, const ShapeRecord& record)
{
    const int type = record.m_ShapeType;
    // A point type writes only x and y. A record without point geometry writes 0, 0.
    if (ShapeRecord::isPointType(type)) {
        const ShapePoint* point = record.point();
        out << (point ? point->m_X : 0.0) << (point ? point->m_Y : 0.0);
        return;
    }
    // Other types write no geometry, and readStoredRecord reads none for them either.
    if (!ShapeRecord::isPolyType(type))
        return;
    // A poly type without poly geometry writes an empty polygon, so the layout the reader expects
    // is kept.
    static const ShapePolyZ emptyPoly;
    const ShapePoly* stored = record.poly();
    const ShapePoly& poly = stored ? *stored : emptyPoly;
    const auto* measured = dynamic_cast<const ShapePolyM*>(&poly);
    // Measures are written only when the object has them, and the flag written below tells the
    // reader whether to expect them.
    const bool hasM = storedHasMFlag(type) && measured && measured->hasMeasures();
    for (double corner : poly.m_Box)
        out << corner;
    out << qint32(poly.numParts()) << qint32(poly.numPoints());
    if (storedHasMFlag(type))
        out << qint32(hasM ? 1 : 0);
    for (int start : poly.m_Parts)
        out << qint32(start);
    for (const QPointF& p : poly.m_Points)
        out << p.x() << p.y();
    if (storedHasZ(type)) {
        const auto* z = dynamic_cast<const ShapePolyZ*>(&poly);
        // A Z type whose geometry holds no Z values writes zeros; value(i) also gives 0 past the
        // end of the list.
        out << (z ? z->m_Zmin : 0.0) << (z ? z->m_Zmax : 0.0);
        for (int i = 0; i < poly.numPoints(); ++i)
            out << (z ? z->m_Z.value(i) : 0.0);
    }
    if (hasM) {
        out << measured->m_Mmin << measured->m_Mmax;
        for (int i = 0; i < poly.numPoints(); ++i)
            out << measured->m_M.value(i);
    }
}

// count doubles into values, after checking that they fit.
bool readStoredDoubles(QDataStream& in, int count, QVector<double>& values)
{
    // The check runs before resize, so a count it refuses allocates nothing.
    if (!StreamRead::check(in, quint64(count), 8))
        return false;
    values.resize(count);
    for (double& value : values)
        in >> value;
    // A stream that ends too soon shows up as a failed status.
    return in.status() == QDataStream::Ok;
}

// The part starts must rise within the points, so that no part reaches
// outside them.
bool storedPartsValid(const QVector<int>& parts, int pointCount)
{
    // Parts {0, 3, 3} with 5 points pass; {0, 6} fails because 6 > 5; {2, 1} fails because the
    // starts fall.
    int previous = 0;
    for (int start : parts) {
        if (start < previous || start > pointCount)
            return false;
        previous = start;
    }
    return true;
}

std::unique_ptr<ShapeGeometry> readStoredPoly(QDataStream& in, int type)
{
    double box[4] = {};
    for (double& corner : box)
        in >> corner;
    const int numParts = ShapeStream::readInt(in);
    const int numPoints = ShapeStream::readInt(in);
    // The flag is read only for M and Z types, and any value other than 1 means no measures.
    const bool hasM = storedHasMFlag(type) && ShapeStream::readInt(in) == 1;
    // Negative counts, or counts the stream cannot hold (4 bytes per part, 16 per point), mark the
    // stream corrupt before anything is allocated.
    if (numParts < 0 || numPoints < 0 || !StreamRead::check(in, quint64(numParts), 4)
        || !StreamRead::check(in, quint64(numPoints), 16)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return nullptr;
    }
    std::unique_ptr<ShapePoly> poly;
    // The object made follows the shape type, so the Z and M blocks below have fields to fill.
    if (storedHasZ(type))
        poly = std::make_unique<ShapePolyZ>();
    else if (storedHasMFlag(type))
        poly = std::make_unique<ShapePolyM>();
    else
        poly = std::make_unique<ShapePoly>();
    std::copy(box, box + 4, poly->m_Box);
    poly->m_Parts.resize(numParts);
    for (int& start : poly->m_Parts)
        start = ShapeStream::readInt(in);
    poly->m_Points.resize(numPoints);
    for (QPointF& p : poly->m_Points)
        in >> p.rx() >> p.ry();
    // The parts are checked before Z and M are read, so a bad layout stops the read there.
    if (in.status() != QDataStream::Ok || !storedPartsValid(poly->m_Parts, numPoints)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return nullptr;
    }
    // Z values are read for every Z type, whatever the M flag says.
    if (auto* z = dynamic_cast<ShapePolyZ*>(poly.get())) {
        in >> z->m_Zmin >> z->m_Zmax;
        if (!readStoredDoubles(in, numPoints, z->m_Z))
            return nullptr;
    }
    if (hasM) {
        // hasM is set only for M and Z types, and the object for those types was made above.
        auto* m = static_cast<ShapePolyM*>(poly.get());
        in >> m->m_Mmin >> m->m_Mmax;
        if (!readStoredDoubles(in, numPoints, m->m_M))
            return nullptr;
    }
    return poly;
}

// One stored record; null after a failure of the stream.
std::unique_ptr<ShapeRecord> readStoredRecord(QDataStream& in)
{
    // Each record starts with its number, length and type as three ints, the 12 bytes counted by
    // StoredRecordBytes.
    auto record = std::make_unique<ShapeRecord>();
    record->m_RecordNumber = ShapeStream::readInt(in);
    record->m_ContentLength = ShapeStream::readInt(in);
    record->m_ShapeType = ShapeStream::readInt(in);
    const int type = record->m_ShapeType;
    // A type that is neither point nor poly keeps no geometry.
    if (ShapeRecord::isPointType(type)) {
        auto point = std::make_unique<ShapePoint>();
        in >> point->m_X >> point->m_Y;
        record->m_Shape = std::move(point);
    } else if (ShapeRecord::isPolyType(type)) {
        std::unique_ptr<ShapeGeometry> poly = readStoredPoly(in, type);
        if (!poly)
            return nullptr;
        record->m_Shape = std::move(poly);
    }
    // A stream failure anywhere in the record discards the whole record.
    return in.status() == QDataStream::Ok ? std::move(record) : nullptr;
}

// Steps the progress widget about a hundred times over total items.
class StoredShapesProgress
{
public:
    // The step is a hundredth of the total. With 250 items the step is 2 and the bar moves on
    // every third item; below 100 items the step is 0 and every item moves it.
    StoredShapesProgress(const QString& name, qint64 total) : m_Step(total / 100)
    {
        m_Bar = g_AppData ? g_AppData->m_ProgressBar : nullptr;
        if (!m_Bar)
            return;
        m_Bar->setProgress(0, 100);
        m_Bar->setMessage(QStringLiteral("Loading Shapefile ") + name);
        m_Bar->show();
        // Events other than user input are handled so the bar is drawn before loading starts.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ~StoredShapesProgress()
    {
        // Hides the bar on every exit, an early return after a failure included.
        if (m_Bar)
            m_Bar->hide();
    }
    StoredShapesProgress(const StoredShapesProgress&) = delete;
    StoredShapesProgress& operator=(const StoredShapesProgress&) = delete;

    void item()
    {
        if (++m_Count > m_Step) {
            if (m_Bar)
                m_Bar->stepBy(1);
            m_Count = 0;
        }
    }

private:
    XProgressBar* m_Bar = nullptr;
    qint64 m_Step;
    qint64 m_Count = 0;
};

} // namespace

void ZShapeData::write(QDataStream& out)
{
    // Always writes the newest version, so the reader takes its newest branches for this stream.
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    // The order of everything written must match read exactly.
    out << m_SymbolColor << m_SymbolColor2;
    out << qint32(m_ShapeType) << qint32(m_LineWeight) << qint32(m_PointSymbol) << qint32(m_PointSizeIndex)
        << qint32(m_IdentifyField);
    // Six flags, always in this order. The reader takes the first only from 1.05, the polyline and
    // polygon flags from 1.03 and the label flag from 1.06.
    for (bool flag : { m_FeatureDataExpanded, m_SectionExpanded[1], m_PointExpanded, m_PolylineExpanded,
                       m_PolygonExpanded, m_LabelExpanded })
        ShapeStream::writeFlag(out, flag);
    out << qint32(m_ShowLabels) << qint32(m_LabelField) << qint32(m_LabelSizeIndex) << qint32(m_LabelDistanceIndex)
        << m_LabelColor;
    out << qint32(m_LabelDisplay);
    ShapeStream::writeFlag(out, m_FillPolygon);
    // Two spare blocks of three ints and a colour, which the reader skips from 1.03 on.
    for (int spare = 0; spare < 2; ++spare)
        out << qint32(0) << qint32(0) << qint32(0) << QColor();
    // m_StoreInProject decides whether shapes follow the symbology. The reader takes it only from
    // 1.10 on.
    out << qint32(m_StoreInProject) << m_ServerUID << qint32(m_Layer) << qint32(m_SimplifyTolerance);
    m_Symbology->write(out);
    if (!m_StoreInProject)
        return;

    // The counts are refreshed from the lists so that the stream and the members agree.
    m_RecordCount = int(m_Shapes.size());
    m_FieldCount = m_Fields.size();
    // The shape count is unsigned and the field count signed, as readStoredShapes reads them.
    out << quint32(m_Shapes.size()) << qint32(m_FieldCount);
    for (const std::unique_ptr<ShapeRecord>& record : m_Shapes) {
        out << qint32(record->m_RecordNumber) << qint32(record->m_ContentLength) << qint32(record->m_ShapeType);
        writeStoredGeometry(out, *record);
    }
    for (const DbfField& field : qAsConst(m_Fields)) {
        // Length and decimals are clamped to one byte each: a length of 300 is stored as 255.
        out << field.m_Name << quint8(field.m_Type) << quint8(std::clamp(field.m_Length, 0, 255))
            << quint8(std::clamp(field.m_DecimalCount, 0, 255)) << quint64(field.m_Offset);
    }
    // Since 1.14 the value count is written, so readers do not rely on records times fields.
    out << quint32(m_Values.size());
    for (const QString& value : qAsConst(m_Values))
        out << value;
}

void ZShapeData::read(QDataStream& in)
{
    readHeader(in);
    // The version is parsed as a number, so "1.10" compares as 1.1. A text that does not parse, or
    // a version below 1.0, becomes 1.0.
    const double version = std::max(m_Version.toDouble(), 1.0);
    ZObjectData::read(in);
    StreamRead::color(in, m_SymbolColor);
    StreamRead::color(in, m_SymbolColor2);
    m_ShapeType = ShapeStream::readInt(in);
    m_LineWeight = ShapeStream::readInt(in);
    m_PointSymbol = ShapeStream::readInt(in);
    // Old symbol numbers are mapped onto the current ones.
    if (version < 1.12)
        m_PointSymbol = migratedPointSymbol(m_PointSymbol);
    m_PointSizeIndex = ShapeStream::readInt(in);
    // Streams up to 1.08 store the size index one lower, so a stored 1 becomes 2.
    if (version <= 1.08)
        ++m_PointSizeIndex;
    // Before 1.05, m_IdentifyField and m_FeatureDataExpanded keep their defaults.
    if (version >= 1.05) {
        m_IdentifyField = ShapeStream::readInt(in);
        m_FeatureDataExpanded = ShapeStream::readFlag(in);
    }
    m_SectionExpanded[1] = ShapeStream::readFlag(in);
    m_PointExpanded = ShapeStream::readFlag(in);
    if (version >= 1.03) {
        m_PolylineExpanded = ShapeStream::readFlag(in);
        m_PolygonExpanded = ShapeStream::readFlag(in);
    }
    if (version >= 1.06)
        m_LabelExpanded = ShapeStream::readFlag(in);
    if (version >= 1.03) {
        m_ShowLabels = ShapeStream::readInt(in);
        m_LabelField = ShapeStream::readInt(in);
        m_LabelSizeIndex = ShapeStream::readInt(in);
        m_LabelDistanceIndex = ShapeStream::readInt(in);
        StreamRead::color(in, m_LabelColor);
    }
    // Streams before 1.11 get label display 1.
    m_LabelDisplay = version >= 1.11 ? ShapeStream::readInt(in) : 1;
    if (version >= 1.02)
        m_FillPolygon = ShapeStream::readFlag(in);
    if (version >= 1.03) {
        // The spare blocks are read and thrown away only to keep the stream in step.
        for (int spare = 0; spare < 2; ++spare) {
            QColor unused;
            ShapeStream::readInt(in);
            ShapeStream::readInt(in);
            ShapeStream::readInt(in);
            StreamRead::color(in, unused);
        }
    }

    // Cleared here; only takeServerRecord sets it back to 1, and only when a matching project
    // shapefile is found.
    m_OnServer = 0;
    // Without application data the list is empty, and the layer stays unlinked.
    const QList<ShapefileData*> serverFiles = g_AppData ? g_AppData->m_DBShapefileTable.m_Shapefiles
                                                        : QList<ShapefileData*>();
    // Takes the first non-null shapefile that matches, then stops.
    const auto takeServerFile = [&](const std::function<bool(const ShapefileData&)>& matches) {
        for (const ShapefileData* file : serverFiles) {
            if (file && matches(*file)) {
                takeServerRecord(*file);
                return;
            }
        }
    };
    // The old link block is read field by field only to skip it. Of all its fields, only the id is
    // kept.
    if (version <= 1.03) {
        // The older link block: only the project shapefile's id is used.
        QString linkVersion;
        if (version >= 1.01)
            in >> linkVersion;
        ShapeStream::readFlag(in);
        const int shapefileId = ShapeStream::readInt(in);
        ShapeStream::readInt(in);
        // The number of ints in the block follows the block's own version, not the stream's.
        if (linkVersion.toDouble() >= 1.02)
            ShapeStream::readInt(in);
        QString unused;
        in >> unused >> unused >> unused;
        qint64 unusedSize = 0;
        in >> unusedSize;
        ShapeStream::readInt(in);
        ShapeStream::readInt(in);
        // The link is made only after a clean read, so an id from a broken stream is never
        // matched.
        if (in.status() == QDataStream::Ok)
            takeServerFile([&](const ShapefileData& file) { return file.ShapefileId == shapefileId; });
    } else {
        // Before 1.10 a layer was never stored in the project.
        m_StoreInProject = version >= 1.1 ? ShapeStream::readInt(in) : 0;
        in >> m_ServerUID;
        // A layer stored in the project is not linked to the service, even when it holds a UID.
        if (!m_StoreInProject && in.status() == QDataStream::Ok)
            takeServerFile([&](const ShapefileData& file) { return file.UID == m_ServerUID; });
    }
    if (version >= 1.07)
        m_Layer = ShapeStream::readInt(in);
    if (version >= 1.08)
        m_SimplifyTolerance = ShapeStream::readInt(in);
    m_Symbology->read(in);
    // Stored shapes follow only for a stored layer, and only when the stream is still good.
    if (version >= 1.1 && m_StoreInProject && in.status() == QDataStream::Ok)
        readStoredShapes(in, version);
}

void ZShapeData::takeServerRecord(const ShapefileData& file)
{
    m_OnServer = 1;
    m_ServerPath = file.Path;
    m_CoordinateSystemId = file.CoordinateSystemId;
    m_Layer = file.Layer;
    m_FileDateTime = file.FileDateTime;
    m_UsePrj = file.UsePrj;
    m_StoredFileName = file.StoredFilename;
}

void ZShapeData::readStoredShapes(QDataStream& in, double version)
{
    // The stored points are read back as map coordinates and the extent comes from UpdateExtent,
    // so the ".prj" and coordinate-system settings go back to their defaults.
    m_CoordinateSystemId = 2;
    m_UsePrj = 0;
    m_Shapes.clear();
    m_Fields.clear();
    m_Values.clear();
    quint32 shapeCount = 0;
    in >> shapeCount;
    const int fieldCount = ShapeStream::readInt(in);
    // A negative field count, or counts the stream cannot hold, marks the stream corrupt and
    // leaves the layer empty.
    if (fieldCount < 0 || !StreamRead::check(in, shapeCount, StoredRecordBytes)
        || !StreamRead::check(in, quint64(fieldCount), StoredFieldBytes)) {
        in.setStatus(QDataStream::ReadCorruptData);
        m_RecordCount = 0;
        m_FieldCount = 0;
        return;
    }
    m_RecordCount = int(shapeCount);
    m_FieldCount = fieldCount;
    // Keeps the label field within the stored fields; with no fields it becomes -1.
    if (m_LabelField >= m_FieldCount)
        m_LabelField = m_FieldCount - 1;

    // The progress total counts fields, plus one, plus records: 2 fields and 300 records give 303
    // items and a step of 3.
    StoredShapesProgress progress(m_Name, qint64(m_FieldCount) + 1 + m_RecordCount);
    m_Shapes.reserve(shapeCount);
    for (quint32 i = 0; i < shapeCount; ++i) {
        std::unique_ptr<ShapeRecord> record = readStoredRecord(in);
        // A failed record ends the loop, and the shapes read so far are kept.
        if (!record)
            break;
        m_Shapes.push_back(std::move(record));
        progress.item();
    }
    for (int i = 0; i < fieldCount && in.status() == QDataStream::Ok; ++i) {
        DbfField field;
        quint8 type = 0, length = 0, decimals = 0;
        quint64 offset = 0;
        in >> field.m_Name >> type >> length >> decimals >> offset;
        field.m_Type = char(type);
        field.m_Length = length;
        field.m_DecimalCount = decimals;
        // The offset is stored in 64 bits but kept in 32.
        field.m_Offset = quint32(offset);
        m_Fields.append(field);
        progress.item();
    }
    // Streams before 1.14 hold records x fields values without a count.
    quint64 valueCount = quint64(m_RecordCount) * quint64(std::max(m_FieldCount, 0));
    // From 1.14 the stored count replaces records times fields. In an older stream, 300 records
    // and 2 fields mean 600 values.
    if (version >= 1.14) {
        quint32 counted = 0;
        in >> counted;
        valueCount = counted;
    }
    // A count the check refuses leaves the values empty.
    if (StreamRead::check(in, valueCount, StoredTextBytes)) {
        m_Values.reserve(int(valueCount));
        for (quint64 i = 0; i < valueCount && in.status() == QDataStream::Ok; ++i) {
            QString value;
            in >> value;
            m_Values.append(value);
            // Older streams move the progress bar once per record's worth of values.
            if (version < 1.14 && m_FieldCount > 0 && (i + 1) % quint64(m_FieldCount) == 0)
                progress.item();
        }
    }
    // After a failure, the counts follow what was actually read, so the counts agree with the
    // shapes and fields kept.
    if (in.status() != QDataStream::Ok) {
        m_RecordCount = int(m_Shapes.size());
        m_FieldCount = m_Fields.size();
    }
    // The extent comes from the stored points, with no conversion.
    UpdateExtent();
}
