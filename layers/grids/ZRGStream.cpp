// The rectilinear grid's project stream: the writer of version "1.03" (widths, heights and
// corners, from which the reader rebuilds the geometry) and the reader of the older versions,
// which stored the geometry lists themselves. Counts are checked against the bytes left.
#include "layers/grids/ZRG.h"

#include "app/StreamRead.h"

namespace {

void rgWritePoints(QDataStream& out, const QList<ZPoint2D>& points)
{
    out << quint32(points.size());
    for (const ZPoint2D& point : points)
        out << point.x << point.y;
}

} // namespace

void ZRG::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    writeSquareGridSettings(out);
    out << m_HasData;
    if (m_HasData) {
        out << m_GridData;
        out << m_ColumnWidths << m_RowHeights;
        rgWritePoints(out, m_Corners);
        out << m_MinColumn << m_MinRow << m_MaxColumn << m_MaxRow;
    }
    for (bool open : m_SectionOpen)
        out << open;
}

void ZRG::read(QDataStream& in)
{
    GridStreamParts parts;
    parts.settings = [&](const StreamSince& since) { readSquareGridSettings(in, true, true, since(1.02)); };
    parts.grid = [&](const StreamSince& since) {
        in >> m_GridData;
        StreamRead::list(in, m_ColumnWidths);
        StreamRead::list(in, m_RowHeights);
        if (since(1.03)) {
            StreamRead::list(in, m_Corners, ZPoint2D::StoredBytes);
            in >> m_MinColumn >> m_MinRow >> m_MaxColumn >> m_MaxRow;
            buildGridNodes();
            computeCellAreas();
            findAreaCells();
        } else {
            StreamRead::list(in, m_ColumnOffsets);
            StreamRead::list(in, m_RowOffsets);
            StreamRead::list(in, m_Corners, ZPoint2D::StoredBytes);
            StreamRead::list(in, m_CellAreas);
            StreamRead::list(in, m_CellsInArea);
            StreamRead::list(in, m_CellCenters, ZPoint2D::StoredBytes);
            StreamRead::list(in, m_GridNodesDegrees, ZPoint2D::StoredBytes);
            StreamRead::list(in, m_GridNodes, ZPoint2D::StoredBytes);
            in >> m_MinColumn >> m_MinRow >> m_MaxColumn >> m_MaxRow;
        }
    };
    parts.sections = [&](double) {
        for (bool& open : m_SectionOpen)
            in >> open;
    };
    // The rectilinear grid moves no steps out of its block.
    parts.legacySteps = false;
    readGridStream(in, QStringLiteral("ZRG"), parts);
}
