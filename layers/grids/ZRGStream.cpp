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
    m_SubKind = QStringLiteral("ZRG");
    in >> m_Version;
    const double version = m_Version.toDouble();
    const auto since = [version](double first) { return version >= first - 1e-9; };
    ZObjectData::read(in);

    readSquareGridSettings(in, true, true, since(1.02));

    in >> m_HasData;
    // A stream cut short before its grid reads nothing more of it; a layer stored without its
    // grid block fetches the grid again from the service.
    if (in.status() != QDataStream::Ok) {
        // Nothing is fetched for a damaged stream.
    } else if (!m_HasData) {
        Retrieve();
    } else {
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
        m_UnitID = m_GridData.unitID;
        completeClassifications();
    }

    m_HasData = true;
    for (bool& open : m_SectionOpen)
        in >> open;
    readAggregateSum();
}
