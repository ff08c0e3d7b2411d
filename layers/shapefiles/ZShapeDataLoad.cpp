// Loading a shapefile layer from its files: the companion files, the ".prj",
// the shapes converted to map coordinates, the extent and the attributes.
#include "layers/shapefiles/ZShapeData.h"

#include "app/GAppData.h"
#include "app/ProgramGlobals.h"
#include "app/XPrompt.h"
#include "app/XUtility.h"
#include "layers/shapefiles/ShapeMultiPatch.h"
#include "layers/shapefiles/ShapeMultiPoint.h"
#include "layers/shapefiles/ShapePoint.h"
#include "layers/shapefiles/ShapePoly.h"
#include "layers/shapefiles/ShapefileSource.h"
#include "layers/shapefiles/ShpDbfReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cpl_error.h>
#include <cpl_string.h>

#include <cmath>

namespace {

// The companion file of a ".shp" with that extension: the base name with the
// extension, else the one file of the folder with that name in another
// letter case (the first by name).
QString shapefileCompanion(const QString& shpPath, const QString& extension)
{
    // completeBaseName keeps every dot except the last, so "a.b.shp" looks for "a.b.dbf".
    const QFileInfo shp(shpPath);
    const QString name = shp.completeBaseName() + QLatin1Char('.') + extension;
    const QDir folder = shp.absoluteDir();
    // An exact match is returned without listing the folder.
    if (folder.exists(name))
        return folder.filePath(name);
    // Entries come sorted by name, hidden files included, so among several case variants the first
    // in that order wins.
    for (const QString& entry : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    // With no match, the exact name is returned even though no such file exists, so callers test
    // for the file themselves.
    return folder.filePath(name);
}

// Converts coordinates to map coordinates in batches, so that a transformation
// through the ".prj" converts many points per call; each coordinate counts
// for the extent when asked and when its conversion succeeded.
class ShapeCoordinateBatch
{
public:
    static constexpr size_t Size = 4096;

    ShapeCoordinateBatch(ZShapeData& data, OGRCoordinateTransformation* transformation)
        : m_Data(data), m_Transformation(transformation)
    {
        // The batch never holds more than Size references, so reserving that much at the start
        // avoids any reallocation while it fills.
        m_Refs.reserve(Size);
    }

    void add(double* x, double* y, bool counts)
    {
        // Only pointers are kept, so the coordinates must not move until flush. The QVector of
        // points must not be resized or detached in the meantime.
        m_Refs.push_back({ x, y, counts });
        // A full batch is converted at once.
        if (m_Refs.size() == Size)
            flush();
    }
    void addAll(QVector<QPointF>& points)
    {
        for (QPointF& p : points)
            add(&p.rx(), &p.ry(), true);
    }
    // The box corners are converted along with the points but never widen the extent.
    void addBox(double box[4])
    {
        add(&box[0], &box[1], false);
        add(&box[2], &box[3], false);
    }

    void flush()
    {
        const size_t n = m_Refs.size();
        if (n == 0)
            return;
        if (m_Transformation) {
            m_X.resize(n);
            m_Y.resize(n);
            // Success flags start false, so a point the transformation does not mark as converted
            // does not count toward the extent.
            m_Success.assign(n, FALSE);
            for (size_t i = 0; i < n; ++i) {
                m_X[i] = *m_Refs[i].x;
                m_Y[i] = *m_Refs[i].y;
            }
            // One call converts all n copied points. Each value is written back whether or not its
            // conversion succeeded.
            m_Transformation->Transform(n, m_X.data(), m_Y.data(), nullptr, m_Success.data());
            for (size_t i = 0; i < n; ++i) {
                *m_Refs[i].x = m_X[i];
                *m_Refs[i].y = m_Y[i];
                if (m_Success[i] && m_Refs[i].counts)
                    widen(m_X[i], m_Y[i]);
            }
        } else {
            // Without a ".prj" transformation, each point goes through TransformPoint one at a
            // time, and only its success lets it count.
            for (const Ref& ref : m_Refs) {
                if (m_Data.TransformPoint(ref.x, ref.y) && ref.counts)
                    widen(*ref.x, *ref.y);
            }
        }
        // clear keeps the capacity, so the next batch reuses it.
        m_Refs.clear();
    }

    // With no counted point, the extent stays inverted: xmin 1e30, xmax -1e30.
    double xmin = 1e30;
    double ymin = 1e30;
    double xmax = -1e30;
    double ymax = -1e30;

private:
    struct Ref
    {
        double* x;
        double* y;
        bool counts;
    };

    void widen(double x, double y)
    {
        xmin = std::min(xmin, x);
        ymin = std::min(ymin, y);
        xmax = std::max(xmax, x);
        ymax = std::max(ymax, y);
    }

    ZShapeData& m_Data;
    OGRCoordinateTransformation* m_Transformation;
    std::vector<Ref> m_Refs;
    std::vector<double> m_X;
    std::vector<double> m_Y;
    std::vector<int> m_Success;
};

// A number cell as the layer shows it: rounded to 12 decimals, in the
// general format of 12 significant digits.
QString shapeNumberText(const QString& cell)
{
    // A text that is not a number parses as 0. "12.500" parses as 12.5 and prints as "12.5".
    const double value = cell.toDouble();
    const double rounded = XUtility::roundToDecimals(value, 12);
    // If rounding gives an infinity or a NaN, the unrounded value is printed instead.
    return QStringLiteral("%1").arg(std::isfinite(rounded) ? rounded : value, 0, 'G', 12);
}

} // namespace

bool ZShapeData::LoadFromFile(const QString& path)
{
    // An empty path fails without a message; only a wrong extension shows one.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // The extension check ignores case, so ".SHP" loads too.
    if (info.suffix().toLower() != QLatin1String("shp")) {
        XPrompt::critical(GAppData::dialogParent(),
                          GAppData::applicationName(),
                          QStringLiteral("File extension of a shapefile must be shp"));
        return false;
    }
    // The absolute path lets the companion lookup and the download-folder test work on full paths.
    SetFilePaths(info.absoluteFilePath());
    // The shapes come first because LoadDbfAttributes reads only m_RecordCount rows, and
    // LoadShapefile sets that count.
    LoadShapefile();
    LoadDbfAttributes();
    // Keeps the label field within the new fields. With no fields it becomes -1.
    if (m_LabelField >= m_FieldCount)
        m_LabelField = m_FieldCount - 1;
    return true;
}

void ZShapeData::SetFilePaths(const QString& shpPath)
{
    m_ShpPath = shpPath;
    m_DbfPath = shapefileCompanion(shpPath, QStringLiteral("dbf"));
    m_PrjPath = shapefileCompanion(shpPath, QStringLiteral("prj"));
}

void ZShapeData::LoadShapefile()
{
    bool cursor = XUtility::setWaitCursor();
    // Any earlier transformation is dropped. Without m_UsePrj or a ".prj" file, the points go
    // through the coordinate system instead.
    m_PrjTransformation.reset();
    if (m_UsePrj && QFileInfo::exists(m_PrjPath))
        m_PrjTransformation = prjTransformation(m_PrjPath, &m_SourceSRS);

    m_Shapes.clear();
    const ShapefileSource source(m_ShpPath, m_DbfPath, inDownloadFolder());
    // A failed read keeps the previous shape type.
    int shapeType = m_ShapeType;
    if (ShpDbfReader::readShapes(source, &shapeType, &m_Shapes))
        m_ShapeType = shapeType;
    // The count follows the shapes actually read, so a failed read gives 0.
    m_RecordCount = int(m_Shapes.size());
    ComputeShapeExtent();
    XUtility::restoreCursor(cursor);
}

std::unique_ptr<OGRCoordinateTransformation> ZShapeData::prjTransformation(const QString& prjPath,
                                                                           OGRSpatialReference* source)
{
    std::unique_ptr<OGRCoordinateTransformation> transformation;
    // Without a valid map reference there is nothing to transform into, so the result is null.
    if (!g_WorldMercatorSRSValid)
        return transformation;
    // Library errors are silenced while the file is parsed. The handler is popped again on every
    // path below.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    char** lines = CSLLoad(QFile::encodeName(prjPath).constData());
    // Cleared first so that a failed import leaves no earlier projection behind.
    source->Clear();
    if (lines && source->importFromESRI(lines) == OGRERR_NONE) {
        // The traditional GIS order takes x as easting or longitude and y as northing or latitude,
        // the order in which points are passed.
        source->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        // A failed creation returns null, which leaves the result empty.
        transformation.reset(OGRCreateCoordinateTransformation(source, &g_WorldMercatorSRS));
    }
    CSLDestroy(lines);
    CPLPopErrorHandler();
    return transformation;
}

bool ZShapeData::TransformPoint(double* x, double* y)
{
    if (m_PrjTransformation && m_UsePrj)
        return m_PrjTransformation->Transform(1, x, y) != 0;
    return XUtility::toMapCoordinates(m_CoordinateSystemId, x, y, true) == 0;
}

void ZShapeData::ComputeShapeExtent()
{
    // The ".prj" transformation is passed only when m_UsePrj is set. Otherwise the batch uses
    // TransformPoint, which then falls to the coordinate system.
    ShapeCoordinateBatch batch(*this, m_UsePrj ? m_PrjTransformation.get() : nullptr);
    for (const std::unique_ptr<ShapeRecord>& record : m_Shapes) {
        if (ShapePoint* point = record->point()) {
            batch.add(&point->m_X, &point->m_Y, true);
        } else if (ShapePoly* poly = record->poly()) {
            batch.addBox(poly->m_Box);
            batch.addAll(poly->m_Points);
        } else if (ShapeMultiPoint* multi = record->multiPoint()) {
            batch.addBox(multi->m_Box);
            batch.addAll(multi->m_Points);
        } else if (ShapeMultiPatch* patch = record->multiPatch()) {
            batch.addBox(patch->m_Box);
            batch.addAll(patch->m_Points);
        }
    }
    // Converts the last, partial batch before the extent is read from the batch.
    batch.flush();
    setExtent(batch.xmin, batch.ymin, batch.xmax, batch.ymax);
}

void ZShapeData::LoadDbfAttributes()
{
    m_Values.clear();
    m_Fields.clear();
    m_FieldCount = 0;
    // Without a ".dbf", the layer keeps no fields and no values.
    if (!QFileInfo::exists(m_DbfPath))
        return;
    const ShapefileSource source(m_ShpPath, m_DbfPath, inDownloadFolder());
    QVector<DbfField> fields;
    QStringList cells;
    // A failed read leaves the fields and values empty and the field count 0.
    if (!ShpDbfReader::readTable(source, m_RecordCount, &fields, &cells))
        return;
    m_Fields = fields;
    m_FieldCount = fields.size();
    const int fieldCount = m_FieldCount;
    // The cells run row by row, so cell i belongs to field i % fieldCount.
    for (int i = 0; i < cells.size(); ++i) {
        const QString text = cells.at(i).trimmed();
        // Cells of type 'N' become number texts; a blank one gives "0".
        cells[i] = m_Fields.at(i % fieldCount).m_Type == 'N' ? shapeNumberText(text) : text;
    }
    m_Values = cells;
}

bool ZShapeData::inDownloadFolder() const
{
    if (!g_AppData)
        return false;
    // The trailing slash added below makes the test match only files inside this folder, not a
    // sibling folder such as "Shapefile2".
    const QString root = QDir(g_AppData->GetUserDataFolder() + QStringLiteral("File/Shapefile")).absolutePath();
    return QFileInfo(m_ShpPath).absolutePath().startsWith(root + QLatin1Char('/'));
}
