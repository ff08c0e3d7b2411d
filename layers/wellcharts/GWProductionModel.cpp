// The production record table: rows of one well's production periods, their display texts, and
// the dubious flag written back to the WellProduction table.
#include "layers/wellcharts/GWProductionModel.h"

#include "app/GAppData.h"
#include "app/UnitFactor.h"
#include "charts/chartOptions.h"
#include "service/DBGWProductionData.h"

GWProductionModel::GWProductionModel(QObject* parent)
    : RecordTableModel(parent)
{
    // Unlike the level table, only the dubious flag is tied to a server column here.
    m_FlagColumns.insert(DubiousColumn, {QStringLiteral("IsDubious"), DubiousRole});
    m_IdColumn = RecordIdColumn;
    m_ServerTable = QStringLiteral("WellProduction");
    m_IdCondition = QStringLiteral(" where WellProductionID = ");
    initColumns();
}

// The length in days is the millisecond difference over 1000 and 86400: 300 over a period from 0
// to 864 000 000 ms (10 days) gives 30 per day.
double GWProductionModel::dailyRate(double volume, double startMilliseconds, double endMilliseconds)
{
    // The no-data mark is passed through unchanged, so it stays recognisable when the caller
    // converts it.
    if (volume == UnitFactor::NoData)
        return volume;
    // A zero or negative length gives 0 instead of dividing by zero or yielding a negative rate.
    if (endMilliseconds <= startMilliseconds)
        return 0.0;
    return volume / ((endMilliseconds - startMilliseconds) / 1000.0 / 86400.0);
}

void GWProductionModel::populate(DBGWProductionData* data, const chartOptions* options)
{
    updateHeaders();
    m_Data = data;
    // Without data the factor is 1.0; with data it can be empty when the volume unit has no
    // factor.
    const std::optional<double> factor = data ? UnitFactor::volume(data->m_VolumeUnitID) : 1.0;
    const bool showDubious = userHoldsRole(DubiousRole);

    beginResetModel();
    m_Cells.clear();
    if (data && options) {
        // Both ends of the range are included, compared in seconds.
        const auto inRange = [options](double milliseconds) {
            const double seconds = milliseconds / 1000.0;
            return options->m_X0 <= seconds && seconds <= options->m_X1;
        };
        for (const GWProductionRecord* record : data->m_Records) {
            if (!showDubious && record->IsDubious != 0)
                continue;
            // A period is kept when either end falls in the range, so a period that starts before
            // the range and ends after it is dropped.
            if (!inRange(record->StartDateTime) && !inRange(record->EndDateTime))
                continue;
            // The rate is computed from the stored volume and then converted with the same volume
            // factor, so it comes out as display volume per day.
            const double rate = dailyRate(record->ProductionVolume, record->StartDateTime, record->EndDateTime);
            // Cells follow the Column enum after a leading 0 cell, with the record id last in
            // RecordIdColumn.
            m_Cells << 0 << record->StartDateTime << record->EndDateTime
                    << converted(record->ProductionVolume, factor) << converted(rate, factor)
                    << record->MeasurementMethodID << record->IsDubious << record->DataProviderID
                    << record->DataTrackingID << record->Comments << record->WellProductionID;
        }
    }
    endResetModel();
}

void GWProductionModel::initColumns()
{
    updateHeaders();
    if (!m_Initialized) {
        // Ten widths, one per column.
        setColumns({100, 100, 120, 120, 120, 60, 140, 100, 60, 100});
        applyUserRoles();
    }
    m_Initialized = true;
}

void GWProductionModel::applyUserRoles()
{
    // Unlike the level table, this kind does not depend on the user's roles.
    m_ColumnKinds[DubiousColumn] = 0;
}

void GWProductionModel::updateHeaders()
{
    const bool metric = metricUser();
    const QString volume = metric ? QStringLiteral("[m^3]") : QStringLiteral("[acre-ft]");
    const QString rate = metric ? QStringLiteral("[m^3/day]") : QStringLiteral("[acre-ft/day]");
    setHeaderTexts({QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Production Volume ") + volume,
                    QStringLiteral("Production Rate ") + rate, QStringLiteral("Measurement Method"),
                    QStringLiteral("Dubious"), QStringLiteral("Data Provider"), QStringLiteral("DataTrackingID"),
                    QStringLiteral("Comments"), QStringLiteral("WellProductionID")});
}

QString GWProductionModel::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    switch (column) {
    case StartColumn:
    case EndColumn:
        return dateTimeText(cell);
    case VolumeColumn:
    case RateColumn:
        return numberText(cell, 3, 9);
    case MethodColumn:
        return g_AppData ? listName(g_AppData->m_DBWellProductionMethodList, cell) : QString();
    case DubiousColumn:
        return flagText(cell);
    case DataProviderColumn:
        return providerName(cell);
    default:
        return cell.toString();
    }
}

int GWProductionModel::flagWritten(int recordID, const QString& serverColumn, int flag)
{
    // There is only one flag column, so the server column name is not needed.
    Q_UNUSED(serverColumn);
    if (!m_Data)
        return -1;
    // Every record with the id is updated, not only the first.
    for (GWProductionRecord* record : m_Data->m_Records) {
        if (record->WellProductionID == recordID)
            record->IsDubious = flag;
    }
    // The cache's currency test reads the well's last change, which a flag does not move.
    m_Data->saveToCache();
    // Returns the well id of the series, or -1 when it is gone.
    return m_Data->m_WellID;
}
