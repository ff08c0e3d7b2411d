#pragma once

#include "service/EntityData.h"

#include <QDate>
#include <QString>
#include <QTime>

class WQPReplyTable;

// One result row of the Water Quality Portal: when the sample was taken, the
// measured value with its unit and the texts that describe the result.
class NWQMCTimeSeriesRecord : public EntityData
{
public:
    NWQMCTimeSeriesRecord() = default;
    NWQMCTimeSeriesRecord(const NWQMCTimeSeriesRecord&) = default;
    NWQMCTimeSeriesRecord& operator=(const NWQMCTimeSeriesRecord&) = default;
    NWQMCTimeSeriesRecord(NWQMCTimeSeriesRecord&&) = default;
    NWQMCTimeSeriesRecord& operator=(NWQMCTimeSeriesRecord&&) = default;
    ~NWQMCTimeSeriesRecord() override;

    // Fills the record from the current record of a Result reply by column
    // name, with the defaults of missing cells, and computes m_DateValue.
    void readResultRecord(const WQPReplyTable& reply);
    // A usable row: valid date and time, a value column, after 1900-01-01.
    bool isUsable() const;

    QDate m_Date;                   // "ActivityStartDate", "M/d/yyyy" or "yyyy-MM-dd"
    QTime m_Time;                   // "ActivityStartTime/Time"; 12:00:00 when empty or missing
    double m_Value = 0.0;           // "ResultMeasureValue"; -999999.0 without the column
    double m_DateValue = 0.0;       // seconds since 1900-01-01 00:00
    QString m_TimeZone;             // stored only, never applied
    QString m_Unit;                 // "-" when empty or missing
    QString m_QualifierCode;
    QString m_AnalyticalMethod;
    QString m_DetectionCondition;
    QString m_SampleFraction;
    QString m_LaboratoryName;
    QString m_AnalysisStartDate;
    QString m_CharacteristicName;
    QString m_DepthHeight;
    QString m_DepthHeightUnit;
    QString m_DepthReferencePoint;
};
