// The groundwater-level record table: rows of one well's levels, their display texts, and the
// dubious and EDD flags written back to the GroundWaterElevation table.
#include "layers/wellcharts/GWLevelModel.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "charts/chartOptions.h"
#include "service/DBGWLElevationData.h"

GWLevelModel::GWLevelModel(QObject* parent)
    : RecordTableModel(parent)
{
    // Each flag column is tied to its server column name and to the role that owns it; flagWritten
    // uses the name to choose which record field to update.
    m_FlagColumns.insert(DubiousColumn, {QStringLiteral("IsDubious"), DubiousRole});
    m_FlagColumns.insert(EddColumn, {QStringLiteral("IsEDD"), EddRole});
    // The id column, server table and id condition together point to the server row that a flag
    // change targets.
    m_IdColumn = RecordIdColumn;
    m_ServerTable = QStringLiteral("GroundWaterElevation");
    m_IdCondition = QStringLiteral(" where GroundWaterElevationId = ");
    // initColumns also sets the headers, so the model has headers as soon as it is constructed.
    initColumns();
}

void GWLevelModel::populate(DBGWLElevationData* data, const chartOptions* options)
{
    // Headers are refreshed on every populate, so the unit shown in the titles follows the user's
    // current unit system.
    updateHeaders();
    m_Data = data;
    // Without data the factor is 1.0; with data it can be empty when the length unit has no
    // factor, and that empty optional is passed on to converted as is.
    const std::optional<double> factor = data ? UnitFactor::length(data->m_LengthUnitID) : 1.0;
    // Users without the dubious role get no dubious records at all, rather than seeing them
    // unchecked.
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    if (data && options) {
        for (const GWLElevationRecord* record : data->m_Records) {
            if (!showDubious && record->IsDubious != 0)
                continue;
            // Records store milliseconds while the options' range is in seconds: 1 600 000 000 000
            // ms is compared as 1 600 000 000 s.
            const double seconds = record->MeasurementDateTime / 1000.0;
            if (seconds < options->m_X0 || seconds > options->m_X1)
                continue;
            // Cells follow the Column enum after a leading 0 cell; the record id goes last, in
            // RecordIdColumn, which is the column setEDDState searches.
            m_Cells << 0 << record->MeasurementDateTime << converted(record->GWLElevation, factor)
                    << converted(record->DepthToWater, factor) << record->VerticalDatumID << record->WellActivityID
                    << record->DataProviderID << record->DataTrackingID << record->IsDubious << record->IsEDD
                    << record->Comments << record->GroundwaterElevationID;
        }
    }
    endResetModel();
}

void GWLevelModel::initColumns()
{
    updateHeaders();
    // Kinds and widths are set only on the first call, so later calls change the headers and
    // nothing else; the eleven widths match the eleven columns.
    if (!m_Initialized) {
        setColumns({120, 130, 140, 100, 100, 140, 100, 60, 60, 60, 100});
        applyUserRoles();
    }
    m_Initialized = true;
}

void GWLevelModel::applyUserRoles()
{
    // Runs only from the first initColumns, so the column kinds reflect the user's roles at that
    // moment.
    m_ColumnKinds[DubiousColumn] = userHoldsRole(DubiousRole) ? 0 : 5;
    m_ColumnKinds[EddColumn] = userHoldsRole(EddRole) ? 0 : 5;
}

void GWLevelModel::updateHeaders()
{
    const QString unit = metricUser() ? QStringLiteral("[m]") : QStringLiteral("[ft]");
    setHeaderTexts({QStringLiteral("Date/Time"), QStringLiteral("GWL Elevation ") + unit,
                    QStringLiteral("Depth (RP to GWL) ") + unit, QStringLiteral("Vertical Datum"),
                    QStringLiteral("Well Activity"), QStringLiteral("Data Provider"), QStringLiteral("DataTrackingID"),
                    QStringLiteral("Dubious"), QStringLiteral("EDD"), QStringLiteral("Comments"),
                    QStringLiteral("GroundwaterElevationID")});
}

void GWLevelModel::setEDDState(int recordID, int checkState)
{
    // With no series, or an empty one, there is nothing to flag.
    if (!m_Data || m_Data->m_Records.isEmpty())
        return;
    // Rows are searched linearly for the id, and the change goes through setData with the
    // check-state role, the same path a clicked check takes.
    for (int row = 0; row < rowCount(); ++row) {
        if (cellAt(row, RecordIdColumn).toInt() == recordID) {
            setData(index(row, EddColumn), checkState, Qt::CheckStateRole);
            return;
        }
    }
}

QString GWLevelModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case DateTimeColumn:
        return dateTimeText(cell);
    case ElevationColumn:
    case DepthColumn:
        return numberText(cell, 3, 9);
    case VerticalDatumColumn:
        // Without app data the lookup columns show empty text.
        return g_AppData ? listName(g_AppData->m_DBVerticalDatumList, cell) : QString();
    case WellActivityColumn:
        return g_AppData ? listName(g_AppData->m_DBWellActivityList, cell) : QString();
    case DataProviderColumn:
        return providerName(cell);
    case DubiousColumn:
    case EddColumn:
        return flagText(cell);
    default:
        return cell.toString();
    }
}

int GWLevelModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    if (!m_Data)
        return -1;
    // Any server column other than IsDubious updates the EDD flag.
    const bool dubious = serverColumn == QLatin1String("IsDubious");
    // Every record with the id is updated, not only the first.
    for (GWLElevationRecord* record : m_Data->m_Records) {
        if (record->GroundwaterElevationID == recordID)
            (dubious ? record->IsDubious : record->IsEDD) = flag;
    }
    // The cache's currency test reads the well's last change, which a flag does not move.
    m_Data->saveToCache();
    // Returns the well id of the series, or -1 when it is gone.
    return m_Data->m_WellID;
}
