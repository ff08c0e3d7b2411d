#pragma once

#include <QString>

class QDataStream;
class ServicePageReader;

// One production period of a well: the volume produced between two times (milliseconds since
// 1900-01-01 00:00 local time), in the well's volume unit.
class GWProductionRecord
{
public:
    virtual ~GWProductionRecord() = default;

    QString Version = QStringLiteral("1.01");
    int WellProductionID = 0;
    int AuxCode = 0;                // carried and cached, not interpreted
    double ProductionVolume = 0.0;
    double StartDateTime = 0.0;
    double EndDateTime = 0.0;
    int IsDubious = 0;
    int MeasurementMethodID = 0;
    int DataTrackingID = 0;         // an integer in this record
    QString Comments;
    int DataProviderID = 0;

    // One record of a GetGWPRecordsGZip2 page.
    void readPage(ServicePageReader& page);
    // The cached form; written and read alike.
    void write(QDataStream& out) const;
    void read(QDataStream& in);
};
