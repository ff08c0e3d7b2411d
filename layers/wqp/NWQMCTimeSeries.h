#pragma once

#include "layers/wqp/NWQMCTimeSeriesRecord.h"

#include <QList>
#include <QString>

// The downloaded results of one Water Quality Portal site, every
// characteristic and unit together, ascending by time.
class NWQMCTimeSeries
{
public:
    NWQMCTimeSeries(const QString& siteId, const QString& siteName);
    virtual ~NWQMCTimeSeries();

    // Orders the records by m_DateValue.
    void sortRecords();

    QString m_SiteID;
    QString m_SiteName;
    double m_Value = -999999.0;     // carried by the data-map stream only
    bool m_Flag = false;
    QList<NWQMCTimeSeriesRecord> m_Records;
};
