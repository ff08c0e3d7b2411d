// The CMIP project stream: the writer of version "1.03" and the reader of "1.00" to "1.03". Streams
// before 1.03 carry the grid nodes and cell areas after the grid block, and their steps move into
// the project file's "tempRasters" table.
#include "layers/grids/ZCMIP.h"

#include "app/StreamRead.h"

void ZCMIP::write(QDataStream& out)
{
    writeHeader(out, QLatin1String(StreamVersion));
    writeSquareGridFields(out);
}

void ZCMIP::read(QDataStream& in)
{
    GridStreamParts parts;
    parts.settings = [&](const StreamSince& since) { readSquareGridSettings(in, true, since(1.01), since(1.02)); };
    parts.grid = [&](const StreamSince& since) {
        in >> m_GridData;
        if (!(since(1.03) ? checkSquareGridCells(in) : in.status() == QDataStream::Ok)) {
            // A damaged block builds no geometry from its window.
        } else if (since(1.03)) {
            buildGridNodes();
            computeCellAreas();
        } else {
            StreamRead::list(in, m_GridNodes, ZPoint2D::StoredBytes);
            StreamRead::list(in, m_CellAreas);
        }
    };
    parts.sections = [&](double) {
        for (bool& open : m_SectionOpen)
            in >> open;
    };
    readGridStream(in, QStringLiteral("ZCMIP"), parts);
}
