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
    in >> m_Version;
    m_SubKind = QStringLiteral("ZCMIP");
    const double version = m_Version.toDouble();
    const auto since = [version](double first) { return version >= first - 1e-9; };
    ZObjectData::read(in);

    readSquareGridSettings(in, true, since(1.01), since(1.02));

    in >> m_HasData;
    if (in.status() != QDataStream::Ok) {
        // A stream cut short before its grid: nothing is downloaded for it.
    } else if (!m_HasData) {
        Retrieve();
    } else {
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
        m_UnitID = m_GridData.unitID;
        // The steps of a damaged stream are not stored.
        if (in.status() == QDataStream::Ok)
            moveLegacySteps();
        else
            m_GridData.results.clear();
        completeClassifications();
    }

    m_HasData = true;
    for (bool& open : m_SectionOpen)
        in >> open;
    readAggregateSum();
}
