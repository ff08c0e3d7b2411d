#pragma once

#include "service/EntityData.h"

#include <QDateTime>
#include <QString>

// One value of a downloaded NWIS series: its qualifiers (daily values
// only), its time as written in the reply (no offset applied) and the
// value, equal to the series' no-data value when missing.
class NWISTimeSeriesRecord : public EntityData
{
public:
    NWISTimeSeriesRecord() = default;
    NWISTimeSeriesRecord(const NWISTimeSeriesRecord&) = default;
    NWISTimeSeriesRecord& operator=(const NWISTimeSeriesRecord&) = default;
    ~NWISTimeSeriesRecord() override;

    QString m_Qualifiers;
    QDateTime m_DateTime;
    double m_Value = 0.0;
};
