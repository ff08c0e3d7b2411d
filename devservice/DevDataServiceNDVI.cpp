// The vegetation-index values of a Landsat scene: the requested cells of the scene grid, each with a
// value made from the scene and the cell alone (a fill value in some cells, a few beyond the index's
// range), as one compressed payload. An unknown scene answers no values.
#include "devservice/DevDataService.h"

#include "devservice/DevServiceContext.h"
#include "devservice/GridValueEngine.h"
#include "devservice/PageWriter.h"
#include "devservice/SqliteConnection.h"
#include "devservice/SqliteStatement.h"

#include <QCryptographicHash>

#include <cmath>

namespace {

// The largest cell list the service reads: far above any real region.
constexpr int kMaxNdviCells = 16 * 1024 * 1024;

// A value of the scene at the cell: a smooth pattern over the grid shifted by the scene's season,
// the fill value in about one cell in 17, a value beyond ±10000 in about one in 250.
qint16 ndviDemoValue(quint32 sceneSeed, int cell, int ncols)
{
    const quint32 mix = (sceneSeed ^ (quint32(cell) * 2654435761u)) * 2246822519u;
    const quint32 noise = mix ^ (mix >> 15);
    if (noise % 17 == 0)
        return -9999;
    if (noise % 251 == 3)
        return qint16(10001 + int(noise % 5000));
    if (noise % 251 == 7)
        return qint16(-10001 - int(noise % 5000));
    const int column = cell % ncols;
    const int row = cell / ncols;
    const double season = double(sceneSeed % 1000) / 1000.0;
    const double pattern = std::sin(column / 7.0 + season * 6.28) * std::cos(row / 9.0);
    return qint16(2500 + int(4500 * pattern) + int(noise % 400) - 200);
}

} // namespace

int DevDataService::GetNDVIGridDataGZip(_ns1__GetNDVIGridDataGZip* request,
                                        _ns1__GetNDVIGridDataGZipResponse& response)
{
    const char* operation = "GetNDVIGridDataGZip";
    Faults faults;
    QString requested;
    if (int rc = beginOnDatabase(operation, request, faults, requested))
        return rc;
    const ns1__NDVIGridDataRequestParameters* parameters = request->requestParameters;
    if (!parameters)
        return fault(QStringLiteral("%1: no request parameters.").arg(QLatin1String(operation)));
    const QString sceneID = parameters->SceneID ? QString::fromStdString(*parameters->SceneID) : QString();
    const QByteArray block = parameters->cells && parameters->cells->__ptr
        ? QByteArray(reinterpret_cast<const char*>(parameters->cells->__ptr), parameters->cells->__size)
        : QByteArray();
    QList<int> cells;
    if (!GridValueEngine::cellsOfBlock(block, kMaxNdviCells, cells))
        return fault(QStringLiteral("%1: the cell list cannot be read.").arg(QLatin1String(operation)));
    // Logged as "<SceneID> <DataType> <cells joined by commas>".
    QStringList cellTexts;
    cellTexts.reserve(cells.size());
    for (int cell : qAsConst(cells))
        cellTexts.append(QString::number(cell));
    m_Context.requests.append(QLatin1String(operation), QStringLiteral("%1 %2 %3")
                                                            .arg(sceneID)
                                                            .arg(parameters->DataType)
                                                            .arg(cellTexts.join(QLatin1Char(','))));

    SqliteConnection db;
    if (!openDatabase(db, requested, false))
        return fault(db.lastError());
    SqliteStatement st(db.handle(),
                       QStringLiteral("SELECT ncols, nrows FROM Image WHERE SceneID = ?1 AND ImageTypeID = ?2 LIMIT 1"));
    st.bind(1, sceneID);
    st.bind(2, parameters->DataType);
    QVector<qint16> values;
    if (st.next()) {
        const int ncols = qMax(1, st.intValue(0));
        const qint64 size = qint64(ncols) * st.intValue(1);
        const QByteArray digest = QCryptographicHash::hash(
            QStringLiteral("%1/%2").arg(sceneID).arg(parameters->DataType).toUtf8(), QCryptographicHash::Sha1);
        const quint32 seed = quint32(quint8(digest[0])) | quint32(quint8(digest[1])) << 8
            | quint32(quint8(digest[2])) << 16 | quint32(quint8(digest[3])) << 24;
        values.reserve(cells.size());
        // Cells outside the scene's own grid have no value.
        for (int cell : qAsConst(cells)) {
            if (cell >= 0 && cell < size)
                values.append(ndviDemoValue(seed, cell, ncols));
        }
    }
    PageWriter writer;
    writer.writeDouble(1.0);
    writer.writeInt32(values.size());
    for (qint16 value : qAsConst(values))
        writer.writeInt16(value);
    if (!faults.omit)
        response.GetNDVIGridDataGZipResult = page(writer, faults);
    return SOAP_OK;
}
