// The NEXRAD Stage IV project stream: the writer of version "1.03", whose cell geometry is built
// again from the area on reading, and the reader of "1.0" to "1.03"; streams before 1.03 carry the
// window's grid nodes (of which the corners the cells use are kept), cells and cell areas, and
// their steps move into "tempRasters".
#include "layers/grids/ZNEXRADStageIV.h"

#include "app/StreamRead.h"
#include "layers/grids/NexradSt4PrecipGridData.h"

void ZNEXRADStageIV::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    writeSquareGridSettings(out);
    out << m_HasData;
    if (m_HasData)
        out << NexradSt4PrecipGridData(m_GridData);
    out << m_SectionOpen[0] << m_SectionOpen[1] << m_SectionOpen[2];
}

void ZNEXRADStageIV::read(QDataStream& in)
{
    GridStreamParts parts;
    parts.settings = [&](const StreamSince& since) { readSquareGridSettings(in, true, since(1.01), since(1.02)); };
    parts.grid = [&](const StreamSince& since) {
        NexradSt4PrecipGridData block;
        in >> block;
        block.copyTo(m_GridData);
        if (in.status() != QDataStream::Ok) {
            // A damaged block builds no geometry from its window.
        } else if (since(1.03)) {
            buildCellGeometry();
        } else {
            QList<ZPoint2D> nodes;
            StreamRead::list(in, nodes, ZPoint2D::StoredBytes);
            StreamRead::list(in, m_CellsInArea);
            StreamRead::list(in, m_CellAreas);
            m_CellCount = m_CellsInArea.size();
            keepUsedCorners(nodes, m_GridData.ncols);
        }
    };
    parts.sections = [&](double) { in >> m_SectionOpen[0] >> m_SectionOpen[1] >> m_SectionOpen[2]; };
    readGridStream(in, QStringLiteral("ZNEXRADStageIV"), parts);
}
