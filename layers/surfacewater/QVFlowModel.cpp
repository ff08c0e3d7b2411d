// The flow record table: rows of one station's flows of one type, their display texts, and the
// dubious flag written back to the Flow table.
#include "layers/surfacewater/QVFlowModel.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "charts/chartOptions.h"
#include "layers/surfacewater/XFlowViewerDialog.h"
#include "service/DBSWFlowData.h"

QVFlowModel::QVFlowModel(QObject* parent)
    : RecordTableModel(parent)
{
    if (auto* viewer = qobject_cast<XFlowViewerDialog*>(parent))
        m_FlowType = viewer->m_FlowType;
    m_FlagColumns.insert(DubiousColumn, {QStringLiteral("IsDubious"), DubiousRole});
    m_IdColumn = FlowIdColumn;
    m_ServerTable = QStringLiteral("Flow");
    m_IdCondition = QStringLiteral(" where FlowID = ");
    setupColumns();
}

void QVFlowModel::populate(DBSWFlowData* data, const chartOptions* options)
{
    setupHeaders();
    m_FlowData = data;
    m_StationID = data ? data->m_StationID : 0;
    // The station's own stored unit of this flow type, as the chart converts it.
    const std::optional<double> factor =
        data ? UnitFactor::flowRate(data->m_UnitIDs[m_FlowType == 2 ? 1 : 0], m_FlowType) : 1.0;
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    if (data && options) {
        for (const FlowRecord* record : qAsConst(data->m_Records)) {
            if (!showDubious && record->IsDubious != 0)
                continue;
            const double seconds = record->MeasurementDateTime / 1000.0;
            if (seconds < options->m_X0 || seconds > options->m_X1 || record->FlowTypeID != m_FlowType)
                continue;
            m_Cells << 0 << record->MeasurementDateTime << converted(record->FlowValue, factor)
                    << record->MeasurementTypeID << record->DocNo << record->DataTrackingID << record->IsDubious
                    << record->Comments << record->FlowID;
        }
    }
    endResetModel();
}

void QVFlowModel::setupColumns()
{
    setupHeaders();
    if (!m_Initialized) {
        setColumns({120, 130, 140, 100, 100, 60, 60, 100});
        // Only a user who may flag values gets the check box.
        m_ColumnKinds[DubiousColumn] = userHoldsRole(DubiousRole) ? 0 : 5;
    }
    m_Initialized = true;
}

void QVFlowModel::setupHeaders()
{
    setHeaderTexts({QStringLiteral("Date/Time"), QStringLiteral("Flow Rate ") + UnitFactor::flowRateLabel(m_FlowType),
                    QStringLiteral("Mesurement Type"), QStringLiteral("Doc No"), QStringLiteral("DataTrackingID"),
                    QStringLiteral("Dubious"), QStringLiteral("Comments"), QStringLiteral("FlowID")});
    // The column keys stay fixed whatever the unit.
    m_ColumnNames[FlowColumn] = QStringLiteral("Flow");
}

QString QVFlowModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case DateTimeColumn:
        return dateTimeText(cell);
    case FlowColumn:
        return numberText(cell, 3, 9);
    case MeasurementTypeColumn:
        return g_AppData ? listName(g_AppData->m_DBFlowMeasurementTypeList, cell) : QString();
    case DubiousColumn:
        // Only the check box speaks for the flag.
        return flagText(cell).isEmpty() ? QString() : QStringLiteral(" ");
    default:
        return cell.toString();
    }
}

int QVFlowModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    Q_UNUSED(serverColumn);
    if (m_FlowData) {
        for (FlowRecord* record : qAsConst(m_FlowData->m_Records)) {
            if (record->FlowID == recordID)
                record->IsDubious = flag;
        }
        // The cache's currency test reads the station's last flow change, which a flag does not move.
        m_FlowData->saveToCache();
    }
    return m_StationID;
}
