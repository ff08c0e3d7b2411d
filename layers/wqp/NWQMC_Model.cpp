// The result table of the Water Quality Portal viewer: its columns, the
// rows of the viewer's window, characteristic and unit, and their texts.
#include "layers/wqp/NWQMC_Model.h"

#include "app/XUtility.h"
#include "charts/chartOptions.h"
#include "layers/wqp/NWQMCTimeSeries.h"

NWQMC_Model::NWQMC_Model(QObject* parent)
    : RecordTableModel(parent)
{
    // Headers, column kinds and widths are set up as soon as the model exists.
    initializeColumns();
}

void NWQMC_Model::setDefaultColumnKinds()
{
    // Rebuilt from empty, so the list always holds exactly ColumnCount entries.
    m_ColumnKinds.clear();
    for (int column = 0; column < ColumnCount; ++column)
        m_ColumnKinds.append(5);
}

void NWQMC_Model::initializeColumns()
{
    setupHeaders();
    // Widths are set only on the first call: the date/time column gets 160 and every other column
    // 120. Later calls refresh just the header texts.
    if (!m_Initialized) {
        QList<int> widths;
        for (int column = 0; column < ColumnCount; ++column)
            widths.append(column == DateTimeColumn ? 160 : 120);
        setColumns(widths);
    }
    m_Initialized = true;
}

void NWQMC_Model::setupHeaders()
{
    // The order must follow the Column enum: 15 texts for the 15 columns before ColumnCount.
    setHeaderTexts({ QStringLiteral("Site ID"), QStringLiteral("Site Name"), QStringLiteral("Characteristic\nName"),
        QStringLiteral("ElapsedSeconds"), QStringLiteral("Measurement\nDate/Time"), QStringLiteral("Measure Value"),
        QStringLiteral("Unit"), QStringLiteral("Result\nDetection Condition"),
        QStringLiteral("Result\nSample Fraction"), QStringLiteral("Laboratory\nName"),
        QStringLiteral("Measure \nQualifier Code"), QStringLiteral("Result \nAnalytical Method"),
        QStringLiteral("Measure\nDepth or Height"), QStringLiteral("Depth/Height\nUnit"),
        QStringLiteral("Depth/Height\nReference Point") });
    // Each tooltip is the header text itself.
    m_HeaderToolTips = m_HeaderTexts;
}

void NWQMC_Model::populate(const NWQMCTimeSeries* series, const chartOptions* options, bool clearFirst)
{
    // The reset brackets all changes, so attached views and the sort proxy re-read every row. With
    // clearFirst false, the rows are appended, which lets several sites' series fill one table.
    beginResetModel();
    if (clearFirst)
        m_Cells.clear();
    if (series && options) {
        for (const NWQMCTimeSeriesRecord& record : series->m_Records) {
            // This is the same computation that produced record.m_DateValue.
            const double t = XUtility::dateAndTimeToSeconds(record.m_Date, record.m_Time);
            // The characteristic is matched against the options' m_ExtraText.
            if (t < options->m_X0 || t > options->m_X1 || record.m_CharacteristicName != options->m_ExtraText
                || record.m_Unit != options->m_Unit)
                continue;
            // Each kept record adds 16 values to the flat m_Cells list: a 0, then one value per
            // Column in enum order. The date column is text such as "06/01/2015 14:05:00", which
            // does not sort by time as text.
            m_Cells << 0 << series->m_SiteID << series->m_SiteName << record.m_CharacteristicName
                    << record.m_DateValue
                    << record.m_Date.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char(' ')
                    + record.m_Time.toString(QStringLiteral("hh:mm:ss"))
                    << record.m_Value << record.m_Unit << record.m_DetectionCondition << record.m_SampleFraction
                    << record.m_LaboratoryName << record.m_QualifierCode << record.m_AnalyticalMethod
                    << record.m_DepthHeight << record.m_DepthHeightUnit << record.m_DepthReferencePoint;
        }
    }
    endResetModel();
}

QString NWQMC_Model::cellText(int row, int column, const QVariant& cell) const
{
    Q_UNUSED(row);
    // Only the value column goes through numberText. The elapsed seconds and everything else show
    // the variant's own text.
    if (column == ValueColumn)
        return numberText(cell, 3, 9);
    return cell.toString();
}
