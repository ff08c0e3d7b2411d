// The vegetation-index project stream: the writer of version "1.01" and the reader of "1.00" (without
// the scene-ID filter) and "1.01". The grid's zone and hemisphere are not in the stream; a restored
// layer takes them from the reference scene's grid row, and builds its cell corners again.
#include "layers/basemaps/ZNDVI.h"

#include "app/StreamRead.h"
#include "app/XUtility.h"

void ZNDVI::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    ZObjectData::write(out);
    out << m_ReferenceSceneID << m_ReferenceDate << m_SceneIDs << m_SceneDates;
    out << qint32(m_ImageTypeID) << m_DisplayType << qint32(m_AreaIndex) << qint32(m_Path) << qint32(m_Row);
    out << m_MatchSceneID << m_SceneIDPattern;
    out << m_MinLongitude << m_MaxLongitude << m_MinLatitude << m_MaxLatitude;
    out << m_SpanStart << m_SpanEnd;
    out << qint32(m_Layer) << m_SpareColor << m_SpareFlag;
    out << m_AreaPolygon;
    out << m_SpanClasses << m_StepClasses;
    out << m_Grid;
    for (bool open : m_SectionOpen)
        out << open;
}

void ZNDVI::read(QDataStream& in)
{
    // The folder has read the first type string, which chose it.
    readHeader(in);
    m_SubKind = QStringLiteral("ZNDVI");
    const double version = m_Version.toDouble();
    ZObjectData::read(in);
    qint32 imageType = 0, areaIndex = 0, path = 0, row = 0, layer = 0;
    in >> m_ReferenceSceneID >> m_ReferenceDate;
    StreamRead::list(in, m_SceneIDs);
    StreamRead::list(in, m_SceneDates);
    in >> imageType >> m_DisplayType >> areaIndex >> path >> row;
    if (version >= 1.01 - 1e-9)
        in >> m_MatchSceneID >> m_SceneIDPattern;
    in >> m_MinLongitude >> m_MaxLongitude >> m_MinLatitude >> m_MaxLatitude;
    in >> m_SpanStart >> m_SpanEnd;
    in >> layer;
    StreamRead::color(in, m_SpareColor);
    in >> m_SpareFlag;
    in >> m_AreaPolygon;
    in >> m_SpanClasses >> m_StepClasses;
    in >> m_Grid;
    m_ImageTypeID = imageType;
    m_AreaIndex = areaIndex;
    m_Path = path < 1 ? 40 : path;
    m_Row = row < 1 ? 36 : row;
    m_Layer = layer;

    // The per-cell lists must run parallel to the cells; a damaged block keeps none of them.
    NDVIGridData& grid = m_Grid;
    const int cells = grid.cellIndices.size();
    if (in.status() != QDataStream::Ok || grid.cellSum.size() != cells || grid.cellCount.size() != cells
        || grid.cellMax.size() != cells || grid.cellMin.size() != cells) {
        grid.cellIndices.clear();
        grid.cellSum.clear();
        grid.cellCount.clear();
        grid.cellMax.clear();
        grid.cellMin.clear();
    }
    if (m_SpanClasses.m_ClassColors.isEmpty())
        computeClassRange(SpanAverage);
    if (m_StepClasses.m_ClassColors.isEmpty())
        m_StepClasses = m_SpanClasses;
    for (bool& open : m_SectionOpen)
        in >> open;

    restoreGridZone();
    buildRegionCellCorners();
}

void ZNDVI::restoreGridZone()
{
    NDVIGridData grid;
    if (!m_ReferenceSceneID.isEmpty() && readReferenceGrid(grid)) {
        m_Grid.zoneNumber = grid.zoneNumber;
        m_Grid.hemisphere = grid.hemisphere;
        return;
    }
    // Without the service's answer: the zone of the region's centre.
    if (m_AreaPolygon.m_Points.isEmpty())
        return;
    const QList<ZPoint2D> box = boundingCorners(m_AreaPolygon);
    const QString wge = QStringLiteral("WGE");
    double easting = 0.0, northing = 0.0;
    int zone = 0;
    QString hemisphere;
    if (XUtility::geodeticToUTM((box.at(0).y + box.at(1).y) / 2, (box.at(0).x + box.at(1).x) / 2, wge, &easting,
                                &northing, &zone, &hemisphere, wge)
        == 0) {
        m_Grid.zoneNumber = zone;
        m_Grid.hemisphere = hemisphere;
    }
}
