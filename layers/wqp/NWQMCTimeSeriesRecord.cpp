// The reading of one Water Quality Portal result row into its record.
#include "layers/wqp/NWQMCTimeSeriesRecord.h"

#include "app/XUtility.h"
#include "layers/wqp/WQPReplyTable.h"

NWQMCTimeSeriesRecord::~NWQMCTimeSeriesRecord() = default;

void NWQMCTimeSeriesRecord::readResultRecord(const WQPReplyTable& reply)
{
    const auto cell = [&reply](const char* column) { return reply.text(QLatin1String(column)).trimmed(); };

    // A missing date cell reads as empty text, which is no date.
    const QString date = cell("ActivityStartDate");
    m_Date = QDate::fromString(
        date, date.contains(QLatin1Char('/')) ? QStringLiteral("M/d/yyyy") : QStringLiteral("yyyy-MM-dd"));
    const QString time = cell("ActivityStartTime/Time");
    m_Time = time.isEmpty() ? QTime(12, 0, 0) : QTime::fromString(time, QStringLiteral("h:mm:ss"));
    if (!reply.has(QStringLiteral("ResultMeasureValue")))
        m_Value = -999999.0;
    else
        m_Value = cell("ResultMeasureValue").toDouble();    // empty or no number: 0.0
    m_DateValue = XUtility::dateAndTimeToSeconds(m_Date, m_Time);
    m_TimeZone = cell("ActivityStartTime/TimeZoneCode");
    m_Unit = cell("ResultMeasure/MeasureUnitCode");
    if (m_Unit.isEmpty())
        m_Unit = QStringLiteral("-");
    m_QualifierCode = cell("MeasureQualifierCode");
    m_AnalyticalMethod = cell("ResultAnalyticalMethod/MethodIdentifier");
    m_DetectionCondition = cell("ResultDetectionConditionText");
    m_SampleFraction = cell("ResultSampleFractionText");
    m_LaboratoryName = cell("LaboratoryName");
    m_AnalysisStartDate = cell("AnalysisStartDate");
    m_CharacteristicName = cell("CharacteristicName");
    m_DepthHeight = cell("ActivityDepthHeightMeasure/MeasureValue");
    m_DepthHeightUnit = cell("ActivityDepthHeightMeasure/MeasureUnitCode");
    m_DepthReferencePoint = cell("ActivityDepthAltitudeReferencePointText");
}

bool NWQMCTimeSeriesRecord::isUsable() const
{
    return m_Date.isValid() && m_Time.isValid() && m_Value != -999999.0 && m_DateValue > 0.0;
}
