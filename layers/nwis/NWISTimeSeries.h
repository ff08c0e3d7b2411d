#pragma once

#include "layers/nwis/NWISTimeSeriesRecord.h"

#include <QList>
#include <QString>

// One downloaded series of one NWIS site: what was asked for (parameter
// codes as sent, statistic code, daily values or field measurements) and
// its values in reply order. Held by pointer in its data object's store;
// never copied.
class NWISTimeSeries
{
public:
    enum Kind { DailyValues = 0, FieldMeasurements = 1 };

    NWISTimeSeries(const QString& siteID, const QString& siteName, const QString& parameterCodes,
        const QString& statisticCode, int kind);
    NWISTimeSeries(const NWISTimeSeries&) = delete;
    NWISTimeSeries& operator=(const NWISTimeSeries&) = delete;
    virtual ~NWISTimeSeries();

    QString m_SiteID;
    QString m_SiteName;
    QString m_ParameterCodes;           // e.g. "72019" or "00060,00061"
    QString m_StatisticCode;            // e.g. "00003"; empty when the reply held no series
    int m_Kind;
    double m_NoDataValue = -999999.0;   // replaced by the reply's noDataValue
    bool m_CurveBuilt = false;          // a viewer has made its curve points
    QList<NWISTimeSeriesRecord> m_Records;
};
